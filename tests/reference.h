// The independent reference for finished hulls: Boost.Geometry's convex hull,
// and random point sets of the kinds that trouble hull algorithms.
#pragma once

#include "fixture.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

namespace reference {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;

inline long long cross(XY o, XY a, XY b) {
  return (long long)(a.first - o.first) * (b.second - o.second) -
         (long long)(a.second - o.second) * (b.first - o.first);
}

// The corners of the convex hull of pts, with no repeated vertex and no
// vertex in the middle of an edge.
inline std::vector<XY> Corners(const std::vector<XY> &pts) {
  bg::model::multi_point<BPoint> mp;
  for (auto [x, y] : pts) mp.push_back(BPoint(x, y));
  bg::model::polygon<BPoint> hull;
  bg::convex_hull(mp, hull);
  std::vector<XY> ring;
  for (const BPoint &q : hull.outer()) {
    XY p{int(std::lround(q.x())), int(std::lround(q.y()))};
    if (ring.empty() || ring.back() != p) ring.push_back(p);
  }
  while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  if (ring.empty() && !pts.empty()) ring.push_back(pts[0]);
  for (bool changed = true; changed && ring.size() > 2;) {
    changed = false;
    for (size_t i = 0; i < ring.size() && ring.size() > 2; ++i) {
      const XY a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i],
               c = ring[(i + 1) % ring.size()];
      if (cross(a, b, c) == 0) {
        ring.erase(ring.begin() + long(i));
        changed = true;
        break;
      }
    }
  }
  return ring;
}

inline bool OnSegment(XY a, XY b, XY q) {
  return cross(a, b, q) == 0 && std::min(a.first, b.first) <= q.first &&
         q.first <= std::max(a.first, b.first) && std::min(a.second, b.second) <= q.second &&
         q.second <= std::max(a.second, b.second);
}

inline bool OnBoundary(const std::vector<XY> &corners, XY q) {
  if (corners.size() == 1) return q == corners[0];
  for (size_t i = 0; i < corners.size(); ++i)
    if (OnSegment(corners[i], corners[(i + 1) % corners.size()], q)) return true;
  return false;
}

inline std::string Text(const std::vector<XY> &v) {
  std::ostringstream s;
  for (auto [x, y] : v) s << "(" << x << "," << y << ") ";
  return s.str();
}

// A hull a demonstration found agrees with the reference: every corner is
// among its vertices, and every vertex lies on the hull's boundary (points
// in the middle of an edge may be extra vertices).
inline ::testing::AssertionResult SameHull(const std::vector<XY> &input,
                                           const std::vector<XY> &vertices) {
  const std::vector<XY> corners = Corners(input);
  const std::set<XY> found(vertices.begin(), vertices.end());
  for (XY c : corners)
    if (!found.count(c))
      return ::testing::AssertionFailure() << "corner (" << c.first << "," << c.second
                                           << ") missing; input " << Text(input) << "; found "
                                           << Text(vertices);
  for (XY v : vertices)
    if (!OnBoundary(corners, v))
      return ::testing::AssertionFailure() << "vertex (" << v.first << "," << v.second
                                           << ") is not on the hull; input " << Text(input);
  return ::testing::AssertionSuccess();
}

// Points of the input that lie on the hull's boundary, each position once.
inline int BoundaryPositions(const std::vector<XY> &input) {
  const std::vector<XY> corners = Corners(input);
  std::set<XY> on;
  for (XY p : input)
    if (OnBoundary(corners, p)) on.insert(p);
  return int(on.size());
}

// Random point sets inside the drawing area (stored coordinates, y up):
// general position, small grids full of collinear and duplicate points, all
// on one line, all equal; 2 to 50 points.
inline std::vector<std::vector<XY>> Sets(unsigned seed, int count) {
  std::mt19937 rng(seed);
  auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<std::vector<XY>> sets;
  for (int s = 0; s < count; ++s) {
    const int n = s < 8 ? 2 + s : uni(2, 50);
    std::vector<XY> pts;
    switch (s % 4) {
    case 0: // anywhere in the drawing area
      for (int i = 0; i < n; ++i) pts.push_back({uni(10, 620), uni(110, 440)});
      break;
    case 1: { // a small grid: many on one line, many on one spot
      const int cols = uni(1, 5), rows = uni(1, 4), step = uni(20, 60);
      for (int i = 0; i < n; ++i)
        pts.push_back({100 + step * uni(0, cols - 1), 150 + step * uni(0, rows - 1)});
      break;
    }
    case 2: { // all on one line
      const int dx = uni(-3, 3), dy = uni(-2, 2);
      const XY o{300, 270};
      for (int i = 0; i < n; ++i) {
        const int t = uni(-40, 40);
        pts.push_back({o.first + t * dx, o.second + t * dy});
      }
      break;
    }
    default: // all equal, or nearly all
      for (int i = 0; i < n; ++i) pts.push_back({250, 250});
      if (s % 8 == 7) pts[uni(0, n - 1)] = {uni(10, 620), uni(110, 440)};
      break;
    }
    sets.push_back(pts);
  }
  return sets;
}

} // namespace reference
