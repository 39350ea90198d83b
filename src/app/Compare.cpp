// Compare: each demonstration runs in a window of its own (a side session,
// as a trial run's), on a copy of the points; one tick presses the next step
// of every one not yet finished, a step back plays each again up to the
// tick before. The surface shows their windows' drawing areas side by side.
#include "app/Compare.h"

#include "app/Classroom.h"
#include "app/Plot.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/figure.h"
#include "platform/keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using nlohmann::json;

namespace {

// One demonstration's run. The counts are a snapshot taken inside the side session, so that
// ranking and drawing need not enter it again.
struct Copy {
  std::unique_ptr<SideSession> side;
  bool started = false, finished = false;
  int presses = 0;
  CodeCounts counts;
};

// All of Compare's state, replaced as a whole at the start and the end. An index into copies is
// also the index into Demonstrations, and guess uses the same numbering from 0. The height is
// fixed at the start, so every copy has the same drawing area.
struct CompareState {
  bool running = false, asking = false, plot = false;
  std::vector<m_point> points;
  std::vector<Copy> copies; // in table order
  int ticks = 0;
  std::optional<size_t> guess;
  TCanvas::Picture surface;
  double surfaceScale = 0; // of the surface made last; 0: to be made again
  int height = StartHeight;
} compare;

// Kept outside CompareState, so that the chosen layout outlives a reset.
int Columns = 3;
// In 1x pixels: the space around each copy, and the strip above it for its name and counts.
constexpr int Gap = 6, Band = 28;

// Demonstration i's copy, played from its menu command with `presses` presses.
void build(size_t i, int presses) {
  Copy &c = compare.copies[i];
  // The old side session goes first; a copy is replayed from nothing, not wound back.
  c = Copy{};
  c.side = std::make_unique<SideSession>(compare.height, false);
  // Within In, PointCount, Points and Counts() belong to this copy's session, not to the user's
  // window.
  c.side->In([&](TForm1 &f) {
    const Demonstration &d = Demonstrations[i];
    PointCount = int(compare.points.size());
    // Points counts from 1 and the vector from 0; each copy gets point objects of its own.
    for (int k = 1; k <= PointCount; ++k) Points[k] = new m_point(compare.points[size_t(k - 1)]);
    f.Repaint();
    d.layout->entry(f);
    // The entry can turn the points down; then another demonstration, or none, is running and no
    // step is pressed.
    c.started = RunningDemonstration() == &d;
    for (int b; c.started && c.presses < presses && (b = f.NextStepNumber()) != 0; ++c.presses) f.StepButtonNo(b)->Click();
    c.counts = Counts();
    // A copy that did not start counts as finished, or allFinished would never become true.
    c.finished = !c.started || f.NextStepNumber() == 0;
  });
}

bool allFinished() {
  return std::all_of(compare.copies.begin(), compare.copies.end(), [](const Copy &c) { return c.finished; });
}

// The copies that ran, fewest orientation tests first, ties in table order.
std::vector<size_t> ranking() {
  std::vector<size_t> r;
  for (size_t i = 0; i < compare.copies.size(); ++i)
    if (compare.copies[i].started) r.push_back(i);
  // Stable, so ties stay in table order: counts of 40, 25, 40 give the order 1, 0, 2.
  std::stable_sort(r.begin(), r.end(), [](size_t a, size_t b) {
    return compare.copies[a].counts.orientation < compare.copies[b].counts.orientation;
  });
  return r;
}

// Whether the guess ties for the fewest orientation tests.
bool guessRight() {
  // Counts are compared, not places, so a guess that shares the lowest count is right even when it
  // is not first in the ranking.
  const std::vector<size_t> r = ranking();
  return compare.guess && !r.empty() &&
         compare.copies[*compare.guess].counts.orientation == compare.copies[r.front()].counts.orientation;
}

// The drawing area, where a copy's picture is taken from; the surface's
// size in 1x pixels; where the window fits it.
TRect area() { return DrawingArea(compare.height); }
// Rounded up, so a last row that is not full has its place: 7 copies in 3 columns take (7 + 2) / 3
// = 3 rows.
int rows() { return int((Demonstrations.size() + Columns - 1) / Columns); }
int surfaceWidth() { return Columns * (area().Right - area().Left) + (Columns + 1) * Gap; }
int surfaceHeight() { return rows() * (area().Bottom - area().Top + Band) + (rows() + 1) * Gap; }
// Ends 91 above the bottom, where Compare1Click puts the top of Panel2.
TRect shownArea() { return {0, 0, WindowWidth - TForm::NonClientWidth, compare.height - 91}; }
// The smaller ratio wins, so the whole surface fits: half by width and a third by height gives a
// third. The plot is drawn at the area's own size and needs no fitting.
double fit() {
  const TRect a = shownArea();
  if (compare.plot) return 1;
  return std::min(double(a.Right - a.Left) / surfaceWidth(), double(a.Bottom - a.Top) / surfaceHeight());
}

// Must follow every change to what the surface shows; without the 0, CompareSurface would go on
// returning the old picture.
void changed() {
  compare.surfaceScale = 0;
  if (Form1) Form1->Repaint();
}

} // namespace

void SetCompareColumns(int n) {
  Columns = std::clamp(n, 1, 6);
  if (compare.running) changed();
}

bool CompareRunning() { return compare.running; }
bool CompareAsking() { return compare.running && compare.asking; }
bool ComparePlotShown() { return compare.running && compare.plot; }
bool CompareCanBack() { return compare.running && compare.ticks > 0; }

// Instead is cleared before the state goes, since it draws from that state. Nothing is repainted
// here.
void ResetCompare() {
  if (Form1) Form1->Canvas->Instead = nullptr;
  compare = CompareState{};
}

// The ranking stays empty and "correct" null until every copy has finished, because the order can
// change up to then.
json CompareJson() {
  if (!compare.running) return nullptr;
  json counts = json::object(), rank = json::array(), guess = nullptr;
  for (size_t i = 0; i < compare.copies.size(); ++i) {
    const CodeCounts &c = compare.copies[i].counts;
    counts[Demonstrations[i].name] = {{"orientation", c.orientation}, {"compare", c.compare}, {"presses", c.presses}};
  }
  const bool done = allFinished();
  if (done)
    for (size_t i : ranking()) rank.push_back(Demonstrations[i].name);
  if (compare.guess)
    guess = {{"chosen", Demonstrations[*compare.guess].name}, {"correct", done ? json(guessRight()) : json(nullptr)}};
  return {{"ranking", rank}, {"counts", counts}, {"prediction", guess}};
}

namespace {

// The set on the screen where the plot marks it: its counts at its end,
// whatever tick the copies are at.
PlotMark setMark() {
  std::vector<Lesson::XY> set;
  for (const m_point &p : compare.points) set.push_back({p.x, p.y});
  return PlotMark{int(set.size()), RunEachAlone(set, compare.height)};
}

} // namespace

// setMark runs each demonstration to its end for every plot drawn; the picture kept by
// CompareSurface spares repaints at the same scale that work.
TCanvas::Picture ComparePlot(double s) {
  const TRect a = shownArea();
  return DrawPlot(a.Right - a.Left, a.Bottom - a.Top, s, setMark());
}

void ComparePlotOn(Drawing &d, int w, int h) { DrawPlotOn(d, w, h, 1, setMark()); }

const TCanvas::Picture &CompareSurface(double s) {
  // With s = 2 and a fit of 0.3 the product 0.6 is raised to 1, and the window shrinks the picture
  // further.
  const double cs = std::max(1.0, s * fit()); // each copy at a scale of at least 1
  // cs is at least 1, so the 0 set by changed() can't match. The reference returned is to the kept
  // picture, which the next redraw or reset replaces.
  if (compare.surfaceScale == cs) return compare.surface;
  compare.surfaceScale = cs;
  return compare.surface = compare.plot ? ComparePlot(cs) : CompareCopies(cs);
}

TCanvas::Picture CompareCopies(double cs) {
  TCanvas::Picture p = Figure::Blank(int(std::lround(surfaceWidth() * cs)), int(std::lround(surfaceHeight() * cs)), clBtnFace);
  Figure f(p);
  const TRect a = area();
  const int aw = a.Right - a.Left, ah = a.Bottom - a.Top;
  for (size_t i = 0; i < compare.copies.size(); ++i) {
    Copy &c = compare.copies[i];
    // The cell's corner in 1x pixels. In 3 columns, copy 4 is in column 1 of row 1, one cell and
    // one gap right of and below the first.
    const double x = Gap + double(i % Columns) * (aw + Gap), y = Gap + double(i / Columns) * (ah + Band + Gap);
    // Drawn first and 4 wider on each side; the strip and the copy's picture then cover its middle
    // and leave a frame. 4 is less than Gap, so it stays clear of the neighbours.
    if (compare.guess == i) f.Rect((x - 4) * cs, (y - 4) * cs, (x + aw + 4) * cs, (y + ah + Band + 4) * cs, PlotColor(i));
    f.Rect(x * cs, y * cs, (x + aw) * cs, (y + Band) * cs, clWhite);
    f.Rect(x * cs, y * cs, (x + 5) * cs, (y + Band) * cs, PlotColor(i));
    std::string name = std::to_string(i + 1) + ". " + Tr(Demonstrations[i].title);
    if (c.finished) name += " — " + Tr("compare.over");
    f.Text((x + 9) * cs, (y + 12) * cs, 10 * cs, name, clBlack);
    f.Text((x + 9) * cs, (y + 24) * cs, 9 * cs,
           Tr("compare.counts", {std::to_string(c.counts.orientation), std::to_string(c.counts.compare),
                                 std::to_string(c.counts.presses)}),
           clBlack);
    // the copy's drawing area, as its window shows it at that scale
    TCanvas *canvas = c.side->Form()->Canvas;
    // The scale must be set before the bits and sizes are read, as these are taken at that scale.
    canvas->ShowScale(cs);
    const std::uint32_t *bits = canvas->ShownBits();
    const int sw = canvas->ShownWidth(), sh = canvas->ShownHeight();
    const int left = int(std::lround(a.Left * cs)), top = int(std::lround(a.Top * cs));
    // Scaled edges are rounded one by one and may pass the source's end by a pixel, so the size is
    // cut to what the canvas has.
    const int w = std::min(int(std::lround(aw * cs)), sw - left), h = std::min(int(std::lround(ah * cs)), sh - top);
    const int X = int(std::lround(x * cs)), Y = int(std::lround((y + Band) * cs));
    // The target is cut likewise. Source rows are sw pixels long and target rows p.w, hence the
    // two strides.
    for (int row = 0; row < h && Y + row < p.h; ++row)
      std::copy_n(bits + long(top + row) * sw + left, std::max(0, std::min(w, p.w - X)),
                  p.pixels.begin() + long(Y + row) * p.w + X);
  }
  return p;
}

// ---------------------------------------------------------------- the window

void TForm1::Compare1Click(TObject *) {
  if (CompareRunning()) return;
  if (DemonstrationRunning()) {
    ShowMessage(Tr("compare.busy"));
    return;
  }
  if (PointCount < 2) {
    Hint("hint.few");
    return;
  }
  // Everything that can refuse is checked above, so a refusal leaves autoplay and the window as
  // they were.
  StopAutoplay();
  compare = CompareState{};
  compare.running = compare.asking = true;
  compare.height = Height();
  // Copied by value, so that each rebuild starts from the points as they were at the start.
  for (int i = 1; i <= PointCount; ++i) compare.points.push_back(*Points[i]);
  compare.copies.resize(Demonstrations.size());
  // 0 presses: just the menu command, so that the guess is made on copies that have run no step.
  for (size_t i = 0; i < Demonstrations.size(); ++i) build(i, 0);
  Panel3->Hide();
  for (TButton *b : {Button1, Button2, Button3, Button4, Button5}) b->Hide();
  const struct {
    int n;
    const char *caption;
    int left, width;
    void (*act)(TForm1 &);
  } buttons[] = {{1, "compare.tick", 0, 160, [](TForm1 &f) { f.CompareTick(); }},
                 {2, "compare.plot", 160, 100, [](TForm1 &f) { f.ComparePlotView(!compare.plot); }},
                 {5, "button.exit", 503, 50, [](TForm1 &f) { f.EndCompare(); }}};
  for (const auto &s : buttons) {
    TButton *b = StepButtonNo(s.n);
    // act is captured by value, because the buttons array is gone when the click comes.
    b->OnClick = [this, act = s.act](TObject *) { act(*this); };
    ButtonKeys[s.n] = s.caption;
    b->SetCaption(Tr(s.caption));
    b->SetLeft(s.left);
    b->SetWidth(s.width);
    b->SetEnabled(true);
    b->Show();
  }
  Panel1->SetTop(Height() - 66);
  Panel1->Show();
  Panel2->SetTop(Height() - 91);
  Panel2->Show();
  Canvas->InsteadArea = shownArea();
  // From here on the canvas gets its picture for this area from CompareSurface, until Instead is
  // cleared.
  Canvas->Instead = [](double s) -> const TCanvas::Picture & { return CompareSurface(s); };
  CompareSay();
  changed();
}

// The first tick ends the time for a guess, whether or not one was made.
void TForm1::CompareTick() {
  if (!compare.running || compare.plot || allFinished()) return;
  compare.asking = false;
  for (Copy &c : compare.copies) {
    // A finished copy keeps its presses and counts, while one still running has exactly as many
    // presses as there are ticks.
    if (c.finished) continue;
    c.side->In([&](TForm1 &f) {
      if (const int b = f.NextStepNumber()) {
        f.StepButtonNo(b)->Click();
        ++c.presses;
      }
      c.counts = Counts();
      c.finished = f.NextStepNumber() == 0;
    });
  }
  ++compare.ticks;
  Button1->SetEnabled(!allFinished());
  CompareSay();
  changed();
}

void TForm1::CompareBack(bool toStart) {
  if (!compare.running || compare.ticks == 0) return;
  StopAutoplay();
  compare.ticks = toStart ? 0 : compare.ticks - 1;
  // Copies that finished earlier stay as they are. Going from tick 10 to 9, a copy that ended
  // after 6 presses is left alone and one with 10 is built again with 9. The question does not
  // come back, and a guess made is kept.
  for (size_t i = 0; i < compare.copies.size(); ++i)
    if (compare.copies[i].presses > compare.ticks) build(i, compare.ticks);
  Button1->SetEnabled(!allFinished());
  CompareSay();
  changed();
}

// place counts from 1, as shown before the names. A valid choice closes the question, so a second
// one is ignored.
void TForm1::CompareChoose(int place) {
  if (!CompareAsking() || place < 1 || place > int(Demonstrations.size())) return;
  compare.guess = size_t(place - 1);
  compare.asking = false;
  CompareSay();
  changed();
}

// The copies stay at their tick behind the plot, and CompareTick does nothing while it is shown.
void TForm1::ComparePlotView(bool on) {
  if (!compare.running) return;
  compare.plot = on;
  Button1->SetEnabled(!on && !allFinished());
  changed();
}

// Does nothing outside Compare, so RunExercise can call it without asking. Instead must be cleared
// before the Repaint, or the window would still get Compare's picture.
void TForm1::EndCompare() {
  if (!compare.running) return;
  StopAutoplay();
  ResetCompare();
  Canvas->Instead = nullptr;
  Panel1->Hide();
  Panel2->Hide();
  Say(nullptr);
  Panel3->Show();
  Repaint(); // the points as they were
  ShowHint();
}

// The order of the cases matters: the open question comes first, then the guess before any tick,
// then the result, and last the tick with the copies already finished.
void TForm1::CompareSay() {
  if (!compare.running) return;
  auto title = [](size_t i) { return Tr(Demonstrations[i].menu); }; // short, as the menu names it
  if (compare.asking) return Say("compare.ask", {std::to_string(Demonstrations.size())});
  if (compare.ticks == 0 && compare.guess) return Say("compare.chosen", {title(*compare.guess)});
  if (allFinished()) {
    std::string list; // fewest first
    for (size_t i : ranking())
      list += (list.empty() ? "" : ", ") + title(i) + " " + std::to_string(compare.copies[i].counts.orientation);
    Say("compare.done", {std::to_string(compare.ticks), list});
    if (compare.guess) Add(guessRight() ? "compare.right" : "compare.wrong");
    return;
  }
  Say("compare.step", {std::to_string(compare.ticks)});
  std::string done;
  for (size_t i = 0; i < compare.copies.size(); ++i)
    if (compare.copies[i].finished) done += (done.empty() ? "" : ", ") + title(i);
  if (!done.empty()) Add("compare.finished", {done});
}

// True means the key is used up; false passes it on.
bool TForm1::CompareKey(const std::string &key) {
  if (!compare.running) return false;
  const std::optional<KeyMeaning> meaning = MeaningOfKey(key);
  using enum KeyMeaning;
  if (meaning == Digit) {
    // "3" gives place 3; "0" gives place 0, which CompareChoose turns down. A digit is used up
    // even when no question is open.
    CompareChoose(key[0] - '0');
    return true;
  }
  if (meaning == Plot) ComparePlotView(!compare.plot);
  else if (meaning == Back || meaning == Start) CompareBack(meaning == Start);
  else if (meaning == Exit) EndCompare();
  else return false; // the next step and autoplay as in a demonstration
  return true;
}

// While Compare runs each click is used up, even one that chooses nothing, so none reaches the
// points beneath.
bool TForm1::CompareMouse(TMouseButton button, int x, int y) {
  if (!compare.running) return false;
  if (button != mbLeft || !compare.asking || compare.plot) return true;
  // the client position on the surface fitted into its area, in 1x pixels of the surface
  const TRect a = shownArea();
  // The fitted surface is centred: 500 wide in an area of 600, it starts 50 from the left.
  const double f = fit(), ox = a.Left + ((a.Right - a.Left) - surfaceWidth() * f) / 2,
               oy = a.Top + ((a.Bottom - a.Top) - surfaceHeight() * f) / 2;
  // Taken from the pixel's middle and shifted by the outer gap, so that the first cell starts at
  // 0.
  const double u = (x + 0.5 - ox) / f - Gap, v = (y + 0.5 - oy) / f - Gap;
  const TRect d = area();
  const double cw = d.Right - d.Left + Gap, ch = d.Bottom - d.Top + Band + Gap;
  // int() cuts towards 0, so without this -0.3 would fall into the first column or row.
  if (u < 0 || v < 0) return true;
  const int col = int(u / cw), row = int(v / ch);
  // Clicks in a gap are left out, and so is a column past the last, which would give the number of
  // a copy in the next row. Row 1, column 1 of 3 is place 5; CompareChoose turns down an empty
  // cell after the last copy.
  if (col < Columns && u - col * cw < cw - Gap && v - row * ch < ch - Gap)
    CompareChoose(row * Columns + col + 1);
  return true;
}
