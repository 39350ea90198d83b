// Points, segments, arrows and angles on the window's canvas.
#include "fixture.h"

#include <cmath>

#include <algorithm>

namespace {

// Two kinds of check are used: the canvas's log of drawing calls, which record() starts afresh,
// and the pixels left on the canvas after blank(). Positions in the log and in pixel() are screen
// positions, with y going down.
struct Drawing : Session {
  std::vector<std::string> log;
  void record() {
    log.clear();
    form->Canvas->Log = &log;
  }
  // The canvas holds a pointer to this fixture's log, so it is detached before the base class
  // tears down; otherwise later drawing could write to a destroyed vector.
  void TearDown() override {
    form->Canvas->Log = nullptr;
    Session::TearDown();
  }
  // Aqua stands for the background, so a pixel of another colour was drawn by the test.
  void blank() { form->Canvas->FillAll(clAqua); }
  int count(TColor rgb) const {
    const auto v = pixels();
    return int(std::count(v.begin(), v.end(), rgb));
  }
  // An arrow between two screen positions, in colour.
  void arrow(XY a, XY b, TColor color) {
    // The two points are made once and then only moved, so one test can draw many arrows.
    if (PointCount == 0) setPoints({{0, 0}, {0, 0}});
    Points[1]->x = a.first;
    // A point's y goes up and the screen's goes down. With a height of 450, screen y 300 is stored
    // as 150 and comes out at 300 again when drawn.
    Points[1]->y = H() - a.second;
    Points[2]->x = b.first;
    Points[2]->y = H() - b.second;
    Vectors[1][2].color = color;
    VectorDraw(1, 2);
  }
};

TEST_F(Drawing, ShowDrawsCircleLabelAndCross) {
  // The point (100, 100) lies at screen y 350, and a radius of 9 gives the box 91,341 to 109,359.
  // A one-digit label starts 3 to the left of the centre and a two-digit one 5; 123 shows just its
  // first two digits. A point with ext false also gets the two strokes of the cross.
  struct Case {
    int num;
    bool ext;
    std::vector<std::string> expected;
  } cases[] = {
      {7, true, {"Ellipse 91,341 109,359", "FloodFill 100,350 0x00000000 border", "TextOut 97,345 7"}},
      {12, true, {"Ellipse 91,341 109,359", "FloodFill 100,350 0x00000000 border", "TextOut 95,345 12"}},
      {123, true, {"Ellipse 91,341 109,359", "FloodFill 100,350 0x00000000 border", "TextOut 95,345 12"}},
      {7, false, {"Ellipse 91,341 109,359", "FloodFill 100,350 0x00000000 border", "TextOut 97,345 7",
                  "MoveTo 107,349", "LineTo 95,357 0x00000000", "MoveTo 93,349",
                  "LineTo 105,357 0x00000000"}},
  };
  for (const Case &c : cases) {
    // The same log is expected for each diam, so the field has no effect on the size of the
    // circle.
    for (int diam : {0, 9, 30}) {
      m_point p;
      p.x = 100;
      p.y = 100;
      p.num = c.num;
      p.diam = diam;
      p.bc = clInfoBk;
      p.ext = c.ext;
      p.pc = clBlack;
      record();
      p.Show();
      EXPECT_EQ(log, c.expected) << c.num << " " << c.ext << " diam " << diam;
      if (!c.ext) { EXPECT_EQ(form->Canvas->Pen.Color, clBlack); }
    }
  }
}

TEST_F(Drawing, ShowFillsTheCircleAndNothingOutsideIt) {
  blank();
  m_point p;
  p.x = 100;
  p.y = 100;
  p.num = 7;
  p.pc = clRed;
  p.bc = clBtnFace;
  p.ext = true;
  p.Show();
  for (int y = 300; y < 400; ++y)
    for (int x = 50; x < 150; ++x)
      if (x < 91 || x >= 109 || y < 341 || y >= 359) { ASSERT_EQ(pixel(x, y), clAqua); }
  EXPECT_EQ(pixel(100, 341), clRed);     // top of the outline
  // This place is inside the circle but left of the label, which starts at x = 97, so neither
  // outline nor digit covers it.
  EXPECT_EQ(pixel(94, 350), 0x00F0F0F0u); // the fill, button face
}

TEST_F(Drawing, VectorDrawWorkedExamples) {
  // The tip stops at the edge of the point's circle: for an arrow ending at x = 100 it is at 109,
  // with the base of the head at 118 and 4 to either side. The last two cases enclose the limit of
  // length: 25² + 5² = 650 draws nothing, 22² + 13² = 653 draws.
  struct Case {
    XY a, b;
    std::vector<std::string> expected;
  } cases[] = {
      {{200, 300}, {100, 300},
       {"MoveTo 109,300", "LineTo 118,304 0x00008000", "LineTo 118,296 0x00008000",
        "LineTo 109,300 0x00008000", "FloodFill 113,300 0x00FFFF00 surface", "MoveTo 200,300",
        "LineTo 109,300 0x00008000"}},
      {{100, 100}, {120, 120},
       {"MoveTo 114,114", "LineTo 111,105 0x00008000", "LineTo 105,111 0x00008000",
        "LineTo 114,114 0x00008000", "FloodFill 111,111 0x00FFFF00 surface", "MoveTo 100,100",
        "LineTo 114,114 0x00008000"}},
      {{100, 100}, {125, 105}, {}},                                  // squared distance 650
      {{100, 100}, {122, 113}, {"MoveTo 115,109"}},                  // 653: drawn
  };
  for (const Case &c : cases) {
    record();
    arrow(c.a, c.b, clGreen);
    // A case with a single entry checks only where the head begins; at(0) throws if nothing was
    // drawn, which fails the test too.
    if (c.expected.size() == 1) {
      EXPECT_EQ(log.at(0), c.expected[0]);
    } else {
      EXPECT_EQ(log, c.expected);
    }
    EXPECT_EQ(form->Canvas->Pen.Color, clGreen);
  }
}

// Filling the head needs a brush colour of its own; if it stayed set, the caller's next fill would
// come out in the wrong colour.
TEST_F(Drawing, VectorDrawPutsTheBrushBack) {
  form->Canvas->Brush.Color = clWhite;
  arrow({200, 300}, {100, 300}, clGreen);
  EXPECT_EQ(form->Canvas->Brush.Color, clWhite);
}

TEST_F(Drawing, ArrowHeadFillRules) {
  const XY a{200, 300}, b{100, 300};
  // The seed is where the fill of the head starts, on the line of the shaft. The shaft would
  // colour it even in a hollow head, so the second place, one pixel lower, tells solid from
  // hollow.
  const XY seed{113, 300}, inHead{115, 301}; // off the shaft, which runs through the head
  blank();
  arrow(a, b, clGreen); // a new green head is solid
  EXPECT_EQ(pixel(seed.first, seed.second), clGreen);
  EXPECT_EQ(pixel(inHead.first, inHead.second), clGreen);
  const auto once = pixels();
  arrow(a, b, clGreen); // a second green drawing adds nothing
  EXPECT_EQ(pixels(), once);
  arrow(a, b, clBlue); // another colour recolours a green head
  EXPECT_EQ(count(clGreen), 0);
  EXPECT_EQ(pixel(inHead.first, inHead.second), clBlue);

  blank();
  arrow(a, b, clGreen);
  // The whole canvas must be background again: a missed pixel of outline, fill or shaft would make
  // the count too small.
  arrow(a, b, clAqua); // the background colour erases head and fill
  EXPECT_EQ(count(clAqua), form->Canvas->Width() * form->Canvas->Height());

  blank();
  arrow(a, b, clBlue); // a head drawn in another colour stays hollow
  EXPECT_EQ(pixel(inHead.first, inHead.second), clAqua);
  EXPECT_EQ(pixel(118, 304), clBlue);
}

TEST_F(Drawing, NoArrowHeadFillLeaksInAnyDirection) {
  const XY a{300, 200};
  // 26 is the shortest whole length drawn, since 26² = 676 is above the limit of 650 and 25² = 625
  // is not. Each dx with both signs of dy takes the arrow round the full circle.
  for (int r : {26, 27, 31, 45}) {
    for (int dx = -r; dx <= r; ++dx) {
      for (int sign : {-1, 1}) {
        const int dy = sign * int(std::lround(std::sqrt(double(r * r - dx * dx))));
        blank();
        arrow(a, {a.first + dx, a.second + dy}, clGreen);
        // a fill that leaked would paint far beyond the arrow's square
        int near = 0, far = 0;
        for (int y = a.second - r - 2; y <= a.second + r + 2; ++y)
          for (int x = a.first - r - 2; x <= a.first + r + 2; ++x) near += pixel(x, y) != clAqua;
        // A sample at every seventh pixel is enough here, because a leaked fill floods a wide
        // area.
        for (int y = 0; y < form->Canvas->Height(); y += 7)
          for (int x = 0; x < form->Canvas->Width(); x += 7) {
            const bool inside = std::abs(x - a.first) <= r + 2 && std::abs(y - a.second) <= r + 2;
            far += !inside && pixel(x, y) != clAqua;
          }
        ASSERT_EQ(far, 0) << "towards " << dx << "," << dy;
        ASSERT_GT(near, r) << "towards " << dx << "," << dy;
        // The upper bound catches a leak that stays near the arrow: for r = 26 it is 184 pixels,
        // while the square searched has 57 * 57 = 3249. The lower bound shows that the arrow was
        // drawn at all.
        ASSERT_LT(near, 4 * r + 80) << "towards " << dx << "," << dy;
      }
    }
  }
}

TEST_F(Drawing, UgolMarksAndUnmarksItsTwoSegments) {
  setPoints({{100, 100}, {200, 150}, {300, 100}});
  Lines[1][2].color = 0x123456;
  ugol(Points[1], Points[2], Points[3], clGreen);
  EXPECT_TRUE(Lines[1][2].exist);
  EXPECT_TRUE(Lines[2][3].exist);
  EXPECT_EQ(Lines[2][3].color, clGreen);
  EXPECT_EQ(Points[2]->pc, clBlue);

  m_point a, b, c; // copies find their cells through num
  put(&a, Points[1]);
  put(&b, Points[2]);
  put(&c, Points[3]);
  // Back to black, so that the checks below can tell the copies turned blue from the stored points
  // left alone.
  for (int i = 1; i <= 3; ++i) Points[i]->pc = clBlack;
  // The window's own colour means unmark: both segments stop existing, yet keep the green they
  // had.
  ugol(&a, &b, &c, form->Color());
  EXPECT_FALSE(Lines[1][2].exist);
  EXPECT_FALSE(Lines[2][3].exist);
  EXPECT_EQ(Lines[1][2].color, clGreen); // colours stay
  EXPECT_EQ(a.pc, clBlue);
  EXPECT_EQ(c.pc, clBlue);
  EXPECT_EQ(Points[1]->pc, clBlack); // only the objects passed turn blue
}

TEST_F(Drawing, PutAndSub) {
  m_point a;
  a.x = 5;
  a.y = 7;
  a.num = 3;
  a.pc = clRed;
  put(&a, &a);
  EXPECT_EQ(a.x, 5);
  m_point b;
  b.x = 2;
  b.y = 10;
  b.num = 9;
  // The result goes into the first operand: 5 - 2 = 3 and 7 - 10 = -3. Only the coordinates
  // change; the number stays 3 and does not become b's 9.
  Sub(&a, &b, &a);
  EXPECT_EQ(a.x, 3);
  EXPECT_EQ(a.y, -3);
  EXPECT_EQ(a.num, 3);
  EXPECT_EQ(a.pc, clRed);
}

} // namespace

// Points at one place share one label: their numbers joined by "=" up to
// three, more as the smallest and the count; drawn with the face's "=" and
// "×", centred on the place as a single number is.
TEST_F(Drawing, CoincidentPointsShowTheirNumbersTogether) {
  // The label takes 6 pixels a character and is centred on x: one starts at 200 - 3 = 197, three
  // at 100 - 9 = 91, five at 100 - 15 = 85. Points 3 to 6 share a place in the last case, so it
  // reads 3×4: smallest number 3, four points.
  struct Case {
    std::vector<XY> points;
    int shown; // the point drawn
    std::string label, places;
    int left; // the label's cell
  } cases[] = {
      {{{100, 100}, {200, 100}}, 2, "2", "", 197},
      {{{100, 100}, {100, 100}}, 1, "1=2", "1=2", 91},
      {{{100, 100}, {200, 100}, {100, 100}, {100, 100}}, 4, "1=3=4", "1=3=4", 85},
      {{{100, 100}, {100, 100}, {200, 100}, {200, 100}, {200, 100}, {200, 100}}, 3, "3×4", "1=2, 3×4", 191},
  };
  for (const Case &c : cases) {
    ReleasePoints();
    PointCount = 0;
    setPoints(c.points);
    EXPECT_EQ(Label(Points[c.shown]), c.label);
    EXPECT_EQ(SharedPlacesText(), c.places);
    blank();
    record();
    Points[c.shown]->Show();
    const std::string text = "TextOut " + std::to_string(c.left) + ",345 " + c.label;
    EXPECT_EQ(log.back(), text);
    // each character inked in its own columns
    int x = c.left;
    for (size_t i = 0; i < c.label.size(); ++i) {
      // Counts the bytes of one UTF-8 character by taking in those that begin with the bits 10.
      // "×" has two bytes, so "3×4" is four bytes but three characters.
      size_t n = 1;
      while (i + n < c.label.size() && (c.label[i + n] & 0xC0) == 0x80) ++n;
      const int w = TCanvas::TextWidth(c.label.substr(i, n));
      ASSERT_GT(w, 0) << c.label.substr(i, n);
      int ink = 0;
      for (int dx = 0; dx < w; ++dx)
        for (int y = 345; y < 345 + 9; ++y) ink += pixel(x + dx, y) == ColorToRGB(form->Canvas->Font.Color);
      EXPECT_GT(ink, 2) << c.label << ": " << c.label.substr(i, n);
      x += w;
      // The loop's own ++i makes the last step, so a two-byte character moves i by 2 in all.
      i += n - 1;
    }
  }
}
