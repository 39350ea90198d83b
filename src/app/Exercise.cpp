// Exercises: before every step that decides something, the student answers
// the step's question; a right answer runs the step, a wrong one is
// counted, answered with the right point and the reason, and the step runs
// all the same, so that the run always goes on from the true state.
#include "app/Exercise.h"

#include "app/Classroom.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>

using nlohmann::json;

namespace {

struct ExerciseState {
  bool running = false;
  const Demonstration *demonstration = nullptr;
  ExerciseRecord record;
  long long started = 0; // the session's clock at the start, less the time a record brought
  std::optional<Decision> waiting;
  std::vector<bool> enabled; // the step buttons as they were before the question
  std::string typed;         // digits typed after the question
  int granted = 0;           // the button whose step runs next without a question
  bool answering = false;    // the step of a right answer runs
  int decisions = 0, right = 0;
  std::vector<int> wrong; // the decisions answered wrong, from 1
  bool done = false;
  std::optional<PracticeVerdict> last;
  bool kept = false; // a record to save, from the start of an exercise until another demonstration
} exercise;

std::string pointName(int n) { return n ? Tr("practice.point", {std::to_string(n)}) : Tr("practice.none"); }

std::string minutes(long long ms) {
  const long long s = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// The score's words: right, decisions, which were wrong, the time taken.
std::vector<std::string> scoreArgs() {
  std::string wrong;
  for (int w : exercise.wrong) wrong += (wrong.empty() ? "" : ", ") + std::to_string(w);
  return {std::to_string(exercise.right), std::to_string(exercise.record.answers.size()), // the questions answered
          wrong.empty() ? Tr("exercise.flawless") : Tr("exercise.wrongat", {wrong}), minutes(exercise.record.ms)};
}

} // namespace

std::string ExerciseScoreLine() {
  if (!exercise.running) return {};
  const std::vector<std::string> a = scoreArgs();
  return Tr(exercise.done ? "exercise.panel.done" : "exercise.panel", {a[0], a[1], a[2], a[3]});
}

std::vector<Lesson::XY> ExerciseSet(std::uint64_t seed) {
  RandomStream s{seed}; // a stream of the seed's own
  const int n = s.uniform(6, 16);
  // 0: none; 1: three or four points on the lowest line, a hull edge; 2: a
  // point twice; 3: two points with equal x and two with equal y
  const int feature = s.uniform(0, 2) == 0 ? s.uniform(1, 3) : 0;
  const int left = 40, right = 590, bottom = 130, top = 420;
  std::vector<Lesson::XY> set;
  if (feature == 1) {
    const int k = s.uniform(3, 4), x0 = s.uniform(left, 200), step = s.uniform(40, 100);
    for (int i = 0; i < k; ++i) set.push_back({x0 + i * step, bottom});
  }
  const int generic = n - (feature == 2);
  for (int tries = 0; int(set.size()) < generic && tries < 100000; ++tries) {
    const Lesson::XY p{s.uniform(left, right), s.uniform(feature == 1 ? bottom + 30 : bottom, top)};
    bool fits = true;
    for (size_t i = 0; i < set.size() && fits; ++i) {
      const long long dx = p.x - set[i].x, dy = p.y - set[i].y;
      fits = dx * dx + dy * dy >= 24 * 24 && dx != 0 && dy != 0; // equal x or y only by design
      for (size_t j = i + 1; j < set.size() && fits; ++j)
        fits = Cross(set[j].x - set[i].x, set[j].y - set[i].y, p.x - set[i].x, p.y - set[i].y) != 0;
    }
    if (fits) set.push_back(p);
  }
  if (feature == 2) set.push_back(set[size_t(s.uniform(0, int(set.size()) - 1))]);
  if (feature == 3) {
    const int a = s.uniform(0, int(set.size()) - 1), b = (a + s.uniform(1, int(set.size()) - 1)) % int(set.size());
    const Lesson::XY x{set[size_t(a)].x, set[size_t(b)].y}; // b moved onto a's vertical
    if (std::find(set.begin(), set.end(), x) == set.end()) set[size_t(b)] = x;
    const int c = s.uniform(0, int(set.size()) - 1), d = (c + s.uniform(1, int(set.size()) - 1)) % int(set.size());
    const Lesson::XY y{set[size_t(d)].x, set[size_t(c)].y}; // d moved onto c's horizontal
    if (std::find(set.begin(), set.end(), y) == set.end()) set[size_t(d)] = y;
  }
  for (size_t i = set.size() - 1; i > 0; --i) std::swap(set[i], set[size_t(s.uniform(0, int(i)))]);
  return set;
}

std::uint64_t NewExerciseSeed() { return std::uint64_t(RandomNumber(1, 999999)); }

void ResetExercise() { exercise = ExerciseState{}; }

bool ExerciseRunning() { return exercise.running; }

int ExerciseAsking() { return exercise.running && exercise.waiting ? exercise.waiting->button : 0; }

std::optional<ExerciseRecord> ExerciseRecordNow() {
  if (!exercise.kept) return std::nullopt;
  ExerciseRecord r = exercise.record;
  if (exercise.running && !exercise.done) r.ms = SessionClock() - exercise.started;
  return r;
}

json ExerciseJson() {
  if (!exercise.running) return nullptr;
  json j = {{"algorithm", exercise.demonstration->name},
            {"seed", exercise.record.seed ? json(*exercise.record.seed) : json(nullptr)},
            {"question", exercise.waiting ? json(Tr(exercise.waiting->question, exercise.waiting->args)) : json(nullptr)},
            {"decisions", exercise.decisions},
            {"right", exercise.right},
            {"done", exercise.done},
            {"last", nullptr}};
  if (exercise.last)
    j["last"] = {{"chosen", exercise.last->chosen < 0 ? json(nullptr) : json(exercise.last->chosen)}, // null: "Show me"
                 {"answer", exercise.last->answer},
                 {"correct", exercise.last->correct}};
  return j;
}

ExerciseChoice ReadExerciseChoice(const std::string &text) {
  ExerciseChoice c;
  std::vector<std::string> words;
  for (size_t at = 0; (at = text.find_first_not_of(" \t", at)) != std::string::npos;) {
    const size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  if (words.empty() || words.size() > 2) {
    c.error = Tr("exercise.choice", {DemonstrationList(true)});
    return c;
  }
  c.demonstration = DemonstrationNamed(words[0]);
  if (!c.demonstration) {
    c.error = Tr("exercise.choice", {DemonstrationList(true)});
    return c;
  }
  if (words.size() == 2) {
    std::uint64_t n = 0;
    const std::string &w = words[1];
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
    if (w == "current") c.current = true;
    else if (ec != std::errc() || p != w.data() + w.size() || n > MaxExerciseSeed) c.error = Tr("exercise.seed", {Excerpt(w)});
    else c.seed = n;
  }
  return c;
}

// ---------------------------------------------------------------- the window

void TForm1::Exercise1Click(TObject *) {
  ExerciseDialog->Text = std::string(RunningDemonstration() ? RunningDemonstration()->name
                                     : exercise.demonstration ? exercise.demonstration->name
                                                              : Demonstrations.front().name);
  ExerciseDialog->Ask();
}

void TForm1::ChooseExercise(const std::string &text) {
  const ExerciseChoice c = ReadExerciseChoice(text);
  if (!c.error.empty()) {
    ShowMessage(c.error);
    return;
  }
  StartExercise(*c.demonstration, c.current ? std::nullopt : std::optional(c.seed ? *c.seed : NewExerciseSeed()));
}

bool TForm1::StartExercise(const Demonstration &d, std::optional<std::uint64_t> seed) {
  std::vector<Lesson::XY> set;
  if (seed) {
    set = ExerciseSet(*seed);
  } else if (const std::vector<m_point> *start = DemonstrationPoints()) {
    for (const m_point &p : *start) set.push_back({p.x, p.y});
  } else {
    for (int i = 1; i <= PointCount; ++i) set.push_back({Points[i]->x, Points[i]->y});
  }
  if (set.size() < 2) {
    ShowMessage(Tr("exercise.few"));
    return false;
  }
  ExerciseRecord r;
  r.algorithm = d.name;
  r.seed = seed;
  r.points = set;
  return RunExercise(d, r);
}

bool TForm1::RunExercise(const Demonstration &d, const ExerciseRecord &r) {
  StopAutoplay();
  EndCompare();
  if (const StepLayout *running = RunningLayout()) { // its exit first, which keeps its points for undo
    Quiet = true;
    StepButtonNo(running->exit)->Click();
    Quiet = false;
  } else {
    RememberPoints();
  }
  if (PracticeOn()) Practice1Click(this);
  if (r.seed && Height() < StartHeight) SetHeight(StartHeight); // room for every set of a seed
  ReleasePoints();
  PointCount = int(r.points.size());
  for (int i = 1; i <= PointCount; ++i) Points[i] = NewPoint(r.points[size_t(i - 1)].x, r.points[size_t(i - 1)].y, i);
  Repaint();
  d.layout->entry(*this);
  if (RunningDemonstration() != &d) return false;
  exercise = ExerciseState{};
  exercise.running = exercise.kept = true;
  exercise.demonstration = &d;
  exercise.record = r;
  exercise.record.answers.clear();
  exercise.started = SessionClock();
  // the answers of a record, given again; then on to the next decision
  for (const std::optional<int> &a : r.answers) {
    if (!ExerciseReachDecision()) break;
    ExerciseAnswer(a);
  }
  exercise.started = SessionClock() - r.ms;
  if (!r.answers.empty()) ExerciseReachDecision();
  else if (r.seed) Say("exercise.start", {Tr(d.title), std::to_string(*r.seed)});
  else Say("exercise.start.current", {Tr(d.title)});
  return true;
}

bool TForm1::ExerciseReachDecision() {
  while (exercise.running && !exercise.done && !exercise.waiting) {
    TButton *b = NextStepButton();
    if (!b) return false;
    b->Click();
  }
  return exercise.waiting.has_value();
}

bool TForm1::ExerciseAsks(int button) {
  if (!exercise.running || exercise.done || button == RunningLayout()->exit) return false; // the exit always ends it
  if (exercise.granted == button) {
    exercise.granted = 0;
    return false;
  }
  if (exercise.waiting) return true;
  std::optional<Decision> d = exercise.demonstration->decision(button);
  if (!d) return false;
  exercise.enabled.clear();
  for (int n = 1; n <= 5; ++n) exercise.enabled.push_back(StepButtonNo(n)->Enabled());
  const StepLayout *layout = RunningLayout();
  for (int n = 1; n <= 5; ++n)
    if (n != layout->exit) StepButtonNo(n)->SetEnabled(false);
  exercise.waiting = d;
  exercise.typed.clear();
  ++exercise.decisions;
  ShowExerciseQuestion();
  StopAutoplay();
  return true;
}

void TForm1::ShowExerciseQuestion() {
  if (!exercise.waiting) return;
  const std::string &typed = exercise.typed;
  Panel2->SetCaption(Tr(exercise.waiting->question, exercise.waiting->args) + (typed.empty() ? "" : " " + typed));
}

void TForm1::ExerciseAnswer(std::optional<int> num) {
  if (!exercise.waiting) return;
  const Decision q = *exercise.waiting;
  exercise.waiting.reset();
  exercise.typed.clear();
  // a point with others at its place stands for all of them: right when any is
  if (num && *num >= 1 && *num <= PointCount && !q.right.count(*num))
    for (int i : SamePlace(*num))
      if (q.right.count(i)) {
        num = i;
        break;
      }
  const bool right = num && q.right.count(*num);
  exercise.record.answers.push_back(num);
  exercise.right += right;
  if (!right) exercise.wrong.push_back(exercise.decisions);
  exercise.last = PracticeVerdict{num.value_or(-1), q.chosen, right};
  exercise.granted = q.button;
  if (right) { // the step runs at once, its words after the verdict
    for (int n = 1; n <= 5; ++n) StepButtonNo(n)->SetEnabled(exercise.enabled[size_t(n - 1)]);
    exercise.answering = true;
    StepButtonNo(q.button)->Click();
    exercise.answering = false;
    std::vector<std::pair<const char *, std::vector<std::string>>> said = status;
    status = {{"practice.right", {}}, {"space", {}}};
    status.insert(status.end(), said.begin(), said.end());
    if (exercise.done) status.push_back({"exercise.done", scoreArgs()});
    SayAgain();
    return;
  }
  // Wrong or not answered: the answer and why on the picture the question was
  // asked on, with the points' numbers as they stand; the step runs at the next press.
  const StepLayout *layout = RunningLayout();
  for (int n = 1; n <= 5; ++n) StepButtonNo(n)->SetEnabled(n == q.button || n == layout->exit);
  if (num) status = {{"practice.wrong", {pointName(*num), pointName(q.chosen)}}};
  else status = {{"exercise.shown", {pointName(q.chosen)}}};
  if (q.why) status.insert(status.end(), {{"space", {}}, {q.why, q.whyArgs}});
  SayAgain();
  // the right point ringed in green, a wrong answer twice in magenta
  auto ring = [this](int n, TColor c, int r) {
    if (n < 1 || n > PointCount) return;
    Canvas->Pen.Color = c;
    Canvas->Ring(Points[n]->x, ScreenY(Points[n]->y), r, 2);
  };
  ring(q.chosen, clGreen, 9);
  if (num) {
    ring(*num, WrongRing, 9);
    ring(*num, WrongRing, 13);
  }
}

// After every step of an exercise: once its run has ended, the score.
void TForm1::ExerciseStepped() {
  if (!exercise.running || exercise.done || exercise.waiting || NextStepButton()) return;
  exercise.done = true;
  exercise.record.ms = SessionClock() - exercise.started;
  if (!exercise.answering) Add("exercise.done", scoreArgs());
}

void ExerciseEnded() {
  if (!exercise.running) return;
  if (!exercise.done) exercise.record.ms = SessionClock() - exercise.started;
  exercise.running = false;
  exercise.waiting.reset();
}

void ExerciseForgotten() {
  if (!exercise.running) exercise = ExerciseState{};
}

bool TForm1::ExerciseMouse(TMouseButton button, int x, int y) {
  if (!exercise.running || !exercise.waiting || button != mbLeft) return false;
  const std::optional<int> n = PointAt(x, y);
  if (!n) {
    Panel2->SetCaption(Tr(exercise.waiting->question, exercise.waiting->args) + " " + Tr("practice.again"));
    return true;
  }
  if (*n >= 0) ExerciseAnswer(*n);
  return true;
}

bool TForm1::ExerciseKey(const std::string &key) {
  if (!exercise.running) return false;
  const std::optional<KeyMeaning> meaning = MeaningOfKey(key);
  using enum KeyMeaning;
  if (meaning == NewSet) {
    StartExercise(*exercise.demonstration, NewExerciseSeed());
    return true;
  }
  if (meaning == ShowMe) {
    if (!exercise.waiting && !exercise.done) ExerciseReachDecision();
    if (exercise.waiting) ExerciseAnswer(std::nullopt);
    return true;
  }
  if (meaning == Back || meaning == Start || meaning == Autoplay || meaning == Faster || meaning == Slower)
    return true; // nothing gives the answers away
  if (!exercise.waiting) return false;
  if (const TypedKey t = TypeAnswer(key, exercise.typed); t.used) {
    if (t.answer) ExerciseAnswer(*t.answer);
    else ShowExerciseQuestion();
    return true;
  }
  return meaning == Next; // the next step waits for the answer
}

std::optional<bool> TForm1::ExerciseKeyActs(const std::string &key) const {
  const std::optional<KeyMeaning> meaning = MeaningOfKey(key);
  using enum KeyMeaning;
  if (!exercise.running) {
    if (meaning == NewSet || meaning == ShowMe) return false;
    return std::nullopt;
  }
  if (meaning == NewSet) return true;
  if (meaning == ShowMe) return !exercise.done;
  if (meaning == Back || meaning == Start || meaning == Autoplay || meaning == Faster || meaning == Slower) return false;
  if (key == "0")
    return exercise.waiting &&
           std::count(exercise.waiting->candidates.begin(), exercise.waiting->candidates.end(), 0) > 0;
  if (meaning == Next) return !exercise.waiting && NextStepButton();
  return std::nullopt;
}

// ---------------------------------------------------------------- checking a record

Verdict VerifyRecord(TForm1 &f, const ExerciseRecord &r, int height) {
  Verdict v;
  const Demonstration *d = DemonstrationNamed(r.algorithm);
  if (!d) {
    v.error = "no such algorithm: " + r.algorithm;
    return v;
  }
  if (r.seed && ExerciseSet(*r.seed) != r.points) {
    v.error = "the points are not the set of seed " + std::to_string(*r.seed);
    return v;
  }
  f.Quiet = true;
  f.SetHeight(height);
  ExerciseRecord bare = r;
  bare.answers.clear();
  if (!f.RunExercise(*d, bare)) {
    v.error = "the exercise does not start on these points";
    return v;
  }
  for (size_t i = 0; i < r.answers.size(); ++i) {
    const std::optional<int> &a = r.answers[i];
    if (!f.ExerciseReachDecision()) {
      v.error = "answer " + std::to_string(i + 1) + " comes after the run has ended";
      return v;
    }
    if (a && (*a < 0 || *a > PointCount)) {
      v.error = "answer " + std::to_string(i + 1) + " names point " + std::to_string(*a) + ", which does not exist";
      return v;
    }
    f.ExerciseAnswer(a);
  }
  v.right = exercise.right;
  v.decisions = exercise.decisions;
  return v;
}
