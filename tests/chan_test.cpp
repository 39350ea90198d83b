// Chan's algorithm: entry, the guesses, the groups' hulls, the tangents, the
// wrap; its hull against Boost.Geometry on the checker's sets and on sets
// with few and with all points on the hull.
#include "demos/Chan.h"
#include "app/Code.h"
#include "answers.h"
#include "reference.h"

#include <cmath>
#include <numeric>

namespace {

struct Chan : Session {
  std::vector<std::string> walk() {
    std::vector<std::string> captions;
    while (captions.size() < 300)
      if (TButton *b = form->NextStepButton()) {
        b->Click();
        captions.push_back(caption());
      } else
        break;
    return captions;
  }
};

// Five hull points and one inside: the first guess, m = 4, is too small.
const std::vector<XY> Hexagon{{300, 400}, {100, 300}, {200, 150}, {300, 250}, {400, 150}, {500, 300}};

TEST_F(Chan, EntryLaysOutFiveButtonsAndNeedsTwoPoints) {
  setPoints({{100, 150}});
  menu("Chan");
  EXPECT_FALSE(ChanMode || form->Panel1->Visible());
  setPoints({{300, 250}});
  menu("Chan");
  ASSERT_TRUE(ChanMode);
  expectLayout({{1, "Новая догадка", -1, 112, true},
                {2, "Оболочка группы", 111, 122, false},
                {3, "Касательная к группе", 233, 140, false},
                {4, "Следующая вершина", 373, 130, false},
                {5, "Выход", 503, 50, true}});
  EXPECT_FALSE(form->Panel3->Visible());
  menu("Grahem"); // one demonstration at a time
  EXPECT_FALSE(GrahamMode);
}

TEST_F(Chan, WorkedExampleWhereTheFirstGuessFails) {
  setPoints(Hexagon);
  menu("Chan");
  const std::vector<std::string> ru = walk();
  ASSERT_EQ(ru.size(), 27u);
  const std::vector<std::string> first{
      "Догадка t = 1: m = min(2^(2^t), n) = 4. Делим точки в порядке ввода на группы по 4: 1–4, 5–6.",
      "Группа 1 (точки 1–4): её оболочка по Грэхему — 2,3,4,1.",
      "Группа 2 (точки 5–6): её оболочка по Грэхему — 5,6. Обход начинается с самой нижней точки 3.",
      "Группа 1: вершина 3 лежит на её оболочке, точка касания — следующая вершина, 4.",
      "Группа 2: двоичный поиск касательной из 3 пробует точки 5,6; точка касания — 5.",
      "Точки касания 4,5; самая правая — 5: следующая вершина."};
  EXPECT_EQ(std::vector<std::string>(ru.begin(), ru.begin() + 6), first);
  EXPECT_EQ(ru[14], "Следующая вершина — 2, но за m = 4 вершин обход не замкнулся: m мало, стираем обход.");
  EXPECT_EQ(ru[15], "Догадка t = 2: m = min(2^(2^t), n) = 6. Делим точки в порядке ввода на группы по 6: 1–6.");
  EXPECT_EQ(ru[16], "Группа 1 (точки 1–6): её оболочка по Грэхему — 2,3,5,6,1. Обход начинается с самой нижней точки 3.");
  EXPECT_EQ(ru.back(), "Точки касания 3; самая правая — 3: обход замкнулся. Выпуклая оболочка построена.");
  EXPECT_TRUE(HullDone);
  EXPECT_EQ(RunningDemonstration()->hull(), (std::vector<int>{3, 5, 6, 1, 2}));
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(Points[i]->ext, i != 4) << i;
    if (i != 4) { EXPECT_TRUE(Points[i]->pc == clRed && Points[i]->bc == clBtnFace) << i; }
  }
  const nlohmann::json code = nlohmann::json::parse(StateJson(form))["code"];
  EXPECT_EQ(code["line"], 8);
  EXPECT_EQ(code["watch"], nlohmann::json({{"t", 2}, {"m", 6}, {"group", nullptr}, {"vertex", nullptr}, {"best", nullptr}}));
  // the counts against the output-sensitive bound: 34 / (6 · log₂5 = 13.9)
  EXPECT_EQ(code["counts"]["orientation"], 34);
  EXPECT_EQ(CodePanel().notes.back(), "n = 6, h = 5: проверок ориентации — 34 ≈ 2,4·n·max(1, log₂h)");
  // the same in English, with the same numbers
  ResetSession();
  form->SetLanguage(Lang::en);
  setPoints(Hexagon);
  menu("Chan");
  const std::vector<std::string> en = walk();
  form->SetLanguage(Lang::ru);
  ASSERT_EQ(en.size(), 27u);
  EXPECT_EQ(en[0], "Guess t = 1: m = min(2^(2^t), n) = 4. We split the points in the order entered into groups of 4: "
                   "1–4, 5–6.");
  EXPECT_EQ(en[2], "Group 2 (points 5–6): its hull by the Graham scan is 5,6. The wrap starts at the lowest point, 3.");
  EXPECT_EQ(en[3], "Group 1: vertex 3 lies on its hull, so the tangent point is the next vertex, 4.");
  EXPECT_EQ(en[4], "Group 2: the binary search for the tangent from 3 probes points 5,6; the tangent point is 5.");
  EXPECT_EQ(en[14], "The next vertex is 2, but the wrap has not closed within m = 4 vertices: m is too small, so it is "
                    "wiped.");
  EXPECT_EQ(en.back(), "Tangent points 3; the most clockwise, 3, closes the wrap. The convex hull is built.");
}

// The groups drawn apart, the tangents green, the probes' rays dashed; the
// failed guess wiped to the points alone; a repaint draws the same.
TEST_F(Chan, ThePictureOfGroupsTangentsAndAWipedGuess) {
  setPoints(Hexagon);
  menu("Chan");
  form->Repaint();
  const std::vector<TColor> points = pixels();
  for (int k = 0; k < 3; ++k) form->NextStepButton()->Click(); // the guess and both groups' hulls
  // along 2-3 and along 5-6, row by row: each group in its own colour, the second's line dashed
  auto along = [&](XY a, XY b, std::set<TColor> &colours) {
    int gaps = 0;
    for (int y = a.second + 20; y <= b.second - 20; ++y) {
      const int x = a.first + (b.first - a.first) * (y - a.second) / (b.second - a.second);
      bool lit = false;
      for (int dx = -1; dx <= 1; ++dx)
        if (const TColor c = pixelAt(x + dx, y); c != clAqua) {
          colours.insert(c);
          lit = true;
        }
      gaps += !lit;
    }
    return gaps;
  };
  std::set<TColor> first, second;
  EXPECT_EQ(along({200, 150}, {100, 300}, first), 0);
  EXPECT_GT(along({400, 150}, {500, 300}, second), 10);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(*first.begin(), *second.begin());
  form->NextStepButton()->Click();
  form->NextStepButton()->Click(); // the tangent to group 2 from 3: probes 5 and 6
  EXPECT_EQ(pixelAt(250, 150), clGreen); // the tangent 3-5
  const std::vector<TColor> picture = pixels();
  form->Repaint();
  EXPECT_EQ(pixels(), picture);
  for (int k = 0; k < 10; ++k) form->NextStepButton()->Click(); // to the failed guess
  EXPECT_TRUE(WrapFailed);
  EXPECT_EQ(pixels(), points);
}

} // namespace

namespace {

// Random points strictly inside the triangle a, b, c, and the corners
// entered among them.
std::vector<XY> triangleWithInside(int n, unsigned seed) {
  std::mt19937 rng(seed);
  const XY a{20, 120}, b{600, 130}, c{310, 430};
  std::vector<XY> pts;
  while (int(pts.size()) < n - 3) {
    const XY p{std::uniform_int_distribution<int>(20, 600)(rng), std::uniform_int_distribution<int>(120, 430)(rng)};
    if (reference::cross(a, b, p) > 0 && reference::cross(b, c, p) > 0 && reference::cross(c, a, p) > 0)
      pts.push_back(p);
  }
  pts.insert(pts.begin() + n / 5, a);
  pts.insert(pts.begin() + n / 2, b);
  pts.insert(pts.end() - 1, c);
  return pts;
}

// n points all on the hull: on a circle large enough that every one is a
// strict corner (its arcs bulge by pixels, more than rounding moves a point),
// in a shuffled order.
std::vector<XY> circle(int n, unsigned seed) {
  std::vector<XY> pts;
  for (int i = 0; i < n; ++i)
    pts.push_back({int(std::lround(3000 * std::cos(2 * M_PI * i / n))), int(std::lround(3000 * std::sin(2 * M_PI * i / n)))});
  std::shuffle(pts.begin(), pts.end(), std::mt19937(seed));
  return pts;
}

struct ChanHulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }

  // The tangent point of points first..last from q by a scan of them all:
  // every point of the group left of the ray to it or on it, the farthest on it.
  XY scanTangent(int q, int first, int last) const {
    int best = 0;
    for (int i = first; i <= last; ++i) {
      if (at(i) == at(q)) continue;
      if (!best) {
        best = i;
        continue;
      }
      const long long k = reference::cross(at(q), at(best), at(i));
      const auto d2 = [&](int j) {
        const long long dx = at(j).first - at(q).first, dy = at(j).second - at(q).second;
        return dx * dx + dy * dy;
      };
      if (k < 0 || (k == 0 && d2(i) > d2(best))) best = i;
    }
    return best ? at(best) : XY{0, 0};
  }

  // The run to its end, each press checked as it goes: every group's hull
  // against the reference, every group's tangent against the scan; at most
  // 20n + 20 presses, a failed guess wherever m < h; by position its red
  // vertices are exactly the strict corners, every other point crossed.
  void run(const std::vector<XY> &pts) {
    setPoints(pts);
    menu("Chan");
    const int n = PointCount;
    const std::vector<XY> corners = reference::Corners(pts);
    const int h = int(corners.size());
    int presses = 0, failed = 0;
    while (TButton *b = form->NextStepButton()) {
      if (++presses > 20 * n + 20) break;
      const int q = WrapLen ? Wrap[WrapLen] : 0, g = TangentsFound + 1;
      b->Click();
      if (b == form->Button2) {
        const int k = HullsBuilt;
        std::vector<XY> group(pts.begin() + GroupFirst(k) - 1, pts.begin() + GroupLast(k)), hull;
        for (int i = 0; i < HullLen[k]; ++i) hull.push_back(at(GroupHull[GroupFirst(k) + i]));
        const std::vector<XY> want = reference::Corners(group);
        EXPECT_EQ(std::set<XY>(hull.begin(), hull.end()), std::set<XY>(want.begin(), want.end())) << "group " << k;
        EXPECT_EQ(hull.size(), want.size()) << "group " << k;
      }
      if (b == form->Button3) {
        const XY want = scanTangent(q, GroupFirst(g), GroupLast(g));
        EXPECT_EQ((Tangent[g] ? at(Tangent[g]) : XY(0, 0)), want) << "group " << g << " from " << q;
      }
      failed += WrapFailed && b == form->Button4;
      if (HasFailure()) return;
    }
    EXPECT_LE(presses, 20 * n + 20);
    ASSERT_TRUE(HullDone);
    int guesses = 1; // the first m at least h
    for (int m = std::min(4, n); m < h; m = std::min(m * m, n)) ++guesses;
    EXPECT_EQ(Guess, guesses);
    EXPECT_EQ(failed, guesses - 1);
    std::vector<XY> vertices;
    for (int k : RunningDemonstration()->hull()) vertices.push_back(at(k));
    EXPECT_EQ(std::set<XY>(vertices.begin(), vertices.end()), std::set<XY>(corners.begin(), corners.end()));
    EXPECT_EQ(vertices.size(), corners.size());
    const std::set<int> kept(Wrap.begin() + 1, Wrap.begin() + WrapLen + 1);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(Points[i]->ext, kept.count(i) == 1) << "point " << i;
      if (kept.count(i)) { EXPECT_TRUE(Points[i]->pc == clRed && Points[i]->bc == clBtnFace) << "point " << i; }
    }
  }
};

TEST_F(ChanHulls, EndsWithTheHullOnTheCheckersSetsAndOnFewAndAllOnTheHull) {
  std::vector<std::vector<XY>> sets = reference::Sets(6, 320);
  for (int n : {3, 5, 9, 17, 30, 50}) {
    sets.push_back(triangleWithInside(n, n));
    sets.push_back(circle(n, n));
  }
  int set = 0;
  for (const auto &pts : sets) {
    SCOPED_TRACE("set " + std::to_string(set++) + ": " + reference::Text(pts));
    ResetSession();
    run(pts);
    if (HasFailure()) return;
  }
}

// Output-sensitive where a student can see it: on 50 points, the run with 3
// points on the hull makes at most half the orientation tests of the run with
// all 50 on it. The figures, and the Graham scan's on the same sets, are
// recorded with the test's result.
TEST_F(ChanHulls, FewHullPointsCostFewerTests) {
  auto tests = [this](const char *item, const std::vector<XY> &pts) {
    ResetSession();
    setPoints(pts);
    menu(item);
    while (TButton *b = form->NextStepButton()) b->Click();
    return nlohmann::json::parse(StateJson(form))["code"]["counts"]["orientation"].get<long long>();
  };
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::vector<XY> few = triangleWithInside(50, seed), all = circle(50, seed);
    const long long chanFew = tests("Chan", few), chanAll = tests("Chan", all);
    EXPECT_LE(2 * chanFew, chanAll) << chanFew << " and " << chanAll;
    const std::string seen = std::to_string(seed);
    RecordProperty("chan_h3_h50_seed" + seen, std::to_string(chanFew) + " " + std::to_string(chanAll));
    RecordProperty("graham_h3_h50_seed" + seen,
                   std::to_string(tests("Grahem", few)) + " " + std::to_string(tests("Grahem", all)));
  }
}

} // namespace

namespace {


// Practice's answers as its captions tell them: a group's tangent point, the next vertex.
const bool ChanAnswersRead = AnswerReaders().emplace("chan", [](const PressSeen &p) {
  if (p.button == 3 && p.caption.find("точка касания — ") != std::string::npos)
    return NumberIn(p.caption, "точка касания — (?:следующая вершина, )?([0-9]+)");
  if (p.button == 4 && p.caption.find("самая правая — ") != std::string::npos)
    return NumberIn(p.caption, "самая правая — ([0-9]+)");
  if (p.button == 4 && p.caption.find("Следующая вершина — ") != std::string::npos)
    return NumberIn(p.caption, "Следующая вершина — ([0-9]+)");
  return -1;
}).second;

} // namespace
