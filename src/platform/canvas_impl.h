// What the canvas's two halves share: the pixel surface, direct access to
// it, and the drawing calls it keeps. Included by the canvas only.
#pragma once

#include "platform/vcl.h"

#include <map>
#include <tuple>

// A pixel of the surface: the colour word with the top byte 0xFF, so that
// in memory its bytes are red, green, blue and an opaque alpha, as both
// QImage's RGBX8888 and the browser's ImageData take them.
using Pixel32 = std::uint32_t;

inline Pixel32 pixelOf(TColor c) { return 0xFF000000u | ColorToRGB(c); }

struct TCanvas::Surface {
  int w = 0, h = 0;
  std::vector<Pixel32> pixels;
  // Flood fills mark the pixels they have seen with a stamp of their own,
  // so a fill costs the size of its region, not of the surface.
  std::vector<std::uint32_t> seen;
  std::uint32_t stamp = 0;
  std::vector<int> stack, region;

  void resize(int width, int height, TColor c) {
    pixels.clear();
    pixels.shrink_to_fit(); // the old surface goes before the new one comes
    pixels.assign(size_t(width) * height, pixelOf(c));
    w = width;
    h = height;
  }
};

// Direct access to the pixels of a surface, clipped.
struct Raster {
  explicit Raster(TCanvas::Surface &s) : bits(s.pixels.data()), w(s.w), h(s.h), stride(s.w) {}
  Pixel32 *bits;
  int w, h, stride;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void set(int x, int y, Pixel32 c) {
    if (inside(x, y)) bits[y * stride + x] = c;
  }
  Pixel32 at(int x, int y) const { return bits[y * stride + x]; }
};

// One drawing call as the scaled surfaces draw it again, in 1x pixels.
struct TCanvas::Call {
  enum Kind : std::uint8_t { Line, Ellipse, Fill, Ring, Text } kind;
  int x1, y1, x2, y2; // a line's ends; an ellipse's rectangle; a ring's centre,
                      // radius and width; a text's origin
  Pixel32 pen, brush; // a fill paints in brush, over pixels that pass its test:
  Pixel32 key = 0;    // of colour key (surface), or not of colour key (border)
  bool border = false;
  std::vector<int> runs; // a fill's painted pixels: row, first, last
  std::string text;
  TLineMark mark = lmSegment; // a line's
  std::vector<int> rim = {};  // a fill's: the pixels near it that failed its test (its outline), as runs
};

// The glyphs of a label's characters (UTF-8), in order, as indices into
// LabelGlyphs; a character with no glyph is left out.
std::vector<int> LabelGlyphIndices(const std::string &text);

// How far from a fill's pixels its outline's pixels are kept with it: the
// fill at scale may cover what the outline drawn at scale leaves of them.
constexpr int FillReach = 8;

// The 1x ellipse in a w x h rectangle, made once for each size: each pixel
// of the rectangle, row after row, as outside (0), rim (1) or inside (2).
const std::vector<char> &EllipseShape(int w, int h);

// Draws one call at scale s onto a surface of round(W·s) x round(H·s),
// with its marks in the style when one is given.
void DrawScaled(TCanvas::Surface &surface, double s, const TCanvas::Call &call,
                const TMarkStyle *style = nullptr);
// A surface's size at scale s.
int ScaledSize(int size, double s);
