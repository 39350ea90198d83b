// Every demonstration in the table, run to its end on many random sets,
// against Boost.Geometry's convex hull: one checker for all, the hull taken
// from the demonstration's row. Each demonstration's own test file checks
// how its rules leave the picture.
#include "reference.h"

#include "demos/Demos.h"

namespace {

using reference::SameHull;

struct Hulls : Session {};

TEST_F(Hulls, EveryDemonstrationEndsWithTheHull) {
  unsigned seed = 0;
  for (const Demonstration &d : Demonstrations) {
    int run = 0;
    for (const auto &pts : reference::Sets(++seed, 320)) {
      SCOPED_TRACE(std::string(d.name) + ", set " + std::to_string(run++) + ": " + reference::Text(pts));
      ResetSession();
      setPoints(pts);
      form->ItemOf(d)->Click();
      ASSERT_EQ(RunningDemonstration(), &d);
      EXPECT_TRUE(d.hull().empty()) << "a hull before the first press";
      const int limit = d.pressBound(PointCount);
      int presses = 0;
      while (TButton *b = form->NextStepButton()) {
        if (++presses > limit) break;
        b->Click();
      }
      EXPECT_LE(presses, limit) << "the run did not end";
      std::vector<XY> vertices;
      for (int k : d.hull()) {
        ASSERT_TRUE(k >= 1 && k <= PointCount) << k;
        EXPECT_TRUE(Points[k]->ext) << "vertex " << k << " crossed out";
        vertices.push_back({Points[k]->x, Points[k]->y});
      }
      EXPECT_TRUE(SameHull(pts, vertices));
      // in their order the vertices go round one way: no two turns of opposite sense
      bool left = false, right = false;
      for (size_t i = 0; i < vertices.size(); ++i) {
        const long long turn = reference::cross(vertices[i], vertices[(i + 1) % vertices.size()],
                                                vertices[(i + 2) % vertices.size()]);
        left = left || turn > 0;
        right = right || turn < 0;
      }
      EXPECT_FALSE(left && right) << "the vertices are not in order: " << reference::Text(vertices);
      if (HasFailure()) return;
      ASSERT_TRUE(press(RunningLayout()->exit));
      EXPECT_EQ(RunningDemonstration(), nullptr);
      EXPECT_EQ(PointCount, 0);
    }
  }
}

} // namespace
