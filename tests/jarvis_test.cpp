// The Jarvis march, and the steps it shares with the Graham scan.
#include "demos/GrahamJarvis.h"
#include "answers.h"
#include "reference.h"

namespace {

// Fixture for the march on small, known sets. The tests choose the points and start the
// demonstration themselves; `walk` then presses it through.
struct Jarvis : Session {
  // The square (0,0), (10,0), (10,10), (0,10) with its centre, scaled up.
  const std::vector<XY> square{{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}};

  // Counts over the whole row up to `MaxPoints`, not just up to `PointCount`, so marks left from a
  // larger set would show in the number.
  int arrowsFrom(int a) const {
    int n = 0;
    for (int b = 1; b <= MaxPoints; ++b) n += Vectors[a][b].exist;
    return n;
  }
  // Runs the walk to its end; the vertices in order, the base last again.
  std::vector<int> walk(std::vector<std::string> *captions = nullptr) {
    // Needs a demonstration already started. Button 1 finds the base, then each round presses the
    // fan and the next vertex until button 2 no longer responds. For the square the result is 1,
    // 2, 3, 4, 1. The cap of 60 rounds, above the 50 points a set can hold, keeps a march that
    // never closes from hanging the test.
    std::vector<int> v;
    press(1);
    v.push_back(CurVertex);
    for (int k = 0; k < 60 && press(2); ++k) {
      press(3);
      v.push_back(CurVertex);
      if (captions) captions->push_back(caption());
    }
    return v;
  }
};

TEST_F(Jarvis, EntryLaysOutFourButtons) {
  setPoints(square);
  menu("Jarvis");
  ASSERT_TRUE(JarvisMode);
  // Each row gives button, caption, left edge, width and whether it is enabled. Every button
  // starts where the one before ends: -1 + 144 = 143, 143 + 120 = 263, 263 + 160 = 423. Only the
  // first step and the exit can be pressed at the start.
  expectLayout({{1, "Находим первую вершину", -1, 144, true},
                {2, "Построение веера", 143, 120, false},
                {3, "Находим следующую вершину", 263, 160, false},
                {4, "Выход", 423, 114, true}});
  EXPECT_FALSE(form->Button5->Visible());
  EXPECT_TRUE(form->Panel1->Visible() && form->Panel2->Visible());
  EXPECT_FALSE(form->Panel3->Visible());
  EXPECT_EQ(form->Panel1->Top(), 384);
  EXPECT_EQ(form->Panel2->Top(), 359);
  EXPECT_EQ(caption(), "");
  EXPECT_FALSE(HullDone);
}

// The empty name stands for no demonstration running but a single point; the other three start one
// first. In either case the second start must leave modes and captions as they were.
TEST_F(Jarvis, EntryRefusedWithFewerThanTwoPointsOrDuringAnotherDemonstration) {
  for (const char *running : {"", "Jarvis", "Grahem", "FastConv"}) {
    ResetSession();
    form->Panel1->Hide();
    setPoints(*running ? square : std::vector<XY>{{100, 150}});
    if (*running) menu(running);
    // Taken before the second start, so the comparison is with whatever the running demonstration
    // had set.
    const bool graham = GrahamMode, fast = FastMode;
    const std::string caption1 = button(1)->Caption();
    menu("Jarvis");
    EXPECT_EQ(GrahamMode, graham);
    EXPECT_EQ(FastMode, fast);
    EXPECT_EQ(button(1)->Caption(), caption1);
    if (!*running) { EXPECT_FALSE(JarvisMode || form->Panel1->Visible()); }
  }
}

// The marks at 40, 45 and 50 lie far beyond the five points, so clearing only up to the point
// count would leave them for a later, larger set. Only `exist` is reset; the colours stay.
TEST_F(Jarvis, EntryOfEitherFanDemonstrationClearsEveryMarkButKeepsColours) {
  for (const char *demo : {"Jarvis", "Grahem"}) {
    ResetSession();
    setPoints(square);
    Lines[1][2] = {true, clBlue};
    Lines[40][45] = {true, clRed};  // beyond the point count
    Vectors[3][50] = {true, clGreen};
    menu(demo);
    EXPECT_FALSE(Lines[1][2].exist || Lines[40][45].exist || Vectors[3][50].exist) << demo;
    EXPECT_EQ(Lines[40][45].color, clRed);
    EXPECT_EQ(Vectors[3][50].color, clGreen);
    EXPECT_NE(Tmp1, nullptr);
    form->Panel1->Hide();
  }
}

TEST_F(Jarvis, SquareWithItsCentre) {
  setPoints(square);
  menu("Jarvis");
  press(1);
  EXPECT_EQ(caption(), "Лексикографически минимальной оказалась 1-я точка.");
  EXPECT_EQ(Points[1]->pc, clRed);
  EXPECT_EQ(Points[1]->bc, clBtnFace);
  const char *expected[] = {"Конец опорного вектора - 2 точка является следующей вершиной.",
                            "Конец опорного вектора - 3 точка является следующей вершиной.",
                            "Конец опорного вектора - 4 точка является следующей вершиной.",
                            "Конец опорного вектора - 1 точка является следующей вершиной. "
                            "Выпуклая оболочка построена."};
  // The first fan goes to all four other points. Later ones also leave out the previous vertex,
  // hence three.
  const int fanSize[] = {4, 3, 3, 3};
  const int support[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(press(2));
    EXPECT_EQ(arrowsFrom(support[step][0]), fanSize[step]);
    EXPECT_FALSE(Vectors[CurVertex][CurVertex].exist);
    // `PrevVertex` is 0 until the march has left its base, and then there is no previous vertex to
    // leave out.
    if (PrevVertex) { EXPECT_FALSE(Vectors[CurVertex][PrevVertex].exist); }
    EXPECT_EQ(caption(), "Находим векторы, соединяющие текущую вершину с остальными точками. "
                         "Опорный вектор соединяет " +
                             Num(support[step][0]) + " и " + Num(support[step][1]) + " точки. ");
    EXPECT_FALSE(button(2)->Enabled());
    ASSERT_TRUE(press(3));
    EXPECT_EQ(caption(), expected[step]);
    // Button 3 turns the support vector into a hull edge, indexed in the direction of the march.
    EXPECT_TRUE(Lines[support[step][0]][support[step][1]].exist);
    EXPECT_EQ(Lines[support[step][0]][support[step][1]].color, clBlue);
  }
  EXPECT_FALSE(button(2)->Enabled() || button(3)->Enabled());
  EXPECT_TRUE(button(4)->Enabled());
  EXPECT_FALSE(HullDone); // the walk never sets it
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Points[i]->bc, clBtnFace);
  EXPECT_EQ(Points[5]->bc, clInfoBk);
  // The march does not cross out inner points, unlike the Graham scan, which clears `ext` for the
  // points it removes.
  EXPECT_TRUE(Points[5]->ext);
  // Only the base gets the red outline here; the other vertices are told by their fill alone.
  EXPECT_EQ(Points[2]->pc, clBlack);
  // the last fan stays: from 4 to every point but 4, 3 and the base
  EXPECT_TRUE(Vectors[4][2].exist && Vectors[4][5].exist);
  // The arrow 4-1 was in the fan of three and left it when it became the closing edge; 4-3 was
  // never in it, since 3 was the previous vertex.
  EXPECT_FALSE(Vectors[4][1].exist || Vectors[4][3].exist);
}

// The five presses are 1, 2, 3, 2, 3. Here the previous vertex is also the base, so leaving out
// the previous vertex must not keep the march from returning to it.
TEST_F(Jarvis, TwoPointsInFivePresses) {
  setPoints({{100, 200}, {300, 250}});
  menu("Jarvis");
  EXPECT_EQ(walk(), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(arrowsFrom(2), 0);
  EXPECT_EQ(caption(), "Конец опорного вектора - 1 точка является следующей вершиной. "
                       "Выпуклая оболочка построена.");
}

TEST_F(Jarvis, SeveralPointsOnTheSupportRayTheFarthestWins) {
  // from the base (100,100) the points (200,100) and (300,100) lie on one ray
  const struct {
    std::vector<XY> pts;
    // Number of the point the first support vector must end at. In the third case it is 1 although
    // the base has number 2: the march leaves the points in their places, where the Graham scan
    // would swap the base into the first.
    int chosen;
  } cases[] = {{{{100, 100}, {300, 100}, {200, 100}, {200, 300}}, 2},  // the farther first
               {{{100, 100}, {200, 100}, {300, 100}, {200, 300}}, 3},  // the farther last
               {{{300, 100}, {100, 100}, {200, 100}, {200, 300}}, 1},  // the initial candidate
               {{{100, 100}, {300, 100}, {200, 100}, {300, 100}}, 2}}; // of two farthest the smaller number
  for (const auto &c : cases) {
    ResetSession();
    setPoints(c.pts);
    menu("Jarvis");
    press(1);
    press(2);
    EXPECT_EQ(NextVertex, c.chosen);
    EXPECT_EQ(caption(), "Находим векторы, соединяющие текущую вершину с остальными точками. "
                         "Опорный вектор соединяет " +
                             Num(CurVertex) + " и " + Num(c.chosen) + " точки. ");
    form->Panel1->Hide();
  }
}

// From vertex 4 at (100, 350) both point 5, at distance 100, and the base, at distance 200, lie on
// the support ray. The farther wins, so the march closes without stopping at the midpoint.
TEST_F(Jarvis, AMidpointOfTheClosingEdgeIsPassedOver) {
  // the square with the midpoint of its left edge, the walk's last
  setPoints({{100, 150}, {300, 150}, {300, 350}, {100, 350}, {100, 250}});
  menu("Jarvis");
  std::vector<std::string> captions;
  EXPECT_EQ(walk(&captions), (std::vector<int>{1, 2, 3, 4, 1}));
  EXPECT_EQ(captions.back(), "Конец опорного вектора - 1 точка является следующей вершиной. "
                             "Выпуклая оболочка построена.");
  EXPECT_NE(Points[5]->bc, clBtnFace);
}

TEST_F(Jarvis, CollinearAndDuplicatePointsStillGiveTheHull) {
  const std::vector<std::vector<XY>> cases = {
      {{100, 150}, {150, 100}, {200, 100}, {100, 100}},
      {{100, 100}, {150, 100}, {250, 100}, {100, 150}},
      {{100, 150}, {100, 100}, {150, 100}, {100, 250}},
      {{100, 100}, {100, 150}, {100, 100}},
      {{150, 100}, {100, 100}, {100, 100}},
      {{120, 120}, {120, 120}, {120, 120}},
      {{100, 100}, {200, 100}, {300, 100}, {400, 100}},
  };
  for (const auto &pts : cases) {
    SCOPED_TRACE(reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("Jarvis");
    const std::vector<int> v = walk();
    // `walk` also returns when it reaches its cap, so the disabled buttons are what proves that
    // the march closed.
    ASSERT_FALSE(button(2)->Enabled() || button(3)->Enabled()) << "the walk did not end";
    std::vector<XY> vertices;
    // Stops one short of the end, because the last entry is the base again and would count as a
    // second vertex.
    for (size_t i = 0; i + 1 < v.size(); ++i) vertices.push_back({Points[v[i]]->x, Points[v[i]]->y});
    EXPECT_TRUE(reference::SameHull(pts, vertices));
    // No step may stay on the same point number, even where several points share one spot.
    for (size_t i = 1; i < v.size(); ++i) EXPECT_NE(v[i], v[i - 1]);
    form->Panel1->Hide();
  }
}

TEST_F(Jarvis, ExitAfterAnyStepLeavesABlankWindow) {
  for (int steps = 0; steps <= 7; ++steps) {
    ResetSession();
    setPoints(square);
    menu("Jarvis");
    // The base and three rounds of fan and next vertex. The square needs a fourth round to close,
    // so every exit here comes from an unfinished march.
    const int order[] = {1, 2, 3, 2, 3, 2, 3};
    for (int s = 0; s < steps; ++s) ASSERT_TRUE(press(order[s]));
    ASSERT_TRUE(press(4));
    EXPECT_EQ(PointCount, 0);
    EXPECT_FALSE(JarvisMode || GrahamMode);
    // The march leaves `HullDone` false to its end, so the true value here comes from the exit.
    EXPECT_TRUE(HullDone);
    EXPECT_EQ(Tmp1, nullptr);
    EXPECT_FALSE(form->Panel1->Visible() || form->Panel2->Visible());
    EXPECT_TRUE(form->Panel3->Visible());
    EXPECT_EQ(caption(), "");
    // The drawing colours must be back at black and white too, not left as the last step set them.
    EXPECT_EQ(form->Canvas->Pen.Color, clBlack);
    EXPECT_EQ(form->Canvas->Brush.Color, clWhite);
    const auto v = pixels();
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](TColor c) { return c == clAqua; }));
    menu("Jarvis"); // nothing until two points are entered again
    EXPECT_FALSE(JarvisMode);
  }
}

TEST_F(Jarvis, ASecondRunAfterExitStartsAfresh) {
  setPoints(square);
  menu("Jarvis");
  walk();
  press(4);
  setPoints({{100, 200}, {300, 250}, {200, 400}});
  menu("Jarvis");
  press(1);
  press(2);
  // The first run left the edge 1-2 and arrows from point 1. Two arrows and no edge before button
  // 3 show that none of it carried over.
  EXPECT_EQ(arrowsFrom(1), 2); // an arrow to every point but the base
  EXPECT_EQ(Lines[1][2].exist, false);
}

TEST_F(Jarvis, RepaintMidWalkRedrawsEdgesFanAndPoints) {
  setPoints(square);
  menu("Jarvis");
  press(1);
  press(2);
  press(3);
  press(2);
  // At this moment the edge 1-2 is accepted and the fan from vertex 2 is on the screen.
  const auto live = pixels();
  form->Repaint();
  // the hull edge 1-2 and the fan from 2 are drawn again
  EXPECT_EQ(pixelAt(200, 150), clBlue);
  EXPECT_EQ(pixelAt(300, 250), clGreen); // the arrow 2 -> 3
  int differ = 0;
  const auto again = pixels();
  for (size_t i = 0; i < live.size(); ++i) differ += live[i] != again[i];
  // Where strokes overlap the last one drawn wins, and a repaint may draw them in another order,
  // so a few pixels are allowed to differ.
  EXPECT_LT(differ, 40);
}

} // namespace

namespace {

// The run to its end on many random sets, as its own rules say it ends,
// against Boost.Geometry's hull.
struct JarvisHulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }

  // Jarvis: the walk ends at its base; every point stays extreme.
  std::vector<XY> run(const std::vector<XY> &pts) {
    // Expects the demonstration started on `pts`. Returns the vertices in the order of the march,
    // without the closing base.
    EXPECT_TRUE(press(1));
    std::vector<XY> vertices{at(BaseIndex)};
    int presses = 0;
    const int limit = reference::BoundaryPositions(pts) + 1;
    // The loop may go one round past the limit; that extra round is what makes the check on
    // `presses` fail for a march that is too long.
    while (presses <= limit && press(2)) {
      EXPECT_NE(NextVertex, CurVertex);
      EXPECT_TRUE(press(3));
      ++presses;
      vertices.push_back(at(CurVertex));
    }
    EXPECT_FALSE(button(2)->Enabled() || button(3)->Enabled()) << "the walk did not end";
    EXPECT_LE(presses, limit);
    EXPECT_EQ(vertices.back(), vertices.front());
    // The closing base has been compared with the first vertex and would otherwise stand in the
    // result twice.
    vertices.pop_back();
    for (int i = 1; i <= PointCount; ++i) EXPECT_TRUE(Points[i]->ext);
    // exactly the strict corners, each once (all points on one spot: that spot)
    const std::vector<XY> corners = reference::Corners(pts);
    EXPECT_EQ(std::set<XY>(vertices.begin(), vertices.end()), std::set<XY>(corners.begin(), corners.end()));
    // The sets above ignore repeats, so the sizes are compared as well. With all points on one
    // spot the march may pass several numbers at that spot, and the size says nothing.
    if (corners.size() > 1) { EXPECT_EQ(vertices.size(), corners.size()); }
    return vertices;
  }
};

TEST_F(JarvisHulls, EndsWithTheHullAsItsRulesLeaveIt) {
  int set = 0;
  for (const auto &pts : reference::Sets(1, 320)) {
    SCOPED_TRACE("set " + std::to_string(set++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("Jarvis");
    const std::vector<XY> vertices = run(pts);
    // Stops at the first set that fails, so the trace names that set and the output is not flooded
    // by the rest.
    if (HasFailure()) return;
    EXPECT_TRUE(reference::SameHull(pts, vertices));
  }
}

} // namespace


namespace {

// Practice's answers as the march's captions tell them: the first vertex,
// then the end of each support vector.
const bool JarvisAnswersRead = AnswerReaders().emplace("jarvis", [](const PressSeen &p) {
  // From "оказалась 1-я точка" this reads 1.
  if (p.button == 1) return NumberIn(p.caption, "оказалась ([0-9]+)-я");
  // Skips the vertex the vector starts from: "соединяет 1 и 2" gives 2.
  if (p.button == 2) return NumberIn(p.caption, "соединяет [0-9]+ и ([0-9]+)");
  // Button 3 only confirms the vertex that the fan's caption has already named, so it gives no
  // number of its own.
  return -1;
}).second;

} // namespace
