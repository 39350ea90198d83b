#include "app/Lesson.h"

#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Exercise.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

using nlohmann::json;

namespace {

// The buttons that press the lesson's demonstration to its step, tried on
// a window of its own so that the session stays as it is; nothing when the
// demonstration does not start or has fewer steps.
std::optional<std::vector<int>> tryLesson(const Lesson &l) {
  std::vector<m_point> points;
  for (size_t i = 1; i <= l.points.size(); ++i) {
    const std::unique_ptr<m_point> p(NewPoint(l.points[i - 1].x, l.points[i - 1].y, int(i)));
    points.push_back(*p);
  }
  return TrialRun(points, l.height, *DemonstrationNamed(l.algorithm)->layout, size_t(l.presses));
}

std::string head(const std::string &name) { return Tr("lesson.head", {Excerpt(name)}); }

// How deeply the text's lists and objects nest, outside its strings,
// counted no further than one past `most`.
int nesting(const std::string &text, int most) {
  int depth = 0, deepest = 0;
  bool quoted = false, escaped = false;
  for (const char c : text) {
    if (quoted) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > most) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// A whole number from lo to hi, compared as the reader stored it, before
// any arithmetic: the library keeps 0 and up unsigned, below 0 signed.
bool whole(const json &v, long long lo, long long hi) {
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    return hi >= 0 && u <= std::uint64_t(hi) && (lo <= 0 || u >= std::uint64_t(lo));
  }
  if (!v.is_number_integer()) return false;
  const std::int64_t i = v.get<std::int64_t>();
  return i >= lo && i <= hi;
}

} // namespace

bool IsPointFileName(const std::string &path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char &c : ext) c = char(std::tolower((unsigned char)c));
  return ext == ".txt";
}

bool IsLessonText(const std::string &text) {
  const size_t at = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  return at != std::string::npos && text[at] == '{';
}

std::optional<std::string> LessonFileText(const std::string &path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  // no more than a lesson can be: the reader refuses a longer text by its length
  std::string text(MaxLessonBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (!IsLessonText(text)) return std::nullopt;
  return text;
}

Lesson CurrentLesson() {
  Lesson l;
  if (const std::vector<m_point> *start = DemonstrationPoints()) {
    for (const m_point &p : *start) l.points.push_back({p.x, p.y});
  } else {
    for (int i = 1; i <= PointCount; ++i) l.points.push_back({Points[i]->x, Points[i]->y});
  }
  const Demonstration *running = RunningDemonstration();
  l.algorithm = running ? running->name : "";
  l.presses = int(StepsRun());
  l.practice = PracticeOn();
  l.height = Form1->Height();
  l.exercise = ExerciseRecordNow();
  return l;
}

std::string LessonText(const Lesson &l) {
  json points = json::array();
  for (const Lesson::XY &p : l.points) points.push_back({p.x, p.y});
  const json algorithm = l.algorithm.empty() ? json(nullptr) : json(l.algorithm);
  // the keys in the order a reader expects them; each value written by the library
  std::string exercise;
  if (const std::optional<ExerciseRecord> &e = l.exercise) {
    json shown = json::array(), answers = json::array();
    for (const Lesson::XY &p : e->points) shown.push_back({p.x, p.y});
    for (const std::optional<int> &a : e->answers) answers.push_back(a ? json(*a) : json(nullptr));
    exercise = ",\"exercise\":{\"algorithm\":" + json(e->algorithm).dump() +
               ",\"seed\":" + (e->seed ? std::to_string(*e->seed) : "null") + ",\"points\":" + shown.dump() +
               ",\"answers\":" + answers.dump() + ",\"ms\":" + std::to_string(e->ms) + "}";
  }
  return "{\"kolmar\":1,\"points\":" + points.dump() + ",\"algorithm\":" + algorithm.dump() +
         ",\"presses\":" + std::to_string(l.presses) + ",\"practice\":" + (l.practice ? "true" : "false") +
         (l.height != StartHeight ? ",\"height\":" + std::to_string(l.height) : "") + exercise + "}\n";
}

LessonRead ParseLessonText(const std::string &text, const std::string &name) {
  LessonRead out;
  auto fail = [&](const char *key, const std::vector<std::string> &args = {}) {
    out.lesson = Lesson{};
    out.error = head(name) + Tr(key, args) + ".";
    return out;
  };
  // the length and the nesting first, so that no text can take the reader's
  // time, memory or stack; a NUL byte would end the reader's text early
  if (text.size() > MaxLessonBytes) return fail("lesson.large", {std::to_string(MaxLessonBytes / 1024)});
  if (text.find('\0') != std::string::npos) return fail("lesson.json");
  if (nesting(text, MaxLessonDepth) > MaxLessonDepth) return fail("lesson.deep", {std::to_string(MaxLessonDepth)});
  // the object's members as they come, so that none may come twice
  std::set<std::string> members;
  std::optional<std::string> twice;
  const json::parser_callback_t member = [&](int depth, json::parse_event_t event, json &parsed) {
    if (depth == 1 && event == json::parse_event_t::key && !members.insert(parsed.get<std::string>()).second && !twice)
      twice = parsed.get<std::string>();
    return true;
  };
  // no exceptions: the page's core is built without them; after the object
  // only white space may follow
  const json j = json::parse(text, member, false);
  if (j.is_discarded()) return fail("lesson.json");
  if (!j.is_object()) return fail("lesson.object");
  if (twice) return fail("lesson.twice", {Excerpt(*twice)});
  for (const auto &[key, value] : j.items())
    if (key != "kolmar" && key != "points" && key != "algorithm" && key != "presses" && key != "practice" &&
        key != "height" && key != "exercise")
      return fail("lesson.unknown", {Excerpt(key)});
  for (const char *key : {"kolmar", "points", "algorithm", "presses", "practice"})
    if (!j.contains(key)) return fail("lesson.missing", {key});
  if (!whole(j["kolmar"], 1, 1)) return fail("lesson.version");
  if (j.contains("height")) {
    if (!whole(j["height"], MinWindowHeight, MaxWindowHeight))
      return fail("lesson.height", {std::to_string(MinWindowHeight), std::to_string(MaxWindowHeight)});
    out.lesson.height = j["height"].get<int>();
  }
  const json &points = j["points"];
  // where a right click can put a point at the lesson's height, in stored
  // coordinates (y upward)
  const int h = out.lesson.height;
  const TRect a = DrawingArea(h);
  // a list of points as the lesson keeps them, or what is wrong with it
  auto readPoints = [&](const json &list, std::vector<Lesson::XY> &into) -> std::string {
    if (!list.is_array()) return Tr("lesson.points");
    if (list.size() > size_t(MaxPoints)) return Tr("lesson.many", {std::to_string(list.size()), std::to_string(MaxPoints)});
    for (size_t i = 0; i < list.size(); ++i) {
      const json &p = list[i];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
        return Tr("lesson.point", {std::to_string(i + 1)});
      if (!whole(p[0], a.Left, a.Right - 1) || !whole(p[1], h - (a.Bottom - 1), h - a.Top))
        return Tr("lesson.outside", {std::to_string(i + 1), p[0].dump(), p[1].dump(), std::to_string(a.Left),
                                     std::to_string(a.Right - 1), std::to_string(h - (a.Bottom - 1)),
                                     std::to_string(h - a.Top), std::to_string(h)});
      into.push_back({p[0].get<int>(), p[1].get<int>()});
    }
    return {};
  };
  if (std::string bad = readPoints(points, out.lesson.points); !bad.empty()) {
    out.lesson = Lesson{};
    out.error = head(name) + bad + ".";
    return out;
  }
  const json &algorithm = j["algorithm"];
  if (!algorithm.is_null() && !(algorithm.is_string() && DemonstrationNamed(algorithm.get<std::string>())))
    return fail("lesson.algorithm", {DemonstrationList(true)});
  if (algorithm.is_string()) out.lesson.algorithm = algorithm.get<std::string>();
  if (!whole(j["presses"], 0, INT_MAX)) return fail("lesson.presses");
  out.lesson.presses = j["presses"].get<int>();
  if (out.lesson.algorithm.empty() && out.lesson.presses > 0) return fail("lesson.nodemo");
  if (!out.lesson.algorithm.empty() && out.lesson.points.size() < 2) return fail("lesson.few");
  if (!j["practice"].is_boolean()) return fail("lesson.practice");
  out.lesson.practice = j["practice"].get<bool>();
  if (j.contains("exercise")) {
    const json &e = j["exercise"];
    if (!e.is_object()) return fail("lesson.exercise");
    for (const auto &[key, value] : e.items())
      if (key != "algorithm" && key != "seed" && key != "points" && key != "answers" && key != "ms")
        return fail("lesson.exercise");
    for (const char *key : {"algorithm", "seed", "points", "answers", "ms"})
      if (!e.contains(key)) return fail("lesson.exercise");
    ExerciseRecord r;
    if (!e["algorithm"].is_string() || !DemonstrationNamed(e["algorithm"].get<std::string>()))
      return fail("lesson.algorithm", {DemonstrationList(true)});
    r.algorithm = e["algorithm"].get<std::string>();
    if (!e["seed"].is_null() && !whole(e["seed"], 0, (long long)MaxExerciseSeed)) return fail("lesson.exercise");
    if (!e["seed"].is_null()) r.seed = e["seed"].get<std::uint64_t>();
    if (std::string bad = readPoints(e["points"], r.points); !bad.empty()) {
      out.lesson = Lesson{};
      out.error = head(name) + bad + ".";
      return out;
    }
    if (r.points.size() < 2) return fail("lesson.few");
    if (!e["answers"].is_array() || e["answers"].size() > 10000) return fail("lesson.exercise");
    for (const json &answer : e["answers"]) {
      if (!answer.is_null() && !whole(answer, 0, MaxPoints)) return fail("lesson.exercise");
      r.answers.push_back(answer.is_null() ? std::nullopt : std::optional(answer.get<int>()));
    }
    if (!whole(e["ms"], 0, LLONG_MAX)) return fail("lesson.exercise");
    r.ms = e["ms"].get<long long>();
    out.lesson.exercise = r;
  }
  return out;
}

bool TForm1::OpenLessonText(const std::string &text, const std::string &name) {
  LessonRead read = ParseLessonText(text, name);
  std::vector<int> buttons;
  if (const std::optional<ExerciseRecord> &e = read.lesson.exercise; read.error.empty() && e) {
    // an exercise's record opens as the exercise, at its next decision
    if (e->seed && ExerciseSet(*e->seed) != e->points)
      read.error = head(name) + Tr("lesson.seed", {std::to_string(*e->seed)}) + ".";
  } else if (read.error.empty() && !read.lesson.algorithm.empty()) {
    const std::optional<std::vector<int>> tried = tryLesson(read.lesson);
    if (!tried || int(tried->size()) < read.lesson.presses)
      read.error = head(name) + Tr("lesson.steps", {std::to_string(read.lesson.presses),
                                                    std::to_string(tried ? tried->size() : 0)}) + ".";
    else
      buttons = *tried;
  }
  if (!read.error.empty()) {
    ShowMessage(read.error + Tr("msg.kept"));
    return false;
  }
  OpenLesson(read.lesson, buttons);
  return true;
}

void TForm1::OpenLesson(const Lesson &l, const std::vector<int> &buttons) {
  StopAutoplay();
  if (l.exercise) {
    SetHeight(l.height);
    RunExercise(*DemonstrationNamed(l.exercise->algorithm), *l.exercise);
    return;
  }
  if (const StepLayout *running = RunningLayout()) { // over a running demonstration: its exit first,
    Quiet = true;                                    // which keeps its points for undo
    StepButtonNo(running->exit)->Click();
    Quiet = false;
  } else {
    RememberPoints();
  }
  ReleasePoints();
  SetHeight(l.height);
  PointCount = int(l.points.size());
  for (int i = 1; i <= PointCount; ++i) Points[i] = NewPoint(l.points[size_t(i - 1)].x, l.points[size_t(i - 1)].y, i);
  if (PracticeOn() != l.practice) Practice1Click(this);
  PracticeRestart(); // a practice score is the student's, not the lesson's
  Say(nullptr);
  Repaint();
  if (const Demonstration *d = DemonstrationNamed(l.algorithm)) {
    d->layout->entry(*this);
    if (!buttons.empty()) Replay(buttons);
  }
}
