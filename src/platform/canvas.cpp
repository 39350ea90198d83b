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
  if (!s_->image.valid(x, y)) return clWhite;
  return wordOf(s_->image.pixel(x, y));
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

static inline void plot(QImage &img, int x, int y, QRgb c) {
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
    reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c;
}

void TCanvas::MoveTo(int x, int y) {
  record("MoveTo " + pt(x, y));
  penX_ = x;
  penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
  record("LineTo " + pt(x, y) + " " + ColorText(Pen.Color));
  QRgb c = QtRgb(Pen.Color);
  int x0 = penX_, y0 = penY_;
  int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (x0 != x || y0 != y) {
    plot(s_->image, x0, y0, c);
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
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  double cx = x1 + (w - 1) / 2.0, cy = y1 + (h - 1) / 2.0;
  double rx = w / 2.0, ry = h / 2.0;
  auto inside = [&](int px, int py) {
    if (px < x1 || px >= x2 || py < y1 || py >= y2) return false;
    double u = (px - cx) / rx, v = (py - cy) / ry;
    return u * u + v * v <= 1.0 + 1e-9;
  };
  QRgb pen = QtRgb(Pen.Color), brush = QtRgb(Brush.Color);
  for (int py = y1; py < y2; ++py)
    for (int px = x1; px < x2; ++px) {
      if (!inside(px, py)) continue;
      bool rim = !inside(px - 1, py) || !inside(px + 1, py) ||
                 !inside(px, py - 1) || !inside(px, py + 1);
      plot(s_->image, px, py, rim ? pen : brush);
    }
  changed();
}

void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style,
                        const TRect *within) {
  record("FloodFill " + pt(x, y) + " " + ColorText(c) +
         (style == fsBorder ? " border" : " surface"));
  QImage &img = s_->image;
  if (!img.valid(x, y)) return;
  QRgb key = QtRgb(c), fill = QtRgb(Brush.Color);
  auto belongs = [&](QRgb p) { return style == fsBorder ? p != key : p == key; };
  if (!belongs(img.pixel(x, y))) return;
  const int W = img.width(), H = img.height();
  std::vector<char> seen(size_t(W) * H, 0);
  std::vector<int> stack{y * W + x}, region;
  seen[size_t(y) * W + x] = 1;
  while (!stack.empty()) {
    int k = stack.back();
    stack.pop_back();
    region.push_back(k);
    int px = k % W, py = k / W;
    if (within && (px < within->Left || px >= within->Right ||
                   py < within->Top || py >= within->Bottom))
      return; // the region runs out of the rectangle: paint nothing
    const int nx[4] = {px - 1, px + 1, px, px};
    const int ny[4] = {py, py, py - 1, py + 1};
    for (int i = 0; i < 4; ++i) {
      if (nx[i] < 0 || ny[i] < 0 || nx[i] >= W || ny[i] >= H) continue;
      int n = ny[i] * W + nx[i];
      if (seen[n] || !belongs(img.pixel(nx[i], ny[i]))) continue;
      seen[n] = 1;
      stack.push_back(n);
    }
  }
  for (int k : region) plot(img, k % W, k / W, fill);
  changed();
}

void TCanvas::TextOut(int x, int y, const std::string &text) {
  record("TextOut " + pt(x, y) + " " + text);
  QPainter p(&s_->image);
  QFont f = QtFont(Font);
  p.setFont(f);
  QFontMetrics fm(f);
  QString s = QString::fromStdString(text);
  p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()),
             QColor(QtRgb(Brush.Color)));
  p.setPen(QColor(QtRgb(Font.Color)));
  p.drawText(x, y + fm.ascent(), s);
  p.end();
  changed();
}
