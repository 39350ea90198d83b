/*
 * Keeps the point table and the marks that the hull demonstrations share, draws them, and supplies
 * the orderings they sort by. Points fill slots 1 to PointCount with y growing upward; the drawing
 * code turns y over through ScreenY and paints on Form1's canvas, so Form1 must be set before
 * anything is drawn. In the room view a point's label goes through a cached layout that keeps
 * labels off circles and off each other. The orderings rest on Cross, which counts its calls, and
 * the sorts count their comparisons in a second counter.
 */
#include "geometry/UnitDop.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <vector>

TForm *Form1 = nullptr;
int PointCount = 0;
Tpoint Points{};
TMarks Lines;
TMarks Vectors;
m_point *Tmp1 = nullptr, *Tmp2 = nullptr, *Tmp3 = nullptr;
bool GrahamMode = false, JarvisMode = false, FastMode = false, HullDone = false;
bool RoomView = false;

static TCanvas *canvas() { return Form1->Canvas; }

// The flip is its own inverse: at height 600, y 100 becomes 500 and 500 becomes 100 again.
int ScreenY(int y) { return Form1->Height() - y; }

TRect DrawingArea() { return DrawingArea(Form1->Height()); }

TRect DrawingArea(int height) { return {10, 10, WindowWidth - 14, height - 109}; }

// The caller owns the new point; once it stands in Points, ReleasePoints deletes it.
m_point *NewPoint(int x, int y, int num) {
  m_point *p = new m_point;
  p->x = x;
  p->y = y;
  p->diam = 9;
  p->num = num;
  p->pc = clBlack;
  p->bc = clInfoBk;
  p->ext = true;
  return p;
}

// The label is drawn after the flood fill, which would otherwise cover it. The fill runs from the
// centre out to the outline, so it needs that outline closed and in colour pc.
void m_point::Show() {
  TCanvas *C = canvas();
  const int s = ScreenY(y);
  C->Pen.Color = pc;
  C->Brush.Color = bc;
  C->Ellipse(x - 9, s - 9, x + 9, s + 9);
  C->FloodFill(x, s, pc, fsBorder);
  if (RoomView)
    ShowLabel(this);
  else {
    const std::string label = Label(this);
    C->TextOut(x - (TCanvas::TextWidth(label) + 1) / 2, s - 5, label);
  }
  if (!ext) CrossOut(x, y, clBlack);
}

// A label cell's place around its point: how far out, and which way.
struct LabelSpot {
  int gap, dx, dy; // dx, dy: -1 left of or above the point, 0 centred on it, 1 right or below
};
// The order is the preference: the search takes a later spot only if it costs strictly less, so
// near spots win ties over far ones, and right of the point wins over all.
constexpr LabelSpot LabelSpots[] = {
    {2, 1, 0},   {2, -1, 0},  {2, 0, -1},  {2, 0, 1},  {2, 1, -1},  {2, 1, 1},  {2, -1, -1},  {2, -1, 1},
    {14, 1, 0},  {14, -1, 0}, {14, 0, -1}, {14, 0, 1}, {14, 1, -1}, {14, 1, 1}, {14, -1, -1}, {14, -1, 1}};
constexpr int LeaderGap = 14; // from here out a leader line joins the label to its point

static TRect labelCell(int x, int y, int w, int h, const LabelSpot &at) {
  // Measured from the centre, with 9 for the circle's radius: a gap of 2 to the right starts the
  // cell 11 pixels out, at a corner 8 pixels out both ways.
  const int reach = 9 + at.gap - (at.dx && at.dy ? 3 : 0); // a corner's cell comes in a little
  const int left = at.dx > 0 ? x + reach : at.dx < 0 ? x - reach - w : x - w / 2;
  const int top = at.dy > 0 ? y + reach : at.dy < 0 ? y - reach - h : y - h / 2;
  return {left, top, left + w, top + h};
}

static long long overlap(const TRect &a, const TRect &b) {
  const long long w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const long long h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  // Both sides must be positive, since two rectangles apart in both directions would give two
  // negative sides and a positive product.
  return w > 0 && h > 0 ? w * h : 0;
}

// Places the labels greedily in table order: each takes its cheapest spot given the cells already
// chosen, and none is moved afterwards. Cell k - 1 belongs to Points[k].
std::vector<TRect> RoomLabelCells() {
  // made again only when the points, their numbers or the labels' size change
  static std::vector<int> madeFor;
  static std::vector<TRect> cells;
  const double size = RoomStyle().labelSize;
  // Height is part of the key because ScreenY depends on it; the size is compared in hundredths.
  std::vector<int> key{int(size * 100), Form1->Height()};
  for (int k = 1; k <= PointCount; ++k) key.insert(key.end(), {Points[k]->x, Points[k]->y, Points[k]->num});
  if (key == madeFor) return cells;
  madeFor = key;
  cells.assign(size_t(PointCount), {});
  const int h = int(std::lround(TCanvas::TextHeight() * size));
  const TRect window{0, 0, Form1->Canvas->Width(), Form1->Canvas->Height()};
  for (int k = 1; k <= PointCount; ++k) {
    const int x = Points[k]->x, y = ScreenY(Points[k]->y);
    int mate = 0; // a point before it at its place
    for (int j = 1; j < k && !mate; ++j)
      if (Points[j]->x == Points[k]->x && Points[j]->y == Points[k]->y) mate = j;
    // Points at one place have the same label text, so they share one cell instead of pushing each
    // other away.
    if (mate) {
      cells[size_t(k - 1)] = cells[size_t(mate - 1)];
      continue;
    }
    const int w = int(std::ceil(TCanvas::TextWidth(Label(Points[k])) * size));
    long long least = -1;
    for (const LabelSpot &at : LabelSpots) {
      const TRect cell = labelCell(x, y, w, h, at);
      // The cost is in pixels of area: the part of the cell outside the window, then its overlap
      // with earlier cells and with every point's circle, taken as an 18 by 18 box.
      long long cost = (long long)w * h - overlap(cell, window); // outside the window
      for (int j = 1; j < k; ++j) cost += overlap(cell, cells[size_t(j - 1)]);
      // The point's own box counts too: a near corner cell starts 8 pixels out, inside the box's
      // 9, and so costs at least 1.
      for (int j = 1; j <= PointCount; ++j) {
        const int px = Points[j]->x, py = ScreenY(Points[j]->y);
        cost += overlap(cell, {px - 9, py - 9, px + 9, py + 9});
      }
      if (least < 0 || cost < least) {
        least = cost;
        cells[size_t(k - 1)] = cell;
      }
      if (cost == 0) break;
    }
  }
  return cells;
}

void ShowLabel(const m_point *p) {
  TCanvas *C = canvas();
  const int x = p->x, y = ScreenY(p->y);
  TRect cell{x + 11, y - 9, x + 11, y + 9}; // beside it, for a point the table does not hold
  const std::vector<TRect> cells = RoomLabelCells();
  // Matched by number and place, not by address, so a copy of a point in the table finds the same
  // cell.
  for (int k = 1; k <= PointCount; ++k)
    if (Points[k]->num == p->num && Points[k]->x == p->x && Points[k]->y == p->y) cell = cells[size_t(k - 1)];
  // The cell's pixel nearest to the point's centre; Right and Bottom lie just outside the cell,
  // hence the - 1.
  const int nx = std::clamp(x, cell.Left, cell.Right - 1), ny = std::clamp(y, cell.Top, cell.Bottom - 1);
  const double far = std::hypot(nx - x, ny - y);
  // The limit is 20 pixels. Near cells come within about 13 of the centre and far ones start at
  // 23, or about 28 at a corner, so only far cells get a leader.
  if (far >= 9 + LeaderGap - 3) { // a leader from the circle to the cell
    C->Pen.Color = clBlack;
    C->MoveTo(x + int(std::lround(9 * (nx - x) / far)), y + int(std::lround(9 * (ny - y) / far)));
    C->LineTo(nx, ny);
  }
  C->Brush.Color = p->bc;
  const TColor ink = C->Font.Color;
  C->Font.Color = clBlack; // the darkest on its cell, apart from every mark's colour
  C->TextOut(cell.Left, cell.Top, Label(p));
  C->Font.Color = ink;
}

// A point alone at its place shows at most two digits of its number, so 123 reads "12". Two or
// three together are joined in rising order, as "2=5=7"; from four on the label is the lowest
// number and the count, as "2×4".
std::string Label(const m_point *p) {
  std::vector<int> same;
  for (int k = 1; k <= PointCount; ++k)
    if (Points[k] && Points[k]->x == p->x && Points[k]->y == p->y) same.push_back(Points[k]->num);
  if (same.size() < 2) return std::to_string(p->num).substr(0, 2);
  std::sort(same.begin(), same.end());
  if (same.size() > 3) return std::to_string(same[0]) + "\u00D7" + std::to_string(same.size());
  std::string s;
  for (int n : same) s += (s.empty() ? "" : "=") + std::to_string(n);
  return s;
}

std::vector<std::string> SharedPlaces() {
  std::vector<std::string> labels;
  for (int k = 1; k <= PointCount; ++k) {
    bool first = true, shared = false;
    for (int j = 1; j <= PointCount; ++j)
      if (j != k && Points[j]->x == Points[k]->x && Points[j]->y == Points[k]->y) {
        shared = true;
        // Only the lowest number at a place reports it, so points 2 and 5 together give "2=5"
        // once.
        first &= Points[j]->num > Points[k]->num;
      }
    if (shared && first) labels.push_back(Label(Points[k]));
  }
  return labels;
}

std::string SharedPlacesText() {
  std::string s;
  for (const std::string &label : SharedPlaces()) s += (s.empty() ? "" : ", ") + label;
  return s;
}

void CrossOut(int x, int y, TColor color) {
  TCanvas *C = canvas();
  const int s = ScreenY(y);
  C->Pen.Color = color;
  C->MoveTo(x + 7, s - 1);
  C->LineTo(x - 5, s + 7);
  C->MoveTo(x - 7, s - 1);
  C->LineTo(x + 5, s + 7);
}

// PointCount is left as it was while the slots become null, so the count must be reset before
// other code walks the table.
void ReleasePoints() {
  for (int i = 1; i <= PointCount; ++i) {
    delete Points[i];
    Points[i] = nullptr;
  }
}

void ReleaseScratch() {
  delete Tmp1;
  delete Tmp2;
  delete Tmp3;
  Tmp1 = Tmp2 = Tmp3 = nullptr;
}

// The one list of what is saved and restored together; a new shared variable must be added here to
// take part. RoomView and the two counters are not in it.
static auto shared() {
  return Keep(PointCount, Points, Lines, Vectors, Tmp1, Tmp2, Tmp3, GrahamMode, JarvisMode, FastMode, HullDone);
}

std::any SaveSharedState() { return shared().save(); }
void RestoreSharedState(const std::any &saved) { shared().restore(saved); }

// The points go first, while PointCount and the pointers still say what to delete; restoring
// overwrites both.
void ResetSharedState() {
  ReleasePoints();
  ReleaseScratch();
  RestoreSharedState({});
}

void put(m_point *target, const m_point *source) {
  target->x = source->x;
  target->y = source->y;
  target->diam = source->diam;
  target->num = source->num;
  target->pc = source->pc;
  target->bc = source->bc;
  target->ext = source->ext;
}

// The difference is worked out before anything is written, so c may be a or b. It takes a's
// number; its colours, diam and ext stay as they were.
void Sub(const m_point *a, const m_point *b, m_point *c) {
  const int x = a->x - b->x, y = a->y - b->y, num = a->num;
  c->x = x;
  c->y = y;
  c->num = num;
}

void LineDraw(int a, int b) {
  TCanvas *C = canvas();
  C->Pen.Color = Lines[a][b].color;
  C->MoveTo(Points[a]->x, ScreenY(Points[a]->y));
  C->LineTo(Points[b]->x, ScreenY(Points[b]->y));
}

// Draws an arrow from a to b whose tip stops at b's circle. For b 100 pixels to the right of a, hx
// is -9: the tip is at 91 and the base corners at 82, 4 pixels above and below the line.
void VectorDraw(int a, int b) {
  TCanvas *C = canvas();
  const TColor color = Vectors[a][b].color;
  C->Pen.Color = color;
  const int ax = Points[a]->x, ay = ScreenY(Points[a]->y);
  const int bx = Points[b]->x, by = ScreenY(Points[b]->y);
  const long long dx = bx - ax, dy = by - ay, d2 = dx * dx + dy * dy;
  const int L = int(std::lround(std::sqrt(double(d2))));
  // Too short for a head between the circles; this also keeps L from being zero in the divisions
  // below.
  if (L <= 25) return;
  const int hx = 9 * (ax - bx) / L, hy = 9 * (ay - by) / L;
  const int px = bx + hx, py = by + hy;
  const int nx = -(hy / 2), ny = hx / 2;
  const int q1x = bx + 2 * hx + nx, q1y = by + 2 * hy + ny;
  const int q2x = bx + 2 * hx - nx, q2y = by + 2 * hy - ny;
  C->Pen.Mark = lmSolid; // the head holds a fill
  C->MoveTo(px, py);
  C->LineTo(q1x, q1y);
  C->LineTo(q2x, q2y);
  C->LineTo(px, py);
  const TColor saved = C->Brush.Color;
  C->Brush.Color = color;
  const int sx = px + hx / 2, sy = py + hy / 2;
  // A surface fill spreads over the colour it is given: green goes over the form's background, and
  // any other colour goes over green, so it relies on a green head already being there.
  if (color == clGreen)
    C->FloodFill(sx, sy, Form1->Color(), fsSurface);
  else
    C->FloodFill(sx, sy, clGreen, fsSurface);
  C->Brush.Color = saved;
  C->Pen.Mark = lmShaft;
  C->MoveTo(ax, ay);
  C->LineTo(px, py);
  // Segments are the mark other drawing here counts on, since LineDraw and ugol do not set it
  // themselves.
  C->Pen.Mark = lmSegment;
}

const TMarkStyle &MonoStyle() {
  static const TMarkStyle style = [] {
    TMarkStyle m;
    m.segments[clBlue] = {2.5, 0, 0};     // hull edges: thick and solid
    m.segments[clGreen] = {1.2, 1.2, 2};  // the triple, new edges: dotted
    m.segments[clRed] = {1.6, 7, 3};      // the current edge: long dashes
    m.segments[clAqua] = {2.5, 0, 0};     // erasing covers the widest
    m.shafts = {1, 4, 3};                 // the fan: thin, short dashes
    m.outlines[clRed] = {1, false, true}; // the base point, the first vertex: a double ring
    m.outlines[clBlue] = {1, true, false}; // points looked at: a dashed ring
    m.fills[clBtnFace] = {2.5, false, false}; // a hull vertex: a thick ring
    return m;
  }();
  return style;
}

// Built once, but not constant: RoomLabelsAt changes labelSize in place, and references handed out
// by RoomStyle see the change.
static TMarkStyle &roomStyle() {
  static TMarkStyle style = [] {
    TMarkStyle m;
    m.segments[clBlue] = {3, 0, 0};      // hull edges: thick and solid
    m.segments[clGreen] = {3, 9, 3};     // the triple, new edges: thick, long dashes
    m.segments[clRed] = {2, 6, 3};       // the current edge, a candidate: dashed
    m.segments[clAqua] = {6, 0, 0};      // erasing covers the widest
    m.segments[clFocus] = {5, 0, 0};     // the focus: the widest
    m.shafts = {2, 3, 3};                // the fan: short dashes
    m.fills[clBtnFace] = {3, false, false}; // a hull vertex: a thick ring
    m.leastWidth = 2;
    m.labelSize = 2;
    return m;
  }();
  return style;
}

const TMarkStyle &RoomStyle() { return roomStyle(); }

bool RoomLabelsAt(double zoom) {
  // the digits stand 5.8 pixels tall at size 1; the size in quarters, so
  // that a small change of the page's zoom draws nothing anew
  const double size = std::max(2.0, std::ceil(4 * 8 / (5.8 * std::max(zoom, 0.05))) / 4);
  if (size == roomStyle().labelSize) return false;
  roomStyle().labelSize = size;
  return true;
}

// Keeps the dashes of MonoStyle and takes the wider of the two styles' lines: green stays dotted
// but grows from 1.2 to 3. The result is one static object, so a later call rewrites what an
// earlier reference shows.
const TMarkStyle &MonoRoomStyle() {
  static TMarkStyle style;
  const TMarkStyle &room = RoomStyle();
  style = MonoStyle(); // made anew: the room view's labels may have changed their size
  auto widest = [&](TMarkStyle::Line &line, double least) { line.width = std::max(line.width, least); };
  for (auto &[colour, line] : style.segments) {
    const auto r = room.segments.find(colour);
    widest(line, r != room.segments.end() ? r->second.width : room.leastWidth);
  }
  widest(style.shafts, room.shafts.width);
  style.segments[clFocus] = room.segments.at(clFocus);
  for (const auto &[colour, rim] : room.fills) style.fills[colour].width = std::max(style.fills[colour].width, rim.width);
  style.leastWidth = room.leastWidth;
  style.labelSize = room.labelSize;
  return style;
}

// Draws the path a, b, c and records both edges in Lines under the points' numbers, in that
// direction only. Drawing in the form's own colour erases them instead and clears their marks. The
// points come last, so that their circles cover the line ends.
void ugol(m_point *a, m_point *b, m_point *c, TColor color) {
  TCanvas *C = canvas();
  C->Pen.Color = color;
  C->MoveTo(a->x, ScreenY(a->y));
  C->LineTo(b->x, ScreenY(b->y));
  C->LineTo(c->x, ScreenY(c->y));
  if (color != Form1->Color()) {
    Lines[a->num][b->num] = {true, color};
    Lines[b->num][c->num] = {true, color};
  } else {
    Lines[a->num][b->num].exist = false;
    Lines[b->num][c->num].exist = false;
  }
  a->pc = clBlue;
  b->pc = clBlue;
  c->pc = clBlue;
  a->Show();
  b->Show();
  c->Show();
}

// ---------------------------------------------------------------- orderings

long long OrientationTests = 0, SortComparisons = 0;

// Positive when b lies counterclockwise from a, with y upward: (1, 0) and (0, 1) give 1. Callers
// that already hold the product pass it to the overloads taking k, so that it is not counted
// twice.
long long Cross(long long ax, long long ay, long long bx, long long by) {
  ++OrientationTests;
  return ax * by - ay * bx;
}

bool SameRay(const m_point *a, const m_point *b) { return SameRay(Cross(a, b), a, b); }

bool SameRay(long long k, const m_point *a, const m_point *b) {
  // A zero product alone would also accept opposite vectors; the positive dot product rules those
  // out, and zero vectors too.
  return k == 0 && (long long)a->x * b->x + (long long)a->y * b->y > 0;
}

// Orders vectors counterclockwise, the zero vector first and the nearer first on one ray, so (1,
// 1) comes before (2, 2). Going by the sign of the product is consistent only while the vectors
// span less than half a turn.
bool comp1(const m_point *a, const m_point *b) {
  const long long k = Cross(a, b);
  const bool aZero = a->x == 0 && a->y == 0, bZero = b->x == 0 && b->y == 0;
  if (k > 0) return true;
  if (aZero && !bZero) return true;
  if (k < 0) return false;
  if (std::abs(a->x) < std::abs(b->x) || std::abs(a->y) < std::abs(b->y)) return true;
  if (a->x == -b->x && a->y == -b->y && !bZero) return true;
  return false;
}

bool comp2(const m_point *a, const m_point *b) { return comp2(Cross(a, b), a, b); }

// Unlike comp1, it ignores distance: (1, 1) and (2, 2) are equal here, false both ways.
bool comp2(long long k, const m_point *a, const m_point *b) {
  if (k > 0) return true;
  if (k < 0) return false;
  return a->x == -b->x && a->y == -b->y;
}

// Exchanges the contents, not the pointers, so each slot keeps its own object.
void swap(m_point *a, m_point *b) {
  m_point *T = new m_point;
  put(T, b);
  put(b, a);
  put(a, T);
  delete T;
}

// Quicksort of table from l to r that makes every exchange in Points too, so the two must match
// slot by slot. They must not be the same array, where the second swap would undo the first. It
// needs l <= r, because the pivot is read before any check.
void fastsort(int l, int r, Tpoint &table, TOrder order) {
#ifndef NDEBUG
  const long long tests = OrientationTests; // the check is not the sort's work
  // An order that holds for equal elements could carry the scans past the pivot and out of the
  // range.
  for (int k = l; k <= r; ++k) assert(!order(table[k], table[k]) && "fastsort: the order holds for equal elements");
  OrientationTests = tests;
#endif
  auto fs = [&](auto &self, int l, int r) -> void {
    m_point *X = new m_point;
    // The pivot is a copy because swap changes contents, and the middle slot may itself be
    // exchanged during the pass.
    put(X, table[(l + r) / 2]);
    int i = l, j = r;
    auto less = [&](const m_point *a, const m_point *b) {
      ++SortComparisons;
      return order(a, b);
    };
    do {
      while (less(table[i], X)) ++i;
      while (less(X, table[j])) --j;
      if (i <= j) {
        swap(table[i], table[j]);
        swap(Points[i], Points[j]);
        // Numbers follow the slots: each exchanged point is renumbered to its new position.
        Points[i]->num = i;
        Points[j]->num = j;
        ++i;
        --j;
      }
    } while (i <= j);
    if (i < r) self(self, i, r);
    if (l < j) self(self, l, j);
    delete X;
  };
  fs(fs, l, r);
}

// Moves the pointers and leaves num alone, so unlike after fastsort a point keeps its number and
// may stand in a slot with a different one.
void SortByXY() {
  std::vector<m_point *> a(Points.begin() + 1, Points.begin() + 1 + PointCount);
  MergeSort(a, [](const m_point *p, const m_point *q) {
    ++SortComparisons;
    return p->x < q->x || (p->x == q->x && p->y < q->y);
  });
  std::copy(a.begin(), a.end(), Points.begin() + 1);
}

// Finds the leftmost point, the lower one on a tie: (3, 5), (1, 7), (1, 2) give i = 3. Of
// coinciding points the first slot wins, and with no points i is left unchanged.
void BasePoint(int &i) {
  if (PointCount == 0) return;
  m_point *T = new m_point;
  put(T, Points[1]);
  i = 1;
  for (int k = 2; k <= PointCount; ++k)
    if (Points[k]->x < T->x || (Points[k]->x == T->x && Points[k]->y < T->y)) {
      put(T, Points[k]);
      i = k;
    }
  delete T;
}
