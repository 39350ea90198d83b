#include "desktop/Walkthrough.h"

#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Compare.h"
#include "app/Exercise.h"
#include "app/Handout.h"
#include "app/Lesson.h"
#include "app/PointFile.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "geometry/UnitDop.h"
#include "platform/figure.h"
#include "platform/null_backend.h"
#include "platform/qt/vcl_qt.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <cairo-pdf.h>
#include <nlohmann/json.hpp>
#include <cairo.h>
#include <gif_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

using XY = std::pair<int, int>;

// One press of a handout (number 0 is the starting points), in the writers' words.
struct Step {
  int number = 0;
  QString button, caption;
  QString answer; // a worksheet's: the right answer
  TSidePanel code; // with --code: the pseudocode, its line run marked
};

// Figures: drawn from the plan's calls at the scale asked for, cropped to
// the plan's box, the screen's aqua background white.
constexpr int FolderScale = 2;  // the folder handout's PNGs
constexpr double PaperDpi = 300; // a PDF's figures, at least
constexpr double Point = 72;     // PDF units an inch

QRect qRect(const TRect &r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

// The screen's colours that are white on paper: the aqua background; in
// black and white the hull vertices' grey fill too (their thick ring marks them).
std::array<TColor, 2> whiteOnPaper(bool mono) { return {clAqua, mono ? clBtnFace : clAqua}; }

void onWhite(QImage &f, bool mono) {
  const auto [background, fill] = whiteOnPaper(mono);
  const QRgb aqua = QtRgb(background) | 0xFF000000u, face = QtRgb(fill) | 0xFF000000u, white = qRgb(255, 255, 255);
  for (int y = 0; y < f.height(); ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(f.scanLine(y));
    for (int x = 0; x < f.width(); ++x)
      if (row[x] == aqua || row[x] == face) row[x] = white;
  }
}

// The style of the figures' marks: black and white ones, or as designed.
const TMarkStyle *styleOf(bool mono) { return !mono ? nullptr : RoomView ? &MonoRoomStyle() : &MonoStyle(); }

// The crop's pixels in the drawing at scale s.
QRect cropAt(const QRect &crop, double s) {
  return QRect(QPoint(int(std::lround(crop.left() * s)), int(std::lround(crop.top() * s))),
               QPoint(int(std::lround((crop.right() + 1) * s)) - 1, int(std::lround((crop.bottom() + 1) * s)) - 1));
}

// The figure at scale s: cropped, on white.
QImage figureOf(const TCanvas::Figure &figure, const QRect &crop, double s, bool mono) {
  const TCanvas::Picture p = TCanvas::DrawAt(figure, s, styleOf(mono));
  const QImage whole(reinterpret_cast<const uchar *>(p.pixels.data()), p.w, p.h, p.w * 4,
                     QImage::Format_RGBX8888);
  QImage f = whole.copy(cropAt(crop, s)).convertToFormat(QImage::Format_RGB32);
  onWhite(f, mono);
  return f;
}

// A figure as a PDF image, made by `pdfImageOf` on any thread: each pixel
// an index into a palette of the figure's colours (drawn without
// smoothing, it holds a handful; above 256, the colours themselves), in as
// few bits as the palette needs (1, 2, 4 or 8; each row whole bytes),
// deflated. (PNG's predictors make these figures larger: the dashes of
// lines at every slope differ from row to row.)
struct PdfImage {
  int w = 0, h = 0;
  QByteArray palette; // red, green, blue a colour; empty: the pixels are colours
  int bits = 8;       // a component's
  QByteArray data;    // deflated
};

PdfImage pdfImageOf(const TCanvas::Figure &figure, const QRect &crop, double s, bool mono, const TMarkStyle *style) {
  const TCanvas::Picture p = TCanvas::DrawAt(figure, s, style);
  const QRect at = cropAt(crop, s).intersected(QRect(0, 0, p.w, p.h));
  // the picture's pixels are the bytes red, green, blue, 255
  auto word = [](TColor c) { return 0xFF000000u | ColorToRGB(c); };
  const auto [background, fill] = whiteOnPaper(mono);
  const std::uint32_t white = word(clWhite), aqua = word(background), face = word(fill);
  PdfImage image{at.width(), at.height(), {}, 8, {}};
  QByteArray rows;
  for (const bool indexed : {true, false}) {
    const int bytes = indexed ? 1 : 3;
    rows = QByteArray(qsizetype(image.h) * image.w * bytes, Qt::Uninitialized);
    std::vector<std::uint32_t> colours;
    std::uint32_t last = white;
    int lastIndex = -1;
    for (int y = 0; y < image.h && (!indexed || colours.size() <= 256); ++y) {
      const std::uint32_t *from = p.pixels.data() + size_t(at.top() + y) * p.w + at.left();
      unsigned char *row = reinterpret_cast<unsigned char *>(rows.data()) + qsizetype(y) * image.w * bytes;
      for (int x = 0; x < image.w; ++x) {
        std::uint32_t c = from[x];
        if (c == aqua || c == face) c = white;
        if (!indexed) {
          row[3 * x] = c & 0xFF, row[3 * x + 1] = (c >> 8) & 0xFF, row[3 * x + 2] = (c >> 16) & 0xFF;
          continue;
        }
        if (c != last || lastIndex < 0) {
          lastIndex = int(std::find(colours.begin(), colours.end(), c) - colours.begin());
          if (lastIndex == int(colours.size())) colours.push_back(c);
          last = c;
        }
        row[x] = (unsigned char)lastIndex;
      }
    }
    if (indexed && colours.size() > 256) continue;
    for (std::uint32_t c : colours)
      image.palette.append(char(c & 0xFF)).append(char((c >> 8) & 0xFF)).append(char((c >> 16) & 0xFF));
    if (indexed) {
      while (image.bits > 1 && colours.size() <= 1u << (image.bits / 2)) image.bits /= 2;
      PackIndices(rows, image.w, image.h, image.bits);
    }
    break;
  }
  // level 7 brings the longest handouts under 5 MB for a tenth more time
  static thread_local const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> deflater(
      libdeflate_alloc_compressor(7), libdeflate_free_compressor);
  image.data.resize(qsizetype(libdeflate_zlib_compress_bound(deflater.get(), size_t(rows.size()))));
  image.data.resize(qsizetype(libdeflate_zlib_compress(deflater.get(), rows.constData(), size_t(rows.size()),
                                                       image.data.data(), size_t(image.data.size()))));
  return image;
}

// A mark of the black-and-white figures, drawn as they draw it, for the
// key: a point's circle in its outline and fill colours (crossed out when
// dropped), or a line in its colour (an arrow's shaft when `mark` says so).
struct MarkSample {
  bool line;
  TColor pen, brush;
  TLineMark mark = lmSegment;
  bool cross = false;
};
constexpr int MarkSampleW = 40, MarkSampleH = 20;
constexpr double MarkSampleScale = 3; // 300 dpi for a sample 0.4 inch wide

QImage sampleOf(const MarkSample &m) {
  TCanvas c;
  c.SetSize(MarkSampleW, MarkSampleH);
  c.FillAll(clWhite);
  c.Pen.Color = m.pen;
  c.Pen.Mark = m.mark;
  if (m.line) {
    c.MoveTo(2, 10);
    c.LineTo(38, 10);
  } else { // as a point is drawn
    c.Brush.Color = m.brush;
    c.Ellipse(11, 1, 29, 19);
    c.FloodFill(20, 10, m.pen, fsBorder);
    if (m.cross) {
      c.Pen.Color = clBlack;
      c.MoveTo(27, 9);
      c.LineTo(15, 17);
      c.MoveTo(13, 9);
      c.LineTo(25, 17);
    }
  }
  return figureOf(c.Keep(), QRect(0, 0, MarkSampleW, MarkSampleH), MarkSampleScale, true);
}

// The marks of an algorithm's black-and-white key, one a line of its words.
QList<QImage> markSamples(const std::vector<HandoutMark> &kinds) {
  const MarkSample firstPoint{false, clRed, clInfoBk}, vertex{false, clBlack, clBtnFace},
      lookedAt{false, clBlue, clInfoBk}, dropped{false, clBlack, clInfoBk, lmSegment, true},
      fan{true, clGreen, 0, lmShaft}, hull{true, clBlue, 0}, triple{true, clGreen, 0}, current{true, clRed, 0},
      chain{true, clBlack, 0};
  const MarkSample samples[] = {firstPoint, vertex, lookedAt, dropped, fan, hull, triple, current, chain}; // as HandoutMark
  QList<QImage> images;
  for (HandoutMark m : kinds) images << sampleOf(samples[int(m)]);
  return images;
}

QByteArray png(const QImage &img) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return bytes;
}

QString html(const QString &s) { return s.toHtmlEscaped(); }
QString q(const std::string &s) { return QString::fromStdString(s); }
Step stepOf(const HandoutStep &s) { return {s.number, q(s.button), q(s.caption), q(s.answer), s.code}; }

QString heading(const Step &s) {
  return q(s.number == 0 ? Tr("handout.start")
                         : Tr("handout.step", {std::to_string(s.number), s.button.toStdString()}));
}

// Where a handout goes: it is told the scale of each figure it will take,
// then takes the figure with its step.
class Handout {
public:
  virtual ~Handout() = default;
  virtual double scaleFor(const Step &step) = 0;
  virtual void add(const Step &step, const QImage &figure) = 0;
  // The step with the plan's figure, to be drawn at the scale told.
  virtual void add(const Step &step, const TCanvas::Figure &figure, const QRect &crop, double scale, bool mono) {
    add(step, figureOf(figure, crop, scale, mono));
  }
  virtual bool finish(QString &why) = 0;
};

// ------------------------------------------------------------------- PDF

// Shapes and text as cairo's vector paths: the plot on a handout's page.
// Text is in DejaVu Sans, the face the plot's own face is cut from.
class CairoDrawing : public Drawing {
public:
  explicit CairoDrawing(cairo_t *cr) : cr_(cr) {}
  void Rect(double x0, double y0, double x1, double y1, TColor c) override {
    colour(c);
    cairo_rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr_);
  }
  void Disc(double cx, double cy, double r, TColor c) override {
    colour(c);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
  }
  void Polygon(const std::vector<FigurePoint> &corners, TColor c) override {
    colour(c);
    for (const auto &[x, y] : corners) cairo_line_to(cr_, x, y);
    cairo_close_path(cr_);
    cairo_fill(cr_);
  }
  void Line(double x0, double y0, double x1, double y1, double width, TColor c, double dash, double gap) override {
    colour(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, dash > 0 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    const double pattern[] = {dash, gap};
    cairo_set_dash(cr_, pattern, dash > 0 ? 2 : 0, 0);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
  double Text(double x, double y, double size, const std::string &text, TColor c, double align) override {
    colour(c);
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    cairo_move_to(cr_, x - align * e.x_advance, y);
    cairo_show_text(cr_, text.c_str());
    return e.x_advance;
  }

private:
  void colour(TColor c) {
    const TColor rgb = ColorToRGB(c); // 0x00BBGGRR
    cairo_set_source_rgb(cr_, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
  }
  cairo_t *cr_;
};

// An A4 PDF drawn by cairo: text as text, figures as lossless images at
// 300 dots per inch or more, placed on the page's 300-dpi grid.
class PdfHandout : public Handout {
public:
  PdfHandout(const QString &path, const QString &title, const QStringList &legend, const QSize &crop,
             bool worksheet, int perPage, const QList<QImage> &samples = {})
      : path_(path), title_(title), crop_(crop), worksheet_(worksheet), perPage_(perPage) {
    surface_ = cairo_pdf_surface_create(path.toLocal8Bit().constData(), PageW, PageH);
    cr_ = cairo_create(surface_);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "kolmar");
    text(title, TitleSize, true, Margin, Width);
    y_ += Gap / 2;
    for (int i = 0; i < legend.size(); ++i) {
      if (i < samples.size()) { // the mark itself, then its words
        image(samples[i], Margin, Margin + y_ + 0.5, Point / PaperDpi);
        text(legend[i], TextSize, false, Margin + SampleW + 6, Width - SampleW - 6);
      } else {
        text("• " + legend[i], TextSize, false, Margin, Width);
      }
    }
    y_ += Gap;
    gridTop_ = y_;
    // the grid's columns: those of N's that give the largest figures,
    // each cell keeping about four lines for its words
    const auto figure = [&](int cols) {
      const int rows = perPage / cols;
      const double w = (Width - (cols - 1) * Gap) / cols, h = (Height - (rows - 1) * Gap) / rows;
      return std::min(w, (h - 60) * crop.width() / crop.height());
    };
    for (int c = 1; c <= perPage; ++c)
      if (perPage % c == 0 && (cols_ == 0 || figure(c) > figure(cols_))) cols_ = c;
  }
  ~PdfHandout() override {
    {
      const std::lock_guard<std::mutex> hold(lock_); // unfinished: the figures left undrawn
      figures_.resize(next_);
      noMore_ = true;
    }
    more_.notify_all();
    for (std::thread &t : drawers_) t.join();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    // cairo's caches of faces (and the fontconfig patterns they hold) go
    // with the last handout: nothing of the PDF stays behind
    cairo_debug_reset_static_data();
  }

  double scaleFor(const Step &step) override {
    place(step, false);
    return std::clamp(figureW_ / crop_.width() * PaperDpi / Point, 1.0, TCanvas::MaxScale);
  }

  void add(const Step &step, const QImage &figure) override {
    add(step, figure.size(), [&](double x, double y, double dot) { image(figure, x, y, dot); });
  }

  // The figures are drawn when the pages are done, on every core at once,
  // and go into the file as PdfImages: the page holds a stand-in of one
  // row of pixels (its width the figure's number, from 2) in the figure's
  // place, and an update at the file's end puts the figure in its stead.
  void add(const Step &step, const TCanvas::Figure &figure, const QRect &crop, double scale, bool mono) override {
    const QSize size = cropAt(crop, scale).size();
    const int standIn = int(figures_.size()) + 2;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      if (figures_.empty()) style_ = styleOf(mono); // made once: the threads draw in it
      figures_.push_back({figure, crop, scale, mono});
      images_.emplace_back();
    }
    more_.notify_one();
    if (drawers_.empty()) // a thread a core but this one, which lays out the pages meanwhile
      for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i) drawers_.emplace_back([this] { draw(); });
    add(step, size, [&](double x, double y, double dot) {
      cairo_surface_t *row = cairo_image_surface_create(CAIRO_FORMAT_RGB24, standIn, 1);
      cairo_surface_flush(row);
      auto *pixels = reinterpret_cast<std::uint32_t *>(cairo_image_surface_get_data(row));
      for (int i = 0; i < standIn; ++i) pixels[i] = i % 2 ? 0xFFFFFF : 0; // not one colour: not a fill
      cairo_surface_mark_dirty(row);
      paint(row, x, y, size.width() * dot / standIn, size.height() * dot, standIn, 1);
      cairo_surface_destroy(row);
    });
  }

  void add(const Step &step, const QSize &figure, const std::function<void(double, double, double)> &draw) {
    place(step, true);
    double y = box_.top();
    auto line = [&](const QString &s, double size, bool bold) {
      y += text(s, size, bold, box_.left(), box_.width(), y) + size * 0.3;
    };
    line(head(step), headSize(), true);
    double codeBottom = y;
    if (!step.code.lines.empty())
      codeBottom = codeBeside(step.code, box_.left() + figureW_ + Gap, y, box_.width() - figureW_ - Gap);
    // the image pixel for pixel on the page's grid of 300 dots an inch: a
    // tenth of a dot in from the grid's lines and a fifth of a dot short
    // of its size, so that a reader drawing the page at 300 dpi rounds it to
    // exactly its own pixels, and copies them
    const double grid = Point / PaperDpi;
    double dot = grid;
    if (figure.width() * dot > figureW_ + 1) dot = figureW_ / figure.width(); // a smaller box than told
    const double top = snap(y) + grid / 10;
    draw(box_.left(), y, dot);
    y = std::max(top + figure.height() * dot, codeBottom) + wordsSize() * 0.4;
    y += text(words(step), wordsSize(), false, box_.left(), box_.width(), y);
    y_ = y - Margin + Gap;
    if (step.number > 0) answers_.push_back(step.answer);
  }

  // The comparison on one page: the copies as wide as the page at 300 dots
  // an inch, the words under them, and the plot, w x h units, drawn by
  // `plot` as vector paths into the room left.
  void comparison(const QImage &copies, const QStringList &words, double w, double h,
                  const std::function<void(Drawing &)> &plot) {
    const double dot = std::min(Point / PaperDpi, Width / copies.width());
    image(copies, Margin, Margin + y_, dot);
    y_ += copies.height() * dot + Gap;
    for (const QString &line : words) text(line, TextSize, false, Margin, Width);
    const double k = std::min(Width / w, (Height - y_) / h);
    cairo_save(cr_);
    cairo_translate(cr_, Margin + (Width - w * k) / 2, Margin + y_);
    cairo_scale(cr_, k, k);
    CairoDrawing page(cr_);
    plot(page);
    cairo_restore(cr_);
    y_ += h * k + Gap;
  }

  // A student's page of exercise sheets: its lines of words (the first
  // heads a page the table goes on to), the set's figure (drawn by `draw`
  // at the scale it is given) and the table: a row a question, its
  // answer's cell empty, a row as tall as a notebook's square. The figure
  // is as large as the room above the table allows, up to a column's
  // figure of the whole drawing area; below 0.7 of that its numbers would
  // be hard to read, and the table goes on over the page instead. The
  // key's entry is kept for the last pages.
  void student(const QStringList &words, const QStringList &questions, const std::pair<QString, QString> &key,
               const std::function<QImage(double)> &draw) {
    if (!keys_.empty()) {
      newPage();
      text(title_, TitleSize, true, Margin, Width);
      y_ += Gap / 2;
    }
    keys_.push_back(key);
    for (const QString &w : words) text(w, TextSize, false, Margin, Width);
    const double size = 8.5, numberW = 22, answerW = 100, questionW = Width - numberW - answerW, pad = 1.6;
    QStringList cells = {q(Tr("worksheet.number")), q(Tr("sheet.question")), q(Tr("worksheet.answer"))};
    std::vector<double> rows = {height(cells[1], size, true, questionW - 2 * pad) + 2 * pad};
    for (const QString &question : questions) rows.push_back(height(question, size, false, questionW - 2 * pad) + 2 * pad);
    double tableH = 0;
    for (double h : rows) tableH += h;
    const double most = Width * crop_.width() / 628, room = (Height - y_ - tableH - 2 * Gap) * crop_.width() / crop_.height();
    const double w = room >= most * 0.7 ? std::min(room, most) : most;
    const QImage figure = draw(std::clamp(w / crop_.width() * PaperDpi / Point, 1.0, TCanvas::MaxScale));
    image(figure, Margin + (Width - figure.width() * Point / PaperDpi) / 2, Margin + y_, Point / PaperDpi);
    y_ += figure.height() * Point / PaperDpi + Gap;
    cairo_set_line_width(cr_, 0.5);
    for (size_t r = 0; r < rows.size(); ++r) {
      if (y_ + rows[r] > Height) { // a table too long goes on over the page
        newPage();
        text(words[0], TextSize, false, Margin, Width);
      }
      const double top = Margin + y_;
      if (r > 0) cells = {QString::number(r), questions[int(r) - 1], ""};
      const double xs[] = {Margin, Margin + numberW, Margin + Width - answerW, Margin + Width};
      for (int c = 0; c < 3; ++c) {
        text(cells[c], size, r == 0, xs[c] + pad, xs[c + 1] - xs[c] - 2 * pad, top + pad);
        cairo_rectangle(cr_, xs[c], top, xs[c + 1] - xs[c], rows[r]);
      }
      cairo_stroke(cr_);
      y_ += rows[r];
    }
  }

  bool finish(QString &why) override {
    if (worksheet_) key();
    if (!keys_.empty()) exerciseKey();
    cairo_show_page(cr_);
    cairo_surface_finish(surface_);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS || !putFigures()) {
      why = q(Tr("cli.write", {path_.toStdString()}));
      return false;
    }
    return true;
  }

  static constexpr double PageW = 595.276, PageH = 841.89, Margin = 42.52; // A4, 15 mm
  static constexpr double Width = PageW - 2 * Margin, Height = PageH - 2 * Margin, Gap = 10;
  static constexpr double TitleSize = 15, TextSize = 9;

private:
  static constexpr double SampleW = MarkSampleW * MarkSampleScale * Point / PaperDpi; // a mark in the key

  double headSize() const { return perPage_ >= 4 ? 8.5 : 10; }
  double wordsSize() const { return perPage_ >= 4 ? 7.5 : 9; }
  QString head(const Step &s) const {
    if (!worksheet_) return heading(s);
    return s.number == 0 ? q(Tr("handout.start")) : QString("%1.").arg(answers_.size() + 1);
  }
  QString words(const Step &s) const {
    return worksheet_ && s.number > 0 ? s.caption + "\n" + q(Tr("worksheet.blank")) : s.caption;
  }
  static double snap(double v) { return std::round(v / (Point / PaperDpi)) * (Point / PaperDpi); }

  // An image at (x, y), `dot` points a pixel.
  void image(QImage img, double x, double y, double dot) {
    cairo_surface_t *surface = cairo_image_surface_create_for_data(img.bits(), CAIRO_FORMAT_RGB24, img.width(),
                                                                   img.height(), int(img.bytesPerLine()));
    paint(surface, x, y, dot, dot, img.width(), img.height());
    cairo_surface_destroy(surface);
  }
  // A w x h surface at (x, y), dx by dy points a pixel, a tenth of a dot of
  // the 300-dpi grid in from its lines and a fifth of a dot short of its size.
  void paint(cairo_surface_t *surface, double x, double y, double dx, double dy, int w, int h) {
    const double grid = Point / PaperDpi;
    cairo_save(cr_);
    cairo_translate(cr_, snap(x) + grid / 10, snap(y) + grid / 10);
    cairo_scale(cr_, dx * (1 - grid / 5 / (w * dx)), dy * (1 - grid / 5 / (h * dy)));
    cairo_set_source_surface(cr_, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  // The figures drawn, on as many threads as the machine has cores, and
  // put in their stand-ins' places by an update appended to the file (its
  // objects anew, a cross-reference section of them, and a trailer that
  // points back to cairo's).
  bool putFigures() {
    if (figures_.empty()) return true;
    {
      const std::lock_guard<std::mutex> hold(lock_);
      noMore_ = true;
    }
    more_.notify_all();
    draw();
    for (std::thread &t : drawers_) t.join();
    drawers_.clear();
    const std::vector<PdfImage> &images = images_;
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const QByteArray pdf = file.readAll();
    // cairo's cross-reference table: where each object starts
    const qsizetype xrefAt = pdf.mid(pdf.lastIndexOf("startxref") + 9).trimmed().split('\n')[0].toLongLong();
    const QRegularExpression section("^xref\\s+0\\s+(\\d+)\\s"), trailer("trailer\\s*<<(.*?)>>",
                                                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch table = section.match(QString::fromLatin1(pdf.mid(xrefAt, 64)));
    const QRegularExpressionMatch tail = trailer.match(QString::fromLatin1(pdf.mid(xrefAt)));
    if (!table.hasMatch() || !tail.hasMatch()) return false;
    const int objects = table.captured(1).toInt();
    const qsizetype entries = xrefAt + table.capturedLength(0);
    std::map<int, int> standIns; // figure by object
    const QRegularExpression size("/Width (\\d+)\\s+/Height 1\\s");
    for (int n = 1; n < objects; ++n) {
      const qsizetype at = pdf.mid(entries + 20 * n, 10).toLongLong();
      qsizetype end = pdf.indexOf("endobj", at), stream = pdf.indexOf("stream", at);
      if (stream >= 0 && (stream < end || end < 0)) end = stream;
      const QByteArray head = pdf.mid(at, end < 0 ? 0 : end - at);
      if (!head.contains("/Subtype /Image")) continue;
      if (const QRegularExpressionMatch m = size.match(QString::fromLatin1(head)); m.hasMatch())
        standIns[n] = m.captured(1).toInt() - 2;
    }
    if (int(standIns.size()) != int(figures_.size())) return false;
    QByteArray update = "\n", xref = "xref\n";
    for (const auto &[n, figure] : standIns) {
      if (figure < 0 || figure >= int(images.size())) return false;
      const PdfImage &image = images[size_t(figure)];
      xref += QByteArray::number(n) + " 1\n" +
              QByteArray::number(pdf.size() + update.size()).rightJustified(10, '0') + " 00000 n \n";
      QByteArray colours = "/DeviceRGB", hex = image.palette.toHex();
      if (!image.palette.isEmpty())
        colours = "[/Indexed /DeviceRGB " + QByteArray::number(image.palette.size() / 3 - 1) + " <" + hex + ">]";
      update += QByteArray::number(n) + " 0 obj\n<< /Type /XObject /Subtype /Image /Width " +
                QByteArray::number(image.w) + " /Height " + QByteArray::number(image.h) + " /ColorSpace " + colours +
                " /BitsPerComponent " + QByteArray::number(image.bits) + " /Interpolate false /Filter /FlateDecode /Length " +
                QByteArray::number(image.data.size()) + " >>\nstream\n" + image.data + "\nendstream\nendobj\n";
    }
    const qsizetype at = pdf.size() + update.size();
    update += xref + "trailer\n<<" + tail.captured(1).toLatin1().trimmed() + " /Prev " + QByteArray::number(xrefAt) +
              " >>\nstartxref\n" + QByteArray::number(at) + "\n%%EOF\n";
    return file.seek(pdf.size()) && file.write(update) == update.size();
  }

  void newPage() {
    cairo_show_page(cr_);
    y_ = gridTop_ = 0;
    cell_ = 0;
  }

  // The box of the next step's figure: the column's width for a figure
  // of the whole drawing area, a figure and its words never split; or the
  // next cell of the page's grid. Taken, a new page is begun when needed.
  void place(const Step &step, bool take) {
    const bool code = !step.code.lines.empty();
    if (perPage_ == 0) {
      const double headH = height(head(step), headSize(), true, Width) + headSize() * 0.3;
      const double w = std::min(Width * crop_.width() / 628, code ? Width * CodeShare : Width);
      const double h = std::max(w * crop_.height() / crop_.width(), code ? codeHeight(step.code, Width - w - Gap) : 0);
      const double wordsH = height(words(step), wordsSize(), false, Width) + wordsSize() * 0.4;
      if (take && y_ > 0 && y_ + headH + h + wordsH > Height) newPage();
      box_ = QRectF(Margin, Margin + y_, Width, headH + h + wordsH);
      figureW_ = w;
      return;
    }
    const int cols = cols_, rows = perPage_ / cols;
    if (take && cell_ == cols * rows) newPage();
    const double cellW = (Width - (cols - 1) * Gap) / cols, cellH = (Height - gridTop_ - (rows - 1) * Gap) / rows;
    const int cell = cell_ % (cols * rows);
    const double x = Margin + (cell % cols) * (cellW + Gap), y = Margin + gridTop_ + (cell / cols) * (cellH + Gap);
    if (take) ++cell_;
    const double headH = height(head(step), headSize(), true, cellW) + headSize() * 0.3;
    const double wordsH = height(words(step), wordsSize(), false, cellW) + wordsSize() * 0.4;
    const double room = std::max(cellH - headH - wordsH - Gap, 20.0);
    figureW_ = std::min(code ? cellW * CodeShare : cellW, room * crop_.width() / crop_.height());
    box_ = QRectF(x, y, cellW, cellH);
  }

  // The pseudocode beside a figure: numbered lines, the one the step ran
  // in bold on a pale band.
  static constexpr double CodeShare = 0.55; // of the width, for the figure
  double codeSize() const { return wordsSize() * 0.85; }
  double codeHeight(const TSidePanel &c, double width) {
    double h = 0;
    for (const std::string &l : c.lines) h += height(q(l).trimmed(), codeSize(), true, width - codeSize() * 2);
    return h;
  }
  // Returns the bottom of the last line.
  double codeBeside(const TSidePanel &c, double x, double y, double width) {
    const double size = codeSize(), indent = size * 2;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const bool on = int(i) + 1 == c.line;
      const QString l = q(c.lines[i]);
      const int lead = int(l.size() - QString(l).remove(QRegularExpression("^ +")).size());
      const double in = lead / 4 * size, h = height(l.trimmed(), size, on, width - indent - in);
      if (on) {
        cairo_set_source_rgb(cr_, 1, 0.89, 0.48);
        cairo_rectangle(cr_, x, y, width, h + size * 0.25);
        cairo_fill(cr_);
      }
      text(QString::number(i + 1), size, on, x + 1, indent, y);
      text(l.trimmed(), size, on, x + indent + in, width - indent - in, y);
      y += h;
    }
    return y;
  }

  // Lines of s no wider than width at this size, broken between words.
  std::vector<QString> lines(const QString &s, double size, bool bold, double width) {
    font(size, bold);
    std::vector<QString> out;
    for (const QString &paragraph : s.split('\n')) {
      QString line;
      for (const QString &word : paragraph.split(' ')) {
        const QString longer = line.isEmpty() ? word : line + " " + word;
        cairo_text_extents_t e;
        cairo_text_extents(cr_, longer.toUtf8().constData(), &e);
        if (!line.isEmpty() && e.x_advance > width) {
          out.push_back(line);
          line = word;
        } else {
          line = longer;
        }
      }
      out.push_back(line);
    }
    return out;
  }
  void font(double size, bool bold) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
  }
  double height(const QString &s, double size, bool bold, double width) {
    return double(lines(s, size, bold, width).size()) * size * 1.25;
  }
  // Writes s from the top y (the flow's place when negative); returns its height.
  double text(const QString &s, double size, bool bold, double x, double width, double y = -1) {
    const bool flow = y < 0;
    if (flow) y = Margin + y_;
    const std::vector<QString> ls = lines(s, size, bold, width);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    for (size_t i = 0; i < ls.size(); ++i) {
      cairo_move_to(cr_, x, y + size * (1.25 * double(i) + 1));
      cairo_show_text(cr_, ls[i].toUtf8().constData());
    }
    const double h = double(ls.size()) * size * 1.25;
    if (flow) y_ += h + Gap / 2;
    return h;
  }

  // The answers on a page of their own, a table of four pairs of columns
  // (question, answer), down each pair, then across.
  void key() {
    newPage();
    text(q(Tr("worksheet.key")), TitleSize, true, Margin, Width);
    const int groups = 4, n = int(answers_.size());
    const double rowH = 13, numberW = 28, groupW = Width / groups;
    const int rowsFit = int((Height - y_) / rowH) - 1;
    for (int first = 0; first < n;) {
      const int rows = std::min(rowsFit, (n - first + groups - 1) / groups);
      const double top = Margin + y_;
      cairo_set_line_width(cr_, 0.5);
      for (int g = 0; g < groups && first + g * rows < n; ++g) {
        const double x = Margin + g * groupW;
        text(q(Tr("worksheet.number")), TextSize, true, x + 2, numberW, top + 2);
        text(q(Tr("worksheet.answer")), TextSize, true, x + numberW + 4, groupW - numberW - 8, top + 2);
        const int inGroup = std::min(rows, n - first - g * rows);
        for (int r = 0; r < inGroup; ++r) {
          const int k = first + g * rows + r + 1;
          const double y = top + (r + 1) * rowH;
          text(QString::number(k), TextSize, false, x + 2, numberW, y + 2);
          text(answers_[size_t(k - 1)], TextSize, false, x + numberW + 4, groupW - numberW - 8, y + 2);
        }
        for (int r = 0; r <= inGroup + 1; ++r) { // the rules
          cairo_move_to(cr_, x, top + r * rowH);
          cairo_line_to(cr_, x + groupW - 4, top + r * rowH);
        }
        for (double v : {x, x + numberW, x + groupW - 4}) {
          cairo_move_to(cr_, v, top);
          cairo_line_to(cr_, v, top + (inGroup + 1) * rowH);
        }
        cairo_stroke(cr_);
      }
      first += rows * groups;
      if (first < n) {
        newPage();
      }
    }
  }

  // Exercise sheets' answers, on pages of their own: each student's
  // heading, then the answers in order.
  void exerciseKey() {
    newPage();
    text(q(Tr("worksheet.key")), TitleSize, true, Margin, Width);
    for (const auto &[head, answers] : keys_) {
      if (y_ + height(head, TextSize, true, Width) + height(answers, TextSize, false, Width) + Gap > Height) newPage();
      text(head, TextSize, true, Margin, Width);
      y_ -= Gap / 2 - 1;
      text(answers, TextSize, false, Margin, Width);
    }
  }

  QString path_, title_;
  QSizeF crop_;
  bool worksheet_;
  int perPage_;
  cairo_surface_t *surface_;
  cairo_t *cr_;
  double y_ = 0, gridTop_ = 0; // in the page's content area
  int cell_ = 0, cols_ = 0;
  QRectF box_;     // the step's: its words' width
  double figureW_ = 0; // the figure's width in it
  std::vector<QString> answers_;
  std::vector<std::pair<QString, QString>> keys_; // exercise sheets': each student's heading and answers
  struct Figure {
    TCanvas::Figure figure;
    QRect crop;
    double scale;
    bool mono;
  };
  const TMarkStyle *style_ = nullptr; // the figures' marks
  std::vector<Figure> figures_; // to be drawn, in the order of their stand-ins
  std::vector<PdfImage> images_; // theirs, as they are drawn
  size_t next_ = 0;              // the next figure to draw
  bool noMore_ = false;          // the pages are done
  std::mutex lock_;              // over the four above; style_ is set before any thread starts
  std::condition_variable more_;
  std::vector<std::thread> drawers_;

  // Draws figures as they come until the pages are done and none is left.
  void draw() {
    std::unique_lock<std::mutex> hold(lock_);
    while (true) {
      more_.wait(hold, [this] { return next_ < figures_.size() || noMore_; });
      if (next_ == figures_.size()) return;
      const size_t i = next_++;
      const Figure f = figures_[i];
      hold.unlock();
      PdfImage image = pdfImageOf(f.figure, f.crop, f.scale, f.mono, style_);
      hold.lock();
      images_[i] = std::move(image);
    }
  }
};

// ---------------------------------------------------------------- folder

// A file a handout writes: step-NNN.png, index.html, transcript.txt.
bool handoutFile(const QString &name) {
  static const QRegularExpression own("^(step-[0-9]{3,}\\.png|index\\.html|transcript\\.txt)$");
  return own.match(name).hasMatch();
}

// Writes the files into dir. A folder that holds an earlier handout gets
// the new one in its place, whole; one that holds anything else is left
// untouched.
bool writeAll(const QString &dir, const QList<QPair<QString, QByteArray>> &files, QString &why) {
  const QStringList present =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString &name : present)
    if (!handoutFile(name) || !QFileInfo(QDir(dir).filePath(name)).isFile()) {
      why = q(Tr("cli.folder", {dir.toStdString(), name.toStdString()}));
      return false;
    }
  for (const QString &name : present) QFile::remove(QDir(dir).filePath(name));
  if (!QDir().mkpath(dir)) {
    why = q(Tr("cli.mkdir", {dir.toStdString()}));
    return false;
  }
  QStringList written;
  for (const auto &[name, data] : files) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
      why = q(Tr("cli.write", {f.fileName().toStdString()}));
      for (const QString &w : written) QFile::remove(w); // nothing partial stays
      return false;
    }
    written << f.fileName();
  }
  return true;
}

// A folder: one PNG a press, an HTML page of them all, a transcript.
class FolderHandout : public Handout {
public:
  // `places`: a line for the head of the transcript (empty: none)
  FolderHandout(const QString &dir, const QString &title, const QStringList &legend, int cropWidth, bool code,
                const QString &places)
      : dir_(dir), transcript_(places.isEmpty() ? "" : places + "\n"), cropWidth_(cropWidth) {
    html_ = "<!DOCTYPE html>\n<html lang=\"" + QString(LangName(Language)) + "\"><head><meta charset=\"utf-8\"><title>" +
            html(title) +
            "</title>\n<style>body{font-family:sans-serif;max-width:700px;margin:2em auto}"
            "figure{margin:0 0 2em;break-inside:avoid;page-break-inside:avoid}"
            "h2{break-after:avoid;page-break-after:avoid}"
            "img{image-rendering:pixelated;max-width:100%}"
            "figcaption{margin:.4em 0}" +
            // the pseudocode beside the figures, when the handout has it
            QString(code ? ".with{display:flex;gap:1em;align-items:flex-start}.with img{max-width:58%}"
                           "ol.code{margin:0;padding-left:2em;font-size:.85em}ol.code li{white-space:pre-wrap}"
                           "ol.code li.on{background:#ffe27a;font-weight:bold}"
                         : "") +
            "</style></head><body>\n<h1>" +
            html(title) + "</h1>\n<ul>";
    for (const QString &l : legend) html_ += "<li>" + html(l) + "</li>";
    html_ += "</ul>\n";
  }
  double scaleFor(const Step &) override { return FolderScale; }
  void add(const Step &s, const QImage &figure) override {
    const QByteArray image = png(figure);
    QString img = QString("<img alt=\"%1\" width=\"%2\" src=\"data:image/png;base64,%3\">")
                      .arg(html(s.button))
                      .arg(cropWidth_ * 700 / 628)
                      .arg(QString::fromLatin1(image.toBase64()));
    if (!s.code.lines.empty()) { // the pseudocode beside the figure
      QString ol = "<ol class=\"code\">";
      for (size_t i = 0; i < s.code.lines.size(); ++i)
        ol += QString(int(i) + 1 == s.code.line ? "<li class=\"on\">%1</li>" : "<li>%1</li>").arg(html(q(s.code.lines[i])));
      img = "<div class=\"with\">" + img + ol + "</ol></div>";
    }
    html_ += QString("<figure><h2>%1</h2>%2<figcaption>%3</figcaption></figure>\n")
                 .arg(html(heading(s)), img, html(s.caption));
    if (s.number == 0) return;
    files_.append({QString("step-%1.png").arg(s.number, 3, 10, QChar('0')), image});
    transcript_ += QString("%1. %2: %3\n").arg(s.number).arg(s.button, s.caption);
  }
  bool finish(QString &why) override {
    files_.append({"index.html", (html_ + "</body></html>\n").toUtf8()});
    files_.append({"transcript.txt", transcript_.toUtf8()});
    return writeAll(dir_, files_, why);
  }

private:
  QString dir_, html_, transcript_;
  int cropWidth_;
  QList<QPair<QString, QByteArray>> files_;
};

// ------------------------------------------------------------------- GIF

// An animated GIF for slides: each press a frame (the picture with the
// status line's words under it), 1.5 s each and 4 s the last, looping.
class GifHandout : public Handout {
public:
  GifHandout(const QString &path, double scale, const QSize &crop) : path_(path), scale_(scale) {
    width_ = int(std::lround(crop.width() * scale));
    lineH_ = int(std::lround(12 * scale));
    height_ = int(std::lround(crop.height() * scale)) + 5 * lineH_;
  }
  ~GifHandout() override {
    int error;
    if (gif_) EGifCloseFile(gif_, &error);
  }
  double scaleFor(const Step &) override { return scale_; }
  void add(const Step &s, const QImage &figure) override {
    QImage frame(width_, height_, QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter p(&frame);
    p.drawImage(0, 0, figure);
    QFont f("DejaVu Sans");
    f.setPixelSize(int(std::lround(10 * scale_)));
    f.setStyleStrategy(QFont::NoAntialias); // a few colours: a palette holds them
    p.setFont(f);
    p.setPen(Qt::black);
    const QString words = s.number == 0 ? heading(s) : heading(s) + ": " + s.caption;
    p.drawText(QRect(lineH_ / 2, figure.height() + lineH_ / 4, width_ - lineH_, height_ - figure.height()),
               Qt::TextWordWrap, words);
    p.end();
    if (!pending_.isNull()) write(pending_, 150);
    pending_ = frame;
  }
  bool finish(QString &why) override {
    if (!pending_.isNull()) write(pending_, 400);
    int error = 0;
    const bool ok = gif_ && !failed_ && EGifCloseFile(gif_, &error) == GIF_OK;
    gif_ = nullptr;
    if (!ok) why = q(Tr("cli.write", {path_.toStdString()}));
    return ok;
  }

private:
  // A frame in its own palette of the colours it holds (at most 256; any
  // more take the nearest).
  void write(const QImage &frame, int centiseconds) {
    if (failed_) return;
    int error = 0;
    if (!gif_) {
      gif_ = EGifOpenFileName(path_.toLocal8Bit().constData(), false, &error);
      if (!gif_ || EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr) != GIF_OK) return void(failed_ = true);
      EGifSetGifVersion(gif_, true);
      unsigned char loop[3] = {1, 0, 0}; // for ever
      if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
          EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK || EGifPutExtensionBlock(gif_, 3, loop) != GIF_OK ||
          EGifPutExtensionTrailer(gif_) != GIF_OK)
        return void(failed_ = true);
    }
    std::map<QRgb, int> index;
    std::vector<GifColorType> colours;
    std::vector<GifByteType> pixels(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      const QRgb *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
      for (int x = 0; x < width_; ++x) {
        auto [at, fresh] = index.try_emplace(row[x] & 0xFFFFFF, int(colours.size()));
        if (fresh && colours.size() < 256) {
          colours.push_back({GifByteType(qRed(row[x])), GifByteType(qGreen(row[x])), GifByteType(qBlue(row[x]))});
        } else if (fresh) { // the nearest of those held
          int best = 0, bestD = 1 << 30;
          for (size_t i = 0; i < colours.size(); ++i) {
            const int dr = colours[i].Red - qRed(row[x]), dg = colours[i].Green - qGreen(row[x]),
                      db = colours[i].Blue - qBlue(row[x]), d = dr * dr + dg * dg + db * db;
            if (d < bestD) bestD = d, best = int(i);
          }
          at->second = best;
        }
        pixels[size_t(y) * width_ + x] = GifByteType(at->second);
      }
    }
    int bits = 1;
    while ((1 << bits) < int(colours.size())) ++bits;
    colours.resize(size_t(1) << bits);
    ColorMapObject *map = GifMakeMapObject(1 << bits, colours.data());
    GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, centiseconds, NO_TRANSPARENT_COLOR};
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
              EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) == GIF_OK;
    for (int y = 0; ok && y < height_; ++y) ok = EGifPutLine(gif_, &pixels[size_t(y) * width_], width_) == GIF_OK;
    GifFreeMapObject(map);
    if (!ok) failed_ = true;
  }

  QString path_;
  double scale_;
  int width_ = 0, height_ = 0, lineH_ = 0;
  GifFileType *gif_ = nullptr;
  bool failed_ = false;
  QImage pending_; // the frame before the last: its delay is known once the next comes
};

// An algorithm by its names (its menu caption among them), in any case,
// blanks and hyphens left out.
const Demonstration *demonstrationOf(const std::string &algorithm) {
  std::string name;
  for (char c : algorithm)
    if (c != ' ' && c != '-') name += char(std::tolower(static_cast<unsigned char>(c)));
  for (const Demonstration &d : Demonstrations)
    if (std::find(d.names.begin(), d.names.end(), name) != d.names.end()) return &d;
  return nullptr;
}

// Why the file out cannot be written (empty: it can), found before any
// figure is drawn.
std::string fileRefused(const std::string &out) {
  if (QFileInfo(q(out)).isDir()) return Tr("cli.pdffolder", {out});
  QFile probe(q(out));
  const bool existed = probe.exists();
  if (!probe.open(QIODevice::Append)) return Tr("cli.write", {out});
  probe.close();
  if (!existed) probe.remove();
  return "";
}

} // namespace

void PackIndices(QByteArray &rows, int w, int h, int bits) {
  if (bits == 8) return;
  unsigned char *const start = reinterpret_cast<unsigned char *>(rows.data()), *to = start;
  const unsigned char *from = start;
  for (int y = 0; y < h; ++y) {
    unsigned byte = 0;
    int filled = 0;
    for (int x = 0; x < w; ++x) {
      byte = byte << bits | *from++;
      if ((filled += bits) == 8) *to++ = (unsigned char)byte, byte = 0, filled = 0;
    }
    if (filled) *to++ = (unsigned char)(byte << (8 - filled));
  }
  rows.truncate(to - start);
}

// Compare's handout: every demonstration run to its end on the file's
// points, side by side, with the ranking, and the cost plot, on one page.
int RunCompareHandout(const std::string &pointFile, const std::string &out, std::ostream &err) {
  std::string why = !q(out).endsWith(".pdf", Qt::CaseInsensitive) ? Tr("cli.comparepdf") : fileRefused(out);
  const PointFile file = ReadPointFile(pointFile);
  if (why.empty()) why = file.error;
  if (why.empty() && file.points.size() < 2) why = Tr("cli.fewpoints", {pointFile});
  if (!why.empty()) {
    err << "kolmar: " << why << "\n";
    return 2;
  }
  UseNullBackend();
  Headless([](const std::string &) {});
  TForm1 form;
  form.Show();
  form.LoadPointFile(pointFile);
  form.Compare1Click(nullptr);
  while (CompareJson()["ranking"].empty() && form.Button1->Enabled()) form.CompareTick();
  const QString title = q(Tr("title.compare")) + " — " + QFileInfo(q(pointFile)).fileName();
  PdfHandout pdf(q(out), title, {}, QSize(628, 410), false, 0);
  // the copies at 300 dots an inch across the page
  const TCanvas::Picture one = CompareCopies(1);
  const double s = std::clamp(PdfHandout::Width / Point * PaperDpi / one.w, 1.0, TCanvas::MaxScale);
  const TCanvas::Picture copies = CompareCopies(s);
  QImage image = QImage(reinterpret_cast<const uchar *>(copies.pixels.data()), copies.w, copies.h, copies.w * 4,
                        QImage::Format_RGBX8888)
                     .convertToFormat(QImage::Format_RGB32);
  onWhite(image, false); // the copies' background white, as every handout's figures
  const QString words = form.Panel2->Caption().empty() ? QString() : q(form.Panel2->Caption());
  pdf.comparison(image, {words}, 628, 359, [](Drawing &d) { ComparePlotOn(d, 628, 359); });
  form.EndCompare();
  if (QString failed; !pdf.finish(failed)) {
    QFile::remove(q(out)); // nothing half-written stays
    err << "kolmar: " << failed.toStdString() << "\n";
    return 2;
  }
  return 0;
}

int RunWalkthrough(const std::string &algorithm, const std::string &pointFile,
                   const std::string &out, std::ostream &err, const HandoutOptions &o) {
  if (algorithm == "compare") return RunCompareHandout(pointFile, out, err);
  // a lesson in place of a point file: its points, and its demonstration
  // unless the command line names one; always from the menu command
  std::optional<Lesson> lesson;
  const Demonstration *demo = nullptr;
  if (const std::optional<std::string> text = LessonFileText(pointFile)) {
    const LessonRead read = ParseLessonText(*text, QFileInfo(q(pointFile)).fileName().toStdString());
    if (!read.error.empty()) {
      err << "kolmar: " << read.error << "\n";
      return 2;
    }
    lesson = read.lesson;
    lesson->presses = 0;
    lesson->practice = false;
    if (algorithm.empty()) demo = DemonstrationNamed(lesson->algorithm);
    if (algorithm.empty() && !demo) {
      err << "kolmar: " << Tr("cli.nodemo", {pointFile}) << "\n";
      return 2;
    }
    lesson->algorithm.clear();
  } else if (algorithm.empty()) {
    err << "kolmar: " << Tr("cli.walkthrough") << "\n";
    return 2;
  }
  if (!demo) demo = demonstrationOf(algorithm); // a lesson's by the name it gives
  if (!demo) {
    err << "kolmar: " << Tr("cli.algorithm", {algorithm, DemonstrationList(false)}) << "\n";
    return 2;
  }
  const PointFile file = lesson ? PointFile{} : ReadPointFile(pointFile);
  std::string message = file.error;
  if (message.empty() && (lesson ? lesson->points.size() : file.points.size()) < 2)
    message = Tr("cli.fewpoints", {pointFile});
  if (!message.empty()) {
    err << "kolmar: " << message << "\n";
    return 2;
  }
  const bool pdf = q(out).endsWith(".pdf", Qt::CaseInsensitive), gif = q(out).endsWith(".gif", Qt::CaseInsensitive);
  if (o.practice && !pdf) {
    err << "kolmar: " << Tr("cli.worksheet") << "\n";
    return 2;
  }
  if (o.perPage && !pdf) {
    err << "kolmar: " << Tr("cli.perpagepdf") << "\n";
    return 2;
  }
  if (pdf || gif) {
    if (const std::string why = fileRefused(out); !why.empty()) {
      err << "kolmar: " << why << "\n";
      return 2;
    }
  }
  const HandoutPlan plan = PlanHandout(*demo, lesson, pointFile, QFileInfo(q(pointFile)).fileName().toStdString(), o);
  const QRect crop = qRect(plan.crop);
  QStringList legend;
  for (const std::string &line : plan.legend) legend << q(line);
  std::unique_ptr<Handout> handout;
  if (pdf)
    handout = std::make_unique<PdfHandout>(q(out), q(plan.title), legend, crop.size(), o.practice, o.perPage,
                                           o.mono ? markSamples(demo->marks) : QList<QImage>{});
  else if (gif)
    handout = std::make_unique<GifHandout>(q(out), o.scale, crop.size());
  else
    handout = std::make_unique<FolderHandout>(q(out), q(plan.title), legend, crop.width(), o.code, q(plan.places));
  for (const HandoutStep &s : plan.steps) {
    const Step step = stepOf(s);
    handout->add(step, s.figure, crop, handout->scaleFor(step), o.mono);
  }
  QString why;
  if (!handout->finish(why)) {
    handout.reset();
    if (pdf || gif) QFile::remove(q(out)); // nothing half-written stays
    err << "kolmar: " << why.toStdString() << "\n";
    return 2;
  }
  return 0;
}

int RunExerciseSheets(const std::string &algorithm, const std::string &out, std::ostream &err,
                      const HandoutOptions &o) {
  const Demonstration *demo = demonstrationOf(algorithm);
  std::string why = !demo                                           ? Tr("cli.algorithm", {algorithm, DemonstrationList(false)})
                    : !q(out).endsWith(".pdf", Qt::CaseInsensitive) ? Tr("cli.worksheet")
                                                                     : fileRefused(out);
  if (!why.empty()) {
    err << "kolmar: " << why << "\n";
    return 2;
  }
  const SheetsPlan plan = PlanExerciseSheets(*demo, o.students);
  const QRect crop = qRect(plan.crop);
  PdfHandout pdf(q(out), q(Tr(demo->title)) + " — " + q(Tr("dlg.exercise")), {}, crop.size(), false, 0);
  const std::string name = demo->names[0], of = std::to_string(plan.students.size());
  for (size_t k = 0; k < plan.students.size(); ++k) {
    const SheetPlan &sheet = plan.students[k];
    const std::string seed = std::to_string(sheet.seed);
    QStringList questions, answers;
    for (const std::string &question : sheet.questions) questions << q(question);
    for (const std::string &answer : sheet.answers) answers << q(answer);
    const QStringList words = {q(Tr("sheet.student", {std::to_string(k + 1), of})),
                               q(Tr("sheet.seed", {seed, Tr("menu.hull"), Tr("menu.exercise"), name})),
                               q(Tr("sheet.task"))};
    pdf.student(words, questions, {q(Tr("sheet.key", {std::to_string(k + 1), seed})), answers.join("; ")},
                [&](double scale) { return figureOf(sheet.figure, crop, scale, o.mono); });
  }
  if (QString failed; !pdf.finish(failed)) {
    QFile::remove(q(out)); // nothing half-written stays
    err << "kolmar: " << failed.toStdString() << "\n";
    return 2;
  }
  return 0;
}
