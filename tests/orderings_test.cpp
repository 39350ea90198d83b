// The vector predicates, the sort and the base point.
#include "fixture.h"

namespace {

m_point vec(int x, int y, int num = 0) {
  m_point v;
  v.x = x;
  v.y = y;
  v.num = num;
  return v;
}

TEST(Orderings, Comp1Table) {
  const struct {
    XY a, b;
    bool ab, ba;
  } cases[] = {{{1, 0}, {0, 1}, true, false},  {{1, -1}, {1, 1}, true, false},
               {{2, 1}, {4, 2}, true, false},  {{3, 3}, {3, 3}, false, false},
               {{0, 0}, {5, -2}, true, false}, {{0, 0}, {0, 0}, false, false},
               {{1, 0}, {-3, 0}, true, false}, {{2, 0}, {-2, 0}, true, true}};
  for (auto c : cases) {
    const m_point a = vec(c.a.first, c.a.second), b = vec(c.b.first, c.b.second);
    EXPECT_EQ(comp1(&a, &b), c.ab) << c.a.first << "," << c.a.second;
    EXPECT_EQ(comp1(&b, &a), c.ba) << c.a.first << "," << c.a.second;
  }
}

TEST(Orderings, Comp2Table) {
  const struct {
    XY a, b;
    bool result;
  } cases[] = {{{1, 0}, {0, 1}, true},   {{0, 1}, {1, 0}, false}, {{1, 0}, {2, 0}, false},
               {{1, 0}, {-1, 0}, true},  {{1, 0}, {-2, 0}, false}, {{0, 0}, {0, 0}, true},
               {{0, 0}, {1, 1}, false}};
  for (auto c : cases) {
    const m_point a = vec(c.a.first, c.a.second), b = vec(c.b.first, c.b.second);
    EXPECT_EQ(comp2(&a, &b), c.result) << c.a.first << "," << c.a.second << " " << c.b.first
                                       << "," << c.b.second;
  }
}

using Sort = Session;

TEST_F(Sort, SwapExchangesContentsNumbersIncluded) {
  setPoints({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  m_point *first = Points[1];
  swap(Points[1], Points[4]);
  EXPECT_EQ(Points[1], first); // the references stay
  EXPECT_EQ(stored(), (std::vector<XY>{{7, 8}, {3, 4}, {5, 6}, {1, 2}}));
  EXPECT_EQ(Points[1]->num, 4);
  EXPECT_EQ(Points[4]->num, 1);
  swap(Points[2], Points[2]);
  EXPECT_EQ(Points[2]->x, 3);
}

TEST_F(Sort, BasePoint) {
  setPoints({{5, 9}, {5, 3}, {2, 7}, {2, 7}});
  int i = -1;
  BasePoint(i);
  EXPECT_EQ(i, 3);
  ResetSession();
  setPoints({{5, 9}});
  BasePoint(i);
  EXPECT_EQ(i, 1);
  ResetSession();
  i = 42;
  BasePoint(i);
  EXPECT_EQ(i, 42);
}

// table[k] = Points[k] - Points[1], sorted from index 2.
struct Sorted {
  std::vector<XY> points, table;
  std::vector<int> tableNums;
};

Sorted sortFromTwo() {
  Tpoint table{};
  for (int k = 1; k <= PointCount; ++k) {
    table[k] = new m_point;
    Sub(Points[k], Points[1], table[k]);
  }
  fastsort(2, PointCount, table, comp1);
  Sorted s;
  for (int k = 2; k <= PointCount; ++k) {
    s.points.push_back({Points[k]->x, Points[k]->y});
    s.table.push_back({table[k]->x, table[k]->y});
    s.tableNums.push_back(table[k]->num);
    EXPECT_EQ(Points[k]->num, k);
  }
  for (int k = 1; k <= PointCount; ++k) delete table[k];
  return s;
}

TEST_F(Sort, FastsortWorkedExamples) {
  const struct {
    std::vector<XY> input;
    std::vector<XY> points, table;
    std::vector<int> nums;
  } cases[] = {
      {{{100, 100}, {200, 200}, {300, 100}, {100, 250}, {150, 50}, {150, 150}},
       {{150, 50}, {300, 100}, {150, 150}, {200, 200}, {100, 250}},
       {{50, -50}, {200, 0}, {50, 50}, {100, 100}, {0, 150}},
       {5, 3, 6, 2, 4}},
      {{{100, 100}, {100, 100}, {200, 100}, {150, 150}, {100, 100}},
       {{100, 100}, {100, 100}, {200, 100}, {150, 150}},
       {{0, 0}, {0, 0}, {100, 0}, {50, 50}},
       {5, 2, 3, 4}},
  };
  for (const auto &c : cases) {
    ResetSession();
    setPoints(c.input);
    const Sorted s = sortFromTwo();
    EXPECT_EQ(s.points, c.points);
    EXPECT_EQ(s.table, c.table);
    EXPECT_EQ(s.tableNums, c.nums);
  }
}

TEST_F(Sort, ASortOfOneEntryOnlyRenumbersIt) {
  setPoints({{100, 100}, {200, 200}});
  Points[2]->num = 77;
  Tpoint table{};
  table[2] = new m_point;
  table[2]->x = 100;
  table[2]->y = 100;
  fastsort(2, 2, table, comp1);
  EXPECT_EQ(Points[2]->num, 2);
  EXPECT_EQ(table[2]->x, 100);
  delete table[2];
}

} // namespace
