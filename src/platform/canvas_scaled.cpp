// The canvas at any size: the drawing calls it keeps, drawn again at a
// scale s on a larger surface by the same raster rules as at 1x.
#include "platform/canvas_impl.h"
#include "platform/label_font.h"
#include "platform/label_glyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// not static: the figures (platform/figure.cpp) draw text with it too
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

using Call = TCanvas::Call;

int ScaledSize(int size, double s) { return std::max(1, int(std::lround(size * s))); }

namespace {

// Rounded up and down to whole numbers, as std::ceil and std::floor do, but
// without a call into the maths library on every pixel.
inline int ceilInt(double x) {
  const int i = int(x);
  return i < x ? i + 1 : i;
}
inline int floorInt(double x) {
  const int i = int(x);
  return i > x ? i - 1 : i;
}

double clampScale(double s) { return std::isfinite(s) ? std::clamp(s, 1.0, TCanvas::MaxScale) : 1.0; }

// The 1x pixel v covers [v·s, (v + 1)·s) at scale s; the scaled pixels
// whose centres fall there start at firstIn(v) and end before firstIn(v + 1).
int firstIn(int v, double s) { return ceilInt(v * s - 0.5); }

// A width of w 1x pixels at scale s: rounded, at least 1.
int widthAt(int w, double s) { return std::max(1, int(std::lround(w * s))); }

// A line as the 1x line is drawn, at scale. The 1x line paints, in each
// column it crosses (each row, when it is steeper than 45 degrees), the
// pixel whose centre lies within half a pixel of the true line from the
// centre of its first pixel to the centre of its end (of two as near, the
// one further on), and leaves out the end. At scale it paints, over the same
// columns, the pixels whose centres lie within s / 2 of that line: s times
// as wide. Where the two are as near, the scaled pixel at the centre of a
// 1x pixel follows the 1x line, so that each keeps its 1x colour there.
void line(Raster &r, double s, const Call &c) {
  const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
  if (dx == 0 && dy == 0) return;
  const bool steep = std::abs(dy) > std::abs(dx);
  // in the line's own axes: u along the major one, v across
  const int u1 = steep ? c.y1 : c.x1, v1 = steep ? c.x1 : c.y1, du = steep ? dy : dx, dv = steep ? dx : dy;
  const int su = du > 0 ? 1 : -1, sv = dv < 0 ? -1 : 1;
  const double slope = double(dv) / du;
  const int limitU = steep ? r.h : r.w, limitV = steep ? r.w : r.h;
  const long alongU = steep ? r.stride : 1, alongV = steep ? 1 : r.stride;
  auto sample = [&](int u, int v) { // the scaled pixel at the centre of the 1x one, if on the surface
    const int U = floorInt((u + 0.5) * s), V = floorInt((v + 0.5) * s);
    return U >= 0 && V >= 0 && U < limitU && V < limitV ? r.bits + U * alongU + V * alongV : nullptr;
  };
  // The 1x line's pixel in column u1 + k·su is the true line's offset
  // rounded, a half on to the side the line goes: v1 + sv·floor((2·|dv|·k +
  // a) / 2a), a = |du|; its quotient and remainder stepped along.
  const long a = std::abs(du), across = 2L * std::abs(dv);
  long rest = a;
  int offset = 0;
  for (int u = u1; u != u1 + du; u += su) {
    const int v = v1 + sv * offset;
    if ((rest += across) >= 2 * a) rest -= 2 * a, ++offset;
    // the pixels beside the 1x one keep their colours at their centres
    Pixel32 *beside[2] = {sample(u, v - 1), sample(u, v + 1)};
    const Pixel32 kept[2] = {beside[0] ? *beside[0] : 0, beside[1] ? *beside[1] : 0};
    for (int U = std::max(firstIn(u, s), 0); U < std::min(firstIn(u + 1, s), limitU); ++U) {
      const double m = v1 + 0.5 + ((U + 0.5) / s - u1 - 0.5) * slope; // the line's centre, in 1x units
      const int from = std::max(ceilInt((m - 0.5) * s - 0.5), 0);
      const int to = std::min(ceilInt((m + 0.5) * s - 0.5), limitV);
      Pixel32 *p = r.bits + U * alongU + from * alongV;
      for (int V = from; V < to; ++V, p += alongV) *p = c.pen;
    }
    for (int i = 0; i < 2; ++i)
      if (beside[i]) *beside[i] = kept[i];
    if (Pixel32 *p = sample(u, v)) *p = c.pen;
  }
}

// The scaled pixels of row Y whose centres lie in the ellipse around
// (cx, cy) with radii rx, ry: [first, last], empty when first > last.
std::pair<int, int> span(double cx, double cy, double rx, double ry, int Y) {
  if (rx <= 0 || ry <= 0) return {1, 0};
  const double v = (Y + 0.5 - cy) / ry, room = 1.0 + 1e-9 - v * v;
  if (room < 0) return {1, 0};
  const double d = rx * std::sqrt(room);
  return {int(std::ceil(cx - d - 0.5)), int(std::floor(cx + d - 0.5))};
}

// The ellipse in the scaled rectangle: a pixel is inside when its centre
// lies in it; the rim is every inside pixel outside the ellipse W pixels
// smaller, or with a side neighbour outside. The 1x rim's pixel centres lie
// up to a pixel deep, so W is a little over s (floor(s) + 1). Its rows are
// made once for each size and each place of its centre within a pixel (in
// 64ths): each row's first and last pixel and first and last inside, from
// the pixel that holds the centre.
struct EllipseRows {
  int top = 0;
  std::vector<std::array<int, 4>> rows;
};
const EllipseRows &ellipseRows(int w, int h, double s, int qx, int qy) {
  // a table a thread: handouts draw their figures on several at once
  static thread_local std::map<std::tuple<int, int, double, int, int>, EllipseRows> made;
  if (made.size() > 4096) made.clear();
  auto [at, fresh] = made.try_emplace({w, h, s, qx, qy});
  EllipseRows &e = at->second;
  if (!fresh) return e;
  const double cx = qx / 64.0, cy = qy / 64.0, rx = w * s / 2, ry = h * s / 2;
  const int W = int(std::floor(s)) + 1;
  e.top = int(std::floor(cy - ry)) - 1;
  const int bottom = int(std::ceil(cy + ry)) + 1;
  std::vector<std::pair<int, int>> outer; // rows top - 1 to bottom + 1
  for (int Y = e.top - 1; Y <= bottom + 1; ++Y) outer.push_back(span(cx, cy, rx, ry, Y));
  for (int Y = e.top; Y <= bottom; ++Y) {
    const auto [a, b] = outer[size_t(Y - e.top + 1)];
    const auto [ua, ub] = outer[size_t(Y - e.top)];
    const auto [da, db] = outer[size_t(Y - e.top + 2)];
    const auto [ia, ib] = span(cx, cy, rx - W, ry - W, Y);
    e.rows.push_back({a, b, std::max({ia, ua, da, a + 1}), std::min({ib, ub, db, b - 1})});
  }
  return e;
}

void ellipse(Raster &r, double s, const Call &c) {
  const double cx = (c.x1 + c.x2) * s / 2, cy = (c.y1 + c.y2) * s / 2;
  int ox = int(std::floor(cx)), oy = int(std::floor(cy));
  int qx = int(std::lround((cx - ox) * 64)), qy = int(std::lround((cy - oy) * 64));
  if (qx == 64) qx = 0, ++ox;
  if (qy == 64) qy = 0, ++oy;
  const EllipseRows &e = ellipseRows(c.x2 - c.x1, c.y2 - c.y1, s, qx, qy);
  for (size_t i = 0; i < e.rows.size(); ++i) {
    const int Y = oy + e.top + int(i);
    if (Y < 0 || Y >= r.h) continue;
    // the row in three runs: the rim, the inside, the rim
    const auto [a, b, inFirst, inLast] = e.rows[i];
    const int from = std::max(ox + a, 0), to = std::min(ox + b, r.w - 1) + 1; // [from, to)
    if (from >= to) continue;
    const int inFrom = std::clamp(ox + inFirst, from, to), inTo = std::clamp(ox + inLast + 1, inFrom, to);
    Pixel32 *row = r.bits + long(Y) * r.stride;
    std::fill(row + from, row + inFrom, c.pen);
    std::fill(row + inFrom, row + inTo, c.brush);
    std::fill(row + inTo, row + to, c.pen);
  }
}

// A fill paints the scaled pixels whose centres fall in the 1x pixels it
// painted and which pass its colour test here. Its outline drawn at scale
// does not cover the images of the outline's 1x pixels whole, least of all
// in a sharp corner, where the 1x lines lie on each other; so within those
// images it also paints what passes the test and either joins what it has
// painted or cannot reach the edge of its box (its 1x pixels and a reach
// round them) through pixels that pass. It leaves no hole where the 1x
// picture has the fill or its outline. Only the images of its 1x pixels and
// of the outline's are looked at, and what the outline's need to be told
// apart, not the whole box.
void fill(Raster &r, double s, const Call &c) {
  if (c.runs.empty()) return;
  int top = c.runs[0], bottom = top, left = c.runs[1], right = c.runs[2];
  for (size_t i = 0; i < c.runs.size(); i += 3) {
    top = std::min(top, c.runs[i]);
    bottom = std::max(bottom, c.runs[i]);
    left = std::min(left, c.runs[i + 1]);
    right = std::max(right, c.runs[i + 2]);
  }
  top -= FillReach, bottom += FillReach, left -= FillReach, right += FillReach;
  const int X0 = std::max(firstIn(left, s), 0), X1 = std::min(firstIn(right + 1, s), r.w);
  const int Y0 = std::max(firstIn(top, s), 0), Y1 = std::min(firstIn(bottom + 1, s), r.h);
  if (X0 >= X1 || Y0 >= Y1) return;
  const int W = X1 - X0, H = Y1 - Y0;
  // the 1x pixel of each scaled column and row of the box, and the first
  // scaled column and row of each 1x one (or of any after it) in the box
  const int w = right - left + 1, h = bottom - top + 1;
  std::vector<int> column(static_cast<size_t>(W)), row(static_cast<size_t>(H)), firstX(size_t(w) + 1), firstY(size_t(h) + 1);
  for (int x = 0; x < W; ++x) column[size_t(x)] = floorInt((X0 + x + 0.5) / s) - left;
  for (int y = 0; y < H; ++y) row[size_t(y)] = floorInt((Y0 + y + 0.5) / s) - top;
  for (int v = 0, x = 0; v <= w; ++v) {
    while (x < W && column[size_t(x)] < v) ++x;
    firstX[size_t(v)] = x;
  }
  for (int v = 0, y = 0; v <= h; ++v) {
    while (y < H && row[size_t(y)] < v) ++y;
    firstY[size_t(v)] = y;
  }
  // each scaled pixel of the box in the images of the runs (row, first, last)
  auto eachIn = [&](const std::vector<int> &runs, auto &&f) {
    for (size_t k = 0; k < runs.size(); k += 3)
      for (int y = firstY[size_t(runs[k] - top)]; y < firstY[size_t(runs[k] - top + 1)]; ++y)
        for (int x = firstX[size_t(runs[k + 1] - left)]; x < firstX[size_t(runs[k + 2] - left + 1)]; ++x) f(x, y);
  };
  // the 1x pixels painted (2) and of the outline (1)
  std::vector<char> kind1x(size_t(w) * h);
  for (const auto *runs : {&c.rim, &c.runs})
    for (size_t i = 0; i < runs->size(); i += 3)
      std::fill_n(kind1x.begin() + long((*runs)[i] - top) * w + ((*runs)[i + 1] - left),
                  (*runs)[i + 2] - (*runs)[i + 1] + 1, runs == &c.runs ? 2 : 1);
  // The box with a frame of one pixel round it, which nothing passes: each
  // pixel's state, found when first needed.
  enum : char { Unknown, Kept, Painted, Outside, Open, Enclosed, Seen };
  const int stride = W + 2;
  std::vector<char> state(size_t(stride) * (H + 2), Kept);
  for (int y = 1; y <= H; ++y) std::fill_n(state.begin() + long(y) * stride + 1, W, Unknown);
  auto pixel = [&](int i) -> Pixel32 & { return r.bits[long(Y0 + i / stride - 1) * r.stride + X0 + i % stride - 1]; };
  auto passes = [&](Pixel32 p) { return c.border ? p != c.key : p == c.key; };
  // kept when it fails the test; else reached from outside the box when on
  // its edge; else open
  auto look = [&](int i) -> char & {
    char &st = state[size_t(i)];
    if (st == Unknown) {
      const int x = i % stride - 1, y = i / stride - 1;
      st = !passes(pixel(i)) ? Kept : x == 0 || y == 0 || x == W - 1 || y == H - 1 ? Outside : Open;
    }
    return st;
  };
  auto kind = [&](int i) { return kind1x[size_t(row[size_t(i / stride - 1)]) * w + column[size_t(i % stride - 1)]]; };
  // the images of the 1x pixels painted, where they pass
  std::vector<int> painted;
  eachIn(c.runs, [&](int x, int y) {
    const int i = (y + 1) * stride + x + 1;
    Pixel32 &p = pixel(i);
    if (passes(p)) {
      p = c.brush;
      state[size_t(i)] = Painted;
      painted.push_back(i);
    } else {
      state[size_t(i)] = Kept;
    }
  });
  // spread through the outline's images, corner to corner as the outline's
  // pixels join
  const int corners[8] = {-stride - 1, -stride, -stride + 1, -1, 1, stride - 1, stride, stride + 1};
  while (!painted.empty()) {
    const int i = painted.back();
    painted.pop_back();
    for (int d : corners)
      if (look(i + d) == Open && kind(i + d) == 1) {
        state[size_t(i + d)] = Painted;
        painted.push_back(i + d);
      }
  }
  // An open pixel of the outline's images is painted unless it reaches the
  // edge of the box, side to side through open pixels: all it reaches is
  // found outside at once, or else enclosed.
  std::vector<int> stack, seen;
  auto decide = [&](int from) {
    state[size_t(from)] = Seen;
    stack.assign(1, from);
    seen.assign(1, from);
    bool outside = false;
    auto reach = [&](int i) { // a neighbour of what is seen
      char &st = look(i);
      if (st == Outside) outside = true;
      if (st != Open) return false;
      st = Seen;
      seen.push_back(i);
      return true;
    };
    while (!stack.empty() && !outside) {
      // the run of open pixels along the row, then those above and below it
      const int i = stack.back();
      stack.pop_back();
      int a = i, b = i;
      while (reach(a - 1)) --a;
      while (reach(b + 1)) ++b;
      for (int j = a; j <= b && !outside; ++j)
        for (int d : {-stride, stride})
          if (reach(j + d)) stack.push_back(j + d);
    }
    for (int i : seen) state[size_t(i)] = outside ? Outside : Enclosed;
  };
  eachIn(c.rim, [&](int x, int y) {
    const int i = (y + 1) * stride + x + 1;
    if (look(i) == Open) decide(i);
    if (state[size_t(i)] == Painted || state[size_t(i)] == Enclosed) pixel(i) = c.brush;
  });
}

// A line in a style: the pixels whose centres lie within half its width of
// the true line between the centres of its end pixels, over the columns
// (rows, when steep) the 1x line crosses; dashed, the pixels whose place
// along the line falls in a gap are left out.
void styledLine(Raster &r, double s, const Call &c, const TMarkStyle::Line &look) {
  const int dx = c.x2 - c.x1, dy = c.y2 - c.y1;
  if (dx == 0 && dy == 0) return;
  const bool steep = std::abs(dy) > std::abs(dx);
  const int u1 = steep ? c.y1 : c.x1, v1 = steep ? c.x1 : c.y1, du = steep ? dy : dx, dv = steep ? dx : dy;
  const double slope = double(dv) / du, stretch = std::sqrt(1 + slope * slope);
  const double half = std::max(1.0, look.width * s) / 2 * stretch; // across, measured along the minor axis
  const int limitU = steep ? r.h : r.w, limitV = steep ? r.w : r.h;
  const int from = du > 0 ? firstIn(u1, s) : firstIn(u1 + du + 1, s), to = du > 0 ? firstIn(u1 + du, s) : firstIn(u1 + 1, s);
  for (int U = std::max(from, 0); U < std::min(to, limitU); ++U) {
    const double along = std::abs((U + 0.5) / s - u1 - 0.5) * stretch; // in 1x pixels from the start
    if (look.dash > 0 && std::fmod(along, look.dash + look.gap) >= look.dash) continue;
    const double m = (v1 + 0.5 + ((U + 0.5) / s - u1 - 0.5) * slope) * s; // the centre, in scaled pixels
    for (int V = std::max(int(std::ceil(m - half - 0.5)), 0); V < std::min(int(std::ceil(m + half - 0.5)), limitV); ++V)
      r.bits[steep ? long(U) * r.stride + V : long(V) * r.stride + U] = c.pen;
  }
}

// An ellipse in a style: its rim as wide as the style says, dashed in
// twelve arcs, or doubled by a thin ring inside; its inside as at 1x.
void styledEllipse(Raster &r, double s, const Call &c, const TMarkStyle &style) {
  TMarkStyle::Rim rim;
  for (const auto *looks : {&style.outlines, &style.fills})
    for (const auto &[colour, look] : *looks)
      if (pixelOf(colour) == (looks == &style.outlines ? c.pen : c.brush)) {
        rim.width = std::max(rim.width, look.width);
        rim.dashed |= look.dashed;
        rim.doubled |= look.doubled;
      }
  const double cx = (c.x1 + c.x2) * s / 2, cy = (c.y1 + c.y2) * s / 2;
  const double rx = (c.x2 - c.x1) * s / 2, ry = (c.y2 - c.y1) * s / 2, R = std::min(rx, ry);
  const double wide = std::max(1.0, (rim.width + 0.5) * s); // the 1x rim reaches a pixel deep
  const double inner = wide + 1.5 * s, innerEnd = inner + std::max(1.0, s);
  for (int Y = std::max(int(std::floor(cy - ry)) - 1, 0); Y <= std::min(int(std::ceil(cy + ry)) + 1, r.h - 1); ++Y) {
    const auto [a, b] = span(cx, cy, rx, ry, Y);
    for (int X = std::max(a, 0); X <= std::min(b, r.w - 1); ++X) {
      const double ux = (X + 0.5 - cx) / rx, uy = (Y + 0.5 - cy) / ry;
      const double depth = (1 - std::sqrt(ux * ux + uy * uy)) * R; // from the rim inwards
      bool pen = depth < wide || (rim.doubled && depth >= inner && depth < innerEnd);
      if (pen && rim.dashed && depth < wide) {
        const double turn = std::atan2(uy, ux) / (2 * M_PI) + 1;
        pen = int(std::floor(turn * 24)) % 2 == 0;
      }
      r.bits[Y * r.stride + X] = pen ? c.pen : c.brush;
    }
  }
}

// A ring around the centre of the 1x pixel (x1, y1), radius x2 and width
// y2 in 1x pixels: the pixels whose centres lie from radius - width / 2 to
// radius + width / 2 away.
void ring(Raster &r, double s, const Call &c) {
  const double cx = (c.x1 + 0.5) * s, cy = (c.y1 + 0.5) * s, R = c.x2 * s;
  const double half = widthAt(c.y2, s) / 2.0, in = R - half, out = R + half;
  const int reach = int(std::ceil(out)) + 1;
  for (int y = std::max(int(cy) - reach, 0); y <= std::min(int(cy) + reach, r.h - 1); ++y)
    for (int x = std::max(int(cx) - reach, 0); x <= std::min(int(cx) + reach, r.w - 1); ++x) {
      const double d2 = (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy);
      if (d2 >= in * in && d2 < out * out) r.bits[y * r.stride + x] = c.pen;
    }
}

// The labels' face: DejaVu Sans, 8 pixels to the em at 1x, its baseline 7
// pixels below the top of the cell.
const stbtt_fontinfo &labelFace() {
  static const stbtt_fontinfo face = [] {
    stbtt_fontinfo f;
    stbtt_InitFont(&f, LabelFont, stbtt_GetFontOffsetForIndex(LabelFont, 0));
    return f;
  }();
  return face;
}
constexpr int LabelEm = 8, LabelBaseline = 7;

// The 8-connected pieces of the ink of a w x h glyph.
int pieces(const std::vector<char> &ink, int w, int h) {
  std::vector<char> seen(ink.size());
  std::vector<int> stack;
  int n = 0;
  for (int i = 0; i < w * h; ++i) {
    if (!ink[size_t(i)] || seen[size_t(i)]) continue;
    ++n;
    seen[size_t(i)] = 1;
    stack.assign(1, i);
    while (!stack.empty()) {
      const int x = stack.back() % w, y = stack.back() / w;
      stack.pop_back();
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx)
          if (ink[size_t(ny * w + nx)] && !seen[size_t(ny * w + nx)]) {
            seen[size_t(ny * w + nx)] = 1;
            stack.push_back(ny * w + nx);
          }
    }
  }
  return n;
}

// A digit at s times the label size, its origin a fraction (in sixteenths)
// right of and below a pixel's corner, without smoothing: a pixel is ink
// when the outline covers at least half of it, or less where the strokes
// would otherwise fall apart (a thin curve at a small factor): the cover
// needed is lowered until the digit is in as many pieces as its 1x bitmap.
// Made once for each.
struct Glyph {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<char> ink;
};
const Glyph &glyph(int index, double s, int fx, int fy) {
  static thread_local std::map<std::tuple<int, double, int, int>, Glyph> made;
  if (made.size() > 4096) made.clear();
  auto [at, fresh] = made.try_emplace({index, s, fx, fy});
  const int code = LabelGlyphs[index].code;
  Glyph &g = at->second;
  if (!fresh) return g;
  const stbtt_fontinfo &face = labelFace();
  const float em = stbtt_ScaleForMappingEmToPixels(&face, float(LabelEm * s));
  int x1, y1;
  stbtt_GetCodepointBitmapBoxSubpixel(&face, code, em, em, fx / 16.0f, fy / 16.0f, &g.x0, &g.y0, &x1, &y1);
  g.w = std::max(x1 - g.x0, 0);
  g.h = std::max(y1 - g.y0, 0);
  std::vector<unsigned char> cover(size_t(g.w) * g.h);
  if (!cover.empty())
    stbtt_MakeCodepointBitmapSubpixel(&face, cover.data(), g.w, g.h, g.w, em, em, fx / 16.0f, fy / 16.0f, code);
  static const auto bitmapPieces = [] {
    std::array<int, LabelGlyphCount> n{};
    for (int d = 0; d < LabelGlyphCount; ++d) {
      const LabelGlyph &b = LabelGlyphs[d];
      std::vector<char> ink(size_t(b.advance) * LabelGlyphHeight);
      for (int y = 0; y < LabelGlyphHeight; ++y)
        for (int x = 0; x < b.advance; ++x) ink[size_t(y * b.advance + x)] = b.rows[y][x] == '#';
      n[size_t(d)] = pieces(ink, b.advance, LabelGlyphHeight);
    }
    return n;
  }();
  g.ink.resize(cover.size());
  for (int least = 128; least > 0; --least) {
    for (size_t i = 0; i < cover.size(); ++i) g.ink[i] = cover[i] >= least;
    if (pieces(g.ink, g.w, g.h) <= bitmapPieces[size_t(index)]) break;
  }
  return g;
}

// A label `size` times its size: its cell (each character as wide as at
// 1x, times the size) in the brush colour, the characters from the face's
// outlines in the ink colour, clipped to the cell; above size 1, bold.
void text(Raster &r, double s, const Call &c, double size) {
  const double width = TCanvas::TextWidth(c.text) * size;
  auto at = [s](double v) { return ceilInt(v * s - 0.5); }; // as firstIn
  const int top = at(c.y1), bottom = at(c.y1 + LabelGlyphHeight * size);
  const int left = at(c.x1), right = at(c.x1 + width);
  const int bold = size > 1 ? int(s * 0.8 + 0.5) : 0; // pixels of ink added to the right
  for (int y = std::max(top, 0); y < std::min(bottom, r.h); ++y)
    for (int x = std::max(left, 0); x < std::min(right, r.w); ++x) r.bits[y * r.stride + x] = c.brush;
  const double baseline = (c.y1 + LabelBaseline * size) * s;
  const int oy = int(std::floor(baseline)), fy = int((baseline - oy) * 16);
  int advance = 0;
  for (int index : LabelGlyphIndices(c.text)) {
    const double origin = (c.x1 + advance * size) * s;
    advance += LabelGlyphs[index].advance;
    const int ox = int(std::floor(origin));
    const Glyph &g = glyph(index, s * size, int((origin - ox) * 16), fy);
    for (int gy = 0; gy < g.h; ++gy)
      for (int gx = 0; gx < g.w; ++gx) {
        const int x = ox + g.x0 + gx, y = oy + g.y0 + gy;
        if (!g.ink[size_t(gy) * g.w + gx] || y < top || y >= bottom) continue;
        for (int X = std::max(x, left); X <= std::min(x + bold, right - 1); ++X) r.set(X, y, c.pen);
      }
  }
}

} // namespace

void DrawScaled(TCanvas::Surface &surface, double s, const Call &c, const TMarkStyle *style) {
  Raster r(surface);
  if (style && c.kind == Call::Line && c.mark != lmSolid) {
    if (c.mark == lmShaft) return styledLine(r, s, c, style->shafts);
    for (const auto &[colour, look] : style->segments)
      if (pixelOf(colour) == c.pen) return styledLine(r, s, c, look);
    if (style->leastWidth > 0) return styledLine(r, s, c, {style->leastWidth, 0, 0});
  }
  if (style && c.kind == Call::Ellipse) return styledEllipse(r, s, c, *style);
  switch (c.kind) {
  case Call::Line: line(r, s, c); break;
  case Call::Ellipse: ellipse(r, s, c); break;
  case Call::Fill: fill(r, s, c); break;
  case Call::Ring: ring(r, s, c); break;
  case Call::Text: text(r, s, c, style ? style->labelSize : 1); break;
  }
}

void TCanvas::keep(Call &&c) { calls_.push_back(std::move(c)); }

TCanvas::Picture TCanvas::DrawAt(double s, const TMarkStyle *style) const {
  if (Instead) return Instead(s);
  s = clampScale(s);
  if (!style) style = Style;
  if (s == 1 && style == Style) return {s_->w, s_->h, s_->pixels};
  Surface out;
  out.resize(ScaledSize(s_->w, s), ScaledSize(s_->h, s), cleared_);
  for (const Call &c : calls_) DrawScaled(out, s, c, style);
  return {out.w, out.h, std::move(out.pixels)};
}

TCanvas::Figure TCanvas::Keep() const {
  return {s_->w, s_->h, cleared_, Style, std::make_shared<const std::vector<Call>>(calls_),
          std::make_shared<const std::vector<std::uint32_t>>(s_->pixels)};
}

TCanvas::Picture TCanvas::DrawAt(const Figure &f, double s, const TMarkStyle *style) {
  s = clampScale(s);
  if (!style) style = f.style;
  if (s == 1 && style == f.style) return {f.w, f.h, *f.pixels};
  Surface out;
  out.resize(ScaledSize(f.w, s), ScaledSize(f.h, s), f.cleared);
  for (const Call &c : *f.calls) DrawScaled(out, s, c, style);
  return {out.w, out.h, std::move(out.pixels)};
}

void TCanvas::ShowScale(double s) {
  s = clampScale(s);
  if (s == shownScale_ && (s == 1) == !shown_) return;
  shownScale_ = s;
  shown_.reset();
  if (s > 1) {
    shown_ = std::make_unique<Surface>();
    shown_->resize(ScaledSize(s_->w, s), ScaledSize(s_->h, s), cleared_);
    shownStale_ = true;
  }
  if (OnChange) OnChange();
}

double TCanvas::ShownScale() const { return shown_ ? shownScale_ : 1; }
int TCanvas::ShownWidth() const { return shown_ ? shown_->w : s_->w; }
int TCanvas::ShownHeight() const { return shown_ ? shown_->h : s_->h; }
const std::uint32_t *TCanvas::ShownBits() const {
  if (!shown_) return s_->pixels.data();
  if (shownStale_) {
    // the first row filled, the others copied from it: the whole surface at
    // the speed of memory
    std::vector<Pixel32> &p = shown_->pixels;
    const size_t w = size_t(shown_->w);
    std::fill(p.begin(), p.begin() + long(w), pixelOf(cleared_));
    for (size_t row = w; row < p.size(); row += w) std::memcpy(&p[row], p.data(), w * sizeof(Pixel32));
    shownDrawn_ = 0;
    shownStale_ = false;
  }
  for (; shownDrawn_ < calls_.size(); ++shownDrawn_) DrawScaled(*shown_, shownScale_, calls_[shownDrawn_], Style);
  return shown_->pixels.data();
}
