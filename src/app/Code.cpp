/*
 * Keeps the running tally of a demonstration's cost and turns it, with the current pseudocode line
 * and the watched values, into words, JSON and a side panel. StartCode zeroes the tally,
 * CountPress adds to it after each step, and the readers combine it with whatever
 * RunningDemonstration returns at that moment. SavedCode and RestoreCode bracket a run that must
 * leave no trace in the tally. ShowCode is the way to the screen and sends a panel just when its
 * content or the back end has changed.
 */
#include "app/Code.h"
#include "app/Classroom.h"
#include "app/Exercise.h"
#include "app/Practice.h"

#include "app/UnitKolmar.h"
#include "demos/Demos.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

using nlohmann::json;

// 0 means no line has run; CodeBound takes equality with the pseudocode's line count as the sign
// that the run is over.
int LineRun = 0;

namespace {

CodeCounts counts;

// The button whose practice or exercise question waits, 0 for none.
int asking() { return PracticeWaiting() ? PracticeButton() : ExerciseAsking(); }

// A watched value as the panel writes it: a point number, a list of them,
// a list of edges; "—" for none, "?" for hidden.
std::string shown(const json &v) {
  if (v.is_null()) return "—";
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return std::to_string(v.get<int>());
  if (v.empty()) return "—";
  std::string s;
  // The first element decides for the whole list, so a list must not mix kinds: [[3,7],[7,1]]
  // gives "3→7, 7→1" and [3,7] gives "3, 7".
  const bool edges = v[0].is_array();
  for (const json &e : v) {
    if (!s.empty()) s += ", ";
    s += edges ? std::to_string(e[0].get<int>()) + "→" + std::to_string(e[1].get<int>())
               : std::to_string(e.get<int>());
  }
  return s;
}

} // namespace

std::string WatchWords(const DemoCode &code, const std::vector<int> &hull) {
  std::string s;
  // The waiting button goes into watch, so that what the question asks comes back hidden.
  const nlohmann::ordered_json watch = code.watch(asking());
  for (const auto &[key, value] : watch.items())
    if (!value.is_null() && !(value.is_array() && value.empty()))
      s += " " + Tr(("watch." + key).c_str()) + ": " + shown(json(value)) + ".";
  if (!hull.empty()) s += Tr("page.picture.ring", {shown(json(hull))});
  return s;
}

void StartCode() {
  counts = {};
  LineRun = 0;
}

void CountPress(long long orientation, long long compare) {
  counts.orientation += orientation;
  counts.compare += compare;
  counts.presses += 1;
}

CodeCounts Counts() { return counts; }

CodeState SavedCode() { return {counts, LineRun}; }

// Takes what SavedCode returned; line and counts go back together, as CodeBound reads both.
void RestoreCode(const CodeState &state) {
  counts = state.counts;
  LineRun = state.line;
}

json CodeJson() {
  const Demonstration *d = RunningDemonstration();
  if (!d) return nullptr;
  // A demonstration without pseudocode still reports its counts, with 0 lines and an empty watch.
  return {{"line", LineRun},
          {"lines", d->code ? d->code->count : 0},
          {"watch", d->code ? json(d->code->watch(asking())) : json::object()},
          {"counts", {{"orientation", counts.orientation}, {"compare", counts.compare}, {"presses", counts.presses}}}};
}

// The count as a multiple of the bound, to two significant digits ("1.7",
// "0.52", "12"), with the interface language's decimal sign.
static std::string Multiple(long long count, double bound) {
  // A bound of 0 (n = 1 gives 1·log2 1 = 0) yields 0 instead of a division by zero.
  const double r = bound > 0 ? double(count) / bound : 0;
  const int decimals = r >= 10 ? 0 : r >= 1 ? 1 : 2;
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, r);
  std::string s = text;
  if (Language == Lang::ru)
    for (char &c : s)
      if (c == '.') c = ',';
  return s;
}

std::string CodeBound() {
  const Demonstration *d = RunningDemonstration();
  // Before the last line has run the counts are partial, and a multiple of the bound would mean
  // nothing.
  if (!d || !d->code || LineRun != d->code->count) return {};
  const int n = PointCount, h = d->code->vertices();
  const bool logH = d->code->nLogN && d->code->logOfH;
  // The inner max keeps log2 away from 0 and the outer one keeps the n·log h bound at n or more.
  // With n = 16 and h = 8 it is 16·3 = 48, so 72 tests read as "1.5".
  const double bound = !d->code->nLogN ? double(n) * h
                       : logH          ? n * std::max(1.0, std::log2(double(std::max(h, 1))))
                                       : n * std::log2(double(std::max(n, 1)));
  return Tr(!d->code->nLogN ? "bound.nh" : logH ? "bound.nlogh" : "bound.nlogn",
            {std::to_string(n), std::to_string(h), std::to_string(counts.orientation), Multiple(counts.orientation, bound)});
}

TSidePanel CodePanel() {
  TSidePanel p;
  p.title = Tr("code.title");
  const Demonstration *d = RunningDemonstration();
  if (!d) {
    p.notes.push_back(Tr("code.none"));
    return p;
  }
  if (d->code) {
    // The texts' keys count from 1, as LineRun does, so p.line needs no shift.
    for (int i = 1; i <= d->code->count; ++i)
      p.lines.push_back(Tr((d->code->lines + ("." + std::to_string(i))).c_str()));
    p.line = LineRun;
    const nlohmann::ordered_json watch = d->code->watch(asking()); // in the order a student reads it
    // Unlike WatchWords, empty values stay, shown as "—".
    for (const auto &[key, value] : watch.items())
      p.notes.push_back(Tr(("watch." + key).c_str()) + ": " + shown(json(value)));
  }
  p.notes.push_back("");
  p.notes.push_back(Tr("count.orientation", {std::to_string(counts.orientation)}));
  p.notes.push_back(Tr("count.compare", {std::to_string(counts.compare)}));
  p.notes.push_back(Tr("count.presses", {std::to_string(counts.presses)}));
  if (std::string bound = CodeBound(); !bound.empty()) p.notes.push_back(bound);
  if (std::string score = ExerciseScoreLine(); !score.empty()) p.notes.push_back(score);
  return p;
}

void TForm1::Algorithm1Click(TObject *) {
  ShowAlgorithm(!AlgorithmShown);
  if (OnAlgorithmChosen) OnAlgorithmChosen(AlgorithmShown);
}

// Sets the state without calling OnAlgorithmChosen, which is left to the click.
void TForm1::ShowAlgorithm(bool on) {
  AlgorithmShown = on;
  Algorithm1->SetChecked(on);
  ShowCode();
}

void TForm1::ShowCode() {
  if (!Backend || Replaying()) return; // a replay's panels are the end's
  std::optional<TSidePanel> now;
  if (AlgorithmShown) now = CodePanel();
  // The back end is compared too, so that a newly attached one gets the panel even when its
  // content is the same.
  if (now == shownCode && Backend == codeShownBy) return;
  shownCode = now;
  codeShownBy = Backend;
  // Null stands for the panel switched off; otherwise the pointer is to a local and holds for this
  // call.
  Backend->SidePanel(this, now ? &*now : nullptr);
}
