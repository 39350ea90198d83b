// The steps the Graham scan and the Jarvis march share: the base point, the
// fan of vectors (with the Jarvis choice of the support vector), the exit.
#include "demos/GrahamJarvis.h"

#include "app/UnitKolmar.h"


// Holds the state of the walk in globals and carries out the presses that both scans use.
// EnterFanDemonstration clears the marks and allocates the vectors, Baspoint picks the base, and
// Veer fills the vectors and draws the fan. The buttons are switched on and off so that the base
// comes before the fan. GrahemClose and ResetFan free the vectors again.
int BaseIndex = 0, CurVertex = 0, PrevVertex = 0, NextVertex = 0;
Tpoint Vecs{};
std::array<int, 201> NextIdx{}, PrevIdx{};
int ScanIdx = 0;
bool BaseChosen = false, FanBuilt = false, Renumbered = false;
bool FanShown = false, FirstTriple = false, LeftTurnMade = false;

// Deleting a null pointer does nothing, so slots above PointCount and a second call do no harm, as
// long as each slot is nulled here.
static void releaseFanObjects() {
  for (int i = 1; i <= MaxPoints; ++i) {
    delete Vecs[i];
    Vecs[i] = nullptr;
  }
  ReleaseScratch();
}

// Save, restore and reset all go through this one list: a variable left out of it would be missed
// by all three.
static auto kept() {
  return Keep(BaseIndex, CurVertex, PrevVertex, NextVertex, Vecs, NextIdx, PrevIdx, ScanIdx, BaseChosen, FanBuilt,
              Renumbered, FanShown, FirstTriple, LeftTurnMade);
}

std::any SaveFan() { return kept().save(); }
void RestoreFan(const std::any &saved) { kept().restore(saved); }

void ResetFan() {
  // Free the vectors while Vecs still holds their addresses, since Vecs is itself among the
  // variables restored next.
  releaseFanObjects();
  RestoreFan({});
}

Decision BaseDecision() {
  Decision d;
  d.button = 1;
  d.question = "practice.min";
  d.candidates = AllPoints();
  // The index goes into the decision and not into BaseIndex, so asking the question does not make
  // the choice.
  BasePoint(d.chosen);
  d.right = SamePlace(d.chosen);
  d.why = "why.base";
  d.whyArgs = {Num(d.chosen)};
  return d;
}

void EnterFanDemonstration() {
  HullDone = false;
  FirstTriple = true;
  FanShown = true;
  LeftTurnMade = false;
  for (int a = 1; a <= MaxPoints; ++a)
    for (int b = 1; b <= MaxPoints; ++b) {
      Lines[a][b].exist = false;
      Vectors[a][b].exist = false;
    }
  Tmp1 = new m_point;
  Tmp2 = new m_point;
  Tmp3 = new m_point;
  PrevVertex = 0;
  for (int i = 1; i <= PointCount; ++i) Vecs[i] = new m_point;
}

void TForm1::GrahemClose(TObject *) {
  if (!GrahamMode && !JarvisMode) return;
  GrahamMode = JarvisMode = false;
  releaseFanObjects();
  HullDone = true;
  EndDemonstration();
}

void TForm1::Baspoint(TObject *) {
  RanLine(1);
  if (PointCount != 0) {
    BaseChosen = true;
    BasePoint(BaseIndex);
    Say("base.found", {Num(BaseIndex)});
    if (GrahamMode) {
      // The base moves to place 1, then both numbers are set to match their places. With BaseIndex
      // 4, the base becomes 1 and the former point 1 becomes 4.
      swap(Points[1], Points[BaseIndex]);
      Points[1]->num = 1;
      Points[BaseIndex]->num = BaseIndex;
      if (BaseIndex != 1) Add("base.swap");
      Points[1]->pc = clRed;
      Points[1]->bc = clBtnFace;
      Points[1]->Show();
      if (BaseIndex != 1) {
        Points[BaseIndex]->pc = clBlack;
        Points[BaseIndex]->Show();
      }
    } else {
      Points[BaseIndex]->pc = clRed;
      Points[BaseIndex]->bc = clBtnFace;
      Points[BaseIndex]->Show();
      CurVertex = BaseIndex;
    }
  }
  Button1->SetEnabled(false);
  Button2->SetEnabled(true);
}

void TForm1::Veer(TObject *) {
  if (HullDone || !BaseChosen) return;
  // PrevVertex is 0 until NextPoint has moved on, so the first fan has no older one to erase.
  if (PrevVertex != 0) {
    for (int i = 1; i <= PointCount; ++i) {
      TMark &m = Vectors[PrevVertex][i];
      if (m.exist && m.color == clGreen) {
        m.color = Color();
        VectorDraw(PrevVertex, i);
        m.exist = false;
      }
    }
    // Erasing arrows leaves specks where heads overlapped other arrows and
    // gaps in hull edges they ran along: draw the picture again from what
    // is recorded.
    Repaint();
  }
  FanBuilt = true;
  for (int i = 1; i <= PointCount; ++i) {
    Sub(Points[i], Points[CurVertex], Vecs[i]);
    TMark &m = Vectors[CurVertex][i];
    // Vecs gets an entry for every point, but no arrow goes to the vertex itself or back along the
    // edge just walked.
    if (!m.exist && i != CurVertex && i != PrevVertex) {
      m.exist = true;
      m.color = clGreen;
      VectorDraw(CurVertex, i);
    }
  }
  // The points are drawn again last, over the arrows that end on them.
  for (int i = 1; i <= PointCount; ++i) Points[i]->Show();
  Say("fan.built");
  RanLine(2);
  if (JarvisMode) {
    NextVertex = SupportEnd(CurVertex);
    Add("fan.support", {Num(CurVertex), Num(NextVertex)});
    RanLine(4);
  }
  Button2->SetEnabled(false);
  Button3->SetEnabled(true);
}
