/*
 * Rasterises shapes, pictures and text into a picture's pixel buffer. Disc, Polygon and Line write
 * through paint, which drops points outside; Rect, Put and Text clip for themselves. Text measures
 * its string with TextWidth to place the pen, then blends glyph coverage over what is already
 * there, so shapes under it must be drawn first.
 */
#include "platform/figure.h"

#include "platform/plot_font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t pixel(TColor c) { return 0xFF000000u | ColorToRGB(c); }

// Parsed once, on the first call; stb_truetype keeps a pointer into PlotFont, so those bytes must
// stay in place.
const stbtt_fontinfo &face() {
  static const stbtt_fontinfo f = [] {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, PlotFont, stbtt_GetFontOffsetForIndex(PlotFont, 0));
    return info;
  }();
  return f;
}

// The code points of UTF-8 text; a broken sequence is left out.
std::vector<int> codePoints(const std::string &text) {
  std::vector<int> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // 0 marks a stray continuation byte or an invalid lead, which is then skipped alone.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + size_t(n) > text.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload and each further byte adds six bits: C3 A9 gives 3 *
    // 64 + 41 = 233.
    int code = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
    out.push_back(code);
    i += size_t(n);
  }
  return out;
}

} // namespace

TCanvas::Picture Figure::Blank(int w, int h, TColor c) {
  TCanvas::Picture p;
  p.w = std::max(w, 1);
  p.h = std::max(h, 1);
  // The buffer must hold w * h pixels, as the row arithmetic in the drawing methods assumes.
  p.pixels.assign(size_t(p.w) * size_t(p.h), pixel(c));
  return p;
}

void Figure::paint(int x, int y, TColor c) {
  if (x >= 0 && y >= 0 && x < p_.w && y < p_.h) p_.pixels[size_t(y) * size_t(p_.w) + size_t(x)] = pixel(c);
}

void Figure::Rect(double x0, double y0, double x1, double y1, TColor c) {
  // Column x is filled when x0 <= x + 0.5 < x1: 1.5 to 3.5 gives columns 1 and 2. Leaving out the
  // far edge keeps rectangles that share an edge from overlapping.
  const int xa = std::max(0, int(std::ceil(std::min(x0, x1) - 0.5))), xb = std::min(p_.w, int(std::ceil(std::max(x0, x1) - 0.5)));
  const int ya = std::max(0, int(std::ceil(std::min(y0, y1) - 0.5))), yb = std::min(p_.h, int(std::ceil(std::max(y0, y1) - 0.5)));
  const std::uint32_t v = pixel(c);
  for (int y = ya; y < yb; ++y) std::fill_n(p_.pixels.begin() + long(y) * p_.w + xa, std::max(0, xb - xa), v);
}

void Figure::Disc(double cx, double cy, double r, TColor c) {
  for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
    for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
      // A disc that reaches no pixel centre paints nothing: radius 0.4 about (1, 1) misses centres
      // 0.71 away.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) paint(x, y, c);
    }
}

void Figure::Polygon(const std::vector<FigurePoint> &v, TColor c) {
  if (v.size() < 3) return;
  double top = v[0].second, bottom = top;
  for (auto [x, y] : v) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
    const double yc = y + 0.5;
    std::vector<double> xs; // where the row's centre line crosses the outline
    for (size_t i = 0; i < v.size(); ++i) {
      const auto [ax, ay] = v[i];
      const auto [bx, by] = v[(i + 1) % v.size()];
      // A corner exactly on the centre line counts as above it, so a closed outline crosses an
      // even number of times; a level edge is skipped, which keeps by - ay from being 0.
      if ((ay <= yc) != (by <= yc)) xs.push_back(ax + (yc - ay) * (bx - ax) / (by - ay));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings pair up into inside spans, so a part the outline covers twice stays unpainted.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5)); x < int(std::ceil(xs[i + 1] - 0.5)); ++x) paint(x, y, c);
  }
}

void Figure::Line(double x0, double y0, double x1, double y1, double width, TColor c, double dash, double gap) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  if (dash > 0 && len > 0) {
    // Each dash is a solid line of its own, the last one cut short: length 15 with dash 6 and gap
    // 4 gives 0 to 6 and 10 to 15.
    for (double at = 0; at < len; at += dash + gap) {
      const double a = at / len, b = std::min(at + dash, len) / len;
      Line(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b, width, c);
    }
    return;
  }
  const double r = width / 2;
  for (int y = int(std::floor(std::min(y0, y1) - r)); y <= int(std::ceil(std::max(y0, y1) + r)); ++y)
    for (int x = int(std::floor(std::min(x0, x1) - r)); x <= int(std::ceil(std::max(x0, x1) + r)); ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0, dx = x1 - x0, dy = y1 - y0;
      // The nearest point on the segment, as a fraction of its length; the clamp makes the round
      // ends, and zero length leaves a disc.
      const double t = len > 0 ? std::clamp((px * dx + py * dy) / (len * len), 0.0, 1.0) : 0;
      const double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) paint(x, y, c);
    }
}

void Figure::Put(const TCanvas::Picture &q, int x, int y) {
  for (int row = std::max(0, -y); row < q.h && y + row < p_.h; ++row) {
    // With x = -3 the copy starts at column 3 of q and lands in column 0.
    const int from = std::max(0, -x), to = std::min(q.w, p_.w - x);
    if (to <= from) continue;
    std::copy_n(q.pixels.begin() + long(row) * q.w + from, to - from,
                p_.pixels.begin() + long(y + row) * p_.w + x + from);
  }
}

double Figure::TextWidth(double size, const std::string &text) {
  const stbtt_fontinfo &f = face();
  const float scale = stbtt_ScaleForMappingEmToPixels(&f, float(size));
  double w = 0;
  for (int code : codePoints(text)) {
    // Text skips the same characters, so this width matches its pen's travel.
    if (!stbtt_FindGlyphIndex(&f, code)) continue;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&f, code, &advance, &bearing);
    w += advance * scale;
  }
  return w;
}

double Figure::Text(double x, double y, double size, const std::string &text, TColor c, double align) {
  const stbtt_fontinfo &f = face();
  const float scale = stbtt_ScaleForMappingEmToPixels(&f, float(size));
  const double width = TextWidth(size, text);
  double pen = x - width * align;
  const TColor ink = ColorToRGB(c);
  const int oy = int(std::floor(y));
  for (int code : codePoints(text)) {
    if (!stbtt_FindGlyphIndex(&f, code)) continue;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&f, code, &advance, &bearing);
    const int ox = int(std::floor(pen));
    // At pen 10.3 the glyph is rendered shifted by 0.3 and placed from column 10. The box and the
    // bitmap need the same shift to agree in size.
    const float fx = float(pen - ox), fy = float(y - oy);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&f, code, scale, scale, fx, fy, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      std::vector<unsigned char> cover(size_t(w) * size_t(h));
      stbtt_MakeCodepointBitmapSubpixel(&f, cover.data(), w, h, w, scale, scale, fx, fy, code);
      for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx) {
          const int a = cover[size_t(gy) * size_t(w) + size_t(gx)], px = ox + x0 + gx, py = oy + y0 + gy;
          if (a == 0 || px < 0 || py < 0 || px >= p_.w || py >= p_.h) continue;
          std::uint32_t &d = p_.pixels[size_t(py) * size_t(p_.w) + size_t(px)];
          std::uint32_t out = 0xFF000000u;
          for (int shift : {0, 8, 16}) { // red, green, blue, each blended by the cover
            const int under = int((d >> shift) & 0xFF), over = int((ink >> shift) & 0xFF);
            out |= std::uint32_t(under + ((over - under) * a + 127) / 255) << shift;
          }
          d = out;
        }
    }
    pen += advance * scale;
  }
  return width;
}
