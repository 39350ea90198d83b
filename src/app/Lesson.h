// The lesson file: a UTF-8 JSON object that keeps a session as a teacher
// left it: {"kolmar": 1, "points": [[x, y], ...], "algorithm": null | the
// demonstration's `state.mode` name, "presses": N, "practice": true | false,
// "height": the window's outer height, only when it is not the start-up
// height, and "exercise": an exercise's record, only when there is one},
// each member once, and nothing after the object but white space.
// The points are stored coordinates (y upward), 0 to 50 of them: during a
// demonstration the set as it was at its menu command, otherwise the table
// as it stands, each where a right click could put it at the lesson's
// height. A lesson opens with the demonstration pressed to its step, or the
// exercise at its next decision.
#pragma once

#include "geometry/UnitDop.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Lesson {
  struct XY {
    int x, y;
    bool operator==(const XY &) const = default;
  };
  // An exercise's record: {"algorithm", "seed" (null: the points that were
  // on the screen), "points", "answers" (a point number, 0 for "none", null
  // for "Show me"), "ms": the time taken so far}.
  struct Exercise {
    std::string algorithm;
    std::optional<std::uint64_t> seed;
    std::vector<XY> points;
    std::vector<std::optional<int>> answers;
    long long ms = 0;
  };
  std::vector<XY> points;
  std::string algorithm; // "" or a demonstration's `state.mode` name
  int presses = 0;
  bool practice = false;
  int height = StartHeight; // the window's outer height
  std::optional<Exercise> exercise;
};
using ExerciseRecord = Lesson::Exercise;

// A lesson of 50 points takes under 2 KB; a longer or more deeply nested
// text is refused before it is read.
constexpr size_t MaxLessonBytes = 64 * 1024;
constexpr int MaxLessonDepth = 8;

// The session as it stands, as a lesson.
Lesson CurrentLesson();
// The lesson as the file's text (one line of JSON and a line break).
std::string LessonText(const Lesson &lesson);

struct LessonRead {
  Lesson lesson;
  std::string error; // empty when it was read; else what is wrong
};
// Reads a lesson's text; name (a file's, without folders) is used in the
// messages. The presses are checked against the demonstration only when it
// is opened.
LessonRead ParseLessonText(const std::string &text, const std::string &name);

// A name ending in .txt is a point file's; any other, a lesson's.
bool IsPointFileName(const std::string &path);
// A text is a lesson, not a point file, when it starts with "{".
bool IsLessonText(const std::string &text);
// The text of the file at path when it is a lesson; nothing when it is not
// (or cannot be read: the point-file reader says why).
std::optional<std::string> LessonFileText(const std::string &path);
