// The Graham scan: entry, renumbering by polar angle, traversal.
#include "app/Code.h"
#include "app/UnitKolmar.h"
#include "demos/GrahamJarvis.h"

#include <nlohmann/json.hpp>

#include <cstdio>

// The window's step buttons as the form designer made them are these.
static const StepLayout GrahamLayout{[](TForm1 &f) { f.CrahemClick(&f); },
                                     {{1, "button.base", -1, 144, [](TForm1 &f) { f.Baspoint(&f); }},
                                      {2, "button.fan", 143, 123, [](TForm1 &f) { f.Veer(&f); }},
                                      {3, "button.renumber", 266, 148, [](TForm1 &f) { f.Enumerate(&f); }},
                                      {4, "button.scan", 414, 114, [](TForm1 &f) { f.Obhod(&f); }},
                                      {5, "button.exit", 528, 45, [](TForm1 &f) { f.GrahemClose(&f); }}},
                                     5};
const StepLayout &DesignedButtons = GrahamLayout;

int SmallestAngle() {
  int best = 0;
  m_point b;
  for (int i = 2; i <= PointCount; ++i) {
    m_point v;
    Sub(Points[i], Points[1], &v);
    if (!best || comp1(&v, &b)) {
      best = i;
      b = v;
    }
  }
  return best;
}

// The two legs of the triple from k: from k to the next point, and on to
// the one after.
static void legs(int k, m_point &u, m_point &w) {
  Sub(Vecs[NextIdx[k]], Vecs[k], &u);
  Sub(Vecs[NextIdx[NextIdx[k]]], Vecs[NextIdx[k]], &w);
}

bool TripleKept(int k) {
  m_point u, w;
  legs(k, u, w);
  return comp2(&u, &w);
}

// The points still in the list, in its order from the base point.
static std::vector<int> listed() {
  std::vector<int> list;
  if (!Renumbered) return list;
  int j = 1;
  do {
    list.push_back(Points[j]->num);
    j = NextIdx[j];
  } while (j != 1 && int(list.size()) < PointCount);
  return list;
}

static nlohmann::ordered_json grahamWatch(int asking) {
  using json = nlohmann::ordered_json;
  json w;
  w["base"] = asking == 1 ? json("?") : LineRun ? json(1) : json(nullptr);
  w["triple"] = nullptr;
  if (Renumbered && !HullDone) {
    const int k = ScanIdx;
    w["triple"] = {Points[k]->num, Points[NextIdx[k]]->num, Points[NextIdx[NextIdx[k]]]->num};
  }
  w["list"] = asking == 3 ? json("?") : Renumbered ? json(listed()) : json(nullptr);
  return w;
}

static const DemoCode GrahamCode{"code.graham", 8, grahamWatch, [] { return int(listed().size()); }, true};

// The point the renumbering puts second (points at its place tie, farther
// points on its ray do not); then whether the scan keeps the triple or
// removes its middle point.
static std::optional<Decision> decision(int button) {
  if (button == 1 && PointCount > 0) return BaseDecision();
  Decision d;
  d.button = button;
  if (button == 3 && FanBuilt && !Renumbered) {
    d.chosen = SmallestAngle();
    if (!d.chosen) return std::nullopt;
    d.question = "practice.second";
    for (int i = 2; i <= PointCount; ++i) d.candidates.push_back(i);
    d.right = SamePlace(d.chosen);
    d.right.erase(1);
    d.why = "why.second";
    d.whyArgs = {Num(d.chosen)};
    return d;
  }
  if (button == 4 && Renumbered && !HullDone) {
    const int k = ScanIdx, b = NextIdx[k], c = NextIdx[b];
    const std::string triple = Num(Points[k]->num) + "," + Num(Points[b]->num) + "," + Num(Points[c]->num);
    d.question = "practice.scan";
    d.args = {triple};
    d.candidates = {0, Points[b]->num};
    d.chosen = TripleKept(k) ? 0 : Points[b]->num;
    d.right = {d.chosen};
    d.why = d.chosen ? "why.removed" : "why.kept";
    d.whyArgs = {triple, Num(Points[b]->num)};
    return d;
  }
  return std::nullopt;
}

// The base point; the triple looked at, and the point it removed.
static Focus focus() {
  Focus f;
  if (LineRun == 1) f.points = {1};
  if (LineRun >= 6 && Tmp1 && !LeftTurnMade && !FirstTriple) { // a triple's middle point removed
    f.segments = {{Tmp1->num, Tmp2->num}, {Tmp2->num, Tmp3->num}};
    f.removed = {Tmp2->num};
  } else if (LineRun >= 6 && Renumbered) {
    const int k = PrevIdx[ScanIdx];
    f.segments = {{Points[k]->num, Points[ScanIdx]->num}, {Points[ScanIdx]->num, Points[NextIdx[ScanIdx]]->num}};
  }
  return f;
}

// The hull in order once it is built, else empty.
static std::vector<int> builtHull() { return HullDone ? listed() : std::vector<int>{}; }

Demonstration GrahamDemonstration() {
  return {.name = "graham",
          .names = {"graham", "grahem"},
          .menu = "menu.graham",
          .item = &TForm1::Grahem,
          .mode = &GrahamMode,
          .layout = &GrahamLayout,
          .helpContext = 1,
          .legend = "legend.graham",
          .title = "title.graham",
          .code = &GrahamCode,
          .reset = ResetFan,
          .save = SaveFan,
          .restore = RestoreFan,
          .under = DrawMarks,
          .over = nullptr,
          .decision = decision,
          .focus = focus,
          .hull = builtHull,
          .describe = [] { return WatchWords(GrahamCode, builtHull()); }, // what it keeps, in words
          .stateFields = [](nlohmann::json &) {},
          .marks = {HandoutMark::firstPoint, HandoutMark::fan, HandoutMark::triple, HandoutMark::lookedAt,
                    HandoutMark::dropped},
          .story = [] { return 0; },
          .keyStep = [](int button, int) { return button == 3; }};
}

void TForm1::CrahemClick(TObject *) {
  if (DemonstrationRunning() || PointCount < 2) return;
  GrahamMode = true;
  BaseChosen = Renumbered = FanBuilt = false;
  ShowSteps(GrahamLayout);
  EnterFanDemonstration();
  CurVertex = 1;
}

void TForm1::Enumerate(TObject *) {
  if (HullDone || !FanBuilt) return;
  Renumbered = true;
  Say("graham.renumber");
  RanLine(3);
  m_point *t = new m_point;
  Vecs[1]->x = 0;
  Vecs[1]->y = 0;
  fastsort(2, PointCount, Vecs, comp1);
  Points[1]->Show();
  for (int i = 2; i <= PointCount; ++i) {
    t->x = Points[1]->x + Vecs[i]->x;
    t->y = Points[1]->y + Vecs[i]->y;
    t->num = i;
    t->ext = true;
    t->pc = clBlue;
    t->bc = clInfoBk;
    t->Show();
  }
  for (int i = 1; i < PointCount; ++i) NextIdx[i] = i + 1;
  NextIdx[PointCount] = 1;
  for (int i = 2; i <= PointCount; ++i) PrevIdx[i] = i - 1;
  PrevIdx[1] = PointCount;
  ScanIdx = 1;
  delete t;
  Button3->SetEnabled(false);
  Button4->SetEnabled(true);
}

void TForm1::Obhod(TObject *) {
  if (!Renumbered || HullDone) return;
  int &k = ScanIdx;
  auto &N = NextIdx, &P = PrevIdx;
  bool erased = FanShown;
  if (FanShown) {
    for (int i = 2; i <= PointCount; ++i) {
      Vectors[1][i].color = Color();
      VectorDraw(1, i);
      Vectors[1][i].exist = false;
    }
    FanShown = false;
  }
  for (int i = 1; i <= PointCount; ++i) Points[i]->Show();
  if (LeftTurnMade) {
    Lines[P[k]][k].color = clBlue;
    LineDraw(P[k], k);
  } else if (!FirstTriple) {
    ugol(Tmp1, Tmp2, Tmp3, Color());
    erased = true;
  }
  // What was erased may have left specks where arrow heads overlapped, and
  // cut through circles and edges it crossed: draw the picture again from
  // what is recorded.
  if (erased) Repaint();
  char triple[48];
  std::snprintf(triple, sizeof triple, "%d,%d,%d", Points[k]->num, Points[N[k]]->num,
                Points[N[N[k]]]->num);
  Say("graham.triple", {triple});
  ugol(Points[k], Points[N[k]], Points[N[N[k]]], clGreen);
  m_point u, w;
  legs(k, u, w);
  const long long turn = Cross(&u, &w); // one orientation test a triple
  // three points on one line (coincident points among them) make no turn
  const bool straight = turn == 0;
  if (comp2(turn, &u, &w)) { // TripleKept(k)
    if (N[N[k]] == 1) {
      ugol(Points[k], Points[N[k]], Points[1], clBlue);
      Add("hull.done");
      RanLine(8);
      HullDone = true;
      Button4->SetEnabled(false);
      int j = 1;
      do {
        Points[j]->pc = clRed;
        Points[j]->bc = clBtnFace;
        Points[j]->Show();
        j = N[j];
      } while (j != 1);
    } else {
      k = N[k];
      LeftTurnMade = true;
      Add(straight ? "graham.line" : "graham.left");
      RanLine(6);
      FirstTriple = false;
    }
  } else {
    Add(straight ? "graham.line.removed" : "graham.right", {Num(Points[N[k]]->num)});
    RanLine(7);
    Points[N[k]]->ext = false;
    put(Tmp1, Points[k]);
    put(Tmp2, Points[N[k]]);
    put(Tmp3, Points[N[N[k]]]);
    const int after = N[N[k]];
    P[after] = k;
    N[k] = after;
    if (k != 1) k = P[k];
    LeftTurnMade = false;
    FirstTriple = false;
  }
}
