// The steps the Graham scan and the Jarvis march share: the base point, the
// fan of vectors (with the Jarvis choice of the support vector), the exit.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

int BaseIndex = 0, CurVertex = 0, PrevVertex = 0, NextVertex = 0;
Tpoint Vecs{};
int NextIdx[201], PrevIdx[201];
int ScanIdx = 0;
bool BaseChosen = false, FanBuilt = false, Renumbered = false;
bool FanShown = false, FirstTriple = false, LeftTurnMade = false;

void ShowStepPanels(TForm1 *f) {
  f->Panel1->SetTop(f->Height() - 66);
  f->Panel1->Show();
  f->Panel2->SetTop(f->Height() - 91);
  f->Panel2->Show();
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
}

void TForm1::GrahemClose(TObject *) {
  if (!GrahamMode && !JarvisMode) return;
  GrahamMode = false;
  ReleasePoints();
  for (int i = 1; i <= PointCount; ++i) {
    delete Vecs[i];
    Vecs[i] = nullptr;
  }
  JarvisMode = false;
  Panel1->Hide();
  PointCount = 0;
  Repaint();
  HullDone = true;
  Panel2->Hide();
  Panel2->SetCaption("");
  Panel3->Show();
  Canvas->Pen.Color = clBlack;
  Canvas->Brush.Color = clWhite;
  delete Tmp1;
  delete Tmp2;
  delete Tmp3;
  Tmp1 = Tmp2 = Tmp3 = nullptr;
}

void TForm1::Baspoint(TObject *) {
  if (PointCount != 0) {
    BaseChosen = true;
    BasePoint(BaseIndex);
    Panel2->SetCaption("Лексикографически минимальной оказалась " + Num(BaseIndex) +
                       "-я точка.");
    if (GrahamMode) {
      swap(Points[1], Points[BaseIndex]);
      Points[1]->num = 1;
      Points[BaseIndex]->num = BaseIndex;
      if (BaseIndex != 1) Append(Panel2, " Переставляем ее с 1-ой точкой");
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
// current vertex, the first in candidate order among those on one ray. A
// vector to a point that coincides with the current vertex, or one that runs
// back along the line the walk came in on, is taken only when nothing else
// is left: from a vertex in the middle of a hull edge the fan spans half a
// turn, and only the onward half orders.
static void chooseSupport() {
  const m_point *cur = Points[CurVertex];
  auto coincides = [](int i) { return Vecs[i]->x == 0 && Vecs[i]->y == 0; };
  auto backward = [cur](int i) {
    if (PrevVertex == 0) return false;
    const int inx = cur->x - Points[PrevVertex]->x, iny = cur->y - Points[PrevVertex]->y;
    const m_point *v = Vecs[i];
    return inx * v->y - iny * v->x == 0 && inx * v->x + iny * v->y < 0;
  };
  auto allowed = [&](int i, int level) {
    if (level >= 2) return true;
    if (coincides(i)) return false;
    return level >= 1 || !backward(i);
  };
  int level = 0;
  for (;; ++level) {
    bool any = false;
    for (int i = 1; i <= PointCount && !any; ++i) any = i != CurVertex && allowed(i, level);
    if (any || level == 2) break;
  }
  NextVertex = CurVertex != 1 ? 1 : PointCount;
  for (int i = 1; i <= PointCount && !allowed(NextVertex, level); ++i)
    if (i != CurVertex) NextVertex = i;
  put(Tmp1, Vecs[NextVertex]);
  for (int i = 1; i <= PointCount; ++i) {
    if (i == CurVertex || !allowed(i, level)) continue;
    if (comp2(Vecs[i], Tmp1)) {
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
  Panel2->SetCaption("Находим векторы, соединяющие текущую вершину с остальными точками. ");
  if (JarvisMode) {
    chooseSupport();
    Append(Panel2, "Опорный вектор соединяет " + Num(CurVertex) + " и " + Num(NextVertex) +
                       " точки. ");
  }
  Button2->SetEnabled(false);
  Button3->SetEnabled(true);
}
