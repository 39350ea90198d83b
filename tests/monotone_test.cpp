// The monotone chain: entry, the sort by x, and the chains built one
// decision a press.
#include "demos/Monotone.h"
#include "answers.h"
#include "reference.h"

namespace {

struct Monotone : Session {
  std::vector<std::string> walk() {
    std::vector<std::string> captions;
    while (captions.size() < 250 && (press(1) || press(2))) captions.push_back(caption());
    return captions;
  }
};

TEST_F(Monotone, EntryLaysOutThreeButtonsAndNeedsTwoPoints) {
  setPoints({{100, 150}});
  menu("Monotone");
  EXPECT_FALSE(MonotoneMode || form->Panel1->Visible());
  setPoints({{300, 250}});
  menu("Monotone");
  ASSERT_TRUE(MonotoneMode);
  expectLayout({{1, "Упорядочиваем точки", -1, 144, true},
                {2, "Следующий шаг", 143, 114, false},
                {3, "Выход", 257, 50, true}});
  EXPECT_FALSE(form->Button4->Visible() || form->Button5->Visible());
  EXPECT_FALSE(form->Panel3->Visible());
  menu("Grahem"); // one demonstration at a time
  EXPECT_FALSE(GrahamMode);
}

// The square with its centre and the midpoint of its lower side: point 2
// leaves the lower chain and comes back as a vertex of the upper one.
TEST_F(Monotone, WorkedExample) {
  setPoints({{300, 350}, {200, 250}, {100, 150}, {300, 150}, {100, 350}, {200, 150}});
  menu("Monotone");
  ASSERT_TRUE(press(1));
  EXPECT_EQ(caption(), "Упорядочиваем точки по возрастанию x, при равных x — по возрастанию y, и нумеруем их "
                       "в этом порядке.");
  EXPECT_EQ(stored(), (std::vector<XY>{{100, 150}, {100, 350}, {200, 150}, {200, 250}, {300, 150}, {300, 350}}));
  for (int i = 1; i <= PointCount; ++i) EXPECT_EQ(Points[i]->num, i);
  EXPECT_EQ(pixelAt(100 + 8, 150), clBlue); // shown with a blue outline
  const std::string lower = "Нижняя цепь.", upper = "Верхняя цепь.", gone = " - я точка удаляется из цепи.";
  EXPECT_EQ(walk(), (std::vector<std::string>{
                        lower + " Добавляем 2 - ю точку.",
                        lower + " Точки 1,2,3 образуют правый поворот: 2" + gone,
                        lower + " Добавляем 3 - ю точку.",
                        lower + " Точки 1,3,4 образуют левый поворот: добавляем 4 - ю точку.",
                        lower + " Точки 3,4,5 образуют правый поворот: 4" + gone,
                        lower + " Точки 1,3,5 лежат на одной прямой: 3" + gone,
                        lower + " Добавляем 5 - ю точку.",
                        lower + " Точки 1,5,6 образуют левый поворот: добавляем 6 - ю точку. Нижняя цепь построена.",
                        upper + " Добавляем 5 - ю точку.",
                        upper + " Точки 6,5,4 образуют правый поворот: 5" + gone,
                        upper + " Добавляем 4 - ю точку.",
                        upper + " Точки 6,4,3 образуют левый поворот: добавляем 3 - ю точку.",
                        upper + " Точки 4,3,2 образуют правый поворот: 3" + gone,
                        upper + " Точки 6,4,2 образуют правый поворот: 4" + gone,
                        upper + " Добавляем 2 - ю точку.",
                        upper + " Точки 6,2,1 образуют левый поворот: добавляем 1 - ю точку. Выпуклая оболочка "
                                "построена.",
                    }));
  EXPECT_TRUE(HullDone);
  EXPECT_EQ(std::vector<int>(Chain.begin() + 1, Chain.begin() + ChainLen + 1), (std::vector<int>{1, 5, 6, 2, 1}));
  for (int i = 1; i <= 6; ++i) {
    const bool vertex = i == 1 || i == 2 || i == 5 || i == 6;
    EXPECT_EQ(Points[i]->ext, vertex) << i;
    EXPECT_EQ(Points[i]->pc, vertex ? clRed : clBlack) << i;
    EXPECT_EQ(Points[i]->bc, vertex ? clBtnFace : clInfoBk) << i;
  }
  int edges = 0;
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) edges += Lines[a][b].exist;
  EXPECT_EQ(edges, 4);
  for (auto [a, b] : std::vector<XY>{{1, 5}, {5, 6}, {6, 2}, {2, 1}}) EXPECT_EQ(Lines[a][b].color, clBlue);
  form->Repaint();
  EXPECT_EQ(pixelAt(150, 150), clBlue); // the lower side, drawn again from the marks
  EXPECT_EQ(pixelAt(250, 200), clAqua); // the erased 4-5
  // an English session says the same with the same numbers
  ResetSession();
  form->SetLanguage(Lang::en);
  setPoints({{300, 350}, {200, 250}, {100, 150}, {300, 150}, {100, 350}, {200, 150}});
  menu("Monotone");
  const std::vector<std::string> en = walk();
  form->SetLanguage(Lang::ru);
  EXPECT_EQ(en[2], "Lower chain. Points 1,2,3 make a right turn: point 2 leaves the chain.");
  EXPECT_EQ(en[6], "Lower chain. Points 1,3,5 lie on one line: point 3 leaves the chain.");
  EXPECT_EQ(en.back(), "Upper chain. Points 6,2,1 make a left turn: we add point 1. The convex hull is built.");
}

// The picture during the walk: the chain black, the edge just added green,
// an edge taken off erased; a repaint draws the same.
TEST_F(Monotone, TheChainTheNewEdgeAndARemovedEdge) {
  setPoints({{100, 150}, {200, 250}, {300, 150}, {400, 250}});
  menu("Monotone");
  press(1);
  press(2); // add 2
  EXPECT_EQ(pixelAt(150, 200), clGreen);
  press(2); // 1,2,3: right turn, 2 leaves
  EXPECT_EQ(pixelAt(150, 200), clAqua);
  press(2); // add 3
  press(2); // 1,3,4: left turn, add 4
  EXPECT_EQ(pixelAt(200, 150), clBlack);
  EXPECT_EQ(pixelAt(350, 200), clGreen);
  const std::vector<TColor> picture = pixels();
  form->Repaint();
  EXPECT_EQ(pixels(), picture);
  EXPECT_TRUE(Points[2]->ext) << "a point off the lower chain is not crossed";
}

// After another demonstration nothing of its marks is drawn; the exit
// empties the window, and undo brings the points back.
TEST_F(Monotone, AfterJarvisThenExitAndUndo) {
  add({{100, 150}, {300, 150}, {200, 300}});
  form->Repaint();
  const std::vector<TColor> points = pixels();
  menu("Jarvis");
  press(1);
  press(2);
  press(3);
  press(4); // its exit, with the fan's arrows still recorded
  form->KeyDown("Ctrl+Z");
  menu("Monotone");
  form->Repaint();
  EXPECT_EQ(pixels(), points);
  press(1);
  press(2);
  ASSERT_TRUE(press(3));
  EXPECT_FALSE(MonotoneMode);
  EXPECT_EQ(PointCount, 0);
  EXPECT_TRUE(form->Panel3->Visible() && !form->Panel1->Visible() && !form->Panel2->Visible());
  form->KeyDown("Ctrl+Z");
  EXPECT_EQ(stored(), (std::vector<XY>{{100, 150}, {300, 150}, {200, 300}}));
  menu("Monotone"); // starts afresh on them
  EXPECT_TRUE(form->Button1->Enabled());
  EXPECT_FALSE(form->Button2->Enabled());
}

} // namespace

namespace {

// The run to its end on many random sets, as its own rules say it ends,
// against Boost.Geometry's hull.
struct MonotoneHulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }

  // Monotone chain: at most 4n presses; the chain closes at point 1, its
  // points painted as vertices, every other point crossed; by position its
  // vertices are exactly the strict corners.
  std::vector<XY> run(const std::vector<XY> &pts) {
    const int n = PointCount;
    int presses = 0;
    while (presses <= 4 * n && (press(1) || press(2))) ++presses;
    EXPECT_TRUE(HullDone);
    EXPECT_LE(presses, 4 * n);
    EXPECT_EQ(Chain[1], 1);
    EXPECT_EQ(Chain[ChainLen], 1);
    const std::set<int> kept(Chain.begin() + 1, Chain.begin() + ChainLen);
    std::vector<XY> vertices;
    for (int i = 1; i < ChainLen; ++i) vertices.push_back(at(Chain[i]));
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(Points[i]->ext, kept.count(i) == 1) << "point " << i;
      if (kept.count(i)) { EXPECT_TRUE(Points[i]->pc == clRed && Points[i]->bc == clBtnFace) << "point " << i; }
    }
    const std::vector<XY> corners = reference::Corners(pts);
    EXPECT_EQ(std::set<XY>(vertices.begin(), vertices.end()), std::set<XY>(corners.begin(), corners.end()));
    if (corners.size() > 1) { EXPECT_EQ(vertices.size(), corners.size()); }
    return vertices;
  }
};

TEST_F(MonotoneHulls, EndsWithTheHullAsItsRulesLeaveIt) {
  int set = 0;
  for (const auto &pts : reference::Sets(4, 320)) {
    SCOPED_TRACE("set " + std::to_string(set++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("Monotone");
    const std::vector<XY> vertices = run(pts);
    if (HasFailure()) return;
    EXPECT_TRUE(reference::SameHull(pts, vertices));
  }
}

} // namespace


namespace {

// Practice's answers as the chain's captions tell them: the point a triple removes.
const bool MonotoneAnswersRead = AnswerReaders().emplace("monotone", [](const PressSeen &p) {
  if (p.button == 2 && p.caption.find("Точки ") != std::string::npos)
    return NumberIn(p.caption, "([0-9]+) - я точка удаляется");
  return -1;
}).second;

} // namespace

namespace {

struct MonotoneCounts : Session {};

// The monotone chain tests one turn a press that looks at a triple, and
// only then: the presses whose status line names three points.
TEST_F(MonotoneCounts, OneTurnForEachTripleItNames) {
  for (const auto &pts : reference::Sets(5, 12)) {
    SCOPED_TRACE(reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("Monotone");
    long long triples = 0;
    while (TButton *b = form->NextStepButton()) {
      b->Click();
      triples += caption().find("Точки ") != std::string::npos;
    }
    EXPECT_EQ(nlohmann::json::parse(StateJson(form))["code"]["counts"]["orientation"], triples);
    EXPECT_EQ(nlohmann::json::parse(StateJson(form))["code"]["line"], 8);
  }
}

} // namespace
