// The drawing primitives of the platform layer.
#include "fixture.h"

namespace {

struct CanvasTest : ::testing::Test {
  TCanvas c;
  void SetUp() override {
    c.SetSize(60, 40);
    c.FillAll(clAqua);
  }
  int count(TColor rgb) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) n += c.Pixel(x, y) == rgb;
    return n;
  }
};

TEST_F(CanvasTest, LineLeavesOutItsLastPixelAndIsEightConnected) {
  c.Pen.Color = clRed;
  c.MoveTo(2, 3);
  c.LineTo(12, 8);
  EXPECT_EQ(c.Pixel(2, 3), clRed);
  EXPECT_NE(c.Pixel(12, 8), clRed);
  EXPECT_EQ(count(clRed), 10); // one pixel per column, the last left out
  c.LineTo(12, 8);             // a line of no length paints nothing
  EXPECT_EQ(count(clRed), 10);
}

// A blind canvas (a trial run's) draws nothing at all, and keeps the pen's
// place, so that drawing after it goes on where a seeing one would.
TEST_F(CanvasTest, ABlindCanvasDrawsNothing) {
  c.Blind = true;
  c.Pen.Color = clRed;
  c.Brush.Color = clBlack;
  c.MoveTo(2, 3);
  c.LineTo(40, 30);
  c.Ellipse(5, 5, 20, 20);
  c.FloodFill(30, 10, clRed, fsBorder);
  c.Ring(30, 20, 6, 2);
  c.TextOut(10, 10, "42");
  c.FillAll(clWhite);
  EXPECT_EQ(count(clAqua), 60 * 40);
  c.Blind = false;
  c.LineTo(45, 30);
  EXPECT_EQ(count(clRed), 5); // from where the blind line ended
}

TEST_F(CanvasTest, SystemColoursAreResolvedWhenPixelsAreWritten) {
  c.Brush.Color = clBtnFace;
  c.Pen.Color = clInfoBk;
  c.Ellipse(0, 0, 18, 18);
  EXPECT_EQ(c.Pixel(9, 9), 0x00F0F0F0u);
  EXPECT_EQ(c.Pixel(9, 0), 0x00E1FFFFu);
}

TEST_F(CanvasTest, EllipseKeepsToItsRectangleRightAndBottomExcluded) {
  c.Pen.Color = clBlack;
  c.Brush.Color = clWhite;
  c.Ellipse(10, 5, 28, 23);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (x < 10 || x >= 28 || y < 5 || y >= 23) {
        ASSERT_EQ(c.Pixel(x, y), clAqua) << x << "," << y;
      }
  EXPECT_EQ(c.Pixel(10, 13), clBlack);
  EXPECT_EQ(c.Pixel(27, 14), clBlack);
  EXPECT_EQ(c.Pixel(19, 14), clWhite);
  // the outline holds a fill: flooding the inside never reaches the outside
  c.Brush.Color = clRed;
  c.FloodFill(19, 14, clBlack, fsBorder);
  EXPECT_EQ(c.Pixel(0, 0), clAqua);
  EXPECT_EQ(count(clWhite), 0);
}

TEST_F(CanvasTest, ABorderFillRightAfterAnEllipse) {
  c.Pen.Color = clBlack;
  c.Brush.Color = clWhite;
  c.Ellipse(10, 5, 28, 23);
  c.FloodFill(10, 5, clBlack, fsBorder); // the rectangle's corner, outside the circle
  EXPECT_EQ(c.Pixel(0, 0), clWhite);
  EXPECT_EQ(c.Pixel(19, 14), clWhite);
  EXPECT_EQ(count(clAqua), 0);
  c.Brush.Color = clRed;
  c.Ellipse(30, 5, 48, 23);
  c.Brush.Color = clBlue;
  c.FloodFill(39, 14, clBlack, fsBorder); // inside, in another colour than the ellipse's
  EXPECT_EQ(c.Pixel(39, 14), clBlue);
  EXPECT_EQ(c.Pixel(31, 14), clBlue);
}

TEST_F(CanvasTest, FloodFillModes) {
  c.Pen.Color = clBlue;
  c.MoveTo(20, 0);
  c.LineTo(20, 40);
  c.Brush.Color = clGreen;
  c.FloodFill(5, 5, clBlue, fsBorder); // everything left of the wall
  EXPECT_EQ(c.Pixel(19, 39), clGreen);
  EXPECT_EQ(c.Pixel(21, 0), clAqua);
  c.Brush.Color = clRed;
  c.FloodFill(30, 5, clAqua, fsSurface); // the aqua right of the wall
  EXPECT_EQ(c.Pixel(59, 39), clRed);
  EXPECT_EQ(c.Pixel(5, 5), clGreen);
  c.FloodFill(30, 5, clAqua, fsSurface); // seed of another colour: nothing
  c.FloodFill(20, 5, clBlue, fsBorder);  // seed on the border: nothing
  EXPECT_EQ(c.Pixel(20, 5), clBlue);
  c.FloodFill(-1, 5, clBlue, fsBorder); // outside the surface: nothing
}

TEST_F(CanvasTest, FloodFillWithinARectanglePaintsNothingWhenTheRegionRunsOut) {
  c.Brush.Color = clRed;
  const TRect small{0, 0, 10, 10};
  c.FloodFill(5, 5, clAqua, fsSurface, &small);
  EXPECT_EQ(count(clRed), 0);
  const TRect all{0, 0, 60, 40};
  c.FloodFill(5, 5, clAqua, fsSurface, &all);
  EXPECT_EQ(count(clRed), 60 * 40);
}

TEST_F(CanvasTest, TextPaintsItsCellInTheBrushColour) {
  c.Brush.Color = clWhite;
  c.Font.Name = "Small Fonts";
  c.Font.Size = 6;
  c.Font.Color = clRed;
  c.TextOut(10, 10, "7");
  EXPECT_EQ(c.Pixel(10, 10), clWhite); // the cell's corner
  EXPECT_GT(count(clRed), 3);          // the glyph renders, not a box of nothing
  EXPECT_EQ(c.Pixel(9, 10), clAqua);
}

TEST_F(CanvasTest, DrawingOutsideTheSurfaceIsClipped) {
  c.Pen.Color = clRed;
  c.Brush.Color = clRed;
  c.MoveTo(-100, -100);
  c.LineTo(200, 200);
  c.Ellipse(-30, -30, 5, 5);
  c.TextOut(-20, 100, "12");
  EXPECT_EQ(c.Pixel(10, 10), clRed);
}

} // namespace
