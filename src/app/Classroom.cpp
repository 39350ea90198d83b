// What a teacher in front of a class drives the demonstrations with: keys
// and presenter remotes, a step back, back to the start, autoplay, full
// screen, and saving the points of a lesson.
#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Compare.h"
#include "app/Exercise.h"
#include "app/Lesson.h"
#include "app/PointFile.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/keys.h"

#include <cstdio>
#include <algorithm>
#include <fstream>

namespace {

// The running demonstration: its start and the presses since, enough to
// play it again up to any step.
struct History {
  const StepLayout *layout = nullptr;
  std::vector<m_point> points; // the point set at its menu command
  bool hullDone = false;
  std::vector<int> presses;
};

struct Autoplay {
  bool on = false;
  int interval = 1000; // 250 to 4000
  long long due = 0;   // when the next step is pressed
};

struct ClassroomState {
  History history;
  std::optional<RunAhead> ahead; // the run to its end, while it holds
  long long now = 0; // the session's clock, in milliseconds
  Autoplay autoplay;
  bool replaying = false;
  long repaints = 0; // the window's repaints so far
} classroom;

} // namespace

void ResetClassroom() {
  const long repaints = classroom.repaints; // a count that only grows
  classroom = ClassroomState{};
  classroom.repaints = repaints;
}

long long SessionClock() { return classroom.now; }

size_t StepsRun() { return classroom.history.presses.size(); }
bool Replaying() { return classroom.replaying; }
const std::vector<m_point> *DemonstrationPoints() {
  return classroom.history.layout ? &classroom.history.points : nullptr;
}

void RecordEntry(const StepLayout &layout) {
  if (classroom.replaying) return;
  PracticeRestart();
  ExerciseForgotten();
  classroom.ahead.reset();
  classroom.history = History{&layout, {}, HullDone, {}};
  for (int i = 1; i <= PointCount; ++i) classroom.history.points.push_back(*Points[i]);
}

void RecordExit() {
  // the exit empties the point set: undoing it brings back the set as it
  // stood at the demonstration's menu command
  if (classroom.history.layout) RememberPoints(classroom.history.points);
  if (!classroom.replaying) ExerciseEnded();
  classroom.history = History{};
  classroom.ahead.reset();
  PracticeBackTo(SIZE_MAX, true); // the counts stay, the question goes
}

void RecordPress(int button) {
  if (!classroom.replaying) classroom.history.presses.push_back(button);
}

namespace {

// Runs the demonstration of `layout` on these points, on a window of its
// own so that the session stays as it is: its menu command, the presses
// given, then its next step until the hull is built or `most` presses are
// made. Nothing when it does not start.
std::optional<RunAhead> tryRun(const std::vector<m_point> &points, bool hullDone, int height,
                               const StepLayout &layout, const std::vector<int> &first, size_t most) {
  const CodeState code = SavedCode();
  TForm *const form = Form1;
  const StateAside aside = SetStateAside(); // the program's state aside, a fresh one in its place
  const bool replaying = classroom.replaying;
  std::optional<RunAhead> run;
  {
    TForm1 trial;
    trial.Quiet = true;
    trial.Canvas->Blind = true;
    trial.SetHeight(height);
    HullDone = hullDone;
    PointCount = int(points.size());
    for (int i = 1; i <= PointCount; ++i) Points[i] = new m_point(points[size_t(i) - 1]);
    classroom.replaying = true;
    layout.entry(trial);
    const Demonstration *d = RunningDemonstration();
    if (d && d->layout == &layout) {
      run.emplace();
      auto press = [&](int button) {
        const int before = d->story();
        if (button < 1 || !trial.StepButtonNo(button)->Click()) return false;
        run->presses.push_back(button);
        if (d->keyStep(button, before)) run->keySteps.push_back(int(run->presses.size()));
        return true;
      };
      for (int button : first)
        if (!press(button)) break;
      while (run->presses.size() < most)
        if (!press(trial.NextStepNumber())) break;
    }
    classroom.replaying = replaying;
    ResetDemonstrations();
    ResetSharedState();
  }
  PutStateBack(aside);
  Form1 = form;
  RestoreCode(code);
  return run;
}

} // namespace

SideSession::SideSession(int height, bool blind) : height_(height), blind_(blind) {}

namespace {
// The back end a side window is shown by: none, it does nothing (the web
// edition then needs no PNG writer for it).
TBackend &nowhere() {
  static TBackend backend;
  return backend;
}
} // namespace

void SideSession::In(const std::function<void(TForm1 &)> &fn) {
  TForm *const form = Form1;
  TBackend *const backend = Backend;
  const CodeState code = SavedCode();
  const StateAside aside = SetStateAside();
  const bool replaying = classroom.replaying;
  classroom.replaying = true;
  Backend = &nowhere();
  if (state_) PutStateBack(*state_);
  RestoreCode(code_);
  if (!form_) {
    form_ = std::make_unique<TForm1>();
    form_->Quiet = true;
    form_->Canvas->Blind = blind_;
    form_->SetHeight(height_);
  }
  Form1 = form_.get();
  fn(*form_);
  code_ = SavedCode();
  state_ = SetStateAside();
  Backend = backend;
  classroom.replaying = replaying;
  PutStateBack(aside);
  Form1 = form;
  RestoreCode(code);
}

SideSession::~SideSession() {
  if (!form_) return;
  In([](TForm1 &) {
    ResetDemonstrations();
    ResetSharedState();
  });
  TBackend *const backend = Backend;
  TForm *const form = Form1;
  Backend = &nowhere();
  form_.reset();
  Backend = backend;
  Form1 = form;
}

const RunAhead *TimelineRun() {
  const History &h = classroom.history;
  if (!h.layout || classroom.replaying || !Form1) return nullptr;
  std::optional<RunAhead> &a = classroom.ahead;
  // the run found before holds while the presses made are its beginning
  if (!a || a->presses.size() < h.presses.size() ||
      !std::equal(h.presses.begin(), h.presses.end(), a->presses.begin())) {
    const Demonstration *d = RunningDemonstration();
    a = tryRun(h.points, h.hullDone, Form1->Height(), *h.layout, h.presses,
               size_t(d ? d->mostPresses(int(h.points.size())) : 0) + h.presses.size());
  }
  return a ? &*a : nullptr;
}

std::string TimelineText(bool total) {
  const RunAhead *run = total ? TimelineRun() : nullptr;
  const std::string step = std::to_string(StepsRun());
  if (!total || !run) return Tr("timeline.step.open", {step});
  return Tr("timeline.step", {step, std::to_string(run->presses.size())});
}

void TForm1::GotoStep(int k) {
  if (!RunningLayout() || ExerciseRunning()) return; // an exercise goes only forward
  classroom.autoplay.on = false;
  const RunAhead *run = TimelineRun();
  std::vector<int> path = run ? run->presses : classroom.history.presses;
  path.resize(size_t(std::clamp(k, 0, int(path.size()))));
  PracticeBackTo(path.size(), false);
  Replay(path);
}

std::optional<TStepBar> TForm1::StepBarNow() const {
  if (!RunningLayout() || !Panel1->Visible()) return std::nullopt;
  // an exercise hides the run's total and has buttons of its own
  const bool exercise = ExerciseRunning();
  const RunAhead *run = exercise ? nullptr : TimelineRun();
  TStepBar bar;
  bar.next = Tr("page.next");
  bar.back = Tr("page.back");
  bar.start = Tr("page.start");
  bar.timeline = Tr("page.timeline");
  bar.counter = TimelineText(!exercise);
  bar.canNext = KeyActs("Right");
  bar.canBack = KeyActs("Left");
  bar.step = int(StepsRun());
  bar.steps = run ? int(run->presses.size()) : bar.step;
  if (run) bar.keySteps = run->keySteps;
  bar.timelineShown = !exercise;
  if (exercise)
    for (const auto &[key, text] : {std::pair{"0", "page.none"}, {"S", "page.showme"}, {"N", "page.newset"}})
      bar.keys.push_back({key, Tr(text), KeyActs(key)});
  return bar;
}

void TForm1::ShowStepBar() {
  if (!Backend || Quiet || Replaying()) return; // a trial's or a replay's row is the end's
  const std::optional<TStepBar> now = StepBarNow();
  if (now == shownBar && Backend == barShownBy) return;
  shownBar = now;
  barShownBy = Backend;
  Backend->StepBar(this, now ? &*now : nullptr);
}

std::optional<std::vector<int>> TrialRun(const std::vector<m_point> &points, int height, const StepLayout &layout,
                                         size_t presses) {
  std::optional<RunAhead> run = tryRun(points, false, height, layout, {}, presses);
  if (!run) return std::nullopt;
  return run->presses;
}

int TForm1::NextStepNumber() const {
  const StepLayout *layout = RunningLayout();
  if (!layout && CompareRunning()) return Button1->Visible() && Button1->Enabled() ? 1 : 0; // Compare's tick
  if (!layout || !Panel1->Visible()) return 0;
  for (const StepButton &s : layout->buttons) {
    const TButton *b = StepButtonNo(s.button);
    if (s.button != layout->exit && b->Visible() && b->Enabled()) return s.button;
  }
  return 0;
}

TButton *TForm1::NextStepButton() const { return StepButtonNo(NextStepNumber()); }

// The running demonstration played from its menu command with the given
// presses, drawing from stage seeFrom on (0: the menu command, else that
// press; beyond the presses, nothing): the last stage that repainted.
static size_t play(TForm1 &f, const std::vector<int> &presses, size_t seeFrom) {
  const History h = classroom.history;
  classroom.replaying = true;
  f.Quiet = true;
  std::vector<std::string> *const log = f.Canvas->Log;
  if (seeFrom == SIZE_MAX) f.Canvas->Log = nullptr; // the blind play is nobody's drawing
  f.Canvas->Blind = seeFrom > 0;
  ResetDemonstrations();
  ReleasePoints();
  for (const Demonstration &d : Demonstrations) *d.mode = false;
  HullDone = h.hullDone;
  PointCount = int(h.points.size());
  for (int i = 1; i <= PointCount; ++i) Points[i] = new m_point(h.points[i - 1]);
  f.Say(nullptr);
  f.Repaint();
  h.layout->entry(f);
  size_t repainted = 0;
  for (size_t i = 1; i <= presses.size(); ++i) {
    if (i == seeFrom) f.Canvas->Blind = false;
    const long before = classroom.repaints;
    f.StepButtonNo(presses[i - 1])->Click();
    if (classroom.repaints != before) repainted = i;
  }
  f.Canvas->Blind = false;
  f.Canvas->Log = log;
  classroom.history.presses = presses;
  f.Quiet = false;
  classroom.replaying = false;
  return repainted;
}

// Plays the running demonstration again from its menu command, with the
// given presses: the program is deterministic, so this is exactly the state
// and the picture it had after them. Only what the last repaint and the
// steps after it drew stays on the screen, so a blind play first finds the
// stage of that repaint, and the play that counts draws from there on.
void TForm1::Replay(const std::vector<int> &presses) { play(*this, presses, play(*this, presses, SIZE_MAX)); }

void CountRepaint() { ++classroom.repaints; }

bool TForm1::KeyPress(const std::string &key) {
  const std::optional<KeyMeaning> meaning = MeaningOfKey(key);
  using enum KeyMeaning;
  if (meaning == FullScreen) return Backend && Backend->ToggleFullScreen(this);
  if (meaning == Help) { // the help at the running demonstration's topic
    UserInput();
    Help1Click(this);
    return true;
  }
  if (meaning == Close) return Backend && Backend->CloseForm(this); // a script's back end closes nothing
  if (meaning == Exit && Backend && Backend->FullScreen(this)) return Backend->ToggleFullScreen(this);
  if (meaning == Save) {
    UserInput();
    Save1Click(this);
    return true;
  }
  if (meaning == Undo) {
    UserInput();
    UndoPoints();
    return true;
  }
  if (meaning == View) {
    RoomView1Click(this);
    return true;
  }
  if (CompareKey(key)) return true;
  const StepLayout *layout = RunningLayout();
  if (!layout && !CompareRunning()) return false; // outside a demonstration the keys do nothing
  if (ExerciseKey(key)) return true;
  if (PracticeKey(key, classroom.history.presses.size())) return true;
  if (meaning == Autoplay) {
    classroom.autoplay.on = !classroom.autoplay.on;
    classroom.autoplay.due = classroom.now + classroom.autoplay.interval;
    return true;
  }
  if (meaning == Faster || meaning == Slower) {
    int &interval = classroom.autoplay.interval;
    interval = meaning == Faster ? std::max(250, interval / 2) : std::min(4000, interval * 2);
    return true;
  }
  classroom.autoplay.on = false;
  if (meaning == Next) {
    if (TButton *b = NextStepButton()) b->Click();
    return true;
  }
  if (meaning == Back) {
    if (PracticeWaiting() || PracticeVerdictShows()) {
      // the question and its answer back, to just before the press that asked it
      PracticeBackTo(classroom.history.presses.size(), false);
      Replay(classroom.history.presses);
    } else if (!classroom.history.presses.empty()) {
      std::vector<int> before = classroom.history.presses;
      before.pop_back();
      PracticeBackTo(before.size(), false);
      Replay(before);
    }
    return true;
  }
  if (meaning == Start) {
    PracticeRestart();
    Replay({});
    return true;
  }
  if (meaning == Exit) {
    StepButtonNo(layout->exit)->Click();
    return true;
  }
  return false;
}

bool TForm1::KeyActs(const std::string &key) const {
  if (key == "Ctrl+Z") return !RunningLayout() && !CompareRunning() && CanUndoPoints();
  if (const std::optional<bool> acts = ExerciseKeyActs(key)) return *acts;
  if (CompareRunning() && (key == "Left" || key == "Home")) return CompareCanBack(); // a tick back
  if (!RunningLayout() && !CompareRunning()) return false;
  const bool waiting = PracticeWaiting();
  if (key == "0") return waiting; // "none"
  if (key == "Right") return !waiting && NextStepButton();
  if (key == "P") return !waiting && (classroom.autoplay.on || NextStepButton());
  if (key == "Plus") return !waiting && classroom.autoplay.interval > 250;
  if (key == "Minus") return !waiting && classroom.autoplay.interval < 4000;
  if (key == "Left") return waiting || PracticeVerdictShows() || !classroom.history.presses.empty();
  if (key == "Home") return waiting || PracticeVerdictShows() || !classroom.history.presses.empty();
  return false;
}

bool AutoplayOn() { return classroom.autoplay.on; }

void TForm1::Tick(int ms) {
  classroom.now += ms;
  while (classroom.autoplay.on && classroom.autoplay.due <= classroom.now) {
    TButton *b = NextStepButton();
    if (!b) {
      classroom.autoplay.on = false; // the hull is finished
      break;
    }
    Quiet = true;
    b->Click();
    Quiet = false;
    classroom.autoplay.due += classroom.autoplay.interval;
    if (!NextStepButton()) classroom.autoplay.on = false;
  }
  ShowStepBar();
}

// The user's input stops autoplay; its own presses are quiet.
void StopAutoplay() { classroom.autoplay.on = false; }

// ---------------------------------------------------------------- saving

void TForm1::Save1Click(TObject *) { SaveDialog1->Ask(); }

// Points > Save… and Ctrl+S: the session as a lesson, or, for a name ending
// in .txt, its points as a point file (the set a lesson would hold).
void TForm1::SaveTo(const std::string &path) {
  const Lesson lesson = CurrentLesson();
  std::string text;
  if (IsPointFileName(path)) {
    const int n = int(lesson.points.size());
    if (n == 0) {
      ShowMessage(Tr("msg.save.none"));
      return;
    }
    if (n > MaxFilePoints) {
      ShowMessage(Tr("msg.save.many", {std::to_string(n), std::to_string(MaxFilePoints)}));
      return;
    }
    // the file's y grows downward, as the screen's: each point where it stands
    text = std::to_string(n) + "\n";
    for (const Lesson::XY &p : lesson.points)
      text += std::to_string(p.x) + " " + std::to_string(ScreenY(p.y)) + "\n";
  } else {
    text = LessonText(lesson);
  }
  if (Backend && Backend->Download(path, text)) return;
  // written whole or not at all: a file beside it first, then renamed
  const std::string part = path + ".part";
  bool ok;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    ok = bool(out << text) && bool(out.flush());
  }
  ok = ok && std::rename(part.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(part.c_str());
    ShowMessage(Tr("msg.save.failed", {path}));
  }
}

void TForm1::Share1Click(TObject *) {
  if (Backend) Backend->ShareLesson(LessonText(CurrentLesson()));
}
