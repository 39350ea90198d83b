// Exercises: the student makes every decision of a demonstration, on a set
// drawn for them from a seed (or on the points on the screen); each answer
// is graded, the run always goes on from the true state, and the answers
// make a record that a teacher can check by replaying it.
#pragma once

#include "app/Lesson.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Demonstration;

// The set of a seed: 6 to 16 points in stored coordinates (y upward), in
// about a third of the seeds with a feature the algorithms must handle
// (three or four points on one hull edge, a point twice, equal x and equal
// y). It depends on the seed alone, on every edition.
std::vector<Lesson::XY> ExerciseSet(std::uint64_t seed);
// Seeds go up to 2^53 - 1, which every JSON reader keeps exactly.
constexpr std::uint64_t MaxExerciseSeed = (std::uint64_t(1) << 53) - 1;
// A new seed for a student, from 1 to 999999: from the session's random
// stream (Random…'s, fixed by a script's `seed N`).
std::uint64_t NewExerciseSeed();

void ResetExercise();
// True while an exercise runs (from its start to its exit).
bool ExerciseRunning();
// The step button whose decision waits for an answer, 0 for none.
int ExerciseAsking();
// The record of the exercise running or last run, if any.
std::optional<ExerciseRecord> ExerciseRecordNow();
// The score so far as the Algorithm panel gives it; empty outside an exercise.
std::string ExerciseScoreLine();
// `state.exercise`: null outside an exercise.
nlohmann::json ExerciseJson();

// What an exercise's text names (a dialog's answer, a script's line):
// "ALGORITHM [SEED | current]". The error is empty when it was read.
struct ExerciseChoice {
  const Demonstration *demonstration = nullptr;
  std::optional<std::uint64_t> seed; // none: a new one
  bool current = false;              // the points on the screen
  std::string error;
};
ExerciseChoice ReadExerciseChoice(const std::string &text);

// A record's answers replayed on its points in the window f (whose session
// becomes that exercise): the score, or what is wrong with the record (the
// error then not empty): an answer after the run has ended, a point that
// does not exist, points that are not its seed's set.
struct Verdict {
  int right = 0, decisions = 0;
  std::string error;
};
class TForm1;
Verdict VerifyRecord(TForm1 &f, const ExerciseRecord &record, int height);
// The exercise's end at its demonstration's exit (its record stays to be
// saved), and the record forgotten at the start of another demonstration.
void ExerciseEnded();
void ExerciseForgotten();
