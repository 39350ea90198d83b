// Divide and conquer: entry, the sort, the halving, the hulls of the small
// groups and the merges along tangents found by walking.
#include "demos/Divide.h"
#include "answers.h"
#include "reference.h"

#include <cmath>

namespace {

struct Divide : Session {
  std::vector<std::string> walk() {
    std::vector<std::string> captions;
    while (captions.size() < 500 && (press(1) || press(2))) captions.push_back(caption());
    return captions;
  }
};

TEST_F(Divide, EntryLaysOutThreeButtonsAndNeedsTwoPoints) {
  setPoints({{100, 150}});
  menu("Divide");
  EXPECT_FALSE(DivideMode || form->Panel1->Visible());
  setPoints({{300, 250}});
  menu("Divide");
  ASSERT_TRUE(DivideMode);
  expectLayout({{1, "Упорядочиваем точки", -1, 144, true},
                {2, "Следующий шаг", 143, 114, false},
                {3, "Выход", 257, 50, true}});
  EXPECT_FALSE(form->Button4->Visible() || form->Button5->Visible());
  menu("Monotone"); // one demonstration at a time
  EXPECT_EQ(RunningDemonstration(), DemonstrationNamed("divide"));
}

} // namespace

namespace {

// Eight points in x order: the first merge's upper tangent moves its left
// end, then its right one; the last merge's lower tangent does the same,
// point 3 drops out inside, and the hull is 1,2,6,8,7,5,4.
const std::vector<XY> Eight{{300, 330}, {150, 120}, {450, 190}, {200, 250},
                            {100, 200}, {350, 110}, {250, 320}, {400, 240}};

TEST_F(Divide, WorkedExampleInBothLanguages) {
  setPoints(Eight);
  menu("Divide");
  const std::vector<std::string> ru = walk();
  EXPECT_EQ(stored(), (std::vector<XY>{{100, 200}, {150, 120}, {200, 250}, {250, 320},
                                      {300, 330}, {350, 110}, {400, 240}, {450, 190}}));
  const std::string none = " не дают правого поворота.";
  EXPECT_EQ(ru, (std::vector<std::string>{
                    "Упорядочиваем точки по возрастанию x, при равных x — по возрастанию y, и нумеруем их в этом "
                    "порядке.",
                    "Делим точки 1–8 пополам: слева 1–4, справа 5–8.",
                    "Делим точки 1–4 пополам: слева 1–2, справа 3–4.",
                    "Оболочка группы 1,2 — отрезок 1,2.",
                    "Оболочка группы 3,4 — отрезок 3,4.",
                    "Сливаем оболочки точек 1–2 и 3–4. Нижнюю касательную ищем от отрезка 2–3.",
                    "Нижняя касательная 2–3. Точки 2,3,4 образуют правый поворот: правый конец переходит в 4.",
                    "Нижняя касательная 2–4. Ни 2,4,1, ни 2,4,3" + none + " Она найдена; верхнюю ищем от 2–3.",
                    "Верхняя касательная 2–3. Точки 3,2,1 образуют правый поворот: левый конец переходит в 1.",
                    "Верхняя касательная 1–3. Точки 3,1,4 образуют правый поворот: правый конец переходит в 4.",
                    "Верхняя касательная 1–4. Ни 4,1,2, ни 4,1,3" + none + " Она найдена.",
                    "Вершины между касательными выбывают; две оболочки слиты в одну.",
                    "Делим точки 5–8 пополам: слева 5–6, справа 7–8.",
                    "Оболочка группы 5,6 — отрезок 5,6.",
                    "Оболочка группы 7,8 — отрезок 7,8.",
                    "Сливаем оболочки точек 5–6 и 7–8. Нижнюю касательную ищем от отрезка 6–7.",
                    "Нижняя касательная 6–7. Точки 6,7,8 образуют правый поворот: правый конец переходит в 8.",
                    "Нижняя касательная 6–8. Ни 6,8,5, ни 6,8,7" + none + " Она найдена; верхнюю ищем от 6–7.",
                    "Верхняя касательная 6–7. Точки 7,6,5 образуют правый поворот: левый конец переходит в 5.",
                    "Верхняя касательная 5–7. Ни 7,5,6, ни 7,5,8" + none + " Она найдена.",
                    "Между касательными вершин нет; две оболочки слиты в одну.",
                    "Сливаем оболочки точек 1–4 и 5–8. Нижнюю касательную ищем от отрезка 4–5.",
                    "Нижняя касательная 4–5. Точки 4,5,2 образуют правый поворот: левый конец переходит в 2.",
                    "Нижняя касательная 2–5. Точки 2,5,6 образуют правый поворот: правый конец переходит в 6.",
                    "Нижняя касательная 2–6. Ни 2,6,1, ни 2,6,8" + none + " Она найдена; верхнюю ищем от 4–5.",
                    "Верхняя касательная 4–5. Ни 5,4,1, ни 5,4,7" + none + " Она найдена.",
                    "Между касательными вершин нет; две оболочки слиты в одну. Выпуклая оболочка построена.",
                }));
  EXPECT_TRUE(HullDone);
  EXPECT_EQ(DemonstrationNamed("divide")->hull(), (std::vector<int>{1, 2, 6, 8, 7, 5, 4}));
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(Points[i]->ext, i != 3) << i;
    EXPECT_EQ(Points[i]->pc, i != 3 ? clRed : clBlack) << i;
  }
  EXPECT_EQ(pixelAt(250, 115), clBlue); // the edge 2-6
  // the same walk in English, with the same numbers
  ResetSession();
  form->SetLanguage(Lang::en);
  setPoints(Eight);
  menu("Divide");
  const std::vector<std::string> en = walk();
  form->SetLanguage(Lang::ru);
  ASSERT_EQ(en.size(), ru.size());
  EXPECT_EQ(en[1], "We halve points 1–8: 1–4 on the left, 5–8 on the right.");
  EXPECT_EQ(en[3], "The hull of the group 1,2 is the segment 1,2.");
  EXPECT_EQ(en[5], "We merge the hulls of points 1–2 and 3–4. The lower tangent starts from the segment 2–3.");
  EXPECT_EQ(en[7], "Lower tangent 2–4. Neither 2,4,1 nor 2,4,3 makes a right turn. It is found; the upper one starts "
                   "from 2–3.");
  EXPECT_EQ(en[22], "Lower tangent 4–5. Points 4,5,2 make a right turn: the left end moves to 2.");
  EXPECT_EQ(en[23], "Lower tangent 2–5. Points 2,5,6 make a right turn: the right end moves to 6.");
  EXPECT_EQ(en[25], "Upper tangent 4–5. Neither 5,4,1 nor 5,4,7 makes a right turn. It is found.");
  EXPECT_EQ(en[11], "The vertices between the tangents drop out; the two hulls are merged into one.");
  EXPECT_EQ(en.back(), "No vertex lies between the tangents; the two hulls are merged into one. The convex hull is built.");
}

// The picture while the last merge walks: the split line dashed in grey,
// the hulls black, the candidate tangent red, the lower tangent green once
// found, point 3 crossed in a colour of its own; a repaint draws the same.
TEST_F(Divide, ThePictureOfAMerge) {
  setPoints(Eight);
  menu("Divide");
  for (int k = 0; k < 22; ++k) ASSERT_TRUE(press(1) || press(2)); // the last merge begins: 4-5
  EXPECT_EQ(pixelAt(275, 325), clRed);   // the candidate 4-5
  EXPECT_EQ(pixelAt(125, 160), clBlack); // the edge 1-2 of the left hull
  int grey = 0, line = 0;
  for (int y = 100; y <= 340; ++y) {
    grey += pixelAt(275, y) == TColor(0x00808080);
    line += pixelAt(275, y) != clAqua;
  }
  EXPECT_GT(grey, 60) << "the split between 4 and 5 at x = 275";
  EXPECT_LT(grey, line) << "dashed";
  EXPECT_EQ(pixelAt(200 - 7, 250 + 1), TColor(0x00800080)); // point 3's cross, purple
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(press(2)); // the lower tangent 2-6 found
  EXPECT_EQ(pixelAt(250, 115), clGreen);
  const std::vector<TColor> picture = pixels();
  form->Repaint();
  EXPECT_EQ(pixels(), picture);
}

} // namespace

namespace {

// Sets that trouble a merge: equal x on both sides of a split, duplicates
// across it, points on a circle.
std::vector<std::vector<XY>> Troubles() {
  std::vector<std::vector<XY>> sets{
      {{200, 200}, {200, 300}, {200, 250}, {200, 150}},                         // one vertical line
      {{200, 200}, {200, 200}, {200, 200}, {300, 250}, {300, 250}, {300, 250}}, // two places, split between copies
      {{100, 200}, {200, 150}, {200, 150}, {200, 250}, {300, 200}},             // a copy on each side
      {{100, 100}, {100, 300}, {200, 100}, {200, 200}, {200, 300}, {300, 200}}, // equal x across the split
  };
  for (int n : {5, 13, 31, 50}) {
    std::vector<XY> circle;
    for (int i = 0; i < n; ++i)
      circle.push_back({int(std::lround(300 + 150 * std::cos(2 * M_PI * i / n))),
                        int(std::lround(270 + 150 * std::sin(2 * M_PI * i / n)))});
    sets.push_back(circle);
  }
  for (int n = 2; n <= 50; n += 3) { // a grid: columns of equal x split at every level
    std::vector<XY> grid;
    for (int i = 0; i < n; ++i) grid.push_back({100 + 40 * (i * 7 % 5), 150 + 40 * (i * 3 % 4)});
    sets.push_back(grid);
  }
  return sets;
}

// The run to its end, as its own rules say it ends: within 8·n·⌈log₂n⌉ + 10
// presses, the exit not counted; by position the vertices are exactly the
// strict corners, painted as vertices, and every other point crossed.
struct DivideHulls : Session {
  void run(const std::vector<XY> &pts) {
    setPoints(pts);
    menu("Divide");
    const int n = PointCount, bound = 8 * n * int(std::ceil(std::log2(n))) + 10;
    int presses = 0;
    while (presses <= bound && (press(1) || press(2))) ++presses;
    EXPECT_TRUE(HullDone);
    EXPECT_LE(presses, bound);
    const std::vector<int> hull = DemonstrationNamed("divide")->hull();
    std::vector<XY> vertices;
    for (int k : hull) vertices.push_back({Points[k]->x, Points[k]->y});
    const std::vector<XY> corners = reference::Corners(pts);
    EXPECT_EQ(std::set<XY>(vertices.begin(), vertices.end()), std::set<XY>(corners.begin(), corners.end()));
    EXPECT_EQ(vertices.size(), corners.size());
    EXPECT_TRUE(reference::SameHull(pts, vertices));
    for (int i = 1; i <= n; ++i) {
      const bool vertex = std::count(hull.begin(), hull.end(), i) == 1;
      EXPECT_EQ(Points[i]->ext, vertex) << "point " << i;
      if (vertex) { EXPECT_TRUE(Points[i]->pc == clRed && Points[i]->bc == clBtnFace) << "point " << i; }
    }
  }
};

TEST_F(DivideHulls, EndWithTheStrictCornersWithinTheBound) {
  std::vector<std::vector<XY>> sets = reference::Sets(36, 320);
  for (const auto &pts : Troubles()) sets.push_back(pts);
  for (const auto &pts : sets) {
    SCOPED_TRACE(reference::Text(pts));
    ResetSession();
    run(pts);
    if (HasFailure()) return;
  }
}

} // namespace


namespace {

// Practice's answers as the walk's captions tell them: the vertex an end
// moves to, or none when the tangent is found.
const bool DivideAnswersRead = AnswerReaders().emplace("divide", [](const PressSeen &p) {
  if (p.button == 2 && p.caption.find("касательная ") != std::string::npos)
    return NumberIn(p.caption, "переходит в ([0-9]+)");
  return -1;
}).second;

} // namespace
