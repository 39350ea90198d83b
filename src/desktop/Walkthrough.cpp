#include "desktop/Walkthrough.h"

#include "app/Lesson.h"
#include "app/PointFile.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/qt/vcl_qt.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <ostream>

namespace {

using XY = std::pair<int, int>;

// One press of a handout (the first, number 0, is the starting points).
struct Step {
  QString button, caption;
  QImage figure; // the canvas, as it stood after the press (a worksheet: before it)
  QString answer; // a worksheet's: the right answer
};

// Figures for paper: the drawing cropped to the points' box with room for
// every label and arrow head, the screen's aqua background white, every
// pixel an upscaled square.
constexpr int FigureMargin = 26;
constexpr int FigureScale = 2;

QRect cropOf(const std::vector<XY> &points, const QSize &canvas) {
  int x0 = canvas.width(), y0 = canvas.height(), x1 = 0, y1 = 0;
  for (auto [x, y] : points) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  return QRect(QPoint(x0 - FigureMargin, y0 - FigureMargin), QPoint(x1 + FigureMargin, y1 + FigureMargin))
      .intersected(QRect(QPoint(0, 0), canvas));
}

QImage forPaper(const QImage &canvas, const QRect &crop) {
  QImage f = canvas.copy(crop).convertToFormat(QImage::Format_RGB32);
  const QRgb aqua = QtRgb(clAqua) | 0xFF000000u, white = qRgb(255, 255, 255);
  for (int y = 0; y < f.height(); ++y) {
    QRgb *row = reinterpret_cast<QRgb *>(f.scanLine(y));
    for (int x = 0; x < f.width(); ++x)
      if ((row[x] | 0xFF000000u) == aqua) row[x] = white;
  }
  return f.scaled(f.width() * FigureScale, f.height() * FigureScale, Qt::IgnoreAspectRatio,
                  Qt::FastTransformation);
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

// The first visible, enabled step button other than the exit.
TButton *nextStep(TForm1 *f) {
  const StepLayout *layout = RunningLayout();
  if (!layout || !f->Panel1->Visible()) return nullptr;
  for (const StepButton &s : layout->buttons) {
    TButton *b = f->StepButtonNo(s.button);
    if (s.button != layout->exit && b->Visible() && b->Enabled()) return b;
  }
  return nullptr;
}

QString heading(int n, const Step &s) {
  return q(n == 0 ? Tr("handout.start") : Tr("handout.step", {std::to_string(n), s.button.toStdString()}));
}

QString answerOf(int chosen) {
  return q(chosen ? Tr("practice.point", {std::to_string(chosen)}) : Tr("practice.none"));
}

QString page(const QString &title, const QStringList &legend, const std::vector<Step> &steps) {
  QString h = "<!DOCTYPE html>\n<html lang=\"" + QString(LangName(Language)) +
              "\"><head><meta charset=\"utf-8\"><title>" + html(title) +
              "</title>\n<style>body{font-family:sans-serif;max-width:700px;margin:2em auto}"
              "figure{margin:0 0 2em;break-inside:avoid;page-break-inside:avoid}"
              "h2{break-after:avoid;page-break-after:avoid}"
              "img{image-rendering:pixelated;max-width:100%}"
              "figcaption{margin:.4em 0}</style></head><body>\n<h1>" +
              html(title) + "</h1>\n<ul>";
  for (const QString &l : legend) h += "<li>" + html(l) + "</li>";
  h += "</ul>\n";
  for (size_t n = 0; n < steps.size(); ++n)
    h += QString("<figure><h2>%1</h2><img alt=\"%2\" width=\"%3\" src=\"data:image/png;base64,%4\">"
                 "<figcaption>%5</figcaption></figure>\n")
             .arg(html(heading(int(n), steps[n])), html(steps[n].button))
             .arg(steps[n].figure.width() / FigureScale * 700 / 628)
             .arg(QString::fromLatin1(png(steps[n].figure).toBase64()), html(steps[n].caption));
  return h + "</body></html>\n";
}

// A4 portrait: the title and the legend, then each step with its figure and
// words kept together on one page. A full drawing area fills the column's
// width; labels stand about 1.5 mm tall.
bool writePdf(const QString &path, const QString &title, const QStringList &legend,
              const std::vector<Step> &steps, bool worksheet, QString &why) {
  QPdfWriter pdf(path);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  pdf.setResolution(300);
  pdf.setTitle(title);
  pdf.setCreator("kolmar");
  QPainter p;
  if (!p.begin(&pdf)) {
    why = q(Tr("cli.write", {path.toStdString()}));
    return false;
  }
  const int width = pdf.width(), height = pdf.height(), gap = 40;
  const double perPixel = double(width) / 628; // a canvas pixel on paper
  QFont titleFont("DejaVu Sans", 15), headFont("DejaVu Sans", 10, QFont::Bold), textFont("DejaVu Sans", 9);
  int y = 0;
  auto textHeight = [&](const QFont &f, const QString &s) {
    p.setFont(f);
    return p.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, s).height();
  };
  auto text = [&](const QFont &f, const QString &s) {
    const int h = textHeight(f, s);
    p.drawText(QRect(0, y, width, h), Qt::TextWordWrap, s);
    y += h + gap / 2;
  };
  text(titleFont, title);
  for (const QString &l : legend) text(textFont, "• " + l);
  y += gap;
  for (size_t n = 0; n < steps.size(); ++n) {
    const QImage &f = steps[n].figure;
    const QSize figure(int(f.width() / FigureScale * perPixel), int(f.height() / FigureScale * perPixel));
    const QString head = worksheet ? (n == 0 ? q(Tr("handout.start")) : QString("%1.").arg(n))
                                   : heading(int(n), steps[n]);
    const QString words = worksheet && n > 0 ? steps[n].caption + "\n" + q(Tr("worksheet.blank"))
                                             : steps[n].caption;
    const int block = textHeight(headFont, head) + gap / 2 + figure.height() + gap / 2 +
                      textHeight(textFont, words) + gap;
    if (y > 0 && y + block > height) { // a figure and its words never split
      pdf.newPage();
      y = 0;
    }
    text(headFont, head);
    p.drawImage(QRect(QPoint(0, y), figure), f); // no smoothing: crisp pixels
    y += figure.height() + gap / 2;
    text(textFont, words);
    y += gap;
  }
  if (worksheet) { // the key, on a last page of its own
    pdf.newPage();
    y = 0;
    text(titleFont, q(Tr("worksheet.key")));
    for (size_t n = 1; n < steps.size(); ++n) {
      if (y + 2 * gap > height) {
        pdf.newPage();
        y = 0;
      }
      text(textFont, QString("%1. %2").arg(n).arg(steps[n].answer));
    }
  }
  if (!p.end()) {
    why = q(Tr("cli.write", {path.toStdString()}));
    return false;
  }
  return true;
}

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

} // namespace

int RunWalkthrough(const std::string &named, const std::string &pointFile,
                   const std::string &out, std::ostream &err, bool practice) {
  // a lesson in place of a point file: its points, and its demonstration
  // unless the command line names one; always from the menu command
  std::optional<Lesson> lesson;
  std::string algorithm = named;
  if (const std::optional<std::string> text = LessonFileText(pointFile)) {
    const LessonRead read = ParseLessonText(*text, QFileInfo(q(pointFile)).fileName().toStdString());
    if (!read.error.empty()) {
      err << "kolmar: " << read.error << "\n";
      return 2;
    }
    lesson = read.lesson;
    lesson->presses = 0;
    lesson->practice = false;
    if (algorithm.empty()) algorithm = lesson->algorithm == "fast" ? "fastconv" : lesson->algorithm;
    if (algorithm.empty()) {
      err << "kolmar: " << Tr("cli.nodemo", {pointFile}) << "\n";
      return 2;
    }
    lesson->algorithm.clear();
  } else if (algorithm.empty()) {
    err << "kolmar: " << Tr("cli.walkthrough") << "\n";
    return 2;
  }
  // an algorithm by its plain names and its menu captions, in any case,
  // blanks and hyphens left out
  const struct {
    std::vector<std::string> names;
    const char *menu, *legend, *title;
  } known[] = {{{"jarvis"}, "menu.jarvis", "legend.jarvis", "title.jarvis"},
               {{"graham", "grahem"}, "menu.graham", "legend.graham", "title.graham"},
               {{"fastconv", "quick", "quickhull"}, "menu.fast", "legend.fast", "title.fast"}};
  std::string name;
  for (char c : algorithm)
    if (c != ' ' && c != '-') name += char(std::tolower(static_cast<unsigned char>(c)));
  const char *menuItem = nullptr, *legendKey = nullptr, *titleKey = nullptr;
  for (const auto &k : known)
    if (std::find(k.names.begin(), k.names.end(), name) != k.names.end()) {
      menuItem = k.menu;
      legendKey = k.legend;
      titleKey = k.title;
    }
  if (!menuItem) {
    err << "kolmar: " << Tr("cli.algorithm", {algorithm}) << "\n";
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
  const bool pdf = QString::fromStdString(out).endsWith(".pdf", Qt::CaseInsensitive);
  if (practice && !pdf) {
    err << "kolmar: " << Tr("cli.worksheet") << "\n";
    return 2;
  }
  if (pdf && QFileInfo(q(out)).isDir()) {
    err << "kolmar: " << Tr("cli.pdffolder", {out}) << "\n";
    return 2;
  }
  Headless([](const std::string &) {});
  TForm1 form;
  form.Show();
  if (lesson)
    form.OpenLesson(*lesson, {});
  else
    form.LoadPointFile(pointFile);
  std::vector<XY> at;
  for (int i = 1; i <= PointCount; ++i) at.push_back({Points[i]->x, ScreenY(Points[i]->y)});
  const QRect crop = cropOf(at, QSize(form.Canvas->Width(), form.Canvas->Height()));
  auto figure = [&] { return forPaper(CanvasImage(form.Canvas), crop); };
  std::vector<Step> steps{{"", "", figure(), ""}};
  if (practice) form.Practice1->Click();
  form.MenuItemByKey(menuItem)->Click();
  while (TButton *b = nextStep(&form)) {
    if (steps.size() > 500) break;
    const QString button = q(b->Caption());
    b->Click();
    if (practice) { // a question: the figure before the step, and its answer for the key
      if (!PracticeWaiting()) continue;
      const int chosen = PracticeExpected();
      // on paper the question without its on-screen instruction to click
      const QString question = q(*PracticeQuestion());
      steps.push_back({button, question.left(question.lastIndexOf('?') + 1), figure(), answerOf(chosen)});
      form.PracticeAnswer(chosen, StepsRun());
      b->Click();
      continue;
    }
    steps.push_back({button, q(form.Panel2->Caption()), figure(), ""});
  }
  if (const StepLayout *layout = RunningLayout()) // the exit releases it all
    form.StepButtonNo(layout->exit)->Click();
  const QString title = q(Tr(titleKey)) + " — " + QFileInfo(q(pointFile)).fileName();
  const QStringList legend = q(Tr(legendKey)).split('\n');
  QString why;
  if (pdf) {
    const QString path = q(out);
    if (!writePdf(path, title, legend, steps, practice, why)) {
      QFile::remove(path); // nothing half-written stays
      err << "kolmar: " << why.toStdString() << "\n";
      return 2;
    }
    return 0;
  }
  QList<QPair<QString, QByteArray>> files;
  QString transcript;
  for (size_t i = 1; i < steps.size(); ++i) {
    files.append({QString("step-%1.png").arg(i, 3, 10, QChar('0')), png(steps[i].figure)});
    transcript += QString("%1. %2: %3\n").arg(i).arg(steps[i].button, steps[i].caption);
  }
  files.append({"index.html", page(title, legend, steps).toUtf8()});
  files.append({"transcript.txt", transcript.toUtf8()});
  if (!writeAll(q(out), files, why)) {
    err << "kolmar: " << why.toStdString() << "\n";
    return 2;
  }
  return 0;
}
