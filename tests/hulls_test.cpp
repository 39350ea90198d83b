// Every demonstration, run to its end on many random sets, against
// Boost.Geometry's convex hull: one checker for all four.
#include "reference.h"

#include <functional>

namespace {

using reference::SameHull;

struct Hulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }

  // Jarvis: the walk ends at its base; every point stays extreme.
  std::vector<XY> jarvis(const std::vector<XY> &pts) {
    EXPECT_TRUE(press(1));
    std::vector<XY> vertices{at(BaseIndex)};
    int presses = 0;
    const int limit = reference::BoundaryPositions(pts) + 1;
    while (presses <= limit && press(2)) {
      EXPECT_NE(NextVertex, CurVertex);
      EXPECT_TRUE(press(3));
      ++presses;
      vertices.push_back(at(CurVertex));
    }
    EXPECT_FALSE(button(2)->Enabled() || button(3)->Enabled()) << "the walk did not end";
    EXPECT_LE(presses, limit);
    EXPECT_EQ(vertices.back(), vertices.front());
    vertices.pop_back();
    for (int i = 1; i <= PointCount; ++i) EXPECT_TRUE(Points[i]->ext);
    // exactly the strict corners, each once (all points on one spot: that spot)
    const std::vector<XY> corners = reference::Corners(pts);
    EXPECT_EQ(std::set<XY>(vertices.begin(), vertices.end()), std::set<XY>(corners.begin(), corners.end()));
    if (corners.size() > 1) { EXPECT_EQ(vertices.size(), corners.size()); }
    return vertices;
  }

  // Graham: the cyclic list that is left; exactly its points stay extreme,
  // painted as vertices.
  std::vector<XY> graham(const std::vector<XY> &) {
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

  // Quick hull: a closed ring of blue hull edges with empty outside lists.
  std::vector<XY> quick(const std::vector<XY> &) {
    const int n = PointCount;
    EXPECT_TRUE(press(1));
    int presses = 0;
    while (presses <= 2 * n + 2 && press(2)) ++presses;
    EXPECT_FALSE(button(2)->Enabled()) << "the ring did not close";
    std::vector<XY> vertices;
    const edge *e = CurEdge;
    do {
      EXPECT_EQ(e->next->pred, e);
      EXPECT_EQ(XY(e->r->x, e->r->y), XY(e->next->l->x, e->next->l->y));
      EXPECT_TRUE(e->edging);
      EXPECT_EQ(e->c, clBlue);
      EXPECT_EQ(e->uppoint, nullptr);
      EXPECT_EQ(Points[e->l->num]->bc, clBtnFace);
      vertices.push_back({e->l->x, e->l->y});
      e = e->next;
    } while (e != CurEdge && vertices.size() <= size_t(2 * n));
    return vertices;
  }

  // Monotone chain: at most 4n presses; the chain closes at point 1, its
  // points painted as vertices, every other point crossed; by position its
  // vertices are exactly the strict corners.
  std::vector<XY> monotone(const std::vector<XY> &pts) {
    const int n = PointCount;
    int presses = 0;
    while (presses <= 4 * n && (press(1) || press(2))) ++presses;
    EXPECT_TRUE(HullDone);
    EXPECT_LE(presses, 4 * n);
    EXPECT_EQ(Chain[1], 1);
    EXPECT_EQ(Chain[ChainLen], 1);
    const std::set<int> kept(Chain + 1, Chain + ChainLen);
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

TEST_F(Hulls, EveryDemonstrationEndsWithTheHull) {
  const struct {
    const char *menu;
    unsigned seed;
    std::vector<XY> (Hulls::*run)(const std::vector<XY> &);
  } demos[] = {{"Jarvis", 1, &Hulls::jarvis},
               {"Grahem", 2, &Hulls::graham},
               {"FastConv", 3, &Hulls::quick},
               {"Monotone", 4, &Hulls::monotone}};
  for (const auto &d : demos) {
    int run = 0;
    for (const auto &pts : reference::Sets(d.seed, 320)) {
      SCOPED_TRACE(std::string(d.menu) + ", set " + std::to_string(run++) + ": " +
                   reference::Text(pts));
      ResetSession();
      setPoints(pts);
      menu(d.menu);
      const std::vector<XY> vertices = (this->*d.run)(pts);
      if (HasFailure()) return;
      EXPECT_TRUE(SameHull(pts, vertices));
      ASSERT_TRUE(press(RunningLayout()->exit));
      EXPECT_EQ(CurEdge, nullptr);
      EXPECT_EQ(PointCount, 0);
    }
  }
}

} // namespace
