// The Algorithm panel's model: the running demonstration's pseudocode, the
// line its last press ran, what it keeps (the watch) and what it has cost
// since its menu command (orientation tests, the sort's comparisons,
// presses), with the textbook bound once the hull is built.
#pragma once

#include "platform/vcl.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

struct CodeCounts {
  long long orientation = 0, compare = 0, presses = 0;
};

// A demonstration's menu command: no line run, every count 0.
void StartCode();
// A press of a step button whose step made these orientation tests and
// sort comparisons.
void CountPress(long long orientation, long long compare);
CodeCounts Counts();
// The line run and the counts, to be put back after a trial run.
struct CodeState {
  CodeCounts counts;
  int line;
};
CodeState SavedCode();
void RestoreCode(const CodeState &state);
// What a demonstration's watch keeps now, in words, for the picture's text
// alternative (" label: value." each, the values it has none of left out;
// what a waiting question asks, hidden); then the hull in order, if given.
struct DemoCode;
std::string WatchWords(const DemoCode &code, const std::vector<int> &hull = {});
// `state.code`: null with no demonstration, else line, lines, watch, counts.
nlohmann::json CodeJson();
// Once the hull is built, the counts against the textbook bound
// as a multiple of it ("n = 30 points, h = 9 vertices: 261 orientation
// tests ≈ 0.97·n·h");
// empty before.
std::string CodeBound();
// The panel as the interface language shows it now: the pseudocode with
// the line run highlighted, the watch, the counts and the bound; with no
// demonstration a line that says how to start one.
TSidePanel CodePanel();
