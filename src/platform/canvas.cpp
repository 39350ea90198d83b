#include "platform/vcl_qt.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>

TColor ColorToRGB(TColor c) {
  switch (c) {
  case clBtnFace: return 0x00F0F0F0;
  case clInfoBk: return 0x00E1FFFF; // 255, 255, 225
  case clWindowText: return clBlack;
  default: return (c & 0x80000000u) ? clBlack : (c & 0x00FFFFFFu);
  }
}

std::string ColorText(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", c);
  return buf;
}

QRgb QtRgb(TColor c) {
  TColor w = ColorToRGB(c);
  return qRgb(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

QFont QtFont(const TFont &f) {
  // "Small Fonts" (the point labels) is drawn in DejaVu Sans, the controls'
  // face in Liberation Sans, which is about as wide as the original.
  QFont q(f.Name == "Small Fonts" ? QStringLiteral("DejaVu Sans")
                                  : QStringLiteral("Liberation Sans"));
  q.setPixelSize((f.Size * 96 + 36) / 72);
  q.setStyleStrategy(QFont::NoAntialias);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

static TColor wordOf(QRgb p) {
  return TColor(qRed(p)) | (TColor(qGreen(p)) << 8) | (TColor(qBlue(p)) << 16);
}

TCanvas::TCanvas() : s_(std::make_unique<Surface>()) {}
TCanvas::~TCanvas() = default;

int TCanvas::Width() const { return s_->image.width(); }
int TCanvas::Height() const { return s_->image.height(); }

void TCanvas::SetSize(int w, int h) {
  if (w == Width() && h == Height()) return;
  s_->image = QImage(); // the old surface goes before the new one comes
  s_->image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  s_->image.fill(Qt::white);
  changed();
}

void TCanvas::FillAll(TColor c) {
  s_->image.fill(QtRgb(c));
  changed();
}

TColor TCanvas::Pixel(int x, int y) const {
  const QImage &img = s_->image;
  if (!img.valid(x, y)) return clWhite;
  return wordOf(reinterpret_cast<const QRgb *>(img.constScanLine(y))[x]);
}

void TCanvas::record(const std::string &line) { Log->push_back(line); }

void TCanvas::changed() {
  lastEllipse_.reset();
  if (OnChange) OnChange();
}

static std::string pt(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// Direct access to the pixels of a surface, clipped.
struct Raster {
  explicit Raster(QImage &img)
      : bits(reinterpret_cast<QRgb *>(img.bits())), w(img.width()), h(img.height()),
        stride(int(img.bytesPerLine() / 4)) {}
  QRgb *bits;
  int w, h, stride;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void set(int x, int y, QRgb c) {
    if (inside(x, y)) bits[y * stride + x] = c;
  }
  QRgb at(int x, int y) const { return bits[y * stride + x] | 0xFF000000u; }
};

void TCanvas::MoveTo(int x, int y) {
  if (Log) record("MoveTo " + pt(x, y));
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  if (Log) record("LineTo " + pt(x, y) + " " + ColorText(Pen.Color));
  const QRgb c = QtRgb(Pen.Color);
  Raster r(s_->image);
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
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  std::vector<char> &shape = s_->ellipses[{w, h}];
  if (shape.empty()) {
    // a pixel is inside when its centre lies in the ellipse that touches
    // the rectangle; the rim is every inside pixel with a side neighbour
    // outside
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
          shape[size_t(py) * w + px] = (!inside(px - 1, py) || !inside(px + 1, py) ||
                                        !inside(px, py - 1) || !inside(px, py + 1))
                                           ? 1
                                           : 2;
  }
  const QRgb colour[3] = {0, QtRgb(Pen.Color), QtRgb(Brush.Color)};
  Raster r(s_->image);
  const bool clipped = x1 < 0 || y1 < 0 || x2 > r.w || y2 > r.h;
  for (int py = 0; py < h; ++py) {
    const char *k = &shape[size_t(py) * w];
    if (clipped) {
      for (int px = 0; px < w; ++px)
        if (k[px]) r.set(x1 + px, y1 + py, colour[int(k[px])]);
      continue;
    }
    QRgb *row = r.bits + (y1 + py) * r.stride + x1;
    for (int px = 0; px < w; ++px)
      if (k[px]) row[px] = colour[int(k[px])];
  }
  changed();
  lastEllipse_ = LastEllipse{{x1, y1, x2, y2}, Pen.Color, Brush.Color};
}

void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style,
                        const TRect *within) {
  if (Log)
    record("FloodFill " + pt(x, y) + " " + ColorText(c) +
           (style == fsBorder ? " border" : " surface"));
  Raster r(s_->image);
  if (!r.inside(x, y)) return;
  const QRgb key = QtRgb(c), fill = QtRgb(Brush.Color);
  if (style == fsBorder && lastEllipse_ && QtRgb(lastEllipse_->pen) == key &&
      QtRgb(lastEllipse_->brush) == fill && x >= lastEllipse_->rect.Left &&
      x < lastEllipse_->rect.Right && y >= lastEllipse_->rect.Top && y < lastEllipse_->rect.Bottom) {
    const TRect &e = lastEllipse_->rect;
    const int w = e.Right - e.Left;
    // Inside a closed outline everything already has the fill colour, and
    // a seed on the outline paints nothing: no pixel would change.
    if (s_->ellipses[{w, e.Bottom - e.Top}][size_t(y - e.Top) * w + (x - e.Left)]) return;
  }
  auto belongs = [&](int px, int py) {
    const QRgb p = r.at(px, py);
    return style == fsBorder ? p != key : p == key;
  };
  if (!belongs(x, y)) return;
  std::vector<std::uint32_t> &seen = s_->seen;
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
  stack.assign({x, y});
  runs.clear();
  while (!stack.empty()) {
    const int py = stack.back();
    stack.pop_back();
    const int px = stack.back();
    stack.pop_back();
    if (!fresh(px, py)) continue;
    int left = px, right = px;
    while (left > 0 && fresh(left - 1, py)) --left;
    while (right + 1 < r.w && fresh(right + 1, py)) ++right;
    if (within && (left < within->Left || right >= within->Right || py < within->Top ||
                   py >= within->Bottom))
      return; // the region runs out of the rectangle: paint nothing
    std::fill(seen.begin() + long(py) * r.w + left, seen.begin() + long(py) * r.w + right + 1,
              stamp);
    runs.insert(runs.end(), {py, left, right});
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
  for (size_t i = 0; i < runs.size(); i += 3)
    std::fill(r.bits + runs[i] * r.stride + runs[i + 1], r.bits + runs[i] * r.stride + runs[i + 2] + 1,
              fill);
  changed();
}

void TCanvas::TextOut(int x, int y, const std::string &text) {
  if (Log) record("TextOut " + pt(x, y) + " " + text);
  const std::string key = Font.Name + "/" + std::to_string(Font.Size) + "/" + text;
  auto found = s_->texts.find(key);
  if (found == s_->texts.end()) {
    const QFont f = QtFont(Font);
    const QFontMetrics fm(f);
    const QString s = QString::fromStdString(text);
    Surface::Glyphs g{fm.horizontalAdvance(s), fm.height(), {}};
    QImage cell(std::max(g.width, 1), std::max(g.height, 1), QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter p(&cell);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(0, fm.ascent(), s);
    p.end();
    for (int py = 0; py < cell.height(); ++py)
      for (int px = 0; px < cell.width(); ++px)
        if (cell.pixel(px, py) != qRgb(255, 255, 255)) g.ink.push_back(QPoint(px, py));
    found = s_->texts.emplace(key, std::move(g)).first;
  }
  const Surface::Glyphs &g = found->second;
  const QRgb brush = QtRgb(Brush.Color), ink = QtRgb(Font.Color);
  Raster r(s_->image);
  for (int py = 0; py < g.height; ++py)
    for (int px = 0; px < g.width; ++px) r.set(x + px, y + py, brush);
  for (const QPoint &q : g.ink) r.set(x + q.x(), y + q.y(), ink);
  changed();
}
