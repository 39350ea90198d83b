// Practice: before certain steps run, the student predicts what they will
// do, by clicking a point (or empty space for "none") or typing its number.
#include "app/Classroom.h"
#include "app/Exercise.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/keys.h"

#include <algorithm>
#include <set>

namespace {

struct Question {
  int button = 0;           // the step that asked it
  std::string key;          // its text in the table
  std::vector<std::string> args;
  std::set<int> right;      // every right answer; 0 is "none"
  int chosen = 0;           // what the step itself will choose (0: none)
  std::vector<bool> enabled; // the step buttons as they were
};

struct PracticeState {
  bool on = false;
  int asked = 0, rightCount = 0;
  std::optional<Question> waiting;     // asked, not yet answered
  std::optional<Question> answered;    // its verdict shows; the next press runs the step
  std::string typed;                   // digits typed after the question
  std::optional<PracticeVerdict> last; // the latest answer that counts
  // The answers of the running demonstration: the number of steps run when
  // each was given, and whether it was right; a step back takes them back.
  std::vector<std::pair<size_t, bool>> answers;
} practice;

// The question a step asks now, if the running demonstration asks one.
std::optional<Question> questionFor(int button) {
  const Demonstration *running = RunningDemonstration();
  if (!running) return std::nullopt;
  const std::optional<Decision> d = running->decision(button);
  if (!d) return std::nullopt;
  Question q;
  q.button = button;
  q.key = d->question;
  q.args = d->args;
  q.right = d->right;
  q.chosen = d->chosen;
  return q;
}

std::string score() {
  return Tr("practice.score", {std::to_string(practice.rightCount), std::to_string(practice.asked)});
}

} // namespace

void ResetPractice() { practice = PracticeState{}; }

bool PracticeOn() { return practice.on; }
int PracticeAsked() { return practice.asked; }
int PracticeRight() { return practice.rightCount; }
std::optional<std::string> PracticeQuestion() {
  if (!practice.waiting) return std::nullopt;
  return Tr(practice.waiting->key.c_str(), practice.waiting->args);
}
bool PracticeWaiting() { return bool(practice.waiting); }
int PracticeExpected() { return practice.waiting ? practice.waiting->chosen : -1; }
int PracticeButton() { return practice.waiting ? practice.waiting->button : 0; }
bool PracticeVerdictShows() { return bool(practice.answered); }
std::optional<PracticeVerdict> PracticeLast() { return practice.last; }

// A demonstration's start, or Home: the score starts again.
void PracticeRestart() {
  const bool on = practice.on;
  practice = PracticeState{};
  practice.on = on;
}

// Back to `steps` steps run: the answers given after them are taken back.
void PracticeBackTo(size_t steps, bool keepAnswerAtSteps) {
  while (!practice.answers.empty() &&
         (practice.answers.back().first > steps || (practice.answers.back().first == steps && !keepAnswerAtSteps))) {
    practice.asked -= 1;
    practice.rightCount -= practice.answers.back().second;
    practice.answers.pop_back();
    practice.last.reset();
  }
  practice.waiting.reset();
  practice.answered.reset();
  practice.typed.clear();
}

void TForm1::ShowQuestion() {
  const std::string &typed = practice.typed;
  Panel2->SetCaption(Tr(practice.waiting->key.c_str(), practice.waiting->args) + (typed.empty() ? "" : " " + typed));
}

bool TForm1::PracticeAsks(int button) {
  if (!practice.on) return false;
  if (practice.answered && practice.answered->button == button) {
    practice.answered.reset(); // the verdict goes, and the step runs as usual
    Repaint();
    return false;
  }
  std::optional<Question> q = questionFor(button);
  if (!q) return false;
  for (int n = 1; n <= 5; ++n) q->enabled.push_back(StepButtonNo(n)->Enabled());
  const StepLayout *layout = RunningLayout();
  for (int n = 1; n <= 5; ++n)
    if (n != layout->exit) StepButtonNo(n)->SetEnabled(false);
  practice.waiting = q;
  practice.typed.clear();
  ShowQuestion();
  StopAutoplay();
  return true;
}

void TForm1::PracticeAnswer(int num, size_t stepsRun) {
  if (!practice.waiting) return;
  Question q = *practice.waiting;
  practice.waiting.reset();
  practice.typed.clear();
  // a point with others at its place stands for all of them: right when any is
  if (num >= 1 && num <= PointCount && !q.right.count(num))
    for (int i : SamePlace(num))
      if (q.right.count(i)) {
        num = i;
        break;
      }
  const bool right = q.right.count(num) > 0;
  ++practice.asked;
  practice.rightCount += right;
  practice.answers.push_back({stepsRun, right});
  practice.last = PracticeVerdict{num, q.chosen, right};
  for (int n = 1; n <= 5; ++n) StepButtonNo(n)->SetEnabled(q.enabled[size_t(n - 1)]);
  auto name = [](int n) { return n ? Tr("practice.point", {std::to_string(n)}) : Tr("practice.none"); };
  if (right)
    Panel2->SetCaption(Tr("practice.right") + " " + score());
  else
    Panel2->SetCaption(Tr("practice.wrong", {name(num), name(q.chosen)}) + " " + score());
  // the right point ringed in green; a point wrongly chosen in magenta, a
  // colour no demonstration draws, twice over, a shape none draws either
  auto ring = [this](int n, TColor c, int r) {
    if (n < 1 || n > PointCount) return;
    Canvas->Pen.Color = c;
    Canvas->Ring(Points[n]->x, ScreenY(Points[n]->y), r, 2);
  };
  ring(right ? num : q.chosen, clGreen, 9);
  if (!right) {
    ring(num, WrongRing, 9);
    ring(num, WrongRing, 13);
  }
  practice.answered = q;
}

// The pointer, a property of the screen rather than of the session.
static int reach = PracticeReach;
static bool touching = false;

void PracticePointer(int r, bool touch) {
  reach = std::clamp(r, PracticeReach, 1000);
  touching = touch;
}

std::optional<int> TForm1::PointAt(int x, int y) const {
  // the whole client area counts but for the panels over it
  if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return -1;
  for (const TPanel *p : {Panel1, Panel2, Panel3})
    if (p->Visible() && p->Left() <= x && x < p->Left() + p->Width() && p->Top() <= y &&
        y < p->Top() + p->Height())
      return -1;
  // the nearest point within reach of a hand on a projector or a finger on
  // a tablet; a tie goes to the lower number
  int nearest = 0;
  long long best = (long long)reach * reach;
  for (int i = 1; i <= PointCount; ++i) {
    const long long dx = Points[i]->x - x, dy = ScreenY(Points[i]->y) - y, d = dx * dx + dy * dy;
    if (d < best || (d == best && nearest == 0)) {
      nearest = i;
      best = d;
    }
  }
  if (nearest == 0 && touching) return std::nullopt; // a near miss of a finger is no answer
  return nearest;
}

bool TForm1::PracticeMouse(TMouseButton button, int x, int y, size_t stepsRun) {
  if (!practice.waiting || button != mbLeft) return false;
  const std::optional<int> n = PointAt(x, y);
  if (!n) { // the question stays
    Panel2->SetCaption(Tr(practice.waiting->key.c_str(), practice.waiting->args) + " " + Tr("practice.again"));
    return true;
  }
  if (*n >= 0) PracticeAnswer(*n, stepsRun);
  return true;
}

TypedKey TypeAnswer(const std::string &key, std::string &typed) {
  if (key == "0" && typed.empty()) return {true, 0}; // no point has number 0: "none"
  if (MeaningOfKey(key) == KeyMeaning::Digit) {
    if (typed.size() < 2) typed += key;
    return {true, std::nullopt};
  }
  if (key == "Backspace" && !typed.empty()) {
    typed.pop_back();
    return {true, std::nullopt};
  }
  if (key == "Enter") { // a number that names no point answers nothing
    if (!typed.empty() && std::stoi(typed) <= PointCount) return {true, std::stoi(typed)};
    return {true, std::nullopt};
  }
  return {};
}

// Keys while a question waits: digits, Backspace, Enter. True when used.
bool TForm1::PracticeKey(const std::string &key, size_t stepsRun) {
  if (!practice.waiting) return false;
  if (const TypedKey t = TypeAnswer(key, practice.typed); t.used) {
    if (t.answer) PracticeAnswer(*t.answer, stepsRun);
    else ShowQuestion();
    return true;
  }
  const std::optional<KeyMeaning> meaning = MeaningOfKey(key);
  if (meaning == KeyMeaning::Next || meaning == KeyMeaning::Autoplay || meaning == KeyMeaning::Faster ||
      meaning == KeyMeaning::Slower)
    return true; // the next step waits for the answer
  return false;
}

void TForm1::Practice1Click(TObject *) {
  if (ExerciseRunning()) return; // an exercise asks its own questions
  practice.on = !practice.on;
  Practice1->SetChecked(practice.on);
  if (practice.on) {
    practice.asked = practice.rightCount = 0;
    practice.answers.clear();
  } else if (practice.waiting) { // the question is taken back
    Question q = *practice.waiting;
    practice.waiting.reset();
    practice.typed.clear();
    for (int n = 1; n <= 5; ++n) StepButtonNo(n)->SetEnabled(q.enabled[size_t(n - 1)]);
    SayAgain();
  }
  if (!practice.on) practice.answered.reset();
}
