#include "app/Handout.h"

#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Exercise.h"
#include "app/Practice.h"
#include "demos/Demos.h"
#include "geometry/UnitDop.h"
#include "platform/null_backend.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using XY = std::pair<int, int>;

// Figures are the drawing cropped to the points' box with room for every
// label and arrow head.
constexpr int FigureMargin = 26;

TRect cropOf(const std::vector<XY> &points, int w, int h) {
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (auto [x, y] : points) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  return {std::max(0, x0 - FigureMargin), std::max(0, y0 - FigureMargin), std::min(w, x1 + FigureMargin + 1),
          std::min(h, y1 + FigureMargin + 1)};
}

// A question on paper: without its on-screen instruction to click.
std::string onPaper(const std::string &question) { return question.substr(0, question.rfind('?') + 1); }

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
    lines.push_back(text.substr(from, nl - from));
  lines.push_back(text.substr(from));
  return lines;
}

// The walk runs in a window of its own on the null back end, whatever shows
// the program; the back end and the main window it found come back when the
// walk ends (the points and the demonstration are the walk's).
struct OnTheNullBackend {
  TForm *const window = Form1;
  TBackend *was = nullptr;
  bool scripted = false;
  OnTheNullBackend() {
    TBackend *shown = Backend;
    Windowed();
    scripted = Backend != shown;
    was = Backend;
    UseNullBackend();
    Headless([](const std::string &) {});
  }
  ~OnTheNullBackend() {
    Form1 = window;
    Windowed();
    Backend = was;
    if (scripted) Scripted();
  }
};

} // namespace

HandoutPlan PlanHandout(const Demonstration &demo, const std::optional<Lesson> &lesson,
                        const std::string &pointFile, const std::string &fileName, const HandoutOptions &o) {
  const OnTheNullBackend headless;
  TForm1 form;
  form.Show();
  if (lesson)
    form.OpenLesson(*lesson, {});
  else
    form.LoadPointFile(pointFile);
  std::vector<XY> at;
  for (int i = 1; i <= PointCount; ++i) {
    at.push_back({Points[i]->x, ScreenY(Points[i]->y)});
    if (RoomView) // its label beside it, as wide as the room view draws it
      at.push_back({Points[i]->x + 15 - FigureMargin +
                        int(std::ceil(RoomStyle().labelSize * TCanvas::TextWidth(Label(Points[i])))),
                    ScreenY(Points[i]->y)});
  }
  HandoutPlan plan;
  plan.crop = cropOf(at, form.Canvas->Width(), form.Canvas->Height());
  plan.title = Tr(demo.title) + " — " + fileName;
  plan.legend = linesOf(Tr(o.mono ? (std::string(demo.legend) + ".mono").c_str() : demo.legend));
  if (!SharedPlaces().empty()) { // the places where points coincide, as their labels name them
    std::string places = Tr("page.picture.same", {SharedPlacesText()});
    places.erase(0, places.find_first_not_of(" \t\n"));
    places.erase(places.find_last_not_of(" \t\n") + 1);
    plan.places = places;
    plan.legend.push_back(places);
  }
  // with code, each step's pseudocode as the Algorithm panel shows it then
  auto code = [&] { return o.code ? CodePanel() : TSidePanel{}; };
  auto add = [&](HandoutStep step) {
    if (step.number > 0) step.code = code();
    step.figure = form.Canvas->Keep();
    plan.steps.push_back(std::move(step));
  };
  // the presses that change the hull's story: each point dropped, the
  // presses the demonstration's own rule names, and the last press
  struct Tally {
    int dropped = 0, story = 0;
  };
  auto tally = [&demo] {
    Tally t{0, demo.story()};
    for (int i = 1; i <= PointCount; ++i) t.dropped += !Points[i]->ext;
    return t;
  };
  auto key = [&](int button, Tally before) {
    return !o.keySteps || !form.NextStepButton() || tally().dropped > before.dropped ||
           demo.keyStep(button, before.story);
  };
  // the starting points; with code once the demonstration has its pseudocode (its start draws nothing)
  if (!o.code) add({});
  if (o.practice != PracticeOn()) form.Practice1->Click(); // practice as the handout asks, whatever the session had
  form.ItemOf(demo)->Click();
  if (o.code) add({0, "", "", "", code(), {}});
  int presses = 0;
  while (TButton *b = form.NextStepButton()) {
    if (presses > 500) break;
    ++presses;
    const std::string button = b->Caption();
    int number = 1;
    while (form.StepButtonNo(number) != b) ++number;
    const auto before = tally();
    b->Click();
    if (o.practice) { // a question: the figure before the step, and its answer for the key
      if (!PracticeWaiting()) continue;
      const int chosen = PracticeExpected();
      HandoutStep step{presses, button, onPaper(*PracticeQuestion()),
                       chosen ? Tr("practice.point", {std::to_string(chosen)}) : Tr("practice.none"), code(),
                       form.Canvas->Keep()};
      form.PracticeAnswer(chosen, StepsRun());
      b->Click();
      if (key(number, before)) plan.steps.push_back(std::move(step));
      continue;
    }
    if (key(number, before)) add({presses, button, form.Panel2->Caption(), "", {}, {}});
  }
  if (const StepLayout *layout = RunningLayout()) // the exit releases it all
    form.StepButtonNo(layout->exit)->Click();
  return plan;
}

SheetsPlan PlanExerciseSheets(const Demonstration &demo, int students) {
  // a new seed a student, each with a set unlike the others'
  std::vector<std::uint64_t> seeds;
  std::vector<std::vector<Lesson::XY>> sets;
  while (int(seeds.size()) < students) {
    const std::uint64_t seed = NewExerciseSeed();
    if (std::find(sets.begin(), sets.end(), ExerciseSet(seed)) != sets.end()) continue;
    sets.push_back(ExerciseSet(seed));
    seeds.push_back(seed);
  }
  const OnTheNullBackend headless;
  TForm1 form;
  form.Show();
  SheetsPlan plan;
  std::vector<XY> at;
  for (const std::vector<Lesson::XY> &set : sets)
    for (const Lesson::XY &p : set) at.push_back({p.x, ScreenY(p.y)});
  plan.crop = cropOf(at, form.Canvas->Width(), form.Canvas->Height());
  for (std::uint64_t seed : seeds) {
    SheetPlan sheet{seed, {}, {}, {}};
    // the run with every decision answered as "Show me" answers it
    form.StartExercise(demo, seed);
    while (form.ExerciseReachDecision() && sheet.questions.size() < 500) {
      sheet.questions.push_back(onPaper(ExerciseJson()["question"].get<std::string>()));
      form.ExerciseAnswer(std::nullopt);
      const int answer = ExerciseJson()["last"]["answer"].get<int>();
      std::string line = std::to_string(sheet.answers.size() + 1) + ") " +
                         (answer ? std::to_string(answer) : Tr("practice.none"));
      for (size_t sp; (sp = line.find(' ')) != std::string::npos;) line.replace(sp, 1, "\xC2\xA0"); // on one line
      sheet.answers.push_back(line);
    }
    form.StartExercise(demo, seed); // the figure: the set as the exercise starts
    sheet.figure = form.Canvas->Keep();
    plan.students.push_back(std::move(sheet));
  }
  if (const StepLayout *layout = RunningLayout()) // the exit releases it all
    form.StepButtonNo(layout->exit)->Click();
  return plan;
}
