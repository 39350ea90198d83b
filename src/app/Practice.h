// Practice: before certain steps run, the student predicts what they will
// do; its state, its counts and its latest verdict.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Practice's state: on, its counts, the waiting question's text.
void ResetPractice();
bool PracticeOn();
int PracticeAsked();
int PracticeRight();
std::optional<std::string> PracticeQuestion();
bool PracticeWaiting();
// The point the waiting question's step will choose (0: none), -1 without one.
int PracticeExpected();
// The step button whose question waits, 0 without one.
int PracticeButton();
bool PracticeVerdictShows();
// The latest answer: the point chosen, the step's own choice (0: none) and
// whether it was right; none before the first answer.
struct PracticeVerdict {
  int chosen, answer;
  bool correct;
};
std::optional<PracticeVerdict> PracticeLast();
// The colour of the rings round a wrong answer: magenta, drawn by nothing else.
constexpr unsigned WrongRing = 0x00FF00FF;
// How far from a point, in 1x client pixels, a click still names it.
constexpr int PracticeReach = 30;
// The pointer the answers come from, as the page knows it: how far a tap
// still names a point (24 CSS pixels, in client pixels; never below
// PracticeReach), and whether it is a finger, whose tap near no point asks
// again instead of answering "none" (a finger answers "none" by key 0).
void PracticePointer(int reach, bool touch);
void PracticeRestart();
// A key typed to answer a question by a point's number: digits (two at
// most), Backspace, Enter, and 0 alone for "none". Whether it was used,
// and the answer when it gives one; `typed` holds the digits so far.
struct TypedKey {
  bool used = false;
  std::optional<int> answer;
};
TypedKey TypeAnswer(const std::string &key, std::string &typed);
void PracticeBackTo(size_t steps, bool keepAnswerAtSteps);
