// Chan's algorithm, one decision a press: a guess, each group's hull, each
// group's tangent point from the wrap's last vertex, the next vertex.
#include "demos/Chan.h"

#include "app/Code.h"
#include "app/Texts.h"
#include "app/UnitKolmar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

static void start(TForm1 &f);
static void guess(TForm1 &f);
static void groupHull(TForm1 &f);
static void tangent(TForm1 &f);
static void pick(TForm1 &f);
static void close(TForm1 &f);

static const StepLayout ChanLayout{start,
                                   {{1, "button.guess", -1, 112, guess},
                                    {2, "button.grouphull", 111, 122, groupHull},
                                    {3, "button.tangent", 233, 140, tangent},
                                    {4, "button.nextvertex", 373, 130, pick},
                                    {5, "button.exit", 503, 50, close}},
                                   5};

bool ChanMode = false;
int Guess = 0, GroupSize = 0, GroupCount = 0, HullsBuilt = 0;
std::array<int, MaxPoints + 1> GroupHull{}, HullLen{};
std::array<int, MaxPoints + 2> Wrap{};
int WrapLen = 0, TangentsFound = 0;
std::array<int, MaxPoints + 1> Tangent{}, Probes{};
int ProbeCount = 0;
bool WrapFailed = false;

int GroupFirst(int g) { return (g - 1) * GroupSize + 1; }
int GroupLast(int g) { return std::min(g * GroupSize, PointCount); }

static bool samePlace(int a, int b) { return Points[a]->x == Points[b]->x && Points[a]->y == Points[b]->y; }

int ChanStart() {
  int s = 1;
  for (int i = 2; i <= PointCount; ++i)
    if (Points[i]->y < Points[s]->y || (Points[i]->y == Points[s]->y && Points[i]->x < Points[s]->x)) s = i;
  return s;
}

// Whether, seen from point q, point a comes before point b going clockwise:
// b lies left of the ray from q to a, or on it and nearer. One orientation test.
static bool moreClockwise(int q, int a, int b) {
  m_point u, w;
  Sub(Points[a], Points[q], &u);
  Sub(Points[b], Points[q], &w);
  const long long k = Cross(&u, &w);
  if (k != 0) return k > 0;
  return SameRay(k, &u, &w) && (long long)u.x * u.x + (long long)u.y * u.y > (long long)w.x * w.x + (long long)w.y * w.y;
}

// ---------------------------------------------------------------- the group's hull

// The Graham scan on points first..last: from their lexicographically
// smallest point, the others by polar angle (the nearer first on one ray),
// each point taken after the points that then make no left turn are
// dropped. Its strict corners, counter-clockwise.
static std::vector<int> grahamHull(int first, int last) {
  int base = first;
  for (int i = first + 1; i <= last; ++i)
    if (Points[i]->x < Points[base]->x || (Points[i]->x == Points[base]->x && Points[i]->y < Points[base]->y))
      base = i;
  std::vector<int> order;
  for (int i = first; i <= last; ++i)
    if (i != base) order.push_back(i);
  MergeSort(order, [base](int a, int b) {
    ++SortComparisons;
    m_point u, w;
    Sub(Points[a], Points[base], &u);
    Sub(Points[b], Points[base], &w);
    return comp1(&u, &w);
  });
  std::vector<int> hull{base};
  for (int p : order) {
    while (hull.size() >= 2) {
      m_point u, w; // the last edge, and on to p
      Sub(Points[hull.back()], Points[hull[hull.size() - 2]], &u);
      Sub(Points[p], Points[hull.back()], &w);
      if (Cross(&u, &w) > 0) break;
      hull.pop_back();
    }
    hull.push_back(p);
  }
  if (hull.size() == 2 && samePlace(hull[0], hull[1])) hull.pop_back(); // all the points at one place
  return hull;
}

// ---------------------------------------------------------------- the tangent

int GroupTangent(int q, int g, std::vector<int> &probes) {
  const int k = HullLen[g];
  const int *V = &GroupHull[GroupFirst(g)];
  auto at = [&](int i) { return V[i % k]; };
  // q on the group's hull: its next vertex, with no test
  for (int i = 0; i < k; ++i)
    if (samePlace(V[i], q)) return k == 1 ? 0 : at(i + 1);
  probes.push_back(V[0]);
  if (k == 1) return V[0];
  // Seen from q, outside the hull, the vertices in their order round the
  // hull come cyclically first down to the tangent point (the most
  // clockwise), then up to the most counter-clockwise, then down again.
  // The search keeps the tangent point's index within [lo, hi], where k
  // stands for 0; it compares a probe with its successor (going up or down)
  // and with vertex 0.
  auto before = [&](int i, int j) { return moreClockwise(q, at(i), at(j)); };
  const bool up0 = before(0, 1);
  int lo = 0, hi = k;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    bool beyond = true; // the tangent point lies after mid
    if (mid > 0) {
      probes.push_back(V[mid]);
      const bool up = before(mid, mid + 1);
      beyond = up0 ? !up || before(0, mid) : !up && before(mid, 0);
    }
    if (beyond)
      lo = mid + 1;
    else
      hi = mid;
  }
  return at(lo);
}

// The most clockwise of the tangent points found from q (the farthest on
// one ray, of points at one place the first group's); 0 with none.
static int bestTangent(int q) {
  int best = 0;
  for (int g = 1; g <= TangentsFound; ++g)
    if (Tangent[g] && (!best || moreClockwise(q, Tangent[g], best))) best = Tangent[g];
  return best;
}

// ---------------------------------------------------------------- words

// Point numbers as the captions list them: "3,7,12"; a long list cut in the middle.
static std::string listed(const std::vector<int> &v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v.size() > 10 && i >= 6 && i + 2 < v.size()) {
      if (i == 6) s += ",…";
      continue;
    }
    s += (s.empty() ? "" : ",") + Num(v[i]);
  }
  return s;
}

static std::string range(int g) {
  return GroupFirst(g) == GroupLast(g) ? Num(GroupFirst(g)) : Num(GroupFirst(g)) + "–" + Num(GroupLast(g));
}

static std::vector<int> hullOf(int g) {
  const int *V = &GroupHull[GroupFirst(g)];
  return std::vector<int>(V, V + HullLen[g]);
}

static std::vector<int> tangentsFound() {
  std::vector<int> t;
  for (int g = 1; g <= TangentsFound; ++g)
    if (Tangent[g]) t.push_back(Tangent[g]);
  return t;
}

// ---------------------------------------------------------------- the picture

// How each group's hull is drawn, in turn: a colour and a dash pattern of
// its own (on, off, ... in pixels; none: solid), so that the groups differ
// on paper printed in black and white too.
struct Look {
  TColor color;
  std::vector<int> dashes;
};
static const Look GroupLooks[] = {{0x00800080, {}},           {0x00008080, {7, 3}},
                                  {0x00000080, {2, 2}},       {0x00505050, {8, 2, 2, 2}},
                                  {0x00800000, {1, 2}},       {0x00004080, {8, 2, 2, 2, 2, 2}}};
static const Look ProbeLook{0x000080FF, {4, 3}}; // the rays to the probes: orange, dashed
static const Look &lookOf(int g) { return GroupLooks[(g - 1) % std::size(GroupLooks)]; }

// The segment from point a to point b in a look; a dash's length counted in
// pixels along the line's longer axis, each step as the line draws it, in
// whole numbers, so that every edition draws the same pixels.
static void segment(int a, int b, const Look &look) {
  TCanvas *C = Form1->Canvas;
  C->Pen.Color = look.color;
  const int x0 = Points[a]->x, y0 = ScreenY(Points[a]->y), dx = Points[b]->x - x0, dy = ScreenY(Points[b]->y) - y0;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (look.dashes.empty() || steps == 0) {
    C->MoveTo(x0, y0);
    C->LineTo(x0 + dx, y0 + dy);
    return;
  }
  // the pixel s steps along, rounded half away from the start
  auto at = [steps](int from, int d, int s) { return from + (2 * d * s + (d < 0 ? -steps : steps)) / (2 * steps); };
  size_t i = 0;
  for (int s = 0; s < steps; i = (i + 1) % look.dashes.size()) {
    const int e = std::min(steps, s + look.dashes[i]);
    if (i % 2 == 0) {
      C->MoveTo(at(x0, dx, s), at(y0, dy, s));
      C->LineTo(at(x0, dx, e), at(y0, dy, e));
    }
    s = e;
  }
}

static Look solid(TColor color) { return {color, {}}; }

// Under the points: each group's hull built so far, the wrap's edges, the
// rays to the last search's probes and the tangents found from the wrap's
// last vertex.
static void under() {
  if (!HullDone)
    for (int g = 1; g <= HullsBuilt; ++g) {
      const std::vector<int> h = hullOf(g);
      for (size_t i = 0; h.size() > 1 && i < (h.size() == 2 ? 1 : h.size()); ++i)
        segment(h[i], h[(i + 1) % h.size()], lookOf(g));
    }
  for (int i = 1; i < WrapLen; ++i) segment(Wrap[i], Wrap[i + 1], solid(clBlue));
  if (HullDone && WrapLen > 1) segment(Wrap[WrapLen], Wrap[1], solid(clBlue));
  if (WrapLen == 0 || HullDone) return;
  for (int i = 1; i <= ProbeCount; ++i) segment(Wrap[WrapLen], Probes[i], ProbeLook);
  for (int t : tangentsFound()) segment(Wrap[WrapLen], t, solid(clGreen));
}

// Over the points: the wrap's vertices, over any point at their place.
static void over() {
  for (int i = 1; i <= WrapLen; ++i) Points[Wrap[i]]->Show();
}

// ---------------------------------------------------------------- the steps

static void start(TForm1 &f) {
  if (DemonstrationRunning() || PointCount < 2) return;
  ChanMode = true;
  HullDone = WrapFailed = false;
  Guess = GroupSize = GroupCount = HullsBuilt = WrapLen = TangentsFound = ProbeCount = 0;
  f.ShowSteps(ChanLayout);
}

static void guess(TForm1 &f) {
  if (HullDone || (Guess > 0 && !WrapFailed)) return;
  ++Guess;
  // m = min(2^(2^t), n): 4, 16, then n, as 2^(2^3) = 256 is more than any n
  GroupSize = Guess >= 3 ? PointCount : std::min(1 << (1 << Guess), PointCount);
  GroupCount = (PointCount + GroupSize - 1) / GroupSize;
  HullsBuilt = WrapLen = TangentsFound = ProbeCount = 0;
  WrapFailed = false;
  std::string groups = range(1);
  if (GroupCount > 3) groups += ", " + range(2) + ", …";
  else if (GroupCount == 3) groups += ", " + range(2);
  if (GroupCount > 1) groups += ", " + range(GroupCount);
  f.Say("chan.guess", {Num(Guess), Num(GroupSize), groups});
  RanLine(2);
  f.Button1->SetEnabled(false);
  f.Button2->SetEnabled(true);
  f.Repaint();
}

static void groupHull(TForm1 &f) {
  if (Guess == 0 || WrapFailed || HullsBuilt >= GroupCount) return;
  const int g = ++HullsBuilt;
  const std::vector<int> h = grahamHull(GroupFirst(g), GroupLast(g));
  std::copy(h.begin(), h.end(), GroupHull.begin() + GroupFirst(g));
  HullLen[g] = int(h.size());
  f.Say("chan.group", {Num(g), range(g), listed(h)});
  RanLine(3);
  if (g == GroupCount) { // the wrap starts
    Wrap[1] = ChanStart();
    WrapLen = 1;
    Points[Wrap[1]]->pc = clRed;
    Points[Wrap[1]]->bc = clBtnFace;
    f.Add("chan.start", {Num(Wrap[1])});
    RanLine(4);
    f.Button2->SetEnabled(false);
    f.Button3->SetEnabled(true);
  }
  f.Repaint();
}

static void tangent(TForm1 &f) {
  if (WrapLen == 0 || HullDone || TangentsFound >= GroupCount) return;
  const int g = ++TangentsFound, q = Wrap[WrapLen];
  std::vector<int> probes;
  const int t = Tangent[g] = GroupTangent(q, g, probes);
  ProbeCount = int(probes.size());
  std::copy(probes.begin(), probes.end(), Probes.begin() + 1);
  if (!t)
    f.Say("chan.tangent.none", {Num(q), Num(g)});
  else if (probes.empty())
    f.Say("chan.tangent.own", {Num(q), Num(g), Num(t)});
  else
    f.Say("chan.tangent", {Num(q), Num(g), listed(probes), Num(t)});
  RanLine(5);
  if (g == GroupCount) {
    f.Button3->SetEnabled(false);
    f.Button4->SetEnabled(true);
  }
  f.Repaint();
}

// The hull is built: its vertices red, every other point crossed.
static void finish(TForm1 &f) {
  f.Add("hull.done");
  RanLine(8);
  HullDone = true;
  bool onHull[MaxPoints + 1] = {};
  for (int i = 1; i <= WrapLen; ++i) onHull[Wrap[i]] = true;
  for (int i = 1; i <= PointCount; ++i) {
    Points[i]->ext = onHull[i];
    if (onHull[i]) {
      Points[i]->pc = clRed;
      Points[i]->bc = clBtnFace;
    }
  }
}

static void pick(TForm1 &f) {
  if (WrapLen == 0 || HullDone || TangentsFound < GroupCount) return;
  const int q = Wrap[WrapLen], best = bestTangent(q);
  const std::string tangents = listed(tangentsFound());
  TangentsFound = ProbeCount = 0;
  f.Button4->SetEnabled(false);
  if (!best) {
    f.Say("chan.none", {Num(q)});
    finish(f);
  } else if (samePlace(best, Wrap[1])) {
    f.Say("chan.closed", {tangents, Num(best)});
    finish(f);
  } else if (WrapLen == GroupSize) { // m vertices and not closed: the guess was too small
    f.Say("chan.failed", {Num(best), Num(GroupSize)});
    RanLine(7);
    for (int i = 1; i <= WrapLen; ++i) {
      Points[Wrap[i]]->pc = clBlack;
      Points[Wrap[i]]->bc = clInfoBk;
    }
    WrapLen = HullsBuilt = 0;
    WrapFailed = true;
    f.Button1->SetEnabled(true);
  } else {
    Wrap[++WrapLen] = best;
    Points[best]->bc = clBtnFace;
    f.Say("chan.next", {tangents, Num(best)});
    RanLine(6);
    f.Button3->SetEnabled(true);
  }
  f.Repaint();
}

static void close(TForm1 &f) {
  if (!ChanMode) return;
  ChanMode = false;
  HullDone = true;
  f.EndDemonstration();
}

// ---------------------------------------------------------------- its row

// Before a group's tangent: which point of the group it is; before the
// pick: which point is the next vertex.
static std::optional<Decision> decision(int button) {
  if (WrapLen == 0 || HullDone) return std::nullopt;
  const int q = Wrap[WrapLen];
  Decision d;
  d.button = button;
  if (button == 3 && TangentsFound < GroupCount) {
    const int g = TangentsFound + 1;
    std::vector<int> probes;
    d.chosen = GroupTangent(q, g, probes);
    if (!d.chosen) return std::nullopt;
    d.question = "practice.tangent";
    d.args = {Num(g), Num(q)};
    for (int i = GroupFirst(g); i <= GroupLast(g); ++i) d.candidates.push_back(i);
    for (int i : SamePlace(d.chosen))
      if (i >= GroupFirst(g) && i <= GroupLast(g)) d.right.insert(i);
    d.why = "why.tangent";
    d.whyArgs = {Num(d.chosen), Num(q)};
    return d;
  }
  if (button == 4 && TangentsFound == GroupCount) {
    d.chosen = bestTangent(q);
    if (!d.chosen) return std::nullopt;
    d.question = "practice.next";
    for (int i = 1; i <= PointCount; ++i)
      if (!samePlace(i, q)) d.candidates.push_back(i);
    d.right = SamePlace(d.chosen);
    d.why = "why.next";
    d.whyArgs = {Num(d.chosen), Num(q)};
    return d;
  }
  return std::nullopt;
}

// The tangents found from the wrap's last vertex; the edge just laid.
static Focus focus() {
  Focus f;
  if (WrapLen == 0) return f;
  const int q = Wrap[WrapLen];
  for (int t : tangentsFound()) f.arrows.push_back({q, t});
  if (LineRun == 6 && WrapLen > 1) {
    f.segments = {{Wrap[WrapLen - 1], q}};
    f.points = {q};
  }
  return f;
}

static nlohmann::ordered_json chanWatch(int asking) {
  using json = nlohmann::ordered_json;
  json w;
  w["t"] = Guess ? json(Guess) : json(nullptr);
  w["m"] = Guess ? json(GroupSize) : json(nullptr);
  int group = 0;
  if (Guess && !WrapFailed && !HullDone) group = WrapLen == 0 ? HullsBuilt + 1 : TangentsFound + 1;
  w["group"] = group && group <= GroupCount ? json(group) : json(nullptr);
  w["vertex"] = WrapLen && !HullDone ? json(Wrap[WrapLen]) : json(nullptr);
  w["best"] = asking == 4 ? json("?") : WrapLen && !HullDone && TangentsFound ? json(bestTangent(Wrap[WrapLen])) : json(nullptr);
  return w;
}

static const DemoCode ChanCode{"code.chan", 8, chanWatch, [] { return HullDone ? WrapLen : 0; }, true, true};

// The groups' hulls and the wrap, in words.
static std::string describe() {
  if (!ChanMode) return "";
  std::string hulls, wrap;
  for (int g = 1; g <= HullsBuilt && !HullDone; ++g) hulls += (hulls.empty() ? "" : "; ") + range(g) + ": " + listed(hullOf(g));
  for (int i = 1; i <= WrapLen; ++i) wrap += (wrap.empty() ? "" : ", ") + Num(Wrap[i]);
  return WatchWords(ChanCode) + (hulls.empty() ? "" : Tr("page.picture.groups", {hulls})) +
         (wrap.empty() ? "" : Tr("page.picture.wrap", {wrap}));
}

static auto kept() {
  return Keep(ChanMode, Guess, GroupSize, GroupCount, HullsBuilt, GroupHull, HullLen, Wrap, WrapLen, TangentsFound,
              Tangent, Probes, ProbeCount, WrapFailed);
}

Demonstration ChanDemonstration() {
  return {.name = "chan",
          .names = {"chan"},
          .menu = "menu.chan",
          .item = nullptr,
          .mode = &ChanMode,
          .layout = &ChanLayout,
          .helpContext = 6,
          .legend = "legend.chan",
          .title = "title.chan",
          .code = &ChanCode,
          .reset = [] { kept().restore({}); },
          .save = [] { return kept().save(); },
          .restore = [](const std::any &saved) { kept().restore(saved); },
          .under = under,
          .over = over,
          .decision = decision,
          .focus = focus,
          .hull = [] { return HullDone ? std::vector<int>(Wrap.begin() + 1, Wrap.begin() + 1 + WrapLen) : std::vector<int>{}; },
          .describe = describe,
          .stateFields = [](nlohmann::json &) {},
          .marks = {HandoutMark::firstPoint, HandoutMark::vertex, HandoutMark::chain, HandoutMark::fan,
                    HandoutMark::triple, HandoutMark::hull, HandoutMark::dropped},
          .story = [] { return 0; },
          // each group's hull, each vertex found, each guess found too small
          .keyStep = [](int button, int) { return button == 2 || button == 4; },
          .mostPresses = [](int n) { return 20 * n + 20; }};
}
