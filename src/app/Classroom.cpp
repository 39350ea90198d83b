// What a teacher in front of a class drives the demonstrations with: keys
// and presenter remotes, a step back, back to the start, autoplay, full
// screen, and saving the points of a lesson.
#include "app/Classroom.h"
#include "app/Lesson.h"
#include "app/PointFile.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/keys.h"

#include <cstdio>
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
  long long now = 0; // the session's clock, in milliseconds
  Autoplay autoplay;
  bool replaying = false;
} classroom;

} // namespace

void ResetClassroom() { classroom = ClassroomState{}; }

size_t StepsRun() { return classroom.history.presses.size(); }
bool Replaying() { return classroom.replaying; }
const std::vector<m_point> *DemonstrationPoints() {
  return classroom.history.layout ? &classroom.history.points : nullptr;
}

void RecordEntry(const StepLayout &layout) {
  if (classroom.replaying) return;
  PracticeRestart();
  classroom.history = History{&layout, {}, HullDone, {}};
  for (int i = 1; i <= PointCount; ++i) classroom.history.points.push_back(*Points[i]);
}

void RecordExit() {
  // the exit empties the point set: undoing it brings back the set as it
  // stood at the demonstration's menu command
  if (classroom.history.layout) RememberPoints(classroom.history.points);
  classroom.history = History{};
  PracticeBackTo(SIZE_MAX, true); // the counts stay, the question goes
}

void RecordPress(int button) {
  if (!classroom.replaying) classroom.history.presses.push_back(button);
}

TButton *TForm1::NextStepButton() const {
  const StepLayout *layout = RunningLayout();
  if (!layout || !Panel1->Visible()) return nullptr;
  for (const StepButton &s : layout->buttons) {
    TButton *b = StepButtonNo(s.button);
    if (s.button != layout->exit && b->Visible() && b->Enabled()) return b;
  }
  return nullptr;
}

// Plays the running demonstration again from its menu command, with the
// given presses: the program is deterministic, so this is exactly the state
// and the picture it had after them.
void TForm1::Replay(const std::vector<int> &presses) {
  const History h = classroom.history;
  classroom.replaying = true;
  Quiet = true;
  ResetDemonstrations();
  ReleasePoints();
  for (const Demonstration &d : Demonstrations) *d.mode = false;
  HullDone = h.hullDone;
  PointCount = int(h.points.size());
  for (int i = 1; i <= PointCount; ++i) Points[i] = new m_point(h.points[i - 1]);
  Say(nullptr);
  Repaint();
  h.layout->entry(*this);
  for (int n : presses) StepButtonNo(n)->Click();
  classroom.history.presses = presses;
  Quiet = false;
  classroom.replaying = false;
}

std::optional<std::vector<int>> TForm1::TryDemonstration(const StepLayout &layout, int n) {
  classroom.replaying = true;
  Quiet = true;
  layout.entry(*this);
  std::optional<std::vector<int>> pressed;
  if (RunningLayout() == &layout) {
    pressed.emplace();
    for (TButton *b; int(pressed->size()) < n && (b = NextStepButton());) {
      for (int k = 1; k <= 5; ++k)
        if (StepButtonNo(k) == b) pressed->push_back(k);
      b->Click();
    }
  }
  Quiet = false;
  classroom.replaying = false;
  return pressed;
}

bool TForm1::KeyPress(const std::string &key) {
  const std::optional<KeyMeaning> meaning = MeaningOfKey(key);
  using enum KeyMeaning;
  if (meaning == FullScreen) return Backend && Backend->ToggleFullScreen(this);
  if (meaning == Help) { // the help at the running demonstration's topic
    UserInput();
    Help1Click(this);
    return true;
  }
  if (meaning == Close) return !Hooks.headless && Backend && Backend->CloseForm(this); // a script has no window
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
  const StepLayout *layout = RunningLayout();
  if (!layout) return false; // outside a demonstration the keys do nothing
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
  if (key == "Ctrl+Z") return !RunningLayout() && CanUndoPoints();
  if (!RunningLayout()) return false;
  const bool waiting = PracticeWaiting();
  if (key == "0") return waiting; // "none"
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
