// What every demonstration shares: the button layouts, the start and the
// end of a demonstration; and the steps the Graham scan and the Jarvis
// march share: the base point, the fan of vectors (with the Jarvis choice of
// the support vector), the exit.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

int BaseIndex = 0, CurVertex = 0, PrevVertex = 0, NextVertex = 0;
Tpoint Vecs{};
int NextIdx[201], PrevIdx[201];
int ScanIdx = 0;
bool BaseChosen = false, FanBuilt = false, Renumbered = false;
bool FanShown = false, FirstTriple = false, LeftTurnMade = false;

const StepLayout GrahamLayout{&TForm1::CrahemClick,
                              {{1, "button.base", -1, 144, &TForm1::Baspoint},
                               {2, "button.fan", 143, 123, &TForm1::Veer},
                               {3, "button.renumber", 266, 148, &TForm1::Enumerate},
                               {4, "button.scan", 414, 114, &TForm1::Obhod},
                               {5, "button.exit", 528, 45, &TForm1::GrahemClose}},
                              5};
const StepLayout JarvisLayout{&TForm1::JarvisClick,
                              {{1, "button.first", -1, 144, &TForm1::Baspoint},
                               {2, "button.fan", 143, 120, &TForm1::Veer},
                               {3, "button.next", 263, 160, &TForm1::NextPoint},
                               {4, "button.exit", 423, 114, &TForm1::GrahemClose}},
                              4};
const StepLayout FastLayout{&TForm1::Fastconv1Click,
                            {{1, "button.two", -1, 144, &TForm1::LeftRight},
                             {2, "button.raise", 143, 160, &TForm1::UpEdge},
                             {3, "button.exit", 303, 100, &TForm1::FastClose}},
                            3};

const StepLayout *RunningLayout() {
  return GrahamMode ? &GrahamLayout : JarvisMode ? &JarvisLayout : FastMode ? &FastLayout : nullptr;
}

void TForm1::ShowSteps(const StepLayout &layout) {
  RecordEntry(layout);
  Panel3->Hide();
  for (TButton *b : {Button1, Button2, Button3, Button4, Button5}) b->Hide();
  for (const StepButton &s : layout.buttons) {
    TButton *b = StepButtonNo(s.button);
    b->OnClick = [this, step = s.step, n = s.button](TObject *sender) {
      if (!Replaying() && PracticeAsks(n)) return; // a question first
      RecordPress(n);
      (this->*step)(sender);
    };
    b->SetCaption(Tr(s.caption));
    ButtonKeys[s.button] = s.caption;
    b->SetLeft(s.left);
    b->SetWidth(s.width);
    b->SetEnabled(s.button == 1 || s.button == layout.exit);
    b->Show();
  }
  Panel1->SetTop(Height() - 66);
  Panel1->Show();
  Panel2->SetTop(Height() - 91);
  Panel2->Show();
}

void TForm1::EndDemonstration() {
  RecordExit();
  Panel1->Hide();
  ReleasePoints();
  PointCount = 0;
  Repaint();
  Panel2->Hide();
  Say(nullptr);
  Panel3->Show();
  Canvas->Pen.Color = clBlack;
  Canvas->Brush.Color = clWhite;
}

static void releaseFanObjects() {
  for (int i = 1; i <= MaxPoints; ++i) {
    delete Vecs[i];
    Vecs[i] = nullptr;
  }
  ReleaseScratch();
}

void ResetDemonstrations() {
  ReleaseRing();
  NewEdge1 = NewEdge2 = nullptr;
  releaseFanObjects();
  BaseIndex = CurVertex = PrevVertex = NextVertex = ScanIdx = 0;
  BaseChosen = FanBuilt = Renumbered = FanShown = FirstTriple = LeftTurnMade = false;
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
  if (PointCount != 0) {
    BaseChosen = true;
    BasePoint(BaseIndex);
    Say("base.found", {Num(BaseIndex)});
    if (GrahamMode) {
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

// The Jarvis support vector: the most clockwise of the vectors from the
// current vertex and, of the points on that ray, the farthest (of
// coincident farthest points the one with the smallest number), so that
// every vertex the walk takes is a corner of the hull and a point in the
// middle of an edge is passed over. A point that coincides with the current
// vertex is taken only when nothing else is left.
void ChooseSupport() {
  auto coincides = [](int i) { return Vecs[i]->x == 0 && Vecs[i]->y == 0; };
  bool others = false;
  for (int i = 1; i <= PointCount; ++i) others = others || (i != CurVertex && !coincides(i));
  NextVertex = 0;
  for (int i = 1; i <= PointCount; ++i) {
    if (i == CurVertex || (others && coincides(i))) continue;
    const m_point *v = Vecs[i], *t = Tmp1;
    const bool farther = NextVertex != 0 && Cross(v, t) == 0 &&
                         (long long)v->x * t->x + (long long)v->y * t->y > 0 &&
                         (long long)v->x * v->x + (long long)v->y * v->y >
                             (long long)t->x * t->x + (long long)t->y * t->y;
    if (NextVertex == 0 || comp2(v, t) || farther) {
      put(Tmp1, Vecs[i]);
      NextVertex = i;
    }
  }
}

void TForm1::Veer(TObject *) {
  if (HullDone || !BaseChosen) return;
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
    if (!m.exist && i != CurVertex && i != PrevVertex) {
      m.exist = true;
      m.color = clGreen;
      VectorDraw(CurVertex, i);
    }
  }
  for (int i = 1; i <= PointCount; ++i) Points[i]->Show();
  Say("fan.built");
  if (JarvisMode) {
    ChooseSupport();
    Add("fan.support", {Num(CurVertex), Num(NextVertex)});
  }
  Button2->SetEnabled(false);
  Button3->SetEnabled(true);
}
