// The Graham scan: entry, base point, renumbering and traversal.
#include "demos/GrahamJarvis.h"
#include "answers.h"
#include "reference.h"

namespace {

struct Graham : Session {
  // Starts the scan and presses base, fan and renumbering.
  void prepare(const std::vector<XY> &pts) {
    setPoints(pts);
    menu("Grahem");
    ASSERT_TRUE(press(1));
    ASSERT_TRUE(press(2));
    ASSERT_TRUE(press(3));
  }
  std::vector<std::string> traverse() {
    std::vector<std::string> captions;
    for (int k = 0; k < 120 && press(4); ++k) captions.push_back(caption());
    return captions;
  }
};

TEST_F(Graham, EntryLaysOutFiveButtons) {
  setPoints({{100, 150}, {300, 250}});
  form->Button3->SetLeft(7); // the entry puts every position back
  menu("Grahem");
  ASSERT_TRUE(GrahamMode);
  expectLayout({{1, "Выбор базовой точки", -1, 144, true},
                {2, "Построение веера", 143, 123, false},
                {3, "Перенумерация точек", 266, 148, false},
                {4, "Обходим точки", 414, 114, false},
                {5, "Выход", 528, 45, true}});
  EXPECT_EQ(form->Panel1->Top(), 384);
  EXPECT_FALSE(form->Panel3->Visible());
  menu("Grahem"); // a second start changes nothing
  EXPECT_TRUE(form->Button1->Enabled());
}

TEST_F(Graham, NothingWithFewerThanTwoPoints) {
  setPoints({{100, 150}});
  menu("Grahem");
  EXPECT_FALSE(GrahamMode || form->Panel1->Visible());
  EXPECT_TRUE(form->Panel3->Visible());
}

TEST_F(Graham, BaseFoundAtIndexFourChangesPlacesWithPointOne) {
  setPoints({{300, 200}, {400, 300}, {350, 150}, {100, 250}, {200, 400}});
  menu("Grahem");
  press(1);
  EXPECT_EQ(caption(), "Лексикографически минимальной оказалась 4-я точка. "
                       "Переставляем ее с 1-ой точкой");
  EXPECT_EQ(stored()[0], XY(100, 250));
  EXPECT_EQ(stored()[3], XY(300, 200));
  EXPECT_EQ(Points[1]->num, 1);
  EXPECT_EQ(Points[4]->num, 4);
  EXPECT_EQ(Points[1]->pc, clRed);
  EXPECT_EQ(Points[1]->bc, clBtnFace);
  EXPECT_EQ(Points[4]->pc, clBlack);
  EXPECT_FALSE(button(1)->Enabled());
  EXPECT_TRUE(button(2)->Enabled());
}

TEST_F(Graham, BaseAlreadyAtIndexOne) {
  setPoints({{100, 150}, {300, 250}, {200, 400}});
  menu("Grahem");
  press(1);
  EXPECT_EQ(caption(), "Лексикографически минимальной оказалась 1-я точка.");
  EXPECT_EQ(Points[1]->pc, clRed);
}

TEST_F(Graham, RenumberingFollowsTheSort) {
  prepare({{300, 200}, {400, 300}, {350, 150}, {100, 250}, {200, 400}, {200, 250}});
  EXPECT_EQ(caption(),
            "Нумеруем точки так, чтобы векторы располагались по возрастанию полярного угла ");
  // by polar angle about (100, 250), counter-clockwise from straight down
  EXPECT_EQ(stored(), (std::vector<XY>{{100, 250}, {350, 150}, {300, 200}, {200, 250},
                                       {400, 300}, {200, 400}}));
  for (int i = 1; i <= PointCount; ++i) {
    EXPECT_EQ(Points[i]->num, i);
    EXPECT_EQ(Vecs[i]->x, Points[i]->x - 100);
    EXPECT_EQ(NextIdx[i], i == PointCount ? 1 : i + 1);
  }
  EXPECT_TRUE(button(4)->Enabled());
}

TEST_F(Graham, TwoPoints) {
  prepare({{100, 150}, {300, 250}});
  EXPECT_EQ(traverse(),
            (std::vector<std::string>{"Просматриваем 1,2,1 точки. Выпуклая оболочка построена."}));
  EXPECT_EQ(Points[1]->pc, clRed);
  EXPECT_EQ(Points[2]->pc, clRed);
  EXPECT_TRUE(HullDone);
}

TEST_F(Graham, SquareWithItsCentre) {
  prepare({{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}});
  EXPECT_EQ(stored(), (std::vector<XY>{{100, 150}, {300, 150}, {200, 250}, {300, 350},
                                       {100, 350}}));
  EXPECT_EQ(traverse(),
            (std::vector<std::string>{
                "Просматриваем 1,2,3 точки. Они образуют левый поворот.",
                "Просматриваем 2,3,4 точки. Они образуют правый поворот, следовательно, 3 - я "
                "точка - не крайняя.",
                "Просматриваем 1,2,4 точки. Они образуют левый поворот.",
                "Просматриваем 2,4,5 точки. Они образуют левый поворот.",
                "Просматриваем 4,5,1 точки. Выпуклая оболочка построена."}));
  for (int i : {1, 2, 4, 5}) {
    EXPECT_EQ(Points[i]->pc, clRed);
    EXPECT_EQ(Points[i]->bc, clBtnFace);
  }
  EXPECT_FALSE(Points[3]->ext);
  EXPECT_FALSE(button(4)->Enabled());
  for (auto [a, b] : std::vector<XY>{{1, 2}, {2, 4}, {4, 5}, {5, 1}}) {
    EXPECT_TRUE(Lines[a][b].exist) << a << "-" << b;
    EXPECT_EQ(Lines[a][b].color, clBlue);
  }
  EXPECT_FALSE(Lines[2][3].exist || Lines[3][4].exist);
}

TEST_F(Graham, APointOnAHullEdgeGoesFirstAndTheWalkStaysAtTheBase) {
  prepare({{100, 150}, {200, 150}, {300, 150}, {300, 350}});
  const auto captions = traverse();
  ASSERT_GE(captions.size(), 2u);
  EXPECT_EQ(captions[0], "Просматриваем 1,2,3 точки. Они лежат на одной прямой, "
                         "следовательно, 2 - я точка - не крайняя.");
  EXPECT_EQ(captions[1].rfind("Просматриваем 1,3,4 точки.", 0), 0u) << captions[1];
  EXPECT_FALSE(Points[2]->ext);
}

// Three points on one line, coincident points among them, make no turn: the
// sentence says they lie on one line, and the walk does what it always did.
TEST_F(Graham, ThreePointsOnOneLineAreNeverCalledATurn) {
  std::vector<std::vector<XY>> sets = {
      {{100, 150}, {200, 150}, {300, 150}, {400, 150}},                          // on one line
      {{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}, {300, 250}}, // with centre and midpoint
      {{100, 150}, {300, 150}, {100, 150}, {200, 350}, {200, 350}},             // coincident
  };
  for (const auto &pts : reference::Sets(7, 48))
    if (pts.size() > 2) sets.push_back(pts); // grids, lines, spots among them
  const std::string line = " Они лежат на одной прямой.", removed = " Они лежат на одной прямой, следовательно, ";
  int straight = 0;
  for (const auto &pts : sets) {
    SCOPED_TRACE(reference::Text(pts));
    ResetSession();
    prepare(pts);
    for (int k = 0; k < 120 && !HullDone; ++k) {
      const int a = ScanIdx, b = NextIdx[a], c = NextIdx[b], middle = Points[b]->num;
      const bool onOneLine = reference::cross({Points[a]->x, Points[a]->y}, {Points[b]->x, Points[b]->y},
                                              {Points[c]->x, Points[c]->y}) == 0;
      ASSERT_TRUE(press(4));
      const std::string said = caption();
      const bool removedNow = !Points[b]->ext;
      straight += onOneLine;
      if (onOneLine && HullDone) {
        EXPECT_EQ(said.find(" Они"), std::string::npos) << said;
      } else if (onOneLine && removedNow) {
        EXPECT_NE(said.find(removed + std::to_string(middle) + " - я точка - не крайняя."), std::string::npos) << said;
      } else if (onOneLine) {
        EXPECT_TRUE(said.size() > line.size() && said.substr(said.size() - line.size()) == line) << said;
      }
      if (!HullDone) { EXPECT_EQ(onOneLine, said.find("поворот") == std::string::npos) << said; }
    }
    EXPECT_TRUE(HullDone);
    form->Panel1->Hide();
  }
  EXPECT_GT(straight, 20); // the sets did have three points on one line
}

TEST_F(Graham, APointOnTheBaseIsRemovedFirst) {
  prepare({{100, 150}, {300, 150}, {100, 150}, {200, 350}});
  EXPECT_EQ(stored()[1], XY(100, 150)); // numbered 2
  const auto captions = traverse();
  EXPECT_NE(captions.at(0).find("2 - я точка - не крайняя"), std::string::npos);
  EXPECT_FALSE(Points[2]->ext);
}

TEST_F(Graham, RepaintDuringTheTraversal) {
  prepare({{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}});
  press(4); // 1,2,3: left turn
  press(4); // 2,3,4: right turn, 3 removed
  press(4); // 1,2,4: the rejected triple erased; left turn
  press(4); // 2,4,5: the edge 1-2 turns blue, the triple is green
  form->Repaint();
  EXPECT_EQ(pixelAt(200, 150), clBlue);  // accepted edge 1-2
  EXPECT_EQ(pixelAt(300, 250), clGreen); // the triple's 2-4
  EXPECT_EQ(pixelAt(250, 300), clAqua);  // the rejected 3-4
  EXPECT_EQ(pixelAt(150, 200), clAqua);  // the fan's arrow 1-3 is gone
  EXPECT_EQ(pixelAt(100, 250), clAqua);  // and so is 1-5
}

} // namespace

namespace {

// The run to its end on many random sets, as its own rules say it ends,
// against Boost.Geometry's hull.
struct GrahemHulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }

  // Graham: the cyclic list that is left; exactly its points stay extreme,
  // painted as vertices.
  std::vector<XY> run(const std::vector<XY> &) {
    const int n = PointCount;
    EXPECT_TRUE(press(1) && press(2) && press(3));
    int presses = 0;
    while (presses <= 2 * n && press(4)) ++presses;
    EXPECT_TRUE(HullDone);
    EXPECT_LE(presses, 2 * n - 3 < 1 ? 1 : 2 * n - 3);
    std::vector<XY> vertices;
    std::set<int> kept;
    int j = 1;
    do {
      vertices.push_back(at(j));
      kept.insert(j);
      EXPECT_EQ(Points[j]->pc, clRed);
      EXPECT_EQ(Points[j]->bc, clBtnFace);
      j = NextIdx[j];
    } while (j != 1 && vertices.size() <= size_t(n));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(Points[i]->ext, kept.count(i) == 1) << "point " << i;
    return vertices;
  }
};

TEST_F(GrahemHulls, EndsWithTheHullAsItsRulesLeaveIt) {
  int set = 0;
  for (const auto &pts : reference::Sets(2, 320)) {
    SCOPED_TRACE("set " + std::to_string(set++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("Grahem");
    const std::vector<XY> vertices = run(pts);
    if (HasFailure()) return;
    EXPECT_TRUE(reference::SameHull(pts, vertices));
  }
}

} // namespace


namespace {

// Practice's answers as the scan shows them: the base point, the point that
// now has number 2 (by its number before), and the point a triple removes.
const bool GrahamAnswersRead = AnswerReaders().emplace("graham", [](const PressSeen &p) {
  if (p.button == 1) return NumberIn(p.caption, "оказалась ([0-9]+)-я");
  if (p.button == 3)
    for (size_t i = 0; i < p.before.size(); ++i)
      if (p.before[i] == XY(Points[2]->x, Points[2]->y)) return int(i) + 1;
  if (p.button == 4) return NumberIn(p.caption, "следовательно, ([0-9]+) - я");
  return -1;
}).second;

} // namespace
