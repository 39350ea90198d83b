// The quick hull: a ring of directed edges lifted outward one step a press.
#include "demos/FastConv.h"

#include "app/Texts.h"
#include "app/UnitKolmar.h"

#include <nlohmann/json.hpp>

// Finds the convex hull of the entered points by lifting a closed, doubly linked ring of edges
// outward until no point lies outside it. LeftRight must run first: it builds a two-edge ring
// between the extreme points and gives either edge a list of the points beyond it. UpEdge then
// works on CurEdge, either settling it for good or replacing it by two edges through its farthest
// point, which share out the old list. The drawing, watch, practice and state functions read that
// same ring, so CurEdge must stay a valid entry to it or be null.
static const StepLayout FastLayout{[](TForm1 &f) { f.Fastconv1Click(&f); },
                                   {{1, "button.two", -1, 144, [](TForm1 &f) { f.LeftRight(&f); }},
                                    {2, "button.raise", 143, 160, [](TForm1 &f) { f.UpEdge(&f); }},
                                    {3, "button.exit", 303, 100, [](TForm1 &f) { f.FastClose(&f); }}},
                                   3};

edge *CurEdge = nullptr;
// The two edges made last. They are a second way to edges of the ring, which is released through
// CurEdge alone.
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
  // Gives the closed ring a null end; without it the loop would come back round to the first edge,
  // already deleted.
  CurEdge->pred->next = nullptr;
  while (CurEdge) {
    edge *next = CurEdge->next;
    delete CurEdge;
    CurEdge = next;
  }
}

// The outside lists need copies because UpEdge deletes the points it drops, and those in Points
// must outlive the ring.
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

// Breaking ties in x by y picks true corners where several points share the extreme x. With (0,2),
// (0,0), (4,1), (4,3), lo moves from 1 to 2, and hi from 1 to 3 to 4.
void ExtremePoints(int &lo, int &hi) {
  lo = hi = 1;
  for (int i = 2; i <= PointCount; ++i) {
    const m_point *p = Points[i];
    if (p->x < Points[lo]->x || (p->x == Points[lo]->x && p->y < Points[lo]->y)) lo = i;
    if (p->x > Points[hi]->x || (p->x == Points[hi]->x && p->y > Points[hi]->y)) hi = i;
  }
}

// While a question is open (1 the starting edge, 2 the farthest point), its answer shows as "?" so
// that the watch does not give it away.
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
    // A greatest value equal to the edge's own means no point lies outside, so "far" stays null.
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

static const DemoCode FastCode{"code.fast", 8, fastWatch, ringSize, true};

// Each edge ends where the next begins, so taking left ends alone lists every corner of the ring
// once.
std::vector<int> RingPoints() {
  std::vector<int> ring;
  if (!CurEdge) return ring;
  const edge *e = CurEdge;
  do {
    ring.push_back(e->l->num);
    e = e->next;
  } while (e != CurEdge);
  return ring;
}

// The highest point first; then the edge's farthest outside point (the
// points at the same greatest distance tie), or none when it has none.
static std::optional<Decision> decision(int button) {
  Decision d;
  d.button = button;
  if (button == 1 && PointCount > 0) {
    int lo;
    ExtremePoints(lo, d.chosen);
    d.question = "practice.max";
    d.candidates = AllPoints();
    d.right = SamePlace(d.chosen);
    d.why = "why.max";
    d.whyArgs = {Num(d.chosen)};
    return d;
  }
  if (button != 2 || !CurEdge || CurEdge->edging) return std::nullopt;
  m_point *p;
  long long v;
  CurEdge->Farthest(p, v);
  d.question = "practice.far";
  // 0 stands for "no point outside" and is offered every time, so its presence does not hint at
  // the answer.
  d.candidates = {0};
  for (tochka *t = CurEdge->uppoint; t; t = t->next) d.candidates.push_back(t->p->num);
  const std::string edge = Num(CurEdge->l->num) + "," + Num(CurEdge->r->num);
  if (v == CurEdge->value) {
    d.right = {0};
    d.why = "why.far.none";
    d.whyArgs = {edge};
  } else {
    d.chosen = p->num;
    for (tochka *t = CurEdge->uppoint; t; t = t->next)
      if (CurEdge->Side(t->p) == v) d.right.insert(t->p->num);
    d.why = "why.far";
    d.whyArgs = {edge, Num(d.chosen)};
  }
  return d;
}

// The current edge, and the vertex the last raise found on it.
static Focus focus() {
  Focus f;
  if (!CurEdge) return f;
  f.segments = {{CurEdge->l->num, CurEdge->r->num}};
  // A raise that finds a vertex makes its left new edge current, so the vertex is that edge's
  // right end.
  if (LineRun == 6) f.points = {CurEdge->r->num};
  return f;
}

// `state.ring`: each edge from CurEdge along next.
static void stateFields(nlohmann::json &state) {
  if (!FastMode || !CurEdge) return;
  auto point = [](const m_point *p) { return nlohmann::json{{"num", p->num}, {"x", p->x}, {"y", p->y}}; };
  nlohmann::json ring = nlohmann::json::array();
  const edge *e = CurEdge;
  do {
    ring.push_back({{"l", point(e->l)}, {"r", point(e->r)}, {"c", ColorText(e->c)}, {"edging", e->edging}});
    e = e->next;
  } while (e != CurEdge);
  state["ring"] = ring;
}

static std::string describe() {
  if (!FastMode || !CurEdge) return "";
  std::string numbers;
  for (int k : RingPoints()) numbers += (numbers.empty() ? "" : ", ") + Num(k);
  return Tr("page.picture.ring", {numbers});
}

// One list of the pointers for reset, save and restore, so that the three cannot come to cover
// different state.
static auto kept() { return Keep(CurEdge, NewEdge1, NewEdge2); }

// The vertices found so far: a raise that finds one tells the hull's story.
static int vertices() {
  // Counts by the fill colour that LeftRight and UpEdge set, so that colour is state, not just
  // looks. keyStep compares the count with the one before the press.
  int n = 0;
  for (int i = 1; i <= PointCount; ++i) n += Points[i]->bc == clBtnFace;
  return n;
}

Demonstration FastDemonstration() {
  return {.name = "fast",
          .names = {"fastconv", "quick", "quickhull"},
          .menu = "menu.fast",
          .item = &TForm1::FastConv2,
          .mode = &FastMode,
          .layout = &FastLayout,
          .helpContext = 3,
          .legend = "legend.fast",
          .title = "title.fast",
          .code = &FastCode,
          .reset =
              [] {
                // The ring must go first: once CurEdge is overwritten, its edges can no longer be
                // reached.
                ReleaseRing();
                kept().restore({});
              },
          .save = [] { return kept().save(); },
          .restore = [](const std::any &saved) { kept().restore(saved); },
          .under = nullptr,
          .over = DrawRing,
          .decision = decision,
          .focus = focus,
          .hull = [] { return LineRun == 8 ? RingPoints() : std::vector<int>{}; },
          .describe = describe,
          .stateFields = stateFields,
          .marks = {HandoutMark::vertex, HandoutMark::current, HandoutMark::triple, HandoutMark::hull},
          .story = vertices,
          .keyStep = [](int button, int before) { return button == 2 && vertices() > before; },
          .pressBound = LinearPresses};
}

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
  // The second edge is the first one reversed, so its sides have the opposite sign and one Side
  // call per point serves both.
  CurEdge->value = -NewEdge1->value;
  for (int i = 1; i <= PointCount; ++i) {
    const long long t = NewEdge1->Side(Points[i]);
    // With value 3, a point at 5 goes to NewEdge1, one at 1 to CurEdge (-1 > -3), and one at 3, on
    // the line, to neither. The strict tests thus leave out both ends and their duplicates.
    if (t > NewEdge1->value) pushFront(NewEdge1, copyOf(Points[i]));
    if (-t > CurEdge->value) pushFront(CurEdge, copyOf(Points[i]));
  }
  // Red marks the current edge, green a waiting one, blue a settled one; UpEdge tests for blue to
  // know when it is done.
  CurEdge->c = clRed;
  CurEdge->s = 1;
  NewEdge1->c = clGreen;
  NewEdge1->s = -1;
  CurEdge->show();
  NewEdge1->show();
  // A second build would overwrite the pointers to the first ring without releasing it.
  Button1->SetEnabled(false);
  Button2->SetEnabled(true);
  Say("fast.two");
  RanLine(2);
}

void TForm1::UpEdge(TObject *) {
  // After the last edge is settled CurEdge rests on a settled edge, and a further press changes
  // nothing.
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
    // Edges settle in order along next, so meeting a blue one means the round is complete. With
    // all points on one line, two presses settle both edges.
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
  // The old edge's links are read here, so it is deleted only after the splice. In a two-edge ring
  // pred and next are the same edge, and it correctly gets both new neighbours.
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
  // Moves each point to the new edge it lies outside of, or frees it. The found vertex lies on
  // both new lines and is dropped; as no point is farther out, none lies beyond both edges, so
  // each keeps a single owner.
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
  // With CurEdge null, DrawRing draws nothing although FastMode is still true.
  ReleaseRing();
  EndDemonstration();
  FastMode = false;
}
