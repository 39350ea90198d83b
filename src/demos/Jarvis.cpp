// The Jarvis march: entry and the next-vertex step.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

const StepLayout JarvisLayout{&TForm1::JarvisClick,
                              {{1, "button.first", -1, 144, &TForm1::Baspoint},
                               {2, "button.fan", 143, 120, &TForm1::Veer},
                               {3, "button.next", 263, 160, &TForm1::NextPoint},
                               {4, "button.exit", 423, 114, &TForm1::GrahemClose}},
                              4};

int SupportEnd(int from) {
  auto vec = [from](int i) {
    m_point v;
    Sub(Points[i], Points[from], &v);
    return v;
  };
  auto coincides = [&](int i) {
    const m_point v = vec(i);
    return v.x == 0 && v.y == 0;
  };
  bool others = false;
  for (int i = 1; i <= PointCount; ++i) others = others || (i != from && !coincides(i));
  int end = 0;
  m_point t;
  for (int i = 1; i <= PointCount; ++i) {
    if (i == from || (others && coincides(i))) continue;
    const m_point v = vec(i);
    const bool farther = end != 0 && SameRay(&v, &t) &&
                         (long long)v.x * v.x + (long long)v.y * v.y > (long long)t.x * t.x + (long long)t.y * t.y;
    if (end == 0 || comp2(&v, &t) || farther) {
      t = v;
      end = i;
    }
  }
  return end;
}

void TForm1::JarvisClick(TObject *) {
  if (DemonstrationRunning() || PointCount < 2) return;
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
