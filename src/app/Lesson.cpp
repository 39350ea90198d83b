#include "app/Lesson.h"

#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>

using nlohmann::json;

namespace {

// Where a point can stand: any place a right click, the points editor or a
// point file can put one, at the window's start-up height.
constexpr int StartHeight = 450, MaxClientX = 649, MaxClientY = 369;

// The buttons that press the lesson's demonstration to its step, tried on
// a window of its own so that the session stays as it is; nothing when the
// demonstration does not start or has fewer steps.
std::optional<std::vector<int>> tryLesson(const Lesson &l) {
  const CodeState code = SavedCode();
  TForm *const form = Form1;
  const StateAside aside = SetStateAside(); // the program's state aside, a fresh one in its place
  std::optional<std::vector<int>> buttons;
  {
    TForm1 trial;
    trial.Quiet = true;
    for (size_t i = 1; i <= l.points.size(); ++i)
      Points[i] = NewPoint(l.points[i - 1].x, l.points[i - 1].y, int(i));
    PointCount = int(l.points.size());
    buttons = trial.TryDemonstration(*DemonstrationNamed(l.algorithm)->layout, l.presses);
    ResetDemonstrations();
    ResetSharedState();
  }
  PutStateBack(aside);
  Form1 = form;
  RestoreCode(code);
  return buttons;
}

std::string head(const std::string &name) { return Tr("lesson.head", {name}); }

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
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || !IsLessonText(text)) return std::nullopt;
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
  return l;
}

std::string LessonText(const Lesson &l) {
  json points = json::array();
  for (const Lesson::XY &p : l.points) points.push_back({p.x, p.y});
  const json algorithm = l.algorithm.empty() ? json(nullptr) : json(l.algorithm);
  // the keys in the order a reader expects them; each value written by the library
  return "{\"kolmar\":1,\"points\":" + points.dump() + ",\"algorithm\":" + algorithm.dump() +
         ",\"presses\":" + std::to_string(l.presses) + ",\"practice\":" + (l.practice ? "true" : "false") +
         "}\n";
}

LessonRead ParseLessonText(const std::string &text, const std::string &name) {
  LessonRead out;
  auto fail = [&](const char *key, const std::vector<std::string> &args = {}) {
    out.lesson = Lesson{};
    out.error = head(name) + Tr(key, args) + ".";
    return out;
  };
  // no exceptions: the page's core is built without them
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("lesson.json");
  if (!j.is_object()) return fail("lesson.object");
  for (const auto &[key, value] : j.items())
    if (key != "kolmar" && key != "points" && key != "algorithm" && key != "presses" && key != "practice")
      return fail("lesson.unknown", {key});
  for (const char *key : {"kolmar", "points", "algorithm", "presses", "practice"})
    if (!j.contains(key)) return fail("lesson.missing", {key});
  if (j["kolmar"] != 1) return fail("lesson.version");
  const json &points = j["points"];
  if (!points.is_array()) return fail("lesson.points");
  if (points.size() > size_t(MaxPoints))
    return fail("lesson.many", {std::to_string(points.size()), std::to_string(MaxPoints)});
  for (size_t i = 0; i < points.size(); ++i) {
    const json &p = points[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
      return fail("lesson.point", {std::to_string(i + 1)});
    const long long x = p[0].get<long long>(), y = p[1].get<long long>();
    if (x < 0 || x > MaxClientX || StartHeight - y < 0 || StartHeight - y > MaxClientY)
      return fail("lesson.outside", {std::to_string(i + 1), std::to_string(x), std::to_string(y),
                                     std::to_string(MaxClientX), std::to_string(MaxClientY)});
    out.lesson.points.push_back({int(x), int(y)});
  }
  const json &algorithm = j["algorithm"];
  if (!algorithm.is_null() && !(algorithm.is_string() && DemonstrationNamed(algorithm.get<std::string>())))
    return fail("lesson.algorithm", {DemonstrationList(true)});
  if (algorithm.is_string()) out.lesson.algorithm = algorithm.get<std::string>();
  const json &presses = j["presses"];
  if (!presses.is_number_integer() || presses.get<long long>() < 0 || presses.get<long long>() > INT_MAX)
    return fail("lesson.presses");
  out.lesson.presses = presses.get<int>();
  if (out.lesson.algorithm.empty() && out.lesson.presses > 0) return fail("lesson.nodemo");
  if (!out.lesson.algorithm.empty() && out.lesson.points.size() < 2) return fail("lesson.few");
  if (!j["practice"].is_boolean()) return fail("lesson.practice");
  out.lesson.practice = j["practice"].get<bool>();
  return out;
}

bool TForm1::OpenLessonText(const std::string &text, const std::string &name) {
  LessonRead read = ParseLessonText(text, name);
  std::vector<int> buttons;
  if (read.error.empty() && !read.lesson.algorithm.empty()) {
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
  if (const StepLayout *running = RunningLayout()) { // over a running demonstration: its exit first,
    Quiet = true;                                    // which keeps its points for undo
    StepButtonNo(running->exit)->Click();
    Quiet = false;
  } else {
    RememberPoints();
  }
  ReleasePoints();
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
