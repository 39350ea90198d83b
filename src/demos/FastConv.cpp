// The quick hull: a ring of directed edges lifted outward one step a press.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

#include <nlohmann/json.hpp>

const StepLayout FastLayout{&TForm1::Fastconv1Click,
                            {{1, "button.two", -1, 144, &TForm1::LeftRight},
                             {2, "button.raise", 143, 160, &TForm1::UpEdge},
                             {3, "button.exit", 303, 100, &TForm1::FastClose}},
                            3};

edge *CurEdge = nullptr;
edge *NewEdge1 = nullptr, *NewEdge2 = nullptr;

void DrawRing() {
  if (!FastMode || !CurEdge) return;
  edge *e = CurEdge;
  do {
    e->show();
    e = e->next;
  } while (e != CurEdge);
}

void ReleaseRing() {
  if (!CurEdge) return;
  CurEdge->pred->next = nullptr;
  while (CurEdge) {
    edge *next = CurEdge->next;
    delete CurEdge;
    CurEdge = next;
  }
}

static m_point *copyOf(const m_point *p) {
  m_point *c = new m_point;
  put(c, p);
  return c;
}

// A new edge from l to r, green and drawn where it lies.
static edge *greenEdge(const m_point *l, const m_point *r) {
  edge *e = new edge;
  put(e->l, l);
  put(e->r, r);
  e->c = clGreen;
  e->s = 0;
  e->show();
  return e;
}

static void pushFront(edge *e, m_point *p) { e->uppoint = new tochka{p, e->uppoint}; }

void ExtremePoints(int &lo, int &hi) {
  lo = hi = 1;
  for (int i = 2; i <= PointCount; ++i) {
    const m_point *p = Points[i];
    if (p->x < Points[lo]->x || (p->x == Points[lo]->x && p->y < Points[lo]->y)) lo = i;
    if (p->x > Points[hi]->x || (p->x == Points[hi]->x && p->y > Points[hi]->y)) hi = i;
  }
}

static nlohmann::ordered_json fastWatch(int asking) {
  using json = nlohmann::ordered_json;
  json w;
  w["edge"] = asking == 1 ? json("?") : CurEdge ? json({CurEdge->l->num, CurEdge->r->num}) : json(nullptr);
  w["far"] = nullptr;
  if (asking == 2) {
    w["far"] = "?";
  } else if (CurEdge && !CurEdge->edging) {
    m_point *p;
    long long v;
    CurEdge->Farthest(p, v);
    if (v != CurEdge->value) w["far"] = p->num;
  }
  json waiting = json::array();
  if (CurEdge)
    for (const edge *e = CurEdge->next; e != CurEdge; e = e->next)
      if (!e->edging) waiting.push_back({e->l->num, e->r->num});
  w["waiting"] = waiting;
  return w;
}

static int ringSize() {
  int n = 0;
  if (CurEdge) {
    const edge *e = CurEdge;
    do {
      ++n;
      e = e->next;
    } while (e != CurEdge);
  }
  return n;
}

const DemoCode FastCode{"code.fast", 8, fastWatch, ringSize, true};

void TForm1::Fastconv1Click(TObject *) {
  if (DemonstrationRunning() || PointCount <= 1) return;
  FastMode = true;
  ShowSteps(FastLayout);
}

void TForm1::LeftRight(TObject *) {
  // A point file loaded after the entry may have left no point at all:
  // there is nothing to build a ring on until points are entered.
  if (PointCount == 0) return;
  int lo, hi;
  ExtremePoints(lo, hi);
  Points[hi]->bc = clBtnFace;
  Points[lo]->bc = clBtnFace;
  NewEdge1 = new edge;
  CurEdge = new edge;
  put(NewEdge1->l, Points[lo]);
  put(NewEdge1->r, Points[hi]);
  NewEdge1->next = CurEdge;
  CurEdge->next = NewEdge1;
  NewEdge1->pred = CurEdge;
  CurEdge->pred = NewEdge1;
  NewEdge1->edging = CurEdge->edging = false;
  put(CurEdge->r, Points[lo]);
  put(CurEdge->l, Points[hi]);
  NewEdge1->value = NewEdge1->Side(NewEdge1->l);
  CurEdge->value = -NewEdge1->value;
  for (int i = 1; i <= PointCount; ++i) {
    const long long t = NewEdge1->Side(Points[i]);
    if (t > NewEdge1->value) pushFront(NewEdge1, copyOf(Points[i]));
    if (-t > CurEdge->value) pushFront(CurEdge, copyOf(Points[i]));
  }
  CurEdge->c = clRed;
  CurEdge->s = 1;
  NewEdge1->c = clGreen;
  NewEdge1->s = -1;
  CurEdge->show();
  NewEdge1->show();
  Button1->SetEnabled(false);
  Button2->SetEnabled(true);
  Say("fast.two");
  RanLine(2);
}

void TForm1::UpEdge(TObject *) {
  if (CurEdge->edging) return;
  m_point *p;
  long long v;
  CurEdge->max(p, v);
  p->bc = clBtnFace;
  p->Show();
  CurEdge->hide();
  for (int i = 1; i <= PointCount; ++i) Points[i]->Show();
  if (v == CurEdge->value) {
    CurEdge->edging = true;
    CurEdge->hide();
    CurEdge->c = clBlue;
    CurEdge->show();
    CurEdge = CurEdge->next;
    Say("fast.edge");
    RanLine(5);
    if (CurEdge->c != clBlue) {
      CurEdge->hide();
      CurEdge->c = clRed;
      CurEdge->show();
    } else {
      Button2->SetEnabled(false);
      Add("hull.done");
      RanLine(8);
    }
    return;
  }
  Say("fast.vertex");
  RanLine(6);
  NewEdge1 = greenEdge(CurEdge->l, p);
  CurEdge->pred->next = NewEdge1;
  NewEdge2 = greenEdge(p, CurEdge->r);
  NewEdge2->next = CurEdge->next;
  NewEdge2->pred = NewEdge1;
  CurEdge->next->pred = NewEdge2;
  NewEdge1->next = NewEdge2;
  NewEdge1->pred = CurEdge->pred;
  NewEdge1->edging = NewEdge2->edging = false;
  NewEdge1->value = NewEdge1->Side(NewEdge1->l);
  NewEdge2->value = NewEdge2->Side(NewEdge2->l);
  while (tochka *t = CurEdge->uppoint) {
    CurEdge->uppoint = t->next;
    bool kept = false;
    if (NewEdge1->Side(t->p) > NewEdge1->value) {
      pushFront(NewEdge1, t->p);
      kept = true;
    }
    if (NewEdge2->Side(t->p) > NewEdge2->value) {
      pushFront(NewEdge2, t->p);
      kept = true;
    }
    if (!kept) delete t->p;
    delete t;
  }
  delete CurEdge;
  CurEdge = NewEdge1;
  CurEdge->hide();
  CurEdge->c = clRed;
  CurEdge->show();
}

void TForm1::FastClose(TObject *) {
  ReleaseRing();
  EndDemonstration();
  FastMode = false;
}
