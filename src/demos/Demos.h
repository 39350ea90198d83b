// The demonstrations as plug-ins: what the rest of the program asks of a
// demonstration, and the table of them. Each demonstration is its own file
// (with its own header where its tests look inside) and one row here.
#pragma once

#include "geometry/UnitDop.h"

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TForm1;

// What a step button's press, or a demonstration's menu command, does to the window.
using TStep = void (*)(TForm1 &);

// A demonstration's step buttons: for each button it uses, its caption,
// place, width and step; which of them is the exit. Its start shows these
// buttons, hides the others, enables the first step and the exit only.
struct StepButton {
  int button;          // 1 to 5
  const char *caption; // a key of the text table
  int left, width;
  TStep step;
};
struct StepLayout {
  TStep entry; // the menu command that starts it
  std::vector<StepButton> buttons;
  int exit; // the number of the exit button
};

// The step buttons as the window is designed with them: a demonstration's
// set that uses all five.
extern const StepLayout &DesignedButtons;

// A demonstration's pseudocode as the Algorithm panel shows it: the text
// table's keys `lines` + ".1" to ".count", the last the line that ends
// with the hull built. `watch` gives what it keeps, as point numbers (null:
// none yet; "?": hidden while the question that step button `asking` asked
// waits, 0 for none); `vertices` the hull's vertices once it is built; the
// textbook bound it is set against is n·log₂n when nLogN, else n·h; an
// output-sensitive one takes the logarithm of h: n·max(1, log₂h).
struct DemoCode {
  const char *lines;
  int count;
  nlohmann::ordered_json (*watch)(int asking); // in the order a student reads it
  int (*vertices)();
  bool nLogN;
  bool logOfH = false; // with nLogN: n·max(1, log₂h)
};
// The line of its pseudocode that the running demonstration's last press
// ran, 0 before the first: each step sets it.
extern int LineRun;
inline void RanLine(int line) { LineRun = line; }

// The question the next press of step button `button` answers, asked
// without changing anything. Answers are point numbers, 0 for "none".
struct Decision {
  int button = 0;
  const char *question = nullptr; // practice's words for it: a text-table key
  std::vector<std::string> args;
  std::vector<int> candidates; // what may be answered
  int chosen = 0;              // what the step takes
  // chosen, and the answers the algorithm's rule cannot tell from it:
  // points at its place, and where the rule itself ties, the tied points
  std::set<int> right;
  const char *why = nullptr; // one sentence: why chosen is the answer
  std::vector<std::string> whyArgs;
};

// What the last press decided, as point numbers, for a view that draws it strongest.
struct Focus {
  std::vector<std::pair<int, int>> arrows;   // from, to
  std::vector<std::pair<int, int>> segments; // the edge or triple looked at
  std::vector<int> points;                   // the points decided on
  std::vector<int> removed;                  // the points taken out
};

// The marks a handout's black-and-white key can show.
enum class HandoutMark { firstPoint, vertex, lookedAt, dropped, fan, hull, triple, current, chain };

// One row for each demonstration, in the order of its menu items.
struct Demonstration {
  const char *name;                // `state.mode`, and a lesson's name for it
  std::vector<const char *> names; // what handouts accept, blanks and hyphens left out
  const char *menu;                // its item's key in the text table
  // the window's own field for its item, where the window has one; the
  // items of the others follow them, made from their rows
  TMenuItem *TForm1::*item;
  bool *mode; // true while it runs
  const StepLayout *layout;
  int helpContext;            // its topic in the help file
  const char *legend, *title; // its handout's key and title
  const DemoCode *code;       // its pseudocode, watch and bound

  // Its state: reset releases what it owns and puts it as at start; save
  // gives it by value (whoever holds the copy holds its objects), restore
  // puts a copy back, an empty one as at start, releasing nothing.
  void (*reset)();
  std::any (*save)();
  void (*restore)(const std::any &);
  // Its layers of the repaint: under the points, and over them (null: none).
  void (*under)();
  void (*over)();
  // The question the next press of that button answers, if it asks one.
  std::optional<Decision> (*decision)(int button);
  Focus (*focus)();
  // The hull's vertices in order once it is built, else empty.
  std::vector<int> (*hull)();
  // What its picture shows beyond the points, in words (empty: nothing).
  std::string (*describe)();
  // Its fields of `state` (each null while it has none to show).
  void (*stateFields)(nlohmann::json &state);
  // Its handout's key, and its key steps: whether the press of `button`
  // just made tells the hull's story, given story() as it was before.
  std::vector<HandoutMark> marks;
  int (*story)();
  bool (*keyStep)(int button, int before);
  // The most presses its run takes on n points from the menu command to the
  // hull built, Exit not counted: the tests over all demonstrations hold
  // every run to it.
  int (*mostPresses)(int n) = [](int n) { return 4 * n + 8; };
};
extern const std::vector<Demonstration> Demonstrations;
// The running demonstration, or null while none runs.
const Demonstration *RunningDemonstration();
bool DemonstrationRunning();
// The running demonstration's layout, or null while none runs.
const StepLayout *RunningLayout();
// The demonstration of that `state.mode` name, or null.
const Demonstration *DemonstrationNamed(const std::string &name);

// The demonstrations as a message lists them, in table order: "a, b, c or
// d" in the interface's language; by the names lessons give them, quoted, or
// by the first name handouts take.
std::string DemonstrationList(bool lessonNames);

// Releases what the demonstrations own and puts their state back to its
// values at start (the shared state is UnitDop's own).
void ResetDemonstrations();
// Everything the demonstrations and UnitDop keep (but Form1), by value, and
// each then as at start, releasing nothing; and put back, releasing what
// runs now.
struct StateAside {
  std::any shared;
  std::vector<std::any> demonstrations;
};
StateAside SetStateAside();
void PutStateBack(const StateAside &aside);

// The segments and arrows recorded in Lines and Vectors, drawn again.
void DrawMarks();
// The room view's layers: the step's focus over the picture, in clFocus;
// and, once the hull is built, the picture instead: the hull's edges and
// vertices, the other points faint.
void DrawFocus(const Focus &focus);
void DrawFinal(const std::vector<int> &hull);
// Points equal in position to point i, i among them.
std::set<int> SamePlace(int i);
// The numbers 1 to PointCount.
std::vector<int> AllPoints();

// A number in decimal, as the step captions write it.
inline std::string Num(int n) { return std::to_string(n); }
