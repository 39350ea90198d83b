// What the demonstrations keep between two presses of a step button.
#pragma once

#include "geometry/UnitDop.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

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

// A demonstration's step buttons: for each button it uses, its caption,
// place, width and step; which of them is the exit. Its start shows these
// buttons, hides the others, enables the first step and the exit only.
struct StepButton {
  int button;          // 1 to 5
  const char *caption; // a key of the text table
  int left, width;
  void (TForm1::*step)(TObject *);
};
struct StepLayout {
  void (TForm1::*entry)(TObject *); // the menu command that starts it
  std::vector<StepButton> buttons;
  int exit; // the number of the exit button
};
extern const StepLayout GrahamLayout, JarvisLayout, FastLayout, MonotoneLayout;

// A demonstration's pseudocode as the Algorithm panel shows it: the text
// table's keys `lines` + ".1" to ".count", the last the line that ends
// with the hull built. `watch` gives what it keeps, as point numbers (null:
// none yet; "?": hidden while the question that step button `asking` asked
// waits, 0 for none); `vertices` the hull's vertices once it is built; the
// textbook bound it is set against is n·log₂n when nLogN, else n·h.
struct DemoCode {
  const char *lines;
  int count;
  nlohmann::ordered_json (*watch)(int asking); // in the order a student reads it
  int (*vertices)();
  bool nLogN;
};
extern const DemoCode JarvisCode, GrahamCode, FastCode, MonotoneCode;
// The line of its pseudocode that the running demonstration's last press
// ran, 0 before the first: each step sets it.
extern int LineRun;
inline void RanLine(int line) { LineRun = line; }

// One row for each demonstration, in the order of its menu items.
struct Demonstration {
  const char *name;                // `state.mode`, and a lesson's name for it
  std::vector<const char *> names; // what handouts accept, blanks and hyphens left out
  const char *menu;                // its item's key in the text table
  TMenuItem *TForm1::*item;        // its item
  bool *mode;                      // true while it runs
  const StepLayout *layout;
  int helpContext;            // its topic in the help file
  const char *legend, *title; // its handout's key and title
  const DemoCode *code = nullptr; // its pseudocode, watch and bound
};
extern const std::vector<Demonstration> Demonstrations;
// The running demonstration, or null while none runs.
const Demonstration *RunningDemonstration();
bool DemonstrationRunning();
// The running demonstration's layout, or null while none runs.
const StepLayout *RunningLayout();
// The demonstration of that `state.mode` name, or null.
const Demonstration *DemonstrationNamed(const std::string &name);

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
// Quick hull: the lowest and highest points in x, then y (of equal points
// the lowest index).
void ExtremePoints(int &lo, int &hi);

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

// Monotone chain: the points sorted by x, then y, and numbered in that
// order; then one chain of point numbers, kept as a stack: the lower chain
// from point 1 to point n, and on top of it the upper chain from n back to 1.
extern bool SortedByX;                // the sort has run
extern int Chain[2 * MaxPoints + 1];  // Chain[1..ChainLen]: the chain's points in order
extern int ChainLen;
extern int ChainStart; // where the chain being built starts in Chain: 1 for
                       // the lower chain, the place of point n for the upper
extern int ChainNext;  // the point the next press looks at

// Monotone chain: the chain's last point when the next press removes it
// (its last two points and ChainNext make no left turn), 0 when the press
// adds ChainNext; the chain's last two points and ChainNext as "a,b,c"
// while they make a triple (the chain being built has two points or more).
int ChainRemoval();
bool ChainHasTriple();
std::string ChainTriple();

// Releases what the demonstrations own and puts their state back to its
// values at start (the shared state is UnitDop's own).
void ResetDemonstrations();

// A number in decimal, as the step captions write it.
inline std::string Num(int n) { return std::to_string(n); }
