// The Jarvis march: entry and the next-vertex step.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

void TForm1::JarvisClick(TObject *) {
  if (GrahamMode || JarvisMode || FastMode || PointCount < 2) return;
  for (int i = 1; i <= PointCount; ++i) Vecs[i] = new m_point;
  JarvisMode = true;
  Panel3->Hide();
  Button1->OnClick = Bind(&TForm1::Baspoint);
  Button2->OnClick = Bind(&TForm1::Veer);
  Button2->SetEnabled(false);
  Button3->OnClick = Bind(&TForm1::NextPoint);
  Button3->SetEnabled(false);
  Button4->OnClick = Bind(&TForm1::GrahemClose);
  Button1->SetCaption("Находим первую вершину");
  Button2->SetWidth(120);
  Button2->SetCaption("Построение веера");
  Button3->SetWidth(160);
  Button4->SetLeft(Button1->Width() + Button2->Width() + Button3->Width() - 1);
  Button3->SetLeft(Button1->Width() + Button2->Width() - 1);
  Button3->SetCaption("Находим следующую вершину");
  Button4->SetCaption("Выход");
  Button1->SetEnabled(true);
  Button4->SetEnabled(true);
  for (TButton *b : {Button1, Button2, Button3, Button4}) b->Show();
  Button5->Hide();
  ShowStepPanels(this);
  EnterFanDemonstration();
}

void TForm1::NextPoint(TObject *) {
  Points[NextVertex]->bc = clBtnFace;
  Points[NextVertex]->Show();
  Panel2->SetCaption("Конец опорного вектора - " + Num(NextVertex) +
                     " точка является следующей вершиной.");
  TMark &support = Vectors[CurVertex][NextVertex];
  support.exist = false;
  support.color = Color();
  VectorDraw(CurVertex, NextVertex);
  Lines[CurVertex][NextVertex] = {true, clBlue};
  Canvas->Pen.Color = clBlue;
  Canvas->MoveTo(Points[CurVertex]->x, Height() - Points[CurVertex]->y);
  Canvas->LineTo(Points[NextVertex]->x, Height() - Points[NextVertex]->y);
  Points[CurVertex]->Show();
  Points[NextVertex]->Show();
  PrevVertex = CurVertex;
  CurVertex = NextVertex;
  // The walk is home at the base, or at a point that coincides with it.
  const m_point *base = Points[BaseIndex], *now = Points[NextVertex];
  if (NextVertex == BaseIndex || (now->x == base->x && now->y == base->y)) {
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Append(Panel2, " Выпуклая оболочка построена.");
  } else {
    Button2->SetEnabled(true);
    Button3->SetEnabled(false);
  }
}
