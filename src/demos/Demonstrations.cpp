// The table of demonstrations: what the menus, the help, scripts, lessons,
// practice and handouts know each one by. A demonstration's row is made in
// its own file; its place in the menu is its place here.
#include "demos/Demos.h"

#include "app/Texts.h"

#include <cmath>

// Holds the fixed table of demonstrations and the operations that work across it, so callers need
// not know which one is running. The running one is found by reading each row's mode flag, and its
// layout is taken from that row. Resetting, setting aside and putting back go through each row's
// function pointers, paired with the shared state kept outside the table. The drawing functions at
// the end read the current points, lines and vectors and paint them on the form's canvas.
Demonstration JarvisDemonstration();
Demonstration GrahamDemonstration();
Demonstration FastDemonstration();
Demonstration MonotoneDemonstration();
Demonstration DivideDemonstration();
Demonstration ChanDemonstration();

// Each row comes from a function call, so building the table does not depend on globals of other
// source files being initialized first.
const std::vector<Demonstration> Demonstrations{JarvisDemonstration(),   GrahamDemonstration(), FastDemonstration(),
                                                MonotoneDemonstration(), DivideDemonstration(), ChanDemonstration()};

// Nothing records the running row separately: the flags are read afresh on each call, and if two
// were set the earlier row would win.
const Demonstration *RunningDemonstration() {
  for (const Demonstration &d : Demonstrations)
    if (*d.mode) return &d;
  return nullptr;
}


bool DemonstrationRunning() { return RunningDemonstration() != nullptr; }

const StepLayout *RunningLayout() {
  const Demonstration *d = RunningDemonstration();
  return d ? d->layout : nullptr;
}

const Demonstration *DemonstrationNamed(const std::string &name) {
  for (const Demonstration &d : Demonstrations)
    if (name == d.name) return &d;
  return nullptr;
}

std::string DemonstrationList(bool lessonNames) {
  std::string list;
  for (size_t i = 0; i < Demonstrations.size(); ++i) {
    const Demonstration &d = Demonstrations[i];
    // With six rows, i = 0 adds nothing, i = 1 to 4 add a comma, and i = 5 adds the translated
    // "or".
    list += i == 0 ? "" : i + 1 < Demonstrations.size() ? ", " : Tr("list.or");
    list += lessonNames ? "\"" + std::string(d.name) + "\"" : std::string(d.names[0]);
  }
  return list;
}

void ResetDemonstrations() {
  for (const Demonstration &d : Demonstrations) d.reset();
}

// Clearing uses restore with an empty value, not reset: the copies still refer to the live
// objects, which reset would release.
StateAside SetStateAside() {
  StateAside aside{SaveSharedState(), {}};
  for (const Demonstration &d : Demonstrations) aside.demonstrations.push_back(d.save());
  // two demonstrations may share state: every copy is taken before any is cleared
  RestoreSharedState({});
  for (const Demonstration &d : Demonstrations) d.restore({});
  return aside;
}

// The reset comes first because restore releases nothing, so whatever runs now would otherwise be
// overwritten unreleased. Copies are matched to rows by index, so `aside` must hold one for each
// row, in table order.
void PutStateBack(const StateAside &aside) {
  ResetDemonstrations();
  ResetSharedState();
  for (size_t i = 0; i < Demonstrations.size(); ++i) Demonstrations[i].restore(aside.demonstrations[i]);
  RestoreSharedState(aside.shared);
}

void DrawMarks() {
  for (int a = 1; a <= PointCount; ++a)
    for (int b = 1; b <= PointCount; ++b) {
      if (Lines[a][b].exist) LineDraw(a, b);
      if (Vectors[a][b].exist) VectorDraw(a, b);
    }
}

void DrawFocus(const Focus &f) {
  for (int k = 1; k <= PointCount; ++k) ShowLabel(Points[k]); // every label clear of the lines, the focus over all
  TCanvas *C = Form1->Canvas;
  C->Pen.Color = clFocus;
  auto at = [](int k) { return std::pair{Points[k]->x, ScreenY(Points[k]->y)}; };
  auto segment = [&](int a, int b) {
    C->MoveTo(at(a).first, at(a).second);
    C->LineTo(at(b).first, at(b).second);
  };
  for (auto [a, b] : f.segments) segment(a, b);
  for (auto [a, b] : f.arrows) { // whatever its length, its head at the circle of its end
    segment(a, b);
    const auto [ax, ay] = at(a);
    const auto [bx, by] = at(b);
    const double d = std::hypot(bx - ax, by - ay);
    // Ends at one screen position give no direction and would divide by zero, so the head is left
    // out.
    if (d < 1) continue;
    const double ux = (bx - ax) / d, uy = (by - ay) / d, tx = bx - 10 * ux, ty = by - 10 * uy;
    for (int side : {-1, 1}) {
      C->MoveTo(int(std::lround(tx)), int(std::lround(ty)));
      // For an arrow from (0,0) to (100,0) the tip is (90,0) and the barbs end at (78,7) and
      // (78,-7).
      C->LineTo(int(std::lround(tx - 12 * ux + side * 7 * uy)), int(std::lround(ty - 12 * uy - side * 7 * ux)));
    }
  }
  for (int k : f.points) C->Ring(at(k).first, at(k).second, 13, 3);
  for (int k : f.removed) {
    C->Ring(at(k).first, at(k).second, 13, 3);
    const auto [x, y] = at(k);
    for (int side : {-1, 1}) {
      C->MoveTo(x - 12, y - 12 * side);
      C->LineTo(x + 12, y + 12 * side);
    }
  }
}

void DrawFinal(const std::vector<int> &hull) {
  TCanvas *C = Form1->Canvas;
  C->Pen.Color = clBlue;
  // The modulo closes the outline; a hull of fewer than two points has no edge.
  for (size_t i = 0; hull.size() > 1 && i < hull.size(); ++i) {
    const m_point *a = Points[hull[i]], *b = Points[hull[(i + 1) % hull.size()]];
    C->MoveTo(a->x, ScreenY(a->y));
    C->LineTo(b->x, ScreenY(b->y));
  }
  const std::set<int> vertices(hull.begin(), hull.end());
  for (int k = 1; k <= PointCount; ++k)
    if (!vertices.count(k)) {
      // Recolouring a local copy leaves the stored point's colours as they were.
      m_point p = *Points[k];
      p.pc = clFaint;
      p.bc = clInfoBk;
      p.ext = true;
      p.Show();
    }
  // Vertices come after the faint points, so they stay visible where the two overlap.
  for (int k : hull) {
    m_point p = *Points[k];
    p.pc = clBlack;
    p.bc = clBtnFace;
    p.ext = true;
    p.Show();
  }
  for (int k = 1; k <= PointCount; ++k) ShowLabel(Points[k]);
}

std::set<int> SamePlace(int i) {
  std::set<int> s;
  for (int k = 1; k <= PointCount; ++k)
    if (Points[k]->x == Points[i]->x && Points[k]->y == Points[i]->y) s.insert(k);
  return s;
}

std::vector<int> AllPoints() {
  std::vector<int> all;
  for (int k = 1; k <= PointCount; ++k) all.push_back(k);
  return all;
}
