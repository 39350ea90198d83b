// A handout's plan: a demonstration pressed through in order, in a window
// of its own on the null back end, each press kept with its words, its
// pseudocode and its figure as the canvas's drawing calls; the writers
// (PDF, a folder of PNGs, GIF) draw the figures at the scale they need.
#pragma once

#include "app/Lesson.h"
#include "app/UnitKolmar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Demonstration;

struct HandoutOptions {
  bool practice = false; // a worksheet (PDF only)
  bool keySteps = false; // only the presses that change the hull's story
  bool mono = false;     // marks told apart without colour
  bool code = false;     // the pseudocode beside each figure, the step's line marked
  int perPage = 0;       // figures a page of a PDF: 1, 2, 4 or 6; 0 as many as fit
  double scale = 2;      // a GIF's picture
  bool exercise = false; // exercise sheets: a page a student, a set of a seed each
  int students = 0;      // their number, 1 to 200
};

// One press of a handout (number 0 is the starting points).
struct HandoutStep {
  int number = 0;
  std::string button, caption;
  std::string answer; // a worksheet's: the right answer
  TSidePanel code;    // with code: the pseudocode, its line run marked
  TCanvas::Figure figure;
};

struct HandoutPlan {
  std::string title;               // the demonstration's title and the file's name
  std::vector<std::string> legend; // its lines, and where points coincide
  std::string places;              // where points coincide, or empty
  TRect crop;                      // the figures' box on the canvas
  std::vector<HandoutStep> steps;
};

// The plan of a handout of demo on a lesson's points or else a point file's
// (already read and found to hold two points or more); fileName names it.
// The walk takes the session's points and demonstration for its own: the
// handout command runs it in a run of its own.
HandoutPlan PlanHandout(const Demonstration &demo, const std::optional<Lesson> &lesson,
                        const std::string &pointFile, const std::string &fileName, const HandoutOptions &o);

// One student's exercise sheet: the seed, the decisions' questions (as on
// paper, without the instruction to click) and their answers as "Show me"
// gives them, and the set's figure as the exercise starts.
struct SheetPlan {
  std::uint64_t seed = 0;
  std::vector<std::string> questions, answers;
  TCanvas::Figure figure;
};
struct SheetsPlan {
  TRect crop; // one for every page: the box of all the sets
  std::vector<SheetPlan> students;
};
SheetsPlan PlanExerciseSheets(const Demonstration &demo, int students);
