// Every demonstration, run to its end on many random sets, against
// Boost.Geometry's convex hull.
#include "reference.h"

namespace {

using reference::SameHull;

struct Hulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }
};

TEST_F(Hulls, JarvisWalkEndsAndFindsTheHull) {
  int run = 0;
  for (const auto &pts : reference::Sets(1, 320)) {
    SCOPED_TRACE("set " + std::to_string(run++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("Jarvis");
    ASSERT_TRUE(press(1));
    std::vector<XY> vertices{at(BaseIndex)};
    int presses = 0;
    const int limit = reference::BoundaryPositions(pts) + 1;
    while (presses <= limit && press(2)) {
      ASSERT_NE(NextVertex, CurVertex);
      ASSERT_TRUE(press(3));
      ++presses;
      vertices.push_back(at(CurVertex));
    }
    ASSERT_FALSE(button(2)->Enabled() || button(3)->Enabled()) << "the walk did not end";
    ASSERT_LE(presses, limit);
    EXPECT_EQ(vertices.back(), vertices.front());
    vertices.pop_back();
    EXPECT_TRUE(SameHull(pts, vertices));
    for (int i = 1; i <= PointCount; ++i) EXPECT_TRUE(Points[i]->ext);
    press(4);
  }
}

TEST_F(Hulls, GrahamScanEndsAndFindsTheHull) {
  int run = 0;
  for (const auto &pts : reference::Sets(2, 320)) {
    SCOPED_TRACE("set " + std::to_string(run++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    const int n = PointCount;
    menu("Grahem");
    ASSERT_TRUE(press(1) && press(2) && press(3));
    int presses = 0;
    while (presses <= 2 * n && press(4)) ++presses;
    ASSERT_TRUE(HullDone);
    ASSERT_LE(presses, 2 * n - 3 < 1 ? 1 : 2 * n - 3);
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
    EXPECT_TRUE(SameHull(pts, vertices));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(Points[i]->ext, kept.count(i) == 1) << "point " << i;
    press(5);
  }
}

TEST_F(Hulls, QuickHullClosesTheRing) {
  int run = 0;
  for (const auto &pts : reference::Sets(3, 320)) {
    SCOPED_TRACE("set " + std::to_string(run++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    const int n = PointCount;
    menu("FastConv");
    ASSERT_TRUE(press(1));
    int presses = 0;
    while (presses <= 2 * n + 2 && press(2)) ++presses;
    ASSERT_FALSE(button(2)->Enabled()) << "the ring did not close";
    std::vector<XY> vertices;
    const edge *e = CurEdge;
    do {
      EXPECT_EQ(e->next->pred, e);
      EXPECT_EQ(XY(e->r->x, e->r->y), XY(e->next->l->x, e->next->l->y));
      EXPECT_TRUE(e->edging);
      EXPECT_EQ(e->c, clBlue);
      EXPECT_EQ(e->uppoint, nullptr);
      EXPECT_EQ(Points[e->l->num]->bc, clBtnFace);
      EXPECT_EQ(e->l->bc, clBtnFace);
      vertices.push_back({e->l->x, e->l->y});
      e = e->next;
    } while (e != CurEdge && vertices.size() <= size_t(2 * n));
    EXPECT_TRUE(SameHull(pts, vertices));
    press(3);
    EXPECT_EQ(CurEdge, nullptr);
  }
}

} // namespace
