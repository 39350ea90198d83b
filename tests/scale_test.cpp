// The drawing at any size: the same picture as at 1x, only larger.
#include "reference.h"

#include <cmath>

namespace {

struct Scaled : Session {
  // The 1x pixels that a scaled picture must agree with: those whose 3 x 3
  // neighbourhood has a single colour, outside every point label's cell
  // (bitmap digits at 1x, outlines above). Returns the first one that
  // disagrees, as "x,y", or "".
  std::string disagreement(const TCanvas::Picture &p, double s) const {
    const TCanvas &c = *form->Canvas;
    std::vector<bool> label(size_t(c.Width()) * c.Height());
    for (int i = 1; i <= PointCount; ++i) { // a label of one or two digits
      const int x = Points[i]->x, y = ScreenY(Points[i]->y);
      for (int ly = y - 5; ly < y + 4; ++ly)
        for (int lx = x - 5; lx < x + 5; ++lx)
          if (lx >= 0 && ly >= 0 && lx < c.Width() && ly < c.Height()) label[size_t(ly) * c.Width() + lx] = true;
    }
    for (int y = 1; y + 1 < c.Height(); ++y)
      for (int x = 1; x + 1 < c.Width(); ++x) {
        const TColor v = c.Pixel(x, y);
        bool flat = !label[size_t(y) * c.Width() + x];
        for (int dy = -1; dy <= 1 && flat; ++dy)
          for (int dx = -1; dx <= 1 && flat; ++dx) flat = c.Pixel(x + dx, y + dy) == v;
        if (!flat) continue;
        const int X = int(std::floor((x + 0.5) * s)), Y = int(std::floor((y + 0.5) * s));
        if ((p.pixels[size_t(Y) * p.w + X] & 0xFFFFFF) != v)
          return std::to_string(x) + "," + std::to_string(y);
      }
    return "";
  }
};

// After every press of every demonstration, on random and degenerate sets,
// the picture at 2.5 (and on some sets at other scales) reduced back to 1x
// agrees with the 1x canvas away from outlines and labels.
TEST_F(Scaled, EveryPressDrawsTheSamePictureLarger) {
  for (const Demonstration &d : Demonstrations) {
    const char *demo = d.name;
    int run = 0;
    for (const auto &pts : reference::Sets(7, 14)) {
      SCOPED_TRACE(std::string(demo) + ", set " + std::to_string(run) + ": " + reference::Text(pts));
      const std::vector<double> scales = run++ ? std::vector<double>{2.5} : std::vector<double>{1.5, 2.5, 3, 8};
      ResetSession();
      setPoints(pts);
      form->Repaint();
      start(d);
      for (int press = 0; press < 200; ++press) {
        for (double s : scales) {
          const TCanvas::Picture p = form->Canvas->DrawAt(s);
          ASSERT_EQ(p.w, int(std::lround(628 * s)));
          ASSERT_EQ(p.h, int(std::lround(410 * s)));
          ASSERT_EQ(disagreement(p, s), "") << "at scale " << s << " after press " << press;
        }
        TButton *b = form->NextStepButton();
        if (!b) break;
        b->Click();
      }
    }
  }
}

// A surface kept at a scale follows every call as a whole new drawing would.
TEST_F(Scaled, TheShownSurfaceFollowsEveryCall) {
  const std::vector<XY> square{{100, 300}, {400, 300}, {400, 120}, {100, 120}, {250, 210}, {250, 300}};
  form->Canvas->ShowScale(3);
  for (const Demonstration &d : Demonstrations) {
    const char *demo = d.name;
    ResetSession();
    add(square);
    start(d);
    while (TButton *b = form->NextStepButton()) {
      b->Click();
      const TCanvas &c = *form->Canvas;
      ASSERT_EQ(c.ShownScale(), 3);
      const TCanvas::Picture p = c.DrawAt(3);
      ASSERT_EQ(std::vector<std::uint32_t>(c.ShownBits(), c.ShownBits() + size_t(c.ShownWidth()) * c.ShownHeight()),
                p.pixels)
          << demo;
    }
  }
  form->SetHeight(500); // a new size: the shown surface with it
  EXPECT_EQ(form->Canvas->ShownHeight(), 3 * 460);
  form->Canvas->ShowScale(1);
  EXPECT_EQ(form->Canvas->ShownBits(), form->Canvas->Bits());
}

TEST_F(Scaled, ScalesAreKeptFromOneToEight) {
  add(100, 100);
  const TCanvas::Picture one = form->Canvas->DrawAt(0.5), eight = form->Canvas->DrawAt(20);
  EXPECT_EQ(one.w, 628);
  EXPECT_EQ(one.pixels, form->Canvas->DrawAt(1).pixels);
  EXPECT_EQ(eight.w, 8 * 628);
  EXPECT_EQ(eight.h, 8 * 410);
}

// A label above 1x: its digits drawn from the face's outlines in the
// label's colour, sharp (no colour but ink and cell), inside its cell.
TEST_F(Scaled, LabelsAreDrawnFromOutlinesInTheirCell) {
  add(200, 200);
  const int x = 200, y = ScreenY(200), s = 4;
  const TCanvas::Picture p = form->Canvas->DrawAt(s);
  auto at = [&](int X, int Y) { return p.pixels[size_t(Y) * p.w + X] & 0xFFFFFF; };
  const int left = (x - 3) * s, top = (y - 5) * s; // the cell of "1": 5 x 9 pixels at 1x
  int ink = 0;
  for (int Y = top; Y < top + 9 * s; ++Y)
    for (int X = left; X < left + 5 * s; ++X) {
      ASSERT_TRUE(at(X, Y) == clRed || at(X, Y) == ColorToRGB(clInfoBk)) << X << "," << Y;
      ink += at(X, Y) == clRed;
    }
  // the stem of a 1, about 1 pixel by 6 at 1x
  EXPECT_GT(ink, 5 * s * s);
  EXPECT_LT(ink, 5 * 9 * s * s / 2);
  for (int Y = top - s; Y < top + 10 * s; ++Y) // nothing red beside the cell
    EXPECT_NE(at(left - 1, Y), clRed);
}

} // namespace

// On paper in black and white each mark keeps a look of its own once its
// colour is gone: each kind of line its width and dashes, each kind of
// circle its rim; the screen's drawing at scale keeps them all alike.
TEST(MonoStyle, EachMarkKindIsToldApartWithoutColour) {
  TCanvas c;
  c.SetSize(220, 200);
  c.FillAll(clAqua);
  const struct {
    TColor pen;
    TLineMark mark;
  } lines[] = {{clBlue, lmSegment}, {clGreen, lmSegment}, {clRed, lmSegment}, {clGreen, lmShaft}};
  for (size_t i = 0; i < std::size(lines); ++i) {
    c.Pen.Color = lines[i].pen;
    c.Pen.Mark = lines[i].mark;
    c.MoveTo(10, 20 + 20 * int(i));
    c.LineTo(210, 20 + 20 * int(i));
  }
  c.Pen.Mark = lmSegment;
  const struct {
    TColor pen, brush;
  } circles[] = {{clBlack, clBtnFace}, {clRed, clInfoBk}, {clBlue, clInfoBk}, {clBlack, clInfoBk}};
  for (size_t i = 0; i < std::size(circles); ++i) {
    c.Pen.Color = circles[i].pen;
    c.Brush.Color = circles[i].brush;
    const int x = 30 + 50 * int(i);
    c.Ellipse(x - 9, 141, x + 9, 159);
  }
  const double s = 4;
  for (bool mono : {true, false}) {
    const TCanvas::Picture p = c.DrawAt(s, mono ? &MonoStyle() : nullptr);
    auto ink = [&](int X, int Y) { return (p.pixels[size_t(Y) * p.w + X] & 0xFFFFFF) != ColorToRGB(clAqua); };
    // a line: how thick it is, and how much of its length is inked
    std::set<std::pair<int, int>> lineLooks;
    for (size_t i = 0; i < std::size(lines); ++i) {
      const int mid = int((20 + 20 * int(i) + 0.5) * s);
      int thick = 0, inked = 0;
      for (int X = int(20 * s); X < int(200 * s); ++X) {
        int across = 0;
        for (int Y = mid - 20; Y < mid + 20; ++Y) across += ink(X, Y);
        thick = std::max(thick, across);
        inked += across > 0;
      }
      lineLooks.insert({thick, inked * 10 / int(180 * s)});
    }
    // a circle: along its radius from the left, the runs of ink; around it,
    // how much of the rim is inked
    std::set<std::tuple<int, int, int>> rimLooks;
    for (size_t i = 0; i < std::size(circles); ++i) {
      const double cx = (30 + 50 * int(i)) * s, cy = 150 * s, r = 9 * s - 1;
      std::vector<int> runs{0};
      for (int X = int(cx - 9 * s); X < int(cx - 3 * s); ++X) {
        const bool on = (p.pixels[size_t(cy) * p.w + X] & 0xFFFFFF) == ColorToRGB(circles[i].pen);
        if (on) ++runs.back();
        else if (runs.back() > 0) runs.push_back(0);
      }
      int around = 0;
      for (int k = 0; k < 360; ++k) {
        const int X = int(cx + r * std::cos(k * M_PI / 180)), Y = int(cy + r * std::sin(k * M_PI / 180));
        around += (p.pixels[size_t(Y) * p.w + X] & 0xFFFFFF) == ColorToRGB(circles[i].pen);
      }
      rimLooks.insert({int(std::count_if(runs.begin(), runs.end(), [](int n) { return n > 0; })), runs[0] / 4,
                       around * 4 / 360});
    }
    EXPECT_EQ(lineLooks.size(), mono ? std::size(lines) : 1) << mono << [&] {
      std::string all;
      for (auto [thick, inked] : lineLooks) all += " " + std::to_string(thick) + "/" + std::to_string(inked);
      return all;
    }();
    EXPECT_EQ(rimLooks.size(), mono ? std::size(circles) : 1) << mono << [&] {
      std::string all;
      for (auto [runs, first, around] : rimLooks)
        all += " " + std::to_string(runs) + "/" + std::to_string(first) + "/" + std::to_string(around);
      return all;
    }();
  }
}
