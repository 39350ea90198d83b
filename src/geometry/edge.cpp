// The quick hull's directed edges with their outside lists.
#include "geometry/UnitDop.h"

#include <algorithm>
#include <cstdlib>

edge::edge() : l(new m_point), r(new m_point) {}

edge::~edge() {
  delete l;
  delete r;
  while (uppoint) {
    tochka *t = uppoint;
    uppoint = t->next;
    delete t->p;
    delete t;
  }
}

namespace {

// Screen geometry of an edge: the segment, and the arrow at its middle that
// points to its outside, all shifted by s.
struct Arrow {
  int x1, y1, x2, y2; // segment
  int mx, my;         // middle
  int qx, qy;         // base centre of the head
  int b1x, b1y, tx, ty, b2x, b2y;
  int fx, fy; // fill point inside the head
};

Arrow arrowOf(const edge &e) {
  const int s = e.s;
  const m_point &l = *e.l, &r = *e.r;
  Arrow g{};
  g.x1 = l.x + s;
  g.y1 = ScreenY(l.y) + s;
  g.x2 = r.x + s;
  g.y2 = ScreenY(r.y) + s;
  g.mx = (l.x + r.x) / 2 + s;
  g.my = ScreenY((l.y + r.y) / 2) + s;
  int dx = l.x - r.x, dy = l.y - r.y;
  const int k = std::max(std::abs(dx), std::abs(dy)) / 20;
  int a = (r.x - l.x) / 5, b = (r.y - l.y) / 5;
  if (k > 0) {
    a /= k;
    b /= k;
    dx /= k;
    dy /= k;
  }
  g.qx = g.mx + dy - dy / 3;
  g.qy = g.my + dx - dx / 3;
  g.b1x = g.qx + a;
  g.b1y = g.qy - b;
  g.tx = g.mx + dy;
  g.ty = g.my + dx;
  g.b2x = g.qx - a;
  g.b2y = g.qy + b;
  g.fx = g.mx + dy - (2 * dy) / 9;
  g.fy = g.my + dx - (2 * dx) / 9;
  return g;
}

void drawSegment(TCanvas *C, const Arrow &g) {
  C->MoveTo(g.x1, g.y1);
  C->LineTo(g.x2, g.y2);
}

void drawOutline(TCanvas *C, const Arrow &g) {
  C->Pen.Mark = lmSolid; // the head holds a fill
  C->MoveTo(g.mx, g.my);
  C->LineTo(g.qx, g.qy);
  C->LineTo(g.b1x, g.b1y);
  C->LineTo(g.tx, g.ty);
  C->LineTo(g.b2x, g.b2y);
  C->LineTo(g.qx, g.qy);
  C->Pen.Mark = lmSegment;
}

} // namespace

void edge::show() {
  TCanvas *C = Form1->Canvas;
  const TColor pen = C->Pen.Color, brush = C->Brush.Color;
  C->Brush.Color = c;
  C->Pen.Color = c;
  const Arrow g = arrowOf(*this);
  drawSegment(C, g);
  drawOutline(C, g);
  // A head too small to close around the fill point is left hollow: the
  // fill never spreads beyond the head.
  const TRect head{std::min({g.qx, g.b1x, g.tx, g.b2x}),
                   std::min({g.qy, g.b1y, g.ty, g.b2y}),
                   std::max({g.qx, g.b1x, g.tx, g.b2x}) + 1,
                   std::max({g.qy, g.b1y, g.ty, g.b2y}) + 1};
  C->FloodFill(g.fx, g.fy, Form1->Color(), fsSurface, &head);
  C->Pen.Color = pen;
  C->Brush.Color = brush;
  l->Show();
  r->Show();
}

void edge::hide() {
  TCanvas *C = Form1->Canvas;
  const TColor pen = C->Pen.Color;
  C->Pen.Color = Form1->Color();
  const TColor brush = C->Brush.Color;
  C->Brush.Color = Form1->Color();
  const Arrow g = arrowOf(*this);
  drawSegment(C, g);
  C->FloodFill(g.fx, g.fy, c, fsSurface);
  drawOutline(C, g);
  C->Pen.Color = pen;
  C->Brush.Color = brush;
  l->Show();
  r->Show();
}

long long edge::Side(const m_point *p) const {
  return Cross(r->x - l->x, r->y - l->y, p->x, p->y);
}

void edge::Farthest(m_point *&p, long long &v) const {
  p = l;
  v = value;
  for (tochka *t = uppoint; t; t = t->next) {
    const long long side = Side(t->p);
    if (side > v || (side == v && t->p->x < p->x)) {
      p = t->p;
      v = side;
    }
  }
}

void edge::max(m_point *&p, long long &v) {
  Farthest(p, v);
  if (uppoint) Points[p->num]->bc = clBtnFace;
}
