// The Jarvis march: entry and the next-vertex step.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

void TForm1::JarvisClick(TObject *) {
  if (GrahamMode || JarvisMode || FastMode || PointCount < 2) return;
  JarvisMode = true;
  ShowSteps(JarvisLayout);
  EnterFanDemonstration();
}

void TForm1::NextPoint(TObject *) {
  Points[NextVertex]->bc = clBtnFace;
  Points[NextVertex]->Show();
  Say("jarvis.next", {Num(NextVertex)});
  TMark &support = Vectors[CurVertex][NextVertex];
  support.exist = false;
  support.color = Color();
  VectorDraw(CurVertex, NextVertex);
  Lines[CurVertex][NextVertex] = {true, clBlue};
  Canvas->Pen.Color = clBlue;
  Canvas->MoveTo(Points[CurVertex]->x, ScreenY(Points[CurVertex]->y));
  Canvas->LineTo(Points[NextVertex]->x, ScreenY(Points[NextVertex]->y));
  Points[CurVertex]->Show();
  Points[NextVertex]->Show();
  PrevVertex = CurVertex;
  CurVertex = NextVertex;
  // The walk is home at the base, or at a point that coincides with it.
  const m_point *base = Points[BaseIndex], *now = Points[NextVertex];
  if (NextVertex == BaseIndex || (now->x == base->x && now->y == base->y)) {
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Add("hull.done");
  } else {
    Button2->SetEnabled(true);
    Button3->SetEnabled(false);
  }
}
