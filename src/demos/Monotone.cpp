// Andrew's monotone chain: the points sorted by x, then y; the lower chain
// from the first point to the last, then the upper chain back to the first,
// one decision a press.
#include "demos/Monotone.h"

#include "app/Code.h"
#include "app/UnitKolmar.h"

#include <nlohmann/json.hpp>

static void start(TForm1 &f);
static void sortByX(TForm1 &f);
static void chainStep(TForm1 &f);
static void close(TForm1 &f);

static const StepLayout MonotoneLayout{
    start, {{1, "button.sort", -1, 144, sortByX}, {2, "button.step", 143, 114, chainStep}, {3, "button.exit", 257, 50, close}}, 3};

bool MonotoneMode = false;
bool SortedByX = false;
std::array<int, 2 * MaxPoints + 1> Chain{};
int ChainLen = 0, ChainStart = 0, ChainNext = 0;

bool ChainHasTriple() { return SortedByX && !HullDone && ChainLen > ChainStart; }

std::string ChainTriple() {
  return Num(Chain[ChainLen - 1]) + "," + Num(Chain[ChainLen]) + "," + Num(ChainNext);
}

// The turn of the chain's last two points and the next point: > 0 left,
// 0 on one line, < 0 right. One orientation test.
static long long chainTurn() {
  m_point u, w; // from the last but one chain point to the last, and on to the next point
  Sub(Points[Chain[ChainLen]], Points[Chain[ChainLen - 1]], &u);
  Sub(Points[ChainNext], Points[Chain[ChainLen]], &w);
  return Cross(&u, &w);
}

int ChainRemoval() { return ChainHasTriple() && chainTurn() <= 0 ? Chain[ChainLen] : 0; }

static nlohmann::ordered_json monotoneWatch(int) {
  using json = nlohmann::ordered_json;
  json w;
  w["chain"] = SortedByX ? json(std::vector<int>(Chain.begin() + 1, Chain.begin() + 1 + ChainLen)) : json(nullptr);
  w["triple"] = nullptr;
  if (ChainHasTriple()) w["triple"] = {Chain[ChainLen - 1], Chain[ChainLen], ChainNext};
  w["next"] = SortedByX && !HullDone ? json(ChainNext) : json(nullptr);
  return w;
}

static const DemoCode MonotoneCode{"code.monotone", 8, monotoneWatch, [] { return HullDone ? ChainLen - 1 : 0; }, true};

static void start(TForm1 &f) {
  if (DemonstrationRunning() || PointCount < 2) return;
  MonotoneMode = true;
  HullDone = SortedByX = false;
  ChainLen = ChainStart = ChainNext = 0;
  // the repaint draws the marks recorded: none of an earlier demonstration's
  for (int a = 1; a <= MaxPoints; ++a)
    for (int b = 1; b <= MaxPoints; ++b) Lines[a][b].exist = Vectors[a][b].exist = false;
  f.ShowSteps(MonotoneLayout);
}

static void sortByX(TForm1 &f) {
  if (SortedByX) return;
  SortedByX = true;
  SortByXY();
  RanLine(1);
  f.Say("monotone.sorted");
  // every point drawn in place with its new number and a blue outline; the
  // point objects keep their own outline colour
  m_point shown;
  for (int i = 1; i <= PointCount; ++i) {
    Points[i]->num = i;
    put(&shown, Points[i]);
    shown.pc = clBlue;
    shown.Show();
  }
  Chain[1] = 1;
  ChainLen = ChainStart = 1;
  ChainNext = 2;
  f.Button1->SetEnabled(false);
  f.Button2->SetEnabled(true);
}

static void chainStep(TForm1 &f) {
  if (!SortedByX || HullDone) return;
  const bool lower = ChainStart == 1;
  f.Say(lower ? "monotone.lower" : "monotone.upper");
  // the edge the previous press added is one of the chain's now
  for (int i = 1; i < ChainLen; ++i) Lines[Chain[i]][Chain[i + 1]].color = clBlack;
  const int last = Chain[ChainLen], next = ChainNext;
  if (ChainHasTriple()) {
    const int before = Chain[ChainLen - 1];
    const std::string triple = ChainTriple();
    const long long turn = chainTurn();
    if (turn <= 0) {
      RanLine(lower ? 3 : 6);
      f.Add(turn == 0 ? "monotone.line" : "monotone.right", {triple, Num(last)});
      Lines[before][last].exist = false;
      --ChainLen;
      f.Repaint();
      return;
    }
    f.Add("monotone.left", {triple, Num(next)});
  } else {
    f.Add("monotone.add", {Num(next)});
  }
  Chain[++ChainLen] = next;
  RanLine(lower ? 4 : 7);
  Lines[last][next] = {true, clGreen};
  if (lower && next == PointCount) { // the upper chain starts where the lower one ends
    f.Add("monotone.lower.done");
    ChainStart = ChainLen;
    ChainNext = PointCount - 1;
  } else if (!lower && next == 1) { // closed: the chain is the hull
    f.Add("hull.done");
    RanLine(8);
    HullDone = true;
    f.Button2->SetEnabled(false);
    bool onChain[MaxPoints + 1] = {};
    for (int i = 1; i <= ChainLen; ++i) onChain[Chain[i]] = true;
    for (int i = 1; i < ChainLen; ++i) Lines[Chain[i]][Chain[i + 1]].color = clBlue;
    for (int i = 1; i <= PointCount; ++i) {
      Points[i]->ext = onChain[i];
      if (onChain[i]) {
        Points[i]->pc = clRed;
        Points[i]->bc = clBtnFace;
      }
    }
  } else {
    ChainNext += lower ? 1 : -1;
  }
  f.Repaint();
  // a vertex over a crossed point at its place, as the Graham scan's end shows them
  if (HullDone)
    for (int i = 1; i < ChainLen; ++i) Points[Chain[i]]->Show();
}

static void close(TForm1 &f) {
  if (!MonotoneMode) return;
  MonotoneMode = false;
  HullDone = true;
  f.EndDemonstration();
}

// Whether the next press takes the chain's last point off: the turn decides.
static std::optional<Decision> decision(int button) {
  if (button != 2 || !ChainHasTriple()) return std::nullopt;
  Decision d;
  d.button = 2;
  d.question = "practice.scan";
  d.args = {ChainTriple()};
  d.candidates = {0, Chain[ChainLen]};
  d.chosen = ChainRemoval();
  d.right = {d.chosen};
  d.why = d.chosen ? "why.removed" : "why.kept";
  d.whyArgs = {ChainTriple(), Num(Chain[ChainLen])};
  return d;
}

// The chain's last edge and the point the next press looks at.
static Focus focus() {
  Focus f;
  if (!SortedByX) return f;
  if (ChainLen >= 2) f.segments = {{Chain[ChainLen - 1], Chain[ChainLen]}};
  if (!HullDone) f.points = {ChainNext};
  return f;
}

static auto kept() { return Keep(MonotoneMode, SortedByX, Chain, ChainLen, ChainStart, ChainNext); }

// The hull in order once it is built, else empty.
static std::vector<int> builtHull() {
  return HullDone ? std::vector<int>(Chain.begin() + 1, Chain.begin() + ChainLen) : std::vector<int>{};
}

Demonstration MonotoneDemonstration() {
  return {.name = "monotone",
          .names = {"monotone", "monotonechain", "andrew"},
          .menu = "menu.monotone",
          .item = nullptr,
          .mode = &MonotoneMode,
          .layout = &MonotoneLayout,
          .helpContext = 4,
          .legend = "legend.monotone",
          .title = "title.monotone",
          .code = &MonotoneCode,
          .reset = [] { kept().restore({}); },
          .save = [] { return kept().save(); },
          .restore = [](const std::any &saved) { kept().restore(saved); },
          .under = DrawMarks,
          .over = nullptr,
          .decision = decision,
          .focus = focus,
          .hull = builtHull,
          .describe = [] { return WatchWords(MonotoneCode, builtHull()); }, // what it keeps, in words
          .stateFields = [](nlohmann::json &) {},
          .marks = {HandoutMark::lookedAt, HandoutMark::chain, HandoutMark::triple, HandoutMark::hull,
                    HandoutMark::dropped},
          .story = [] { return ChainLen; },
          .keyStep = [](int button, int before) { return button == 1 || ChainLen < before; }};
}
