// Andrew's monotone chain: the points sorted by x, then y; the lower chain
// from the first point to the last, then the upper chain back to the first,
// one decision a press.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

#include <nlohmann/json.hpp>

#include <algorithm>

const StepLayout MonotoneLayout{&TForm1::MonotoneClick,
                                {{1, "button.sort", -1, 144, &TForm1::SortByX},
                                 {2, "button.step", 143, 114, &TForm1::ChainStep},
                                 {3, "button.exit", 257, 50, &TForm1::MonotoneClose}},
                                3};

bool SortedByX = false;
int Chain[2 * MaxPoints + 1];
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
  w["chain"] = SortedByX ? json(std::vector<int>(Chain + 1, Chain + 1 + ChainLen)) : json(nullptr);
  w["triple"] = nullptr;
  if (ChainHasTriple()) w["triple"] = {Chain[ChainLen - 1], Chain[ChainLen], ChainNext};
  w["next"] = SortedByX && !HullDone ? json(ChainNext) : json(nullptr);
  return w;
}

const DemoCode MonotoneCode{"code.monotone", 8, monotoneWatch, [] { return HullDone ? ChainLen - 1 : 0; }, true};

// Points[1..n] by x, then y, of equal points the one entered first first: a
// merge sort of our own, so that every edition makes the same comparisons.
static void sortByXY() {
  std::vector<m_point *> a(Points.begin() + 1, Points.begin() + 1 + PointCount), merged(a.size());
  auto less = [](const m_point *p, const m_point *q) {
    ++SortComparisons;
    return p->x < q->x || (p->x == q->x && p->y < q->y);
  };
  auto sort = [&](auto &self, size_t lo, size_t hi) -> void { // a[lo, hi)
    if (hi - lo < 2) return;
    const size_t mid = (lo + hi) / 2;
    self(self, lo, mid);
    self(self, mid, hi);
    size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) merged[k++] = less(a[j], a[i]) ? a[j++] : a[i++];
    while (i < mid) merged[k++] = a[i++];
    while (j < hi) merged[k++] = a[j++];
    std::copy(merged.begin() + long(lo), merged.begin() + long(hi), a.begin() + long(lo));
  };
  sort(sort, 0, a.size());
  std::copy(a.begin(), a.end(), Points.begin() + 1);
}

void TForm1::MonotoneClick(TObject *) {
  if (DemonstrationRunning() || PointCount < 2) return;
  MonotoneMode = true;
  HullDone = SortedByX = false;
  ChainLen = ChainStart = ChainNext = 0;
  // the repaint draws the marks recorded: none of an earlier demonstration's
  for (int a = 1; a <= MaxPoints; ++a)
    for (int b = 1; b <= MaxPoints; ++b) Lines[a][b].exist = Vectors[a][b].exist = false;
  ShowSteps(MonotoneLayout);
}

void TForm1::SortByX(TObject *) {
  if (SortedByX) return;
  SortedByX = true;
  sortByXY();
  RanLine(1);
  Say("monotone.sorted");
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
  Button1->SetEnabled(false);
  Button2->SetEnabled(true);
}

void TForm1::ChainStep(TObject *) {
  if (!SortedByX || HullDone) return;
  const bool lower = ChainStart == 1;
  Say(lower ? "monotone.lower" : "monotone.upper");
  // the edge the previous press added is one of the chain's now
  for (int i = 1; i < ChainLen; ++i) Lines[Chain[i]][Chain[i + 1]].color = clBlack;
  const int last = Chain[ChainLen], next = ChainNext;
  if (ChainHasTriple()) {
    const int before = Chain[ChainLen - 1];
    const std::string triple = ChainTriple();
    const long long turn = chainTurn();
    if (turn <= 0) {
      RanLine(lower ? 3 : 6);
      Add(turn == 0 ? "monotone.line" : "monotone.right", {triple, Num(last)});
      Lines[before][last].exist = false;
      --ChainLen;
      Repaint();
      return;
    }
    Add("monotone.left", {triple, Num(next)});
  } else {
    Add("monotone.add", {Num(next)});
  }
  Chain[++ChainLen] = next;
  RanLine(lower ? 4 : 7);
  Lines[last][next] = {true, clGreen};
  if (lower && next == PointCount) { // the upper chain starts where the lower one ends
    Add("monotone.lower.done");
    ChainStart = ChainLen;
    ChainNext = PointCount - 1;
  } else if (!lower && next == 1) { // closed: the chain is the hull
    Add("hull.done");
    RanLine(8);
    HullDone = true;
    Button2->SetEnabled(false);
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
  Repaint();
  // a vertex over a crossed point at its place, as the Graham scan's end shows them
  if (HullDone)
    for (int i = 1; i < ChainLen; ++i) Points[Chain[i]]->Show();
}

void TForm1::MonotoneClose(TObject *) {
  if (!MonotoneMode) return;
  MonotoneMode = false;
  HullDone = true;
  EndDemonstration();
}
