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
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  img.fill(Qt::white);
  s_->image = img;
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

void TCanvas::record(const std::string &line) {
  if (Log) Log->push_back(line);
}

void TCanvas::changed() {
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
  record("MoveTo " + pt(x, y));
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  record("LineTo " + pt(x, y) + " " + ColorText(Pen.Color));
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
  record("Ellipse " + pt(x1, y1) + " " + pt(x2, y2));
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
  const QRgb pen = QtRgb(Pen.Color), brush = QtRgb(Brush.Color);
  Raster r(s_->image);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (char k = shape[size_t(py) * w + px]) r.set(x1 + px, y1 + py, k == 1 ? pen : brush);
  changed();
}

void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style,
                        const TRect *within) {
  record("FloodFill " + pt(x, y) + " " + ColorText(c) +
         (style == fsBorder ? " border" : " surface"));
  Raster r(s_->image);
  if (!r.inside(x, y)) return;
  const QRgb key = QtRgb(c), fill = QtRgb(Brush.Color);
  auto belongs = [&](QRgb p) { return style == fsBorder ? p != key : p == key; };
  if (!belongs(r.at(x, y))) return;
  std::vector<std::uint32_t> &seen = s_->seen;
  if (seen.size() != size_t(r.w) * r.h || ++s_->stamp == 0) {
    seen.assign(size_t(r.w) * r.h, 0);
    s_->stamp = 1;
  }
  const std::uint32_t stamp = s_->stamp;
  std::vector<int> &stack = s_->stack, &region = s_->region;
  stack.assign(1, y * r.w + x);
  region.clear();
  seen[size_t(y) * r.w + x] = stamp;
  while (!stack.empty()) {
    const int k = stack.back();
    stack.pop_back();
    region.push_back(k);
    const int px = k % r.w, py = k / r.w;
    if (within && (px < within->Left || px >= within->Right || py < within->Top ||
                   py >= within->Bottom))
      return; // the region runs out of the rectangle: paint nothing
    auto visit = [&](int nx, int ny) {
      if (!r.inside(nx, ny)) return;
      const int n = ny * r.w + nx;
      if (seen[n] == stamp || !belongs(r.at(nx, ny))) return;
      seen[n] = stamp;
      stack.push_back(n);
    };
    visit(px - 1, py);
    visit(px + 1, py);
    visit(px, py - 1);
    visit(px, py + 1);
  }
  for (int k : region) r.set(k % r.w, k / r.w, fill);
  changed();
}

void TCanvas::TextOut(int x, int y, const std::string &text) {
  record("TextOut " + pt(x, y) + " " + text);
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
