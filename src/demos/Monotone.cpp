// Andrew's monotone chain: the points sorted by x, then y; the lower chain
// from the first point to the last, then the upper chain back to the first,
// one decision a press.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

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

int ChainRemoval() {
  if (!ChainHasTriple()) return 0;
  m_point u, w; // from the last but one chain point to the last, and on to the next point
  Sub(Points[Chain[ChainLen]], Points[Chain[ChainLen - 1]], &u);
  Sub(Points[ChainNext], Points[Chain[ChainLen]], &w);
  return Cross(&u, &w) <= 0 ? Chain[ChainLen] : 0;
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
  // of equal points the one entered first stays first
  std::stable_sort(Points.begin() + 1, Points.begin() + 1 + PointCount, [](const m_point *a, const m_point *b) {
    return a->x < b->x || (a->x == b->x && a->y < b->y);
  });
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
    if (ChainRemoval()) {
      m_point u, w;
      Sub(Points[last], Points[before], &u);
      Sub(Points[next], Points[last], &w);
      Add(Cross(&u, &w) == 0 ? "monotone.line" : "monotone.right", {triple, Num(last)});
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
  Lines[last][next] = {true, clGreen};
  if (lower && next == PointCount) { // the upper chain starts where the lower one ends
    Add("monotone.lower.done");
    ChainStart = ChainLen;
    ChainNext = PointCount - 1;
  } else if (!lower && next == 1) { // closed: the chain is the hull
    Add("hull.done");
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
