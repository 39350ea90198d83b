// The canvas: drawing on a pixel surface of its own, no toolkit.
#include "platform/canvas_impl.h"
#include "platform/label_glyphs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Rasterises lines, ellipses, flood fills, rings and label text straight into a pixel array in
// memory. A painting method first logs itself as text if Log is set, returns early when Blind, and
// otherwise keeps a Call record of itself, writes its pixels and ends in changed(), which notifies
// OnChange. With a Style set, the record just kept is handed to DrawScaled, so keep() has to come
// before the drawing. MoveTo and LineTo share the pen position, and FloodFill can take a shortcut
// from the ellipse drawn immediately before it. Resizing or FillAll empties the kept calls.
TColor ColorToRGB(TColor c) {
  switch (c) {
  case clBtnFace: return 0x00F0F0F0;
  case clInfoBk: return 0x00E1FFFF; // 255, 255, 225
  case clWindowText: return clBlack;
  // Any other word with the top bit set comes out black; a plain colour loses its top byte.
  default: return (c & 0x80000000u) ? clBlack : (c & 0x00FFFFFFu);
  }
}

std::string ColorText(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", c);
  return buf;
}

static TColor wordOf(Pixel32 p) { return p & 0x00FFFFFFu; }

TCanvas::TCanvas() : s_(std::make_unique<Surface>()) {}
TCanvas::~TCanvas() = default;

int TCanvas::Width() const { return s_->w; }
int TCanvas::Height() const { return s_->h; }
const std::uint32_t *TCanvas::Bits() const { return s_->pixels.data(); }

void TCanvas::SetSize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // An unchanged size keeps the picture and its calls; a real change discards both and starts
  // again in white.
  if (w == s_->w && h == s_->h) return;
  s_->resize(w, h, clWhite);
  calls_.clear();
  cleared_ = clWhite;
  if (shown_) {
    shown_->resize(ScaledSize(w, shownScale_), ScaledSize(h, shownScale_), clWhite);
    shownStale_ = true;
  }
  changed();
}

void TCanvas::FillAll(TColor c) {
  if (!Blind) std::fill(s_->pixels.begin(), s_->pixels.end(), pixelOf(c));
  // What was drawn before is covered, so the calls are dropped and the new background alone stands
  // for them, even when Blind leaves the pixels untouched.
  calls_.clear();
  cleared_ = c;
  shownStale_ = true;
  changed();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= s_->w || y >= s_->h) return clWhite;
  return wordOf(s_->pixels[size_t(y) * s_->w + x]);
}

// Log is dereferenced unchecked: callers test it first, which also spares them building the text.
void TCanvas::record(const std::string &line) { Log->push_back(line); }

void TCanvas::changed() {
  // Any change ends the validity of FloodFill's shortcut, so Ellipse must set lastEllipse_ after
  // calling this.
  lastEllipse_.reset();
  if (OnChange) OnChange();
}

static std::string pt(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// Gives a w by h mask, row by row: 0 outside, 1 rim, 2 interior. In a 4 by 4 mask the four corners
// are 0, the middle four pixels 2 and the other eight 1. Both sizes must be positive. Masks are
// cached by size, and the returned reference stays valid because map entries do not move.
const std::vector<char> &EllipseShape(int w, int h) {
  static std::map<std::pair<int, int>, std::vector<char>> shapes;
  std::vector<char> &shape = shapes[{w, h}];
  if (!shape.empty()) return shape;
  // a pixel is inside when its centre lies in the ellipse that touches the
  // rectangle; the rim is every inside pixel with a side neighbour outside
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, rx = w / 2.0, ry = h / 2.0;
  auto inside = [&](int px, int py) {
    if (px < 0 || px >= w || py < 0 || py >= h) return false;
    const double u = (px - cx) / rx, v = (py - cy) / ry;
    return u * u + v * v <= 1.0 + 1e-9;
  };
  shape.assign(size_t(w) * h, 0);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (inside(px, py))
        shape[size_t(py) * w + px] =
            (!inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1)) ? 1 : 2;
  return shape;
}

void TCanvas::MoveTo(int x, int y) {
  if (Log) record("MoveTo " + pt(x, y));
  penX_ = x;
  penY_ = y;
}

// Bresenham's line in whole numbers. The end pixel is left unpainted, so a line of no length
// paints nothing and the next LineTo of a polyline starts on that pixel. From 0,0 to 3,1 it paints
// 0,0 then 1,0 then 2,1.
void TCanvas::LineTo(int x, int y) {
  if (Log) record("LineTo " + pt(x, y) + " " + ColorText(Pen.Color));
  if (Blind) {
    // The pen still moves, so that later lines are logged and drawn from the right place.
    penX_ = x;
    penY_ = y;
    return;
  }
  const Pixel32 c = pixelOf(Pen.Color);
  keep({Call::Line, penX_, penY_, x, y, c, 0, 0, false, {}, {}, Pen.Mark});
  if (Style) { // the line as its style draws it
    DrawScaled(*s_, 1, calls_.back(), Style);
    penX_ = x;
    penY_ = y;
    changed();
    return;
  }
  Raster r(*s_);
  int x0 = penX_, y0 = penY_;
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    r.set(x0, y0, c);
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
  penX_ = x;
  penY_ = y;
  changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (Log) record("Ellipse " + pt(x1, y1) + " " + pt(x2, y2));
  if (Blind) return;
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  const std::vector<char> &shape = EllipseShape(w, h);
  // Indexed by the mask value; entry 0 is never painted, because the loops skip mask value 0.
  const Pixel32 colour[3] = {0, pixelOf(Pen.Color), pixelOf(Brush.Color)};
  Raster r(*s_);
  const bool clipped = x1 < 0 || y1 < 0 || x2 > r.w || y2 > r.h;
  for (int py = 0; py < h; ++py) {
    const char *k = &shape[size_t(py) * w];
    if (clipped) {
      for (int px = 0; px < w; ++px)
        if (k[px]) r.set(x1 + px, y1 + py, colour[int(k[px])]);
      continue;
    }
    // Writing directly into the row is allowed only because the whole rectangle lies on the
    // surface; otherwise pixels would land in a neighbouring row or outside the array.
    Pixel32 *row = r.bits + (y1 + py) * r.stride + x1;
    for (int px = 0; px < w; ++px)
      if (k[px]) row[px] = colour[int(k[px])];
  }
  keep({Call::Ellipse, x1, y1, x2, y2, colour[1], colour[2], 0, false, {}, {}, lmSegment});
  if (Style) DrawScaled(*s_, 1, calls_.back(), Style); // its rim as the style draws it
  changed();
  lastEllipse_ = LastEllipse{{x1, y1, x2, y2}, Pen.Color, Brush.Color};
}

void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style,
                        const TRect *within) {
  if (Log)
    record("FloodFill " + pt(x, y) + " " + ColorText(c) +
           (style == fsBorder ? " border" : " surface"));
  if (Blind) return;
  Raster r(*s_);
  if (!r.inside(x, y)) return;
  const Pixel32 key = pixelOf(c), fill = pixelOf(Brush.Color);
  if (style == fsBorder && lastEllipse_ && pixelOf(lastEllipse_->pen) == key &&
      pixelOf(lastEllipse_->brush) == fill && x >= lastEllipse_->rect.Left &&
      x < lastEllipse_->rect.Right && y >= lastEllipse_->rect.Top && y < lastEllipse_->rect.Bottom) {
    const TRect &e = lastEllipse_->rect;
    const int w = e.Right - e.Left;
    // Inside a closed outline everything already has the fill colour, and
    // a seed on the outline paints nothing: no pixel would change.
    if (EllipseShape(w, e.Bottom - e.Top)[size_t(y - e.Top) * w + (x - e.Left)]) return;
  }
  // A border fill spreads over everything that is not colour c, a surface fill only over colour c
  // itself.
  auto belongs = [&](int px, int py) {
    const Pixel32 p = r.at(px, py);
    return style == fsBorder ? p != key : p == key;
  };
  if (!belongs(x, y)) return;
  std::vector<std::uint32_t> &seen = s_->seen;
  // A pixel counts as visited when it holds this call's stamp, so the array needs no clearing
  // between fills. It is cleared only when the surface size changes or the stamp wraps to 0, where
  // old stamps could match again.
  if (seen.size() != size_t(r.w) * r.h || ++s_->stamp == 0) {
    seen.assign(size_t(r.w) * r.h, 0);
    s_->stamp = 1;
  }
  const std::uint32_t stamp = s_->stamp;
  auto fresh = [&](int px, int py) {
    return seen[size_t(py) * r.w + px] != stamp && belongs(px, py);
  };
  // The region is found as runs along rows, each row's run seeding the
  // rows above and below; it is painted only once it is known whole.
  std::vector<int> &stack = s_->stack, &runs = s_->region;
  // Seeds lie on the stack as x then y, so they are popped y first.
  stack.assign({x, y});
  runs.clear();
  while (!stack.empty()) {
    const int py = stack.back();
    stack.pop_back();
    const int px = stack.back();
    stack.pop_back();
    // A run found since this seed was pushed may already have covered it.
    if (!fresh(px, py)) continue;
    int left = px, right = px;
    while (left > 0 && fresh(left - 1, py)) --left;
    while (right + 1 < r.w && fresh(right + 1, py)) ++right;
    // Nothing has been painted or kept yet, so leaving here changes no pixel; the stamps left in
    // seen mean nothing to the next call.
    if (within && (left < within->Left || right >= within->Right || py < within->Top ||
                   py >= within->Bottom))
      return; // the region runs out of the rectangle: paint nothing
    std::fill(seen.begin() + long(py) * r.w + left, seen.begin() + long(py) * r.w + right + 1,
              stamp);
    runs.insert(runs.end(), {py, left, right});
    // Only the columns of this run are searched, so the region never spreads diagonally. Under a
    // run from 2 to 8, fresh pixels at 3, 4 and 7 give two seeds, 3 and 7; each widens to its full
    // run when popped.
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= r.h) continue;
      bool inRun = false; // one seed for each run of fresh pixels
      for (int nx = left; nx <= right; ++nx) {
        const bool f = fresh(nx, ny);
        if (f && !inRun) {
          stack.push_back(nx);
          stack.push_back(ny);
        }
        inRun = f;
      }
    }
  }
  Call call{Call::Fill, x, y, 0, 0, 0, fill, key, style == fsBorder, runs, {}, lmSegment};
  if (!runs.empty()) { // the outline's pixels near the region, as runs along rows
    int top = runs[0], bottom = top, left = runs[1], right = runs[2];
    for (size_t i = 0; i < runs.size(); i += 3) {
      top = std::min(top, runs[i]);
      bottom = std::max(bottom, runs[i]);
      left = std::min(left, runs[i + 1]);
      right = std::max(right, runs[i + 2]);
    }
    // Collects the pixels that stopped the fill, within FillReach of the region's bounding box.
    // Pixels that belong but were not reached are no outline and are skipped.
    for (int py = std::max(top - FillReach, 0); py <= std::min(bottom + FillReach, r.h - 1); ++py)
      for (int px = std::max(left - FillReach, 0); px <= std::min(right + FillReach, r.w - 1); ++px) {
        if (seen[size_t(py) * r.w + px] == stamp || belongs(px, py)) continue;
        // Extends the last triple of row, left and right when this pixel adjoins it: outline
        // pixels 5, 6, 7 and 9 in row 10 become 10,5,7 and 10,9,9.
        if (!call.rim.empty() && call.rim[call.rim.size() - 3] == py && call.rim.back() == px - 1)
          call.rim.back() = px;
        else
          call.rim.insert(call.rim.end(), {py, px, px});
      }
  }
  for (size_t i = 0; i < runs.size(); i += 3)
    std::fill(r.bits + runs[i] * r.stride + runs[i + 1], r.bits + runs[i] * r.stride + runs[i + 2] + 1,
              fill);
  keep(std::move(call));
  changed();
}

void TCanvas::Ring(int cx, int cy, int r, int width) {
  if (Log) record("Ring " + pt(cx, cy) + " " + std::to_string(r) + " " + ColorText(Pen.Color));
  if (Blind) return;
  const Pixel32 c = pixelOf(Pen.Color);
  keep({Call::Ring, cx, cy, r, width, c, 0, 0, false, {}, {}, lmSegment});
  // Distances are doubled so that an odd width needs no halves. With r 6 and width 3 the limits
  // are 9 and 15, painting centres from 4.5 up to but not including 7.5 pixels away.
  const int in = 2 * r - width, out = 2 * r + width; // doubled, to stay whole
  Raster ras(*s_);
  for (int y = cy - r - width; y <= cy + r + width; ++y)
    for (int x = cx - r - width; x <= cx + r + width; ++x) {
      const int d2 = 4 * ((x - cx) * (x - cx) + (y - cy) * (y - cy));
      if (d2 >= in * in && d2 < out * out) ras.set(x, y, c);
    }
  changed();
}

std::vector<int> LabelGlyphIndices(const std::string &text) {
  std::vector<int> glyphs;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    int code = c;
    if (c >= 0x80) { // a two-byte character; a longer one has no glyph
      // Joins the low five bits of the lead byte with the low six of the next: C3 97 gives D7, the
      // multiplication sign. A longer or cut-off character gets -1.
      code = (c & 0xE0) == 0xC0 && i + 1 < text.size() ? (c & 0x1F) << 6 | (text[i + 1] & 0x3F) : -1;
      while (i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) ++i;
    }
    // A character without a glyph is dropped silently and adds no width.
    for (int g = 0; g < LabelGlyphCount; ++g)
      if (LabelGlyphs[g].code == code) glyphs.push_back(g);
  }
  return glyphs;
}

int TCanvas::TextWidth(const std::string &text) {
  int width = 0;
  for (int g : LabelGlyphIndices(text)) width += LabelGlyphs[g].advance;
  return width;
}

int TCanvas::TextHeight() { return LabelGlyphHeight; }

void TCanvas::TextOut(int x, int y, const std::string &text) {
  if (Log) record("TextOut " + pt(x, y) + " " + text);
  if (Blind) return;
  // Texts are the point labels, drawn from the bitmaps of their characters.
  const int width = TextWidth(text);
  const Pixel32 brush = pixelOf(Brush.Color), ink = pixelOf(Font.Color);
  keep({Call::Text, x, y, 0, 0, ink, brush, 0, false, {}, text, lmSegment});
  // At label size 1 the bitmaps below are used even with a Style set.
  if (Style && Style->labelSize != 1) { // from the face's outlines
    DrawScaled(*s_, 1, calls_.back(), Style);
    changed();
    return;
  }
  Raster r(*s_);
  // The whole background box is laid first, while x still marks the left edge; the loop after it
  // moves x on by each glyph's advance.
  for (int py = 0; py < LabelGlyphHeight; ++py)
    for (int px = 0; px < width; ++px) r.set(x + px, y + py, brush);
  for (int i : LabelGlyphIndices(text)) {
    const LabelGlyph &g = LabelGlyphs[i];
    for (int py = 0; py < LabelGlyphHeight; ++py)
      for (int px = 0; px < g.advance; ++px)
        if (g.rows[py][px] == '#') r.set(x + px, y + py, ink);
    x += g.advance;
  }
  changed();
}
