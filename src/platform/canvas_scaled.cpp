// The canvas at any size: the drawing calls it keeps, drawn again at a
// scale s on a larger surface by the same raster rules as at 1x.
#include "platform/canvas_impl.h"
#include "platform/label_font.h"
#include "platform/label_glyphs.h"

#include <algorithm>
#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

using Call = TCanvas::Call;

int ScaledSize(int size, double s) { return std::max(1, int(std::lround(size * s))); }

namespace {

double clampScale(double s) { return std::isfinite(s) ? std::clamp(s, 1.0, TCanvas::MaxScale) : 1.0; }

// The 1x pixel v covers [v·s, (v + 1)·s) at scale s; the scaled pixels
// whose centres fall there start at firstIn(v) and end before firstIn(v + 1).
int firstIn(int v, double s) { return int(std::ceil(v * s - 0.5)); }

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
  const int su = du > 0 ? 1 : -1;
  const double slope = double(dv) / du;
  Pixel32 *const bits = r.bits;
  auto pixel = [&](int U, int V) -> Pixel32 * {
    const int X = steep ? V : U, Y = steep ? U : V;
    return r.inside(X, Y) ? &bits[Y * r.stride + X] : nullptr;
  };
  auto sample = [&](int u, int v) { return pixel(int(std::floor((u + 0.5) * s)), int(std::floor((v + 0.5) * s))); };
  for (int u = u1; u != u1 + du; u += su) {
    // the 1x line's pixel in this column: the true line's offset rounded,
    // a half on to the side the line goes
    const long long k = std::abs(u - u1), a = std::abs(du);
    const int v = v1 + (dv < 0 ? -1 : 1) * int((2 * std::abs(dv) * k + a) / (2 * a));
    // the pixels beside the 1x one keep their colours at their centres
    Pixel32 *beside[2] = {sample(u, v - 1), sample(u, v + 1)};
    const Pixel32 kept[2] = {beside[0] ? *beside[0] : 0, beside[1] ? *beside[1] : 0};
    for (int U = firstIn(u, s); U < firstIn(u + 1, s); ++U) {
      const double m = v1 + 0.5 + ((U + 0.5) / s - u1 - 0.5) * slope; // the line's centre, in 1x units
      for (int V = int(std::ceil((m - 0.5) * s - 0.5)); V < int(std::ceil((m + 0.5) * s - 0.5)); ++V)
        if (Pixel32 *p = pixel(U, V)) *p = c.pen;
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
// up to a pixel deep, so W is a little over s (floor(s) + 1).
void ellipse(Raster &r, double s, const Call &c) {
  const double cx = (c.x1 + c.x2) * s / 2, cy = (c.y1 + c.y2) * s / 2;
  const double rx = (c.x2 - c.x1) * s / 2, ry = (c.y2 - c.y1) * s / 2;
  const int W = int(std::floor(s)) + 1;
  for (int Y = firstIn(c.y1, s); Y < firstIn(c.y2, s); ++Y) {
    if (Y < 0 || Y >= r.h) continue;
    const auto [a, b] = span(cx, cy, rx, ry, Y);
    const auto [ia, ib] = span(cx, cy, rx - W, ry - W, Y);
    const auto [ua, ub] = span(cx, cy, rx, ry, Y - 1);
    const auto [da, db] = span(cx, cy, rx, ry, Y + 1);
    const int inFirst = std::max({ia, ua, da, a + 1}), inLast = std::min({ib, ub, db, b - 1});
    for (int X = std::max(a, 0); X <= std::min(b, r.w - 1); ++X)
      r.bits[Y * r.stride + X] = X >= inFirst && X <= inLast ? c.brush : c.pen;
  }
}

// A fill paints the scaled pixels whose centres fall in the 1x pixels it
// painted and which pass its colour test here.
void fill(Raster &r, double s, const Call &c) {
  for (size_t i = 0; i < c.runs.size(); i += 3) {
    const int y0 = std::max(firstIn(c.runs[i], s), 0), y1 = std::min(firstIn(c.runs[i] + 1, s), r.h);
    const int x0 = std::max(firstIn(c.runs[i + 1], s), 0), x1 = std::min(firstIn(c.runs[i + 2] + 1, s), r.w);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel32 &p = r.bits[y * r.stride + x];
        if (c.border ? p != c.key : p == c.key) p = c.brush;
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

// A label: its cell (each digit as wide as at 1x) in the brush colour, the
// digits' outlines at s times the size without smoothing: a pixel is ink
// when the outline covers at least half of it.
void text(Raster &r, double s, const Call &c) {
  int width = 0;
  for (char ch : c.text)
    if (ch >= '0' && ch <= '9') width += LabelGlyphs[ch - '0'].advance;
  const int top = firstIn(c.y1, s), bottom = firstIn(c.y1 + LabelGlyphHeight, s);
  const int left = firstIn(c.x1, s), right = firstIn(c.x1 + width, s);
  for (int y = std::max(top, 0); y < std::min(bottom, r.h); ++y)
    for (int x = std::max(left, 0); x < std::min(right, r.w); ++x) r.bits[y * r.stride + x] = c.brush;
  const stbtt_fontinfo &face = labelFace();
  const float em = stbtt_ScaleForMappingEmToPixels(&face, float(LabelEm * s));
  const double baseline = (c.y1 + LabelBaseline) * s;
  int advance = 0;
  std::vector<unsigned char> cover;
  for (char ch : c.text) {
    if (ch < '0' || ch > '9') continue;
    const double origin = (c.x1 + advance) * s;
    advance += LabelGlyphs[ch - '0'].advance;
    const int ox = int(std::floor(origin)), oy = int(std::floor(baseline));
    const float fx = float(origin - ox), fy = float(baseline - oy);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&face, ch, em, em, fx, fy, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0) continue;
    cover.assign(size_t(gw) * gh, 0);
    stbtt_MakeCodepointBitmapSubpixel(&face, cover.data(), gw, gh, gw, em, em, fx, fy, ch);
    for (int gy = 0; gy < gh; ++gy)
      for (int gx = 0; gx < gw; ++gx) {
        const int x = ox + x0 + gx, y = oy + y0 + gy;
        if (cover[size_t(gy) * gw + gx] >= 128 && x >= left && x < right && y >= top && y < bottom)
          r.set(x, y, c.pen);
      }
  }
}

} // namespace

void DrawScaled(TCanvas::Surface &surface, double s, const Call &c) {
  Raster r(surface);
  switch (c.kind) {
  case Call::Line: line(r, s, c); break;
  case Call::Ellipse: ellipse(r, s, c); break;
  case Call::Fill: fill(r, s, c); break;
  case Call::Ring: ring(r, s, c); break;
  case Call::Text: text(r, s, c); break;
  }
}

void TCanvas::keep(Call &&c) {
  if (shown_) DrawScaled(*shown_, shownScale_, c);
  calls_.push_back(std::move(c));
}

TCanvas::Picture TCanvas::DrawAt(double s) const {
  s = clampScale(s);
  if (s == 1) return {s_->w, s_->h, s_->pixels};
  Surface out;
  out.resize(ScaledSize(s_->w, s), ScaledSize(s_->h, s), cleared_);
  for (const Call &c : calls_) DrawScaled(out, s, c);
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
    for (const Call &c : calls_) DrawScaled(*shown_, s, c);
  }
  if (OnChange) OnChange();
}

double TCanvas::ShownScale() const { return shown_ ? shownScale_ : 1; }
int TCanvas::ShownWidth() const { return shown_ ? shown_->w : s_->w; }
int TCanvas::ShownHeight() const { return shown_ ? shown_->h : s_->h; }
const std::uint32_t *TCanvas::ShownBits() const { return shown_ ? shown_->pixels.data() : s_->pixels.data(); }
