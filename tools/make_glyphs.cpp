// Writes the bitmap table of the point labels' characters (the digits, and
// "=" and "×" for points at one place): DejaVu Sans at 6 points (8 pixels),
// no antialiasing, as the labels have always been drawn. Run once and check
// the output in; it checks that every label from 0 to 99 composed from the
// table equals the face's own rendering of the whole text.
//   build/make_glyphs > src/platform/label_glyphs.h
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QFont labelFont() {
  QFont q(QStringLiteral("DejaVu Sans"));
  q.setPixelSize((6 * 96 + 36) / 72);
  q.setStyleStrategy(QFont::NoAntialias);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

// The text drawn black on white in a cell of its advance and the line height.
QImage render(const QString &s) {
  const QFontMetrics fm(labelFont());
  QImage cell(std::max(fm.horizontalAdvance(s), 1), std::max(fm.height(), 1), QImage::Format_RGB32);
  cell.fill(Qt::white);
  QPainter p(&cell);
  p.setFont(labelFont());
  p.setPen(Qt::black);
  p.drawText(0, fm.ascent(), s);
  return cell;
}

} // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  const QFontMetrics fm(labelFont());
  const QString characters = QString::fromUtf8("0123456789=\u00D7");
  std::vector<QImage> digit;
  for (QChar c : characters) digit.push_back(render(QString(c)));
  // every label must be its digits side by side
  for (int n = 0; n < 100; ++n) {
    const QString s = QString::number(n);
    const QImage whole = render(s);
    QImage composed(whole.size(), QImage::Format_RGB32);
    composed.fill(Qt::white);
    QPainter p(&composed);
    int x = 0;
    for (QChar c : s) {
      p.drawImage(x, 0, digit[c.unicode() - '0']);
      x += digit[c.unicode() - '0'].width();
    }
    p.end();
    if (x != whole.width() || composed != whole) {
      std::fprintf(stderr, "make_glyphs: the label %d is not its digits side by side\n", n);
      return 1;
    }
  }
  std::printf("// The point labels' characters, made by tools/make_glyphs.cpp from\n"
              "// DejaVu Sans at 8 pixels without antialiasing; do not edit by hand.\n"
              "// Each character: its code point, its advance, then one string a row of\n"
              "// its cell, '#' for ink.\n"
              "#pragma once\n\n"
              "constexpr int LabelGlyphHeight = %d;\n\n"
              "struct LabelGlyph {\n  int code, advance;\n  const char *rows[%d];\n};\n\n"
              "constexpr int LabelGlyphCount = %d;\n"
              "constexpr LabelGlyph LabelGlyphs[LabelGlyphCount] = {\n",
              fm.height(), fm.height(), int(characters.size()));
  for (int d = 0; d < int(characters.size()); ++d) {
    const QImage &g = digit[d];
    std::printf("    {0x%02X, %d, {", characters[d].unicode(), g.width());
    for (int y = 0; y < g.height(); ++y) {
      std::string row;
      for (int x = 0; x < g.width(); ++x) row += g.pixel(x, y) == qRgb(255, 255, 255) ? '.' : '#';
      std::printf("%s\"%s\"", y ? ", " : "", row.c_str());
    }
    std::printf("}}, // %s\n", QString(characters[d]).toUtf8().constData());
  }
  std::printf("};\n");
  return 0;
}
