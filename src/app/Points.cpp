// The points a lesson needs: typed in the points editor, scattered at
// random, cleared, and every change to the point set undone one at a time.
#include "app/Compare.h"
#include "app/Points.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

#include <chrono>
#include <sstream>

namespace {

using PointSet = std::vector<m_point>;

struct PointsState {
  // Point sets as they were before each change, the latest last.
  std::vector<PointSet> undo;
  // The one stream every Random… draws from.
  RandomStream stream;
  bool seeded = false;
} points;

int uniform(int lo, int hi) { return points.stream.uniform(lo, hi); }

PointSet current() {
  PointSet s;
  for (int i = 1; i <= PointCount; ++i) s.push_back(*Points[i]);
  return s;
}

} // namespace

std::uint64_t RandomStream::next() {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int RandomStream::uniform(int lo, int hi) {
  const std::uint64_t range = std::uint64_t(hi - lo) + 1, limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t v;
  do v = next(); while (v >= limit);
  return lo + int(v % range);
}

void RememberPoints() { points.undo.push_back(current()); }

void RememberPoints(const std::vector<m_point> &set) { points.undo.push_back(set); }

bool CanUndoPoints() { return !points.undo.empty(); }

void ResetPoints() { points = PointsState{}; }

void SeedRandom(std::uint64_t seed) {
  points.stream.state = seed;
  points.seeded = true;
}

// The point set becomes `set`, in its order, and the window shows it.
void TForm1::ReplacePoints(const std::vector<XYPoint> &set) {
  ReleasePoints();
  PointCount = int(set.size());
  for (int i = 1; i <= PointCount; ++i)
    Points[i] = NewPoint(set[i - 1].x, ScreenY(set[i - 1].y), i);
  Repaint();
}

// The points of the editor's text, one "x y" a line; blank lines are
// skipped. 0, or the number of the first line in error, whose message it shows.
static int readTyped(const std::string &text, std::vector<TForm1::XYPoint> &typed) {
  const TRect a = DrawingArea();
  std::istringstream lines(text);
  std::string line;
  for (int no = 1; std::getline(lines, line); ++no) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream words(line);
    long long x, y;
    std::string rest;
    const std::string where = Tr("edit.line", {std::to_string(no), Excerpt(line, 40)});
    std::string error;
    if (!(words >> x >> y) || (words >> rest))
      error = Tr("edit.two");
    else if (x < a.Left || x >= a.Right || y < a.Top || y >= a.Bottom)
      error = Tr("edit.outside", {std::to_string(a.Left), std::to_string(a.Right - 1),
                                  std::to_string(a.Top), std::to_string(a.Bottom - 1)});
    else if (typed.size() == MaxPoints)
      error = Tr("edit.many", {std::to_string(MaxPoints)});
    if (!error.empty()) {
      ShowMessage(where + error + Tr("msg.kept"));
      return no;
    }
    typed.push_back({int(x), int(y)});
  }
  return 0;
}

void TForm1::Keyboard1Click(TObject *) {
  if (PointsLocked()) return;
  std::string text;
  for (int i = 1; i <= PointCount; ++i)
    text += std::to_string(Points[i]->x) + " " + std::to_string(ScreenY(Points[i]->y)) + "\n";
  PointsDialog->Text = text;
  PointsDialog->SelectLine = 0;
  PointsDialog->Ask();
}

void TForm1::TypePoints(const std::string &text) {
  std::vector<XYPoint> typed;
  const int bad = readTyped(text, typed);
  if (bad == 0) {
    RememberPoints();
    ReplacePoints(typed);
    return;
  }
  // after a text with an error the editor opens again at once with the text
  // as typed and the line in error selected, until OK with a good text or Cancel
  PointsDialog->Text = text;
  PointsDialog->SelectLine = bad;
  PointsDialog->Ask();
}

int RandomNumber(int lo, int hi) {
  if (!points.seeded) SeedRandom(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
  return uniform(lo, hi);
}

void TForm1::Random1Click(TObject *) {
  if (PointsLocked()) return;
  RandomDialog->Text = "20";
  RandomDialog->Ask();
}

void TForm1::ScatterPoints(const std::string &count) {
  int n = 0;
  std::istringstream in(count);
  std::string rest;
  if (!(in >> n) || (in >> rest) || n < 3 || n > MaxPoints) {
    ShowMessage(Tr("random.count") + Tr("msg.kept"));
    return;
  }
  if (!points.seeded) RandomNumber(0, 0); // seeded from the clock
  // every two at least 12 pixels apart, so that their numbers stay legible,
  // and no three on one line; each circle, its label within it, wholly
  // inside the drawing area
  const int r = 9; // a point's circle: from x - 9 to x + 8
  const TRect d = DrawingArea(), a{d.Left + r, d.Top + r, d.Right - r + 1, d.Bottom - r + 1};
  std::vector<XYPoint> set;
  for (int tries = 0; int(set.size()) < n && tries < 20000 && a.Right > a.Left && a.Bottom > a.Top;
       ++tries) {
    const XYPoint p{uniform(a.Left, a.Right - 1), uniform(a.Top, a.Bottom - 1)};
    bool fits = true;
    for (size_t i = 0; i < set.size() && fits; ++i) {
      const long long dx = p.x - set[i].x, dy = p.y - set[i].y;
      fits = dx * dx + dy * dy >= 144;
      for (size_t j = i + 1; j < set.size() && fits; ++j)
        fits = Cross(set[j].x - set[i].x, set[j].y - set[i].y, p.x - set[i].x, p.y - set[i].y) != 0;
    }
    if (fits) set.push_back(p);
  }
  if (int(set.size()) < n) {
    ShowMessage(Tr("random.small", {std::to_string(n)}) + Tr("msg.kept"));
    return;
  }
  RememberPoints();
  ReplacePoints(set);
}

void TForm1::Clear1Click(TObject *) {
  if (PointsLocked()) return;
  if (PointCount > 0) RememberPoints();
  ReplacePoints({});
}

void TForm1::UndoPoints() {
  if (RunningLayout() || CompareRunning() || points.undo.empty()) return;
  const PointSet set = points.undo.back();
  points.undo.pop_back();
  ReleasePoints();
  PointCount = int(set.size());
  for (int i = 1; i <= PointCount; ++i) Points[i] = new m_point(set[i - 1]);
  Repaint();
}
