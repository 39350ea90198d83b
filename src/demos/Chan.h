// Chan's algorithm: a guess m of the hull's size, the points in groups of m
// in the order they were entered, each group's hull by the Graham scan, then
// a Jarvis wrap of at most m vertices whose every step asks each group for
// its tangent point by binary search on its small hull. A wrap that does not
// close in m vertices shows the guess too small: the next guess squares m.
#pragma once

#include "demos/Demos.h"

#include <array>

extern bool ChanMode;  // true while it runs
extern int Guess;      // t: 1, 2, ...; 0 before the first guess
extern int GroupSize;  // m = min(2^(2^t), n)
extern int GroupCount; // ⌈n/m⌉
extern int HullsBuilt; // the groups whose hull this guess has built
// Group g's hull, counter-clockwise from its lexicographically smallest
// point, its strict corners only: GroupHull[GroupFirst(g) ..][0 .. HullLen[g] - 1].
extern std::array<int, MaxPoints + 1> GroupHull, HullLen;
extern std::array<int, MaxPoints + 2> Wrap; // Wrap[1..WrapLen]: the wrap's vertices, from its start
extern int WrapLen;
extern int TangentsFound;                     // the groups whose tangent point from Wrap[WrapLen] is found
extern std::array<int, MaxPoints + 1> Tangent; // by group: its tangent point, 0 for none
extern std::array<int, MaxPoints + 1> Probes;  // Probes[1..ProbeCount]: what the last search probed
extern int ProbeCount;
extern bool WrapFailed; // the last wrap did not close in m vertices and was wiped

// The first point of group g (its points are GroupFirst(g) to GroupLast(g)).
int GroupFirst(int g);
int GroupLast(int g);
// Where the wrap starts: the lowest point, of equal y the leftmost, of
// equal points the first.
int ChanStart();
// The tangent point of group g's hull seen from point q, a vertex of the
// whole hull: the point of the group with every point of the group left of
// the ray from q to it or on it, the farthest on that ray; 0 when every
// point of the group lies at q. A binary search on the group's hull; the
// vertices it probed are added to `probes`.
int GroupTangent(int q, int g, std::vector<int> &probes);
