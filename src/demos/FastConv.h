// The quick hull: a ring of directed edges lifted outward one step a press.
#pragma once

#include "demos/Demos.h"

extern edge *CurEdge; // entry into the ring of edges, null without one
extern edge *NewEdge1, *NewEdge2;

// The ring layer of the repaint: every edge from CurEdge along next.
void DrawRing();
// Cuts the ring open before CurEdge and releases its edges one after
// another along next; CurEdge becomes null. Nothing without a ring.
void ReleaseRing();
// The lowest and highest points in x, then y (of equal points the lowest index).
void ExtremePoints(int &lo, int &hi);
// The ring's left ends from CurEdge along next; empty without a ring.
std::vector<int> RingPoints();
