// Divide and conquer (the merge hull): the points sorted by x, then y, and
// numbered in that order; each group of more than three points halved by
// that order, the hull of a group of at most three drawn at once, and two
// neighbouring hulls merged along their lower and upper tangents, each found
// by walking its ends along the two hulls.
#pragma once

#include "demos/Demos.h"

#include <array>
#include <vector>

extern bool DivideMode;   // true while it runs
extern bool DivideSorted; // the sort has run
extern int DivideTask;    // the task of the recursion the next press works on
extern int MergePhase;    // of a merge: 0 not begun, 1 the lower tangent's walk, 2 the upper's, 3 both found
extern int TangentLeft, TangentRight; // the candidate tangent's ends on the left and the right hull
extern int LowerLeft, LowerRight;     // the lower tangent, once found
// The hull of each group done and not yet merged, under the number of its
// first point: its vertices counter-clockwise from its least point.
extern std::array<std::vector<int>, MaxPoints + 1> PartHull;
extern std::array<bool, MaxPoints + 1> Dropped; // no vertex of the hull of its group any more

// One task of the recursion, in the order it runs: a group of points lo..hi
// halved after mid, the hull of a group of at most three, or the merge of the
// hulls of lo..mid and mid+1..hi. depth 0 is the whole set.
struct DivideStep {
  enum Kind { split, group, merge } kind;
  int lo, mid, hi, depth;
};
std::vector<DivideStep> DivideSchedule(int n);

// What the next press of the tangent's walk does: the end that moves (0:
// none, the tangent is found; 1 the left end, 2 the right end), to which
// vertex, and why: the triple of the tangent and that vertex ("a,b,x", the
// tangent in the direction it runs round the merged hull), whether they turn
// right, lie on one line with the vertex farther out, or the two ends lie at
// one place. Only while a walk runs.
struct TangentMove {
  int end = 0, to = 0;
  enum Why { turn, line, samePlace } why = turn;
  std::string triple;
  std::vector<std::string> triples; // when no end moves: the triples looked at
};
bool TangentWalks();
TangentMove NextTangentMove();
