// Divide and conquer: the points sorted by x, then y; groups halved by that
// order down to at most three points; the hulls of two neighbouring groups
// merged along their lower and upper tangents, one decision a press.
#include "demos/Divide.h"

#include "app/Code.h"
#include "app/UnitKolmar.h"

#include <nlohmann/json.hpp>

#include <algorithm>

static void start(TForm1 &f);
static void sortStep(TForm1 &f);
static void nextStep(TForm1 &f);
static void close(TForm1 &f);

static const StepLayout DivideLayout{
    start, {{1, "button.sort", -1, 144, sortStep}, {2, "button.step", 143, 114, nextStep}, {3, "button.exit", 257, 50, close}}, 3};

bool DivideMode = false;
bool DivideSorted = false;
int DivideTask = 0, MergePhase = 0;
int TangentLeft = 0, TangentRight = 0, LowerLeft = 0, LowerRight = 0;
std::array<std::vector<int>, MaxPoints + 1> PartHull{};
std::array<bool, MaxPoints + 1> Dropped{};

constexpr TColor clSplit = 0x00808080;   // the dashed line between two halves
constexpr TColor clDropped = 0x00800080; // the cross of a vertex that dropped out: purple

std::vector<DivideStep> DivideSchedule(int n) {
  std::vector<DivideStep> tasks;
  auto hull = [&](auto &self, int lo, int hi, int depth) -> void {
    if (hi - lo < 3) {
      tasks.push_back({DivideStep::group, lo, hi, hi, depth});
      return;
    }
    const int mid = (lo + hi) / 2;
    tasks.push_back({DivideStep::split, lo, mid, hi, depth});
    self(self, lo, mid, depth + 1);
    self(self, mid + 1, hi, depth + 1);
    tasks.push_back({DivideStep::merge, lo, mid, hi, depth});
  };
  if (n >= 1) hull(hull, 1, n, 0);
  return tasks;
}

static bool samePlace(int a, int b) { return Points[a]->x == Points[b]->x && Points[a]->y == Points[b]->y; }

// The turn of s, e and x: > 0 left, 0 on one line, < 0 right. One orientation test.
static long long turn(int s, int e, int x) {
  m_point u, w;
  Sub(Points[e], Points[s], &u);
  Sub(Points[x], Points[e], &w);
  return Cross(&u, &w);
}

// x lies on the far side of `end` from `other`, on their line: moving there
// makes the tangent longer.
static bool beyond(int end, int other, int x) {
  const long long dx = Points[x]->x - Points[end]->x, dy = Points[x]->y - Points[end]->y;
  return dx * (Points[end]->x - Points[other]->x) + dy * (Points[end]->y - Points[other]->y) > 0;
}

// A hull's vertex after k counter-clockwise, and before it.
static int after(const std::vector<int> &h, int k) {
  const auto i = std::find(h.begin(), h.end(), k) - h.begin();
  return h[size_t(i + 1) % h.size()];
}
static int before(const std::vector<int> &h, int k) {
  const auto i = std::find(h.begin(), h.end(), k) - h.begin();
  return h[size_t(i + long(h.size()) - 1) % h.size()];
}

// The rightmost vertex: the greatest x, then the greatest y.
static int rightmost(const std::vector<int> &h) {
  return *std::max_element(h.begin(), h.end(), [](int a, int b) {
    return Points[a]->x < Points[b]->x || (Points[a]->x == Points[b]->x && Points[a]->y < Points[b]->y);
  });
}

static std::string numbers(const std::vector<int> &v) {
  std::string s;
  for (int k : v) s += (s.empty() ? "" : ",") + Num(k);
  return s;
}
static std::string range(int lo, int hi) { return Num(lo) + "–" + Num(hi); }

// The task the next press works on, while one is left.
static std::optional<DivideStep> task() {
  const std::vector<DivideStep> tasks = DivideSchedule(PointCount);
  if (!DivideSorted || HullDone || DivideTask >= int(tasks.size())) return std::nullopt;
  return tasks[size_t(DivideTask)];
}

bool TangentWalks() {
  const std::optional<DivideStep> t = task();
  return t && t->kind == DivideStep::merge && (MergePhase == 1 || MergePhase == 2);
}

// The lower tangent runs from the left hull to the right one, the upper one
// back: a vertex to the right of the tangent so directed lies outside it.
TangentMove NextTangentMove() {
  TangentMove m;
  if (!TangentWalks()) return m;
  const DivideStep t = *task();
  const std::vector<int> &L = PartHull[size_t(t.lo)], &R = PartHull[size_t(t.mid + 1)];
  const bool lower = MergePhase == 1;
  const int a = TangentLeft, b = TangentRight, s = lower ? a : b, e = lower ? b : a;
  const int leftNext = lower ? before(L, a) : after(L, a), rightNext = lower ? after(R, b) : before(R, b);
  if (samePlace(a, b)) { // no line yet: the right end moves off, or the left
    if (R.size() > 1) return {2, rightNext, TangentMove::samePlace, {}, {}};
    if (L.size() > 1) return {1, leftNext, TangentMove::samePlace, {}, {}};
    return m;
  }
  for (int end : {1, 2}) {
    const int from = end == 1 ? a : b, other = end == 1 ? b : a, x = end == 1 ? leftNext : rightNext;
    if (x == from) continue; // a hull of one point
    const std::string triple = numbers({s, e, x});
    const long long k = turn(s, e, x);
    if (k < 0 || (k == 0 && beyond(from, other, x))) return {end, x, k < 0 ? TangentMove::turn : TangentMove::line, triple, {}};
    m.triples.push_back(triple);
  }
  return m;
}

static nlohmann::ordered_json divideWatch(int) {
  using json = nlohmann::ordered_json;
  json w;
  const std::optional<DivideStep> t = task();
  w["depth"] = t ? json(t->depth) : json(nullptr);
  const bool merging = t && t->kind == DivideStep::merge;
  w["left"] = merging ? json(PartHull[size_t(t->lo)]) : json(nullptr);
  w["right"] = merging ? json(PartHull[size_t(t->mid + 1)]) : json(nullptr);
  w["tangent"] = nullptr;
  if (merging && MergePhase >= 1) w["tangent"] = json::array({json::array({TangentLeft, TangentRight})});
  return w;
}

static const DemoCode DivideCode{"code.divide", 8, divideWatch,
                                 [] { return HullDone ? int(PartHull[1].size()) : 0; }, true};

static void start(TForm1 &f) {
  if (DemonstrationRunning() || PointCount < 2) return;
  DivideMode = true;
  HullDone = DivideSorted = false;
  DivideTask = MergePhase = TangentLeft = TangentRight = LowerLeft = LowerRight = 0;
  PartHull = {};
  Dropped = {};
  f.ShowSteps(DivideLayout);
}

static void sortStep(TForm1 &f) {
  if (DivideSorted) return;
  DivideSorted = true;
  SortByXY();
  RanLine(1);
  f.Say("divide.sorted");
  // every point drawn in place with its new number and a blue outline; the
  // point objects keep their own outline colour
  m_point shown;
  for (int i = 1; i <= PointCount; ++i) {
    Points[i]->num = i;
    put(&shown, Points[i]);
    shown.pc = clBlue;
    shown.Show();
  }
  f.Button1->SetEnabled(false);
  f.Button2->SetEnabled(true);
}

// Points lo..hi (at most three, sorted): a point, a segment or a triangle,
// counter-clockwise from the least; points at one place count once, three
// on one line make a segment. One orientation test for three places.
static std::vector<int> smallHull(int lo, int hi) {
  std::vector<int> h;
  for (int k = lo; k <= hi; ++k)
    if (h.empty() || !samePlace(h.back(), k)) h.push_back(k);
  if (h.size() == 3) {
    const long long k = turn(h[0], h[1], h[2]);
    if (k == 0) h.erase(h.begin() + 1);
    else if (k < 0) std::swap(h[1], h[2]);
  }
  return h;
}

static void dropAllBut(int lo, int hi, const std::vector<int> &kept) {
  for (int k = lo; k <= hi; ++k) Dropped[size_t(k)] = std::find(kept.begin(), kept.end(), k) == kept.end();
}

// The merged hull: the left hull from the upper tangent's end round to the
// lower's, then the right hull from the lower tangent's end round to the
// upper's; counter-clockwise from the least point, the left hull's first.
static std::vector<int> merged(const std::vector<int> &L, const std::vector<int> &R) {
  std::vector<int> h{TangentLeft};
  while (h.back() != LowerLeft) h.push_back(after(L, h.back()));
  if (!samePlace(LowerLeft, LowerRight)) { // two hulls of one point at one place make one
    h.push_back(LowerRight);
    while (h.back() != TangentRight) h.push_back(after(R, h.back()));
  }
  std::rotate(h.begin(), std::find(h.begin(), h.end(), L[0]), h.end());
  return h;
}

static void finish(TForm1 &f) {
  f.Add("hull.done");
  RanLine(8);
  HullDone = true;
  f.Button2->SetEnabled(false);
  const std::vector<int> &hull = PartHull[1];
  for (int i = 1; i <= PointCount; ++i) {
    Points[i]->ext = std::find(hull.begin(), hull.end(), i) != hull.end();
    if (Points[i]->ext) {
      Points[i]->pc = clRed;
      Points[i]->bc = clBtnFace;
    }
  }
}

static void walk(TForm1 &f, const DivideStep &t) {
  const bool lower = MergePhase == 1;
  RanLine(lower ? 5 : 6);
  f.Say(lower ? "divide.lower" : "divide.upper", {range(TangentLeft, TangentRight)});
  const TangentMove m = NextTangentMove();
  if (m.end) {
    static const char *const says[3][2] = {{"divide.turn.left", "divide.turn.right"},
                                           {"divide.line.left", "divide.line.right"},
                                           {"divide.same.left", "divide.same.right"}};
    f.Add(says[m.why][m.end - 1], m.why == TangentMove::samePlace ? std::vector<std::string>{Num(m.to)}
                                                                   : std::vector<std::string>{m.triple, Num(m.to)});
    (m.end == 1 ? TangentLeft : TangentRight) = m.to;
    return;
  }
  if (m.triples.size() == 1) f.Add("divide.kept", {m.triples[0]});
  if (m.triples.size() == 2) f.Add("divide.kept.two", {m.triples[0], m.triples[1]});
  if (lower) {
    LowerLeft = TangentLeft;
    LowerRight = TangentRight;
    TangentLeft = rightmost(PartHull[size_t(t.lo)]);
    TangentRight = PartHull[size_t(t.mid + 1)][0];
    f.Add("divide.lower.found", {range(TangentLeft, TangentRight)});
    MergePhase = 2;
  } else {
    f.Add("divide.upper.found");
    MergePhase = 3;
  }
}

static void mergeStep(TForm1 &f, const DivideStep &t) {
  std::vector<int> &L = PartHull[size_t(t.lo)], &R = PartHull[size_t(t.mid + 1)];
  if (MergePhase == 0) {
    RanLine(4);
    TangentLeft = rightmost(L);
    TangentRight = R[0];
    f.Say("divide.merge", {range(t.lo, t.mid), range(t.mid + 1, t.hi), range(TangentLeft, TangentRight)});
    MergePhase = 1;
  } else if (MergePhase == 3) {
    RanLine(7);
    const std::vector<int> h = merged(L, R);
    f.Say(h.size() < L.size() + R.size() ? "divide.merged" : "divide.merged.none");
    dropAllBut(t.lo, t.hi, h);
    R.clear();
    L = h;
    MergePhase = 0;
    ++DivideTask;
  } else {
    walk(f, t);
  }
}

static void nextStep(TForm1 &f) {
  const std::optional<DivideStep> t = task();
  if (!t) return;
  const DivideStep now = *t;
  switch (now.kind) {
  case DivideStep::split:
    RanLine(3);
    f.Say("divide.split", {range(now.lo, now.hi), range(now.lo, now.mid), range(now.mid + 1, now.hi)});
    ++DivideTask;
    break;
  case DivideStep::group: {
    RanLine(2);
    std::vector<int> all;
    for (int k = now.lo; k <= now.hi; ++k) all.push_back(k);
    const std::vector<int> h = smallHull(now.lo, now.hi);
    static const char *const shapes[] = {"", "divide.group.1", "divide.group.2", "divide.group.3"};
    f.Say(shapes[h.size()], {numbers(all), numbers(h)});
    PartHull[size_t(now.lo)] = h;
    dropAllBut(now.lo, now.hi, h);
    ++DivideTask;
    break;
  }
  case DivideStep::merge:
    mergeStep(f, now);
    break;
  }
  if (DivideTask == int(DivideSchedule(PointCount).size())) finish(f);
  f.Repaint();
}

static void close(TForm1 &f) {
  if (!DivideMode) return;
  DivideMode = false;
  HullDone = true;
  f.EndDemonstration();
}

static void segment(int a, int b, TColor color) {
  TCanvas *C = Form1->Canvas;
  C->Pen.Color = color;
  C->MoveTo(Points[a]->x, ScreenY(Points[a]->y));
  C->LineTo(Points[b]->x, ScreenY(Points[b]->y));
}

// Under the points: the lines between halves not yet merged, dashed over
// their groups' height; each hull done, black (blue once it is the convex
// hull); the lower tangent found green, the candidate red, or green too once
// found.
static void under() {
  if (!DivideSorted) return;
  const std::vector<DivideStep> tasks = DivideSchedule(PointCount);
  std::vector<DivideStep> open;
  for (int i = 0; i < DivideTask && i < int(tasks.size()); ++i) {
    if (tasks[size_t(i)].kind == DivideStep::split) open.push_back(tasks[size_t(i)]);
    if (tasks[size_t(i)].kind == DivideStep::merge) open.pop_back();
  }
  TCanvas *C = Form1->Canvas;
  C->Pen.Color = clSplit;
  for (const DivideStep &s : open) {
    int top = Points[s.lo]->y, bottom = top;
    for (int k = s.lo; k <= s.hi; ++k) {
      top = std::max(top, Points[k]->y);
      bottom = std::min(bottom, Points[k]->y);
    }
    const int x = (Points[s.mid]->x + Points[s.mid + 1]->x) / 2;
    for (int y = ScreenY(top + 15); y < ScreenY(bottom - 15); y += 10) {
      C->MoveTo(x, y);
      C->LineTo(x, std::min(y + 5, ScreenY(bottom - 15)));
    }
  }
  for (const std::vector<int> &h : PartHull)
    for (size_t i = 0; h.size() > 1 && i < (h.size() == 2 ? 1 : h.size()); ++i)
      segment(h[i], h[(i + 1) % h.size()], HullDone ? clBlue : clBlack);
  if (MergePhase >= 2) segment(LowerLeft, LowerRight, clGreen);
  if (MergePhase >= 1) segment(TangentLeft, TangentRight, MergePhase == 3 ? clGreen : clRed);
}

// Over the points: the vertices dropped out crossed in their own colour while
// the merges run; the vertices drawn again over crossed points at their place.
static void over() {
  if (!DivideSorted) return;
  if (!HullDone)
    for (int k = 1; k <= PointCount; ++k)
      if (Dropped[size_t(k)]) CrossOut(Points[k]->x, Points[k]->y, clDropped);
  for (const std::vector<int> &h : PartHull)
    for (int k : h) Points[k]->Show();
}

// Which vertex the next press moves an end of the tangent to, if any.
static std::optional<Decision> decision(int button) {
  if (button != 2 || !TangentWalks()) return std::nullopt;
  const DivideStep t = *task();
  const std::vector<int> &L = PartHull[size_t(t.lo)], &R = PartHull[size_t(t.mid + 1)];
  const bool lower = MergePhase == 1;
  const TangentMove m = NextTangentMove();
  Decision d;
  d.button = 2;
  d.question = "practice.merge";
  d.args = {range(TangentLeft, TangentRight)};
  d.candidates = {0};
  for (int x : {lower ? before(L, TangentLeft) : after(L, TangentLeft), lower ? after(R, TangentRight) : before(R, TangentRight)})
    if (x != TangentLeft && x != TangentRight) d.candidates.push_back(x);
  d.chosen = m.to;
  d.right = {d.chosen};
  static const char *const whys[] = {"why.tangent.turn", "why.tangent.line", "why.tangent.same"};
  d.why = m.end ? whys[m.why] : "why.tangent.found";
  d.whyArgs = {m.triple, Num(m.to)};
  return d;
}

// The candidate tangent, and the lower tangent once found.
static Focus focus() {
  Focus f;
  if (MergePhase >= 2) f.segments.push_back({LowerLeft, LowerRight});
  if (MergePhase >= 1) f.segments.push_back({TangentLeft, TangentRight});
  return f;
}

static auto kept() {
  return Keep(DivideMode, DivideSorted, DivideTask, MergePhase, TangentLeft, TangentRight, LowerLeft, LowerRight,
              PartHull, Dropped);
}

// The merges done: each one tells the hull's story.
static int merges() {
  int n = 0;
  const std::vector<DivideStep> tasks = DivideSchedule(PointCount);
  for (int i = 0; i < DivideTask && i < int(tasks.size()); ++i) n += tasks[size_t(i)].kind == DivideStep::merge;
  return n;
}

// 8·n·⌈log₂n⌉ + 10: each level of the recursion halves, draws or merges every
// point's group, and a merge's walks pass each vertex of its two hulls at most
// once a tangent.
static int pressBound(int n) {
  int levels = 0;
  while ((1 << levels) < n) ++levels;
  return 8 * n * levels + 10;
}

// The hull in order once it is built, else empty.
static std::vector<int> builtHull() { return HullDone && DivideSorted ? PartHull[1] : std::vector<int>{}; }

Demonstration DivideDemonstration() {
  return {.name = "divide",
          .names = {"divide", "divideandconquer", "merge"},
          .menu = "menu.divide",
          .item = nullptr,
          .mode = &DivideMode,
          .layout = &DivideLayout,
          .helpContext = 5,
          .legend = "legend.divide",
          .title = "title.divide",
          .code = &DivideCode,
          .reset = [] { kept().restore({}); },
          .save = [] { return kept().save(); },
          .restore = [](const std::any &saved) { kept().restore(saved); },
          .under = under,
          .over = over,
          .decision = decision,
          .focus = focus,
          .hull = builtHull,
          .describe = [] { return WatchWords(DivideCode, builtHull()); }, // what it keeps, in words
          .stateFields = [](nlohmann::json &) {},
          .marks = {HandoutMark::lookedAt, HandoutMark::chain, HandoutMark::current, HandoutMark::triple,
                    HandoutMark::dropped, HandoutMark::hull, HandoutMark::vertex},
          .story = merges,
          .keyStep = [](int, int before) { return merges() > before; },
          .mostPresses = pressBound};
}
