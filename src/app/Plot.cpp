/*
 * Builds the point sets of Compare's plot, runs the demonstrations on them and draws or lists the
 * results. PlotSet makes a repeatable set for a family and n, RunEachAlone plays the
 * demonstrations on it in a side session, and MakePlotRows joins their counts with the hull size.
 * PlotRows keeps those rows for the rest of the program, so the CSV and the drawing show the same
 * figures and the first caller waits for the runs. DrawPlotOn lays the picture out in 1x pixels
 * and multiplies by the scale as it draws; DrawPlot gives it a blank picture to draw on.
 */
#include "app/Plot.h"

#include "app/Classroom.h"
#include "app/Points.h"
#include "app/Texts.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The family indexes the table unchecked, so it must be 0 to 2; PlotFamilies is the number of
// families and not a valid argument.
const char *PlotFamilyName(int family) {
  static const char *const names[] = {"disc", "circle", "triangle"};
  return names[family];
}

namespace {

// In stored coordinates, y upward: the disc spans x 166 to 466 and y 125 to 425.
constexpr int CentreX = 316, CentreY = 275, Radius = 150; // inside the drawing area at the start-up height

bool has(const std::vector<Lesson::XY> &set, Lesson::XY p) { return std::find(set.begin(), set.end(), p) != set.end(); }

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to a
// with y upward, 0 when the three are in line. The first factor is widened before each
// multiplication, so the products are formed in 64 bits.
long long cross(Lesson::XY o, Lesson::XY a, Lesson::XY b) {
  return (long long)(a.x - o.x) * (b.y - o.y) - (long long)(a.y - o.y) * (b.x - o.x);
}

// n points at about equal angles on the circle, each a whole pixel: one
// that rounding puts on or inside the polygon of its neighbours moves out
// a pixel at a time until every one is a corner.
std::vector<Lesson::XY> onCircle(RandomStream &s, int n) {
  std::vector<double> angle(static_cast<size_t>(n)), radius(static_cast<size_t>(n), Radius);
  // Each point strays from its place by less than a third of the step between points, so the
  // angles keep rising with k and neighbours in the vector are neighbours in angle.
  for (int k = 0; k < n; ++k) angle[size_t(k)] = 2 * std::numbers::pi * (k + s.uniform(0, 300) / 1000.0) / n;
  std::vector<Lesson::XY> set(static_cast<size_t>(n));
  for (int round = 0; round < 1000; ++round) {
    for (size_t k = 0; k < set.size(); ++k)
      set[k] = {CentreX + int(std::lround(radius[k] * std::cos(angle[k]))),
                CentreY + int(std::lround(radius[k] * std::sin(angle[k])))};
    bool convex = true;
    for (size_t k = 0; k < set.size(); ++k) {
      const Lesson::XY a = set[(k + set.size() - 1) % set.size()], b = set[(k + 1) % set.size()];
      if (cross(a, set[k], b) >= 0) { // not a strict left turn seen from outside: not a corner
        radius[k] += 1;
        convex = false;
      }
    }
    if (convex) break;
  }
  return set;
}

} // namespace

std::vector<Lesson::XY> PlotSet(int family, int n) {
  // Every family and n has a seed of its own, as n stays far below 1000. A set therefore does not
  // depend on which sets were made before it, but any added or reordered draw below changes the
  // sets and every figure that comes from them.
  RandomStream s{0x6B6F6C6D6172ULL + std::uint64_t(family) * 1000 + std::uint64_t(n)};
  std::vector<Lesson::XY> set;
  if (family == plotCircle) {
    set = onCircle(s, n);
  } else if (family == plotDisc) {
    while (int(set.size()) < n) {
      // Braces evaluate their items from left to right, so x is drawn before y with every
      // compiler; the arguments of a function call would not promise that order.
      const Lesson::XY p{s.uniform(CentreX - Radius, CentreX + Radius), s.uniform(CentreY - Radius, CentreY + Radius)};
      const long long dx = p.x - CentreX, dy = p.y - CentreY;
      // Points of the square outside the disc, and points already in the set, are thrown away and
      // drawn again, which leaves n distinct points.
      if (dx * dx + dy * dy <= Radius * Radius && !has(set, p)) set.push_back(p);
    }
  } else {
    // The corners (96, 130), (546, 145) and (326, 425), in counterclockwise order, which the three
    // tests below need to find a point inside.
    const Lesson::XY a{CentreX - 220, CentreY - 145}, b{CentreX + 230, CentreY - 130}, c{CentreX + 10, CentreY + 150};
    set = {a, b, c};
    while (int(set.size()) < n) {
      const Lesson::XY p{s.uniform(a.x, b.x), s.uniform(a.y, c.y)};
      // Strictly inside all three edges: a point on an edge is refused, so the hull keeps exactly
      // the three corners. The corners go in first, so this family needs n of at least 3.
      if (cross(a, b, p) > 0 && cross(b, c, p) > 0 && cross(c, a, p) > 0 && !has(set, p)) set.push_back(p);
    }
  }
  // Shuffled because RunEachAlone numbers the points in vector order; without this the triangle's
  // corners would always be points 1 to 3. The set must not be empty, since size() - 1 is unsigned
  // and would wrap.
  for (size_t i = set.size() - 1; i > 0; --i) std::swap(set[i], set[size_t(s.uniform(0, int(i)))]);
  return set;
}

std::vector<CodeCounts> RunEachAlone(SideSession &side, const std::vector<Lesson::XY> &points) {
  std::vector<CodeCounts> counts(Demonstrations.size());
  side.In([&](TForm1 &f) {
    for (size_t i = 0; i < Demonstrations.size(); ++i) {
      const Demonstration &d = Demonstrations[i];
      PointCount = int(points.size());
      // Points counts from 1 and the vector from 0. The table is filled afresh for each
      // demonstration, because the resets at the end of the round come between one run and the
      // next.
      for (int k = 1; k <= PointCount; ++k) Points[k] = NewPoint(points[size_t(k - 1)].x, points[size_t(k - 1)].y, k);
      d.layout->entry(f);
      // A demonstration that did not start leaves its entry in counts as it was created, so the
      // places still match the table.
      if (RunningDemonstration() == &d) {
        // Presses whichever step button is next until there is none (0). The bound from
        // mostPresses ends the loop even if a step is always on offer.
        for (int k = 0, b; k <= d.mostPresses(PointCount) && (b = f.NextStepNumber()) != 0; ++k)
          f.StepButtonNo(b)->Click();
        // Read before the resets below, while the run's state still stands.
        counts[i] = Counts();
      }
      ResetDemonstrations();
      ResetSharedState();
    }
  });
  return counts;
}

std::vector<CodeCounts> RunEachAlone(const std::vector<Lesson::XY> &points, int height) {
  SideSession side(height, true);
  return RunEachAlone(side, points);
}

namespace {

// The corners of a set's hull (Andrew's chains, for the references' h).
int hullSize(std::vector<Lesson::XY> set) {
  // By x, then by y, so that points in one column also have a fixed order; the chains depend on
  // it.
  std::sort(set.begin(), set.end(), [](auto p, auto q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  std::vector<Lesson::XY> chain;
  for (int pass = 0; pass < 2; ++pass) { // the lower chain, then the upper
    // The second chain starts at base, so its pops cannot eat into the finished lower chain.
    // Points in line with their neighbours are popped too (cross is 0) and are not counted as
    // corners.
    const size_t base = chain.size();
    for (const Lesson::XY &p : set) {
      while (chain.size() >= base + 2 && cross(chain[chain.size() - 2], chain.back(), p) <= 0) chain.pop_back();
      chain.push_back(p);
    }
    // The last point of each chain is the first of the other; dropping it here counts it once.
    chain.pop_back();
    std::reverse(set.begin(), set.end());
  }
  return int(chain.size());
}

} // namespace

std::vector<PlotRow> MakePlotRows() {
  std::vector<PlotRow> all;
  SideSession side(StartHeight, true); // one blind window for every run
  for (int family = 0; family < PlotFamilies; ++family)
    for (int n = PlotFirstN; n <= PlotLastN; ++n) {
      // One set serves all the demonstrations at this n, which makes their counts comparable. With
      // n from 4 to 50 that is 47 sets a family. DrawPlotOn joins rows in the order they are
      // stored, so n must keep rising here.
      const std::vector<Lesson::XY> set = PlotSet(family, n);
      const std::vector<CodeCounts> counts = RunEachAlone(side, set);
      const int h = hullSize(set);
      for (size_t i = 0; i < counts.size(); ++i) all.push_back({family, n, i, counts[i], h});
    }
  return all;
}

const std::vector<PlotRow> &PlotRows() {
  // A function's static is initialised once, even with several threads calling, and the reference
  // stays valid until the program ends.
  static const std::vector<PlotRow> rows = MakePlotRows();
  return rows;
}

std::string PlotCsv() {
  std::string csv = "family,n,mode,orientation,compare,presses\n";
  for (const PlotRow &r : PlotRows())
    csv += std::string(PlotFamilyName(r.family)) + "," + std::to_string(r.n) + "," +
           Demonstrations[r.demonstration].name + "," + std::to_string(r.counts.orientation) + "," +
           std::to_string(r.counts.compare) + "," + std::to_string(r.counts.presses) + "\n";
  return csv;
}

TColor PlotColor(size_t i) {
  // A TColor holds blue, green, red from the high byte down. The colours repeat after six, as do
  // the shapes in mark, so a seventh demonstration would look like the first.
  static const TColor colours[] = {0x00B4771F, 0x000E7FFF, 0x002CA02C, 0x002827D6, 0x00BD6794, 0x004B568C};
  return colours[i % std::size(colours)];
}

namespace {

constexpr TColor Ink = clBlack, Grid = 0x00E0E0E0, Paper = clWhite, Reference = 0x00808080;

// Demonstration i's mark at (x, y), r its half size: a ring, a square, a
// hollow triangle, a diamond, a cross, a plus, then again.
void mark(Drawing &f, size_t i, double x, double y, double r, double line) {
  const TColor c = PlotColor(i);
  switch (i % 6) {
  case 0:
    // Hollow marks are a filled shape with a smaller one in the paper's colour on top, so they
    // also cover the lines beneath them.
    f.Disc(x, y, r, c);
    f.Disc(x, y, r - line * 1.5, Paper);
    break;
  case 1: f.Rect(x - r * 0.85, y - r * 0.85, x + r * 0.85, y + r * 0.85, c); break;
  case 2:
    f.Polygon({{x, y - r * 1.1}, {x + r, y + r * 0.7}, {x - r, y + r * 0.7}}, c);
    f.Polygon({{x, y - r * 1.1 + line * 2.6}, {x + r - line * 2.2, y + r * 0.7 - line * 1.2},
               {x - r + line * 2.2, y + r * 0.7 - line * 1.2}},
              Paper);
    break;
  case 3: f.Polygon({{x, y - r * 1.2}, {x + r, y}, {x, y + r * 1.2}, {x - r, y}}, c); break;
  case 4:
    f.Line(x - r, y - r, x + r, y + r, line * 1.6, c);
    f.Line(x - r, y + r, x + r, y - r, line * 1.6, c);
    break;
  default:
    f.Line(x - r * 1.2, y, x + r * 1.2, y, line * 1.6, c);
    f.Line(x, y - r * 1.2, x, y + r * 1.2, line * 1.6, c);
  }
}

// A round step for about four ticks up to `top`: 1, 2 or 5 times a power of ten.
long long tickStep(long long top) {
  // The division drops the remainder: for 50, 50/10 is 5 and too many, 50/20 is 2, so the step is
  // 20; for 49, 49/10 is 4 and the step is 10. The power of ten rises only after 5, the last
  // factor of the inner loop.
  long long step = 1;
  for (;;)
    for (int m : {1, 2, 5})
      if (top / (step * m) <= 4) return step * m;
      else if (m == 5) step *= 10;
}

} // namespace

TCanvas::Picture DrawPlot(int w, int h, double s, const std::optional<PlotMark> &marked) {
  TCanvas::Picture p = Figure::Blank(int(std::lround(w * s)), int(std::lround(h * s)), Paper);
  Figure f(p);
  DrawPlotOn(f, w, h, s, marked);
  return p;
}

void DrawPlotOn(Drawing &f, int w, int h, double s, const std::optional<PlotMark> &marked) {
  const std::vector<PlotRow> &rows = PlotRows();
  const size_t demos = Demonstrations.size();
  const double text = 9 * s, small = 8 * s, line = s;
  f.Text(w * s / 2, 13 * s, 10 * s, Tr("plot.title"), Ink, 0.5);
  // the legend under the panels: the demonstrations in two columns, then the references
  const int legendRows = int((demos + 1) / 2) + 1;
  // Twelve pixels a row: six demonstrations take three rows and the references one, so the legend
  // starts 52 above the bottom edge. The panels end above it and shrink as the table grows.
  const double legendTop = h - legendRows * 12 - 4;
  for (size_t i = 0; i < demos; ++i) {
    const double x = (i % 2 ? w / 2.0 : 8) * s, y = (legendTop + double(i / 2) * 12) * s;
    f.Line(x, y + 5 * s, x + 22 * s, y + 5 * s, line * 1.2, PlotColor(i));
    mark(f, i, x + 11 * s, y + 5 * s, 3.2 * s, line);
    f.Text(x + 28 * s, y + 8.5 * s, text, Tr(Demonstrations[i].title), Ink);
  }
  {
    const double y = (legendTop + (legendRows - 1) * 12) * s;
    f.Line(8 * s, y + 5 * s, 30 * s, y + 5 * s, line, Reference, 5 * s, 3 * s);
    f.Text(36 * s, y + 8.5 * s, text, Tr("plot.nh"), Ink);
    f.Line(w / 2.0 * s, y + 5 * s, (w / 2.0 + 22) * s, y + 5 * s, line, Reference, 1.5 * s, 2 * s);
    f.Text((w / 2.0 + 28) * s, y + 8.5 * s, text, Tr("plot.nlogn"), Ink);
    if (marked) {
      const std::string yours = Tr("plot.yours");
      f.Line((w - 40 - Figure::TextWidth(9, yours)) * s, y + 1 * s, (w - 40 - Figure::TextWidth(9, yours)) * s, y + 10 * s,
             line, Ink, 2 * s, 2 * s);
      f.Text((w - 34 - Figure::TextWidth(9, yours)) * s, y + 8.5 * s, text, yours, Ink);
    }
  }
  // a panel a family
  const double gap = 10, left0 = 34, top = 24, bottom = legendTop - 30;
  // Three panels with two gaps between them, each gap 26 wider for the next panel's tick labels,
  // and 16 at the right for the axis's "n". A width of 422 gives panels of 100.
  const double panel = (w - left0 - 2 * (gap + 26) - 16) / double(PlotFamilies);
  for (int family = 0; family < PlotFamilies; ++family) {
    const double x0 = left0 + family * (panel + gap + 26), x1 = x0 + panel, y0 = bottom, y1 = top + 14;
    long long most = 1;
    for (const PlotRow &r : rows)
      if (r.family == family) most = std::max(most, r.counts.orientation);
    // The axis ends on the first multiple of the step at or above the largest count: 50 with step
    // 20 gives 60. Starting most at 1 keeps yTop above 0, which Y divides by.
    const long long step = tickStep(most), yTop = (most + step - 1) / step * step;
    auto X = [&](double n) { return (x0 + (n - PlotFirstN) * (x1 - x0) / (PlotLastN - PlotFirstN)) * s; };
    // Pictures count y downward, so larger values get smaller results; the comparisons for the
    // reference curves rely on this.
    auto Y = [&](double v) { return (y0 - v * (y0 - y1) / double(yTop)) * s; };
    f.Text((x0 + x1) / 2 * s, (top + 8) * s, text, Tr(family == plotDisc     ? "plot.disc"
                                                      : family == plotCircle ? "plot.circle"
                                                                             : "plot.triangle"),
           Ink, 0.5);
    for (long long v = 0; v <= yTop; v += step) {
      f.Line(x0 * s, Y(double(v)), x1 * s, Y(double(v)), line * 0.6, Grid);
      f.Text(x0 * s - 3 * s, Y(double(v)) + 3 * s, small, std::to_string(v), Ink, 1);
    }
    for (int n = 10; n <= PlotLastN; n += 10) {
      f.Line(X(n), y0 * s, X(n), (y0 + 3) * s, line, Ink);
      f.Text(X(n), (y0 + 12) * s, small, std::to_string(n), Ink, 0.5);
    }
    f.Text(x1 * s + 4 * s, (y0 + 4) * s, text, "n", Ink);
    // the references, clipped to the panel: n·h, and n·log₂n
    for (int ref = 0; ref < 2; ++ref) {
      std::vector<std::pair<double, double>> curve;
      for (const PlotRow &r : rows)
        if (r.family == family && r.demonstration == 0) {
          // Size and hull are the same in every demonstration's row for a set, so the rows of
          // demonstration 0 give one value for each n.
          const double v = ref == 0 ? double(r.n) * r.hull : r.n * std::log2(double(r.n));
          curve.push_back({X(r.n), Y(std::min(v, double(yTop) * 1.02))});
        }
      // Values over the axis are held at 1.02 times its top. A segment with one end in the panel
      // runs just past the edge, and one with both ends at or over the top is left out.
      for (size_t k = 1; k < curve.size(); ++k)
        if (curve[k].second > Y(double(yTop)) || curve[k - 1].second > Y(double(yTop)))
          f.Line(curve[k - 1].first, curve[k - 1].second, curve[k].first, curve[k].second, line, Reference,
                 ref == 0 ? 5 * s : 1.5 * s, ref == 0 ? 3 * s : 2 * s);
    }
    for (size_t i = 0; i < demos; ++i) {
      std::vector<const PlotRow *> own;
      for (const PlotRow &r : rows)
        if (r.family == family && r.demonstration == i) own.push_back(&r);
      for (size_t k = 1; k < own.size(); ++k)
        f.Line(X(own[k - 1]->n), Y(double(own[k - 1]->counts.orientation)), X(own[k]->n),
               Y(double(own[k]->counts.orientation)), line * 1.2, PlotColor(i));
      // With i = 0 the marks fall on n = 4, 12, 20 and so on, with i = 1 on 9, 17, 25; the shift
      // of 3 keeps the marks of different demonstrations apart where their curves coincide.
      for (const PlotRow *r : own) // a mark every eighth n, each demonstration at others
        if ((r->n - PlotFirstN + int(i) * 3) % 8 == 0)
          mark(f, i, X(r->n), Y(double(r->counts.orientation)), 3.2 * s, line);
    }
    f.Line(x0 * s, y0 * s, x1 * s, y0 * s, line, Ink);
    f.Line(x0 * s, y0 * s, x0 * s, y1 * s, line, Ink);
    if (marked && marked->n >= PlotFirstN && marked->n <= PlotLastN) {
      f.Line(X(marked->n), y0 * s, X(marked->n), y1 * s, line, Ink, 2 * s, 2 * s);
      for (size_t i = 0; i < marked->counts.size(); ++i) {
        // A count beyond the axis is drawn on the panel's top edge. The slightly larger ink disc
        // beneath gives the mark a dark rim.
        const double v = double(std::min(marked->counts[i].orientation, yTop));
        f.Disc(X(marked->n), Y(v), 4.2 * s, Ink);
        mark(f, i, X(marked->n), Y(v), 3.2 * s, line);
      }
    }
  }
}
