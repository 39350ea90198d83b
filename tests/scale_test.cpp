// The drawing at any size: the same picture as at 1x, only larger.
#include "reference.h"

#include <cmath>
#include <functional>
#include <set>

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

// Followed call by call, or drawn again after a repaint, the shown surface
// is the picture drawn whole: after every press, at whole and fractional
// scales and in the room view's style.
TEST_F(Scaled, TheShownSurfaceAfterPressesAndRepaintsIsThePictureDrawnWhole) {
  struct Case {
    double scale;
    bool room;
  };
  const auto sets = reference::Sets(44, 12);
  for (const Case k : {Case{3, false}, Case{1.5, false}, Case{2, true}}) {
    for (const Demonstration &d : Demonstrations) {
      for (size_t set = 8; set < sets.size(); ++set) {
        SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(k.scale) + (k.room ? " in the room view" : "") +
                     ", set " + reference::Text(sets[set]));
        ResetSession();
        form->Canvas->ShowScale(k.scale);
        setPoints(sets[set]);
        form->ShowRoomView(k.room);
        start(d);
        for (int press = 0; TButton *b = form->NextStepButton(); ++press) {
          b->Click();
          if (press % 3 != 1) form->Repaint(); // and sometimes a press without one
          const TCanvas &c = *form->Canvas;
          const std::vector<std::uint32_t> shown(c.ShownBits(), c.ShownBits() + size_t(c.ShownWidth()) * c.ShownHeight());
          ASSERT_EQ(shown, c.DrawAt(k.scale).pixels) << "after press " << press;
        }
      }
    }
  }
  form->ShowRoomView(false);
  form->Canvas->ShowScale(1);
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

// The factors a picture is drawn at: a projector's full screen (1.33,
// 1.86), a high-density screen (1.5, 2, 2.5, 3), 300 dpi paper (4.17) and
// the largest.
const double Factors[] = {1, 1.33, 1.5, 1.86, 2, 2.5, 3, 4.17, 8};

// The first scaled pixel whose centre falls in the 1x pixel v or after it.
int firstIn(int v, double s) { return int(std::ceil(v * s - 0.5)); }

// The 8-connected components of the pixels of a w x h box for which `on`
// holds.
int components(int w, int h, const std::function<bool(int, int)> &on) {
  std::vector<char> seen(size_t(w) * h);
  int n = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (seen[size_t(y0) * w + x0] || !on(x0, y0)) continue;
      ++n;
      std::vector<std::pair<int, int>> stack{{x0, y0}};
      seen[size_t(y0) * w + x0] = 1;
      while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx] || !on(nx, ny)) continue;
            seen[size_t(ny) * w + nx] = 1;
            stack.push_back({nx, ny});
          }
      }
    }
  return n;
}

// The pixels of the colour `inside` that cannot reach the edge of the box
// [x0, x1) x [y0, y1) of a picture through pixels of that colour, side to
// side: the holes a drawing leaves in it.
std::vector<std::pair<int, int>> holes(const TCanvas::Picture &p, int x0, int y0, int x1, int y1, TColor inside) {
  const int w = x1 - x0, h = y1 - y0;
  auto open = [&](int x, int y) { return (p.pixels[size_t(y0 + y) * p.w + x0 + x] & 0xFFFFFF) == ColorToRGB(inside); };
  std::vector<char> reached(size_t(w) * h);
  std::vector<std::pair<int, int>> stack;
  for (int x = 0; x < w; ++x) stack.insert(stack.end(), {{x, 0}, {x, h - 1}});
  for (int y = 0; y < h; ++y) stack.insert(stack.end(), {{0, y}, {w - 1, y}});
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y) * w + x] || !open(x, y)) continue;
    reached[size_t(y) * w + x] = 1;
    stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (open(x, y) && !reached[size_t(y) * w + x]) out.push_back({x0 + x, y0 + y});
  return out;
}

// Every digit of a label keeps its strokes together at every factor: its
// ink, thresholded at whatever place the label has within a pixel, is as
// many 8-connected pieces as the 1x digit's.
TEST(ScaledLabels, EveryDigitStaysInOnePieceAtEveryFactor) {
  TCanvas c;
  c.SetSize(40, 24);
  std::string broken;
  for (double s : Factors)
    for (char digit = '0'; digit <= '9'; ++digit)
      for (int at = 0; at < 16; ++at) { // each place puts the digit elsewhere within a scaled pixel
        c.FillAll(clWhite);
        c.Brush.Color = clInfoBk;
        c.Font.Color = clRed;
        const int x = 10 + at % 4, y = 7 + at / 4;
        c.TextOut(x, y, std::string(1, digit));
        const TCanvas::Picture one = c.DrawAt(1), p = c.DrawAt(s);
        auto ink = [](const TCanvas::Picture &q, int X, int Y) {
          return (q.pixels[size_t(Y) * q.w + X] & 0xFFFFFF) == ColorToRGB(clRed);
        };
        const int want = components(one.w, one.h, [&](int X, int Y) { return ink(one, X, Y); });
        const int got = components(p.w, p.h, [&](int X, int Y) { return ink(p, X, Y); });
        if (got != want)
          broken += " " + std::string(1, digit) + "@" + std::to_string(s).substr(0, 4) + "+" + std::to_string(at) +
                    ":" + std::to_string(got);
      }
  EXPECT_EQ(broken, "") << "digit@factor+place:pieces (each should be one)";
}

// Whether the point (x, y) lies inside the convex polygon, its corners
// the centres of the 1x pixels given, in either turn.
bool inside(double x, double y, const std::vector<XY> &corners) {
  int sides = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto [x1, y1] = corners[i];
    const auto [x2, y2] = corners[(i + 1) % corners.size()];
    const double cross = (x2 - x1) * (y - y1 - 0.5) - (y2 - y1) * (x - x1 - 0.5);
    sides += cross > 0 ? 1 : cross < 0 ? -1 : 0;
  }
  return std::abs(sides) == int(corners.size());
}

// A filled arrowhead or a flood fill at any factor: no pixel of the
// background is left inside its outline but where its 1x picture has one.
// The arrows of a fan (Jarvis, Graham), the quick hull's edges and a thin
// triangle filled up to its outline, in every direction.
TEST_F(Scaled, AFilledArrowheadLeavesNoHoleItsOneXFillHasNot) {
  const TColor back = form->Color();
  std::string specks;
  auto check = [&](const std::string &what, const std::vector<XY> &corners) {
    int left = 628, top = 410, right = 0, bottom = 0;
    for (auto [x, y] : corners) {
      left = std::min(left, x - 3), top = std::min(top, y - 3);
      right = std::max(right, x + 4), bottom = std::max(bottom, y + 4);
    }
    const TCanvas::Picture one = form->Canvas->DrawAt(1);
    const auto at1x = holes(one, left, top, right, bottom, back);
    const std::set<std::pair<int, int>> were(at1x.begin(), at1x.end());
    for (double s : Factors) {
      const TCanvas::Picture p = form->Canvas->DrawAt(s);
      int n = 0;
      for (auto [X, Y] : holes(p, firstIn(left, s), firstIn(top, s), firstIn(right, s), firstIn(bottom, s), back))
        n += inside((X + 0.5) / s, (Y + 0.5) / s, corners) &&
             !were.count({int(std::floor((X + 0.5) / s)), int(std::floor((Y + 0.5) / s))});
      if (n) specks += " " + what + "@" + std::to_string(s).substr(0, 4) + ":" + std::to_string(n);
    }
  };
  for (int k = 0; k < 48; ++k) { // directions 7.5 degrees apart, lengths 40 to 180
    const double turn = k * M_PI / 24;
    const int length = 40 + 140 * (k % 5) / 4;
    const int ax = 314, ay = 205, bx = ax + int(std::lround(length * std::cos(turn))),
              by = ay + int(std::lround(length * std::sin(turn)));
    ResetSession();
    form->Canvas->FillAll(back);
    setPoints({{ax, ScreenY(ay)}, {bx, ScreenY(by)}});
    Vectors[1][2].color = clGreen;
    VectorDraw(1, 2);
    { // its head: the tip 9 pixels short of the point, the base 18
      const int hx = 9 * (ax - bx) / length, hy = 9 * (ay - by) / length, nx = -(hy / 2), ny = hx / 2;
      check("fan" + std::to_string(k),
            {{bx + hx, by + hy}, {bx + 2 * hx + nx, by + 2 * hy + ny}, {bx + 2 * hx - nx, by + 2 * hy - ny}});
    }
    form->Canvas->FillAll(back);
    edge e;
    e.l->x = ax, e.l->y = ScreenY(ay), e.r->x = bx, e.r->y = ScreenY(by);
    e.c = clBlue;
    e.show();
    { // its head, at the middle, pointing to the outside
      const int mx = (ax + bx) / 2, my = ScreenY((ScreenY(ay) + ScreenY(by)) / 2);
      int dx = ax - bx, dy = ScreenY(ay) - ScreenY(by), a = (bx - ax) / 5, b = (ScreenY(by) - ScreenY(ay)) / 5;
      if (const int q = std::max(std::abs(dx), std::abs(dy)) / 20; q > 0) a /= q, b /= q, dx /= q, dy /= q;
      const int qx = mx + dy - dy / 3, qy = my + dx - dx / 3;
      check("edge" + std::to_string(k), {{qx, qy}, {qx + a, qy - b}, {mx + dy, my + dx}, {qx - a, qy + b}});
    }
    form->Canvas->FillAll(back);
    TCanvas &c = *form->Canvas;
    const int cx = ax + (by - ay) / 3, cy = ay - (bx - ax) / 3; // a third corner beside the start
    c.Pen.Color = clBlack;
    c.Brush.Color = clWhite;
    c.MoveTo(ax, ay);
    c.LineTo(bx, by);
    c.LineTo(cx, cy);
    c.LineTo(ax, ay);
    c.FloodFill((ax + bx + cx) / 3, (ay + by + cy) / 3, clBlack, fsBorder);
    check("triangle" + std::to_string(k), {{ax, ay}, {bx, by}, {cx, cy}});
  }
  EXPECT_EQ(specks, "") << "shape@factor:background pixels inside it where the 1x picture has none";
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
