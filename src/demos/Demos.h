// What the demonstrations keep between two presses of a step button.
#pragma once

#include "geometry/UnitDop.h"

#include <string>

// Graham scan and Jarvis march.
extern int BaseIndex;  // index of the base point
extern int CurVertex;  // the vertex the fan is built from
extern int PrevVertex; // Jarvis: the previous hull vertex, 0 for none
extern int NextVertex; // Jarvis: end of the support vector
extern Tpoint Vecs;    // Vecs[i]: from Points[CurVertex] to Points[i]
extern int NextIdx[201], PrevIdx[201]; // Graham: the cyclic list, from 1
extern int ScanIdx;    // Graham: first point of the next triple
extern bool BaseChosen, FanBuilt, Renumbered;
extern bool FanShown, FirstTriple, LeftTurnMade;

class TForm1;
// Every demonstration's start places and shows the step and status panels.
void ShowStepPanels(TForm1 *form);
// The Graham and Jarvis starts: the traversal flags, every mark of both
// matrices cleared (all 50 x 50 cells; the colours stay), fresh scratch
// objects, no previous vertex.
void EnterFanDemonstration();

// Quick hull.
extern edge *CurEdge; // entry into the ring of edges, null without one
extern edge *NewEdge1, *NewEdge2;

// The ring layer of the repaint: every edge from CurEdge along next.
void DrawRing();
// Cuts the ring open before CurEdge and releases its edges one after
// another along next; CurEdge becomes null. Nothing without a ring.
void ReleaseRing();

// A number in decimal, as the step captions write it.
inline std::string Num(int n) { return std::to_string(n); }
