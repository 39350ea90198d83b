// What the Graham scan and the Jarvis march keep between two presses: the
// base point, the fan of vectors, the Jarvis walk and the Graham list.
#pragma once

#include "demos/Demos.h"

#include <array>

extern int BaseIndex;  // index of the base point
extern int CurVertex;  // the vertex the fan is built from
extern int PrevVertex; // Jarvis: the previous hull vertex, 0 for none
extern int NextVertex; // Jarvis: end of the support vector
extern Tpoint Vecs;    // Vecs[i]: from Points[CurVertex] to Points[i]
extern std::array<int, 201> NextIdx, PrevIdx; // Graham: the cyclic list, from 1
extern int ScanIdx;    // Graham: first point of the next triple
extern bool BaseChosen, FanBuilt, Renumbered;
extern bool FanShown, FirstTriple, LeftTurnMade;

// What the next step will choose, asked without changing anything: the
// base point is BasePoint's (UnitDop).
// Jarvis: the end of the support vector from the vertex `from`: the most
// clockwise of the vectors from it and, of the points on that ray, the
// farthest (of coincident farthest points the one with the smallest
// number). A point that coincides with `from` only when nothing else is left.
int SupportEnd(int from);
// Graham: the point the renumbering puts second, the least polar angle
// from point 1 and the nearer on one ray; 0 with no other point.
int SmallestAngle();
// Graham: whether the triple from k along the list is kept (a left turn,
// or the reverse), or its middle point removed.
bool TripleKept(int k);

// The Graham and Jarvis starts: the traversal flags, every mark of both
// matrices cleared (all 50 x 50 cells; the colours stay), fresh scratch
// objects, no previous vertex.
void EnterFanDemonstration();

// The state both keep, as a row's reset, save and restore.
void ResetFan();
std::any SaveFan();
void RestoreFan(const std::any &saved);
// The first press of both: the base point, asked as a decision.
Decision BaseDecision();
