// UnitDop: the state every demonstration shares, the point class and its
// drawing, the orderings and the sort, and the quick hull's edge objects.
// Coordinates are window pixels with y upward; a stored point (x, y) is
// drawn at canvas position (x, Form1->Height() - y).
#pragma once

#include "platform/vcl.h"

#include <algorithm>
#include <any>
#include <array>
#include <string>
#include <tuple>
#include <vector>

constexpr int MaxPoints = 50;

// A plotted point, and with the same class a plain 2-D vector.
class m_point : public TObject {
public:
  int x = 0;
  int y = 0;
  int diam = 0;
  int num = 0;     // index in Points; copies carry it
  TColor pc = 0;   // outline
  TColor bc = 0;   // fill and label background
  bool ext = false; // false: known not to be extreme, drawn crossed
  // Circle of radius 9, label of at most two characters, the cross.
  void Show();
};

// A point's label: its number; where other points share its place, the
// numbers of them all, two or three joined by "=" in order ("4=5",
// "3=4=5"), more as the smallest and the count ("3×12").
std::string Label(const m_point *p);
// The labels of the places that two or more points share, in order of
// their smallest numbers ("4=5", "3×12"); empty when no two coincide.
std::vector<std::string> SharedPlaces();
// The same as one text: "4=5, 3×12".
std::string SharedPlacesText();

// The cross that marks a point as not extreme, in that colour, over the
// point's circle at the stored (x, y).
void CrossOut(int x, int y, TColor color);

// Entries 1 to 50 hold references; entry 0 is not used.
using Tpoint = std::array<m_point *, MaxPoints + 1>;

struct TMark {
  bool exist = false; // on the screen: a repaint draws it again
  TColor color = 0;   // the pen colour it was last drawn in
};

using TMarks = std::array<std::array<TMark, MaxPoints + 1>, MaxPoints + 1>;

// ---------------------------------------------------------------- shared state

extern TForm *Form1; // the main window: canvas, outer height, background
extern int PointCount;
extern Tpoint Points;
extern TMarks Lines;   // [a][b]: the segment from Points[a] to Points[b]
extern TMarks Vectors; // [a][b]: the arrow from Points[a], head at Points[b]
extern m_point *Tmp1, *Tmp2, *Tmp3;
extern bool GrahamMode, JarvisMode, FastMode, HullDone;

// A unit's globals as one tuple of references, so that its state is listed
// once: saved by value, put back, and set as at start (every value zero,
// false or null). Objects the globals point at are not copied: whoever
// holds a saved state holds them.
template <class... T> struct Kept {
  std::tuple<T &...> globals;
  using Values = std::tuple<T...>;
  std::any save() const { return Values(globals); }
  // The saved values back; an empty `saved` puts every value as at start.
  void restore(const std::any &saved) {
    if (saved.has_value())
      globals = std::any_cast<const Values &>(saved);
    else
      globals = Values{};
  }
};
template <class... T> Kept<T...> Keep(T &...globals) { return {std::tie(globals...)}; }

// ---------------------------------------------------------------- points

// The client y at which a stored y is drawn, and the stored y of a client
// y: the map is its own inverse. Taken from the window's outer height at
// the moment of the call.
int ScreenY(int y);

// The window's outer width, and its outer height at start-up; a script's
// `height` may change the height, nothing the width.
constexpr int WindowWidth = 636, StartHeight = 450, MinWindowHeight = 100, MaxWindowHeight = 10000;

// The drawing area in client pixels (Right and Bottom excluded): where a
// right click adds a point and where a loaded set is placed; the second at
// another height of the window.
TRect DrawingArea();
TRect DrawingArea(int height);
// The margin of the drawing area's top-left corner at which a loaded set starts.
constexpr int LoadMargin = 20;

// A new point as point input makes it: diameter 9, black outline, info
// background fill, extreme, numbered num, at the stored (x, y).
m_point *NewPoint(int x, int y, int num);
// Releases the objects of Points[1..PointCount]; the count is the caller's.
void ReleasePoints();
// Releases the scratch objects Tmp1 to Tmp3.
void ReleaseScratch();
// Releases every point and scratch object and puts the shared state back
// to its values at start.
void ResetSharedState();
// The shared state (all but Form1) by value, and put back; restoring an
// empty one sets it as at start, releasing nothing.
std::any SaveSharedState();
void RestoreSharedState(const std::any &saved);

// Copies the seven fields of source into target.
void put(m_point *target, const m_point *source);
// c := a - b in x and y, c.num := a.num; c may be a or b.
void Sub(const m_point *a, const m_point *b, m_point *c);
// The segment of Lines[a][b], in its colour.
void LineDraw(int a, int b);
// The arrow of Vectors[a][b], in its colour; nothing when it is 25 pixels
// long or shorter. A green arrow gets a solid head.
void VectorDraw(int a, int b);
// The broken line a-b-c in color; marks its two segments in Lines (clears
// them when color is the background), gives the three a blue outline and
// shows them.
void ugol(m_point *a, m_point *b, m_point *c, TColor color);

// The marks told apart without colour, for paper printed in black and
// white: the hull's edges thick, the triple and new edges dotted, the
// current edge dashed long, the fan's shafts dashed short; a hull vertex a
// thick ring, the base point a double ring, a point looked at a dashed one.
const TMarkStyle &MonoStyle();
// The two at once, for the room view on such paper: the marks told apart by
// their lines as MonoStyle tells them, each at least as wide as the room
// view draws it; the room view's labels and focus.
const TMarkStyle &MonoRoomStyle();

// The room view: the picture for a room, a phone or paper. Labels twice
// as large beside their points, every line at least 2 pixels wide, hull
// edges and new edges 3, a hull vertex in a thick ring, the step's focus
// drawn over all in a colour nothing else uses, the finished hull alone.
// The repaint draws it; a press repaints.
extern bool RoomView;
// How the room view draws the marks: the canvas's style while it is on.
const TMarkStyle &RoomStyle();
// The room view's labels large enough to read at 8 CSS pixels on a page
// that shows the picture at `zoom` CSS pixels a 1x pixel: twice their size
// at least. True when their size changed.
bool RoomLabelsAt(double zoom);
// The room view's own colours: the step's focus, and the points left out
// of a finished hull.
constexpr TColor clFocus = 0x008000FF; // deep pink: not the magenta of a wrong answer's ring
constexpr TColor clFaint = 0x00A0A0A0;
// The room view's label of a point, again over whatever was drawn since.
void ShowLabel(const m_point *p);
// The room view's label cells of Points[1..PointCount] (entry k - 1 for
// point k), in client pixels: each placed in turn at the first place around
// its point (beside it, above, below, at its corners; then a little farther,
// with a leader line) that covers no label placed before it, no point and
// nothing outside the window, else where it covers least. Points at one
// place share their cell.
std::vector<TRect> RoomLabelCells();

// ---------------------------------------------------------------- orderings

// The one orientation primitive, exact in 64 bits: > 0 when b turns left
// of a (counter-clockwise in stored coordinates), 0 when they are parallel
// or one is zero, < 0 when b turns right.
// Every call is one orientation test, counted in OrientationTests.
long long Cross(long long ax, long long ay, long long bx, long long by);
inline long long Cross(const m_point *a, const m_point *b) { return Cross(a->x, a->y, b->x, b->y); }
// True when a and b point the same way: parallel, neither zero, not opposite.
bool SameRay(const m_point *a, const m_point *b);
// The same, with Cross(a, b) already known as k.
bool SameRay(long long k, const m_point *a, const m_point *b);

// Running totals since the program started: the orientation tests made
// (calls of Cross) and the comparisons fastsort made. Whoever counts takes
// the difference around what it counts.
extern long long OrientationTests, SortComparisons;

// Polar-angle order of vectors from the lexicographically smallest point:
// counter-clockwise from straight down, the nearer first on one ray, the
// zero vector before all.
bool comp1(const m_point *a, const m_point *b);
// True when b turns left of a, or b is exactly the reverse of a.
bool comp2(const m_point *a, const m_point *b);
// The same, with Cross(a, b) already known as k.
bool comp2(long long k, const m_point *a, const m_point *b);
// Exchanges the contents of two objects, num included.
void swap(m_point *a, m_point *b);
using TOrder = bool (*)(const m_point *, const m_point *);
// Quicksort of table[l..r]; every exchange is done to Points as well, and
// the two entries of Points get their new indices as num. The order must be
// false for equal elements (order(a, a) false): else the scans run past the
// ends. Debug builds check it.
void fastsort(int l, int r, Tpoint &table, TOrder order);
// The elements in the order `less` gives, equal ones as they stood: a merge
// sort of our own, so that every edition makes the same comparisons.
template <class T, class Less> void MergeSort(std::vector<T> &a, Less less) {
  std::vector<T> merged(a.size());
  auto sort = [&](auto &self, size_t lo, size_t hi) -> void { // a[lo, hi)
    if (hi - lo < 2) return;
    const size_t mid = (lo + hi) / 2;
    self(self, lo, mid);
    self(self, mid, hi);
    size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) merged[k++] = less(a[j], a[i]) ? a[j++] : a[i++];
    while (i < mid) merged[k++] = a[i++];
    while (j < hi) merged[k++] = a[j++];
    std::copy(merged.begin() + long(lo), merged.begin() + long(hi), a.begin() + long(lo));
  };
  sort(sort, 0, a.size());
}
// Points[1..PointCount] in order of x, then y, of equal points the one
// entered first first (the numbers are the caller's): a merge sort of our
// own, so that every edition makes the same comparisons, each counted in
// SortComparisons.
void SortByXY();
// i := the index of the point with the smallest x, then the smallest y;
// of equal points the lowest index. Untouched when there are no points.
void BasePoint(int &i);

// ---------------------------------------------------------------- edges

// One node of an edge's outside list; the list owns the point.
struct tochka {
  m_point *p = nullptr;
  tochka *next = nullptr;
};

// A directed hull edge of the quick hull: its outside is to the left.
class edge : public TObject {
public:
  edge();  // both endpoints new, every other field zero
  ~edge(); // releases the endpoints and the whole outside list
  edge(const edge &) = delete;
  edge &operator=(const edge &) = delete;

  m_point *l;
  m_point *r;
  edge *next = nullptr;
  edge *pred = nullptr;
  bool edging = false; // confirmed as a hull edge
  long long value = 0; // side value of l: Side(l)
  tochka *uppoint = nullptr;
  TColor c = 0;
  int s = 0; // drawing offset added to both screen coordinates

  void show();
  void hide();
  // The side value of p: Cross(r - l, p), larger the farther p lies to the
  // left of the edge; points beyond the edge have values above `value`.
  long long Side(const m_point *p) const;
  // The farthest outside point (ties: the smaller x, then nearer the head)
  // and its side value; l and value for an empty list.
  void Farthest(m_point *&p, long long &v) const;
  // Farthest, and the table point of that number marked as a hull vertex.
  void max(m_point *&p, long long &v);
};
