#include "desktop/Walkthrough.h"

#include "app/UnitKolmar.h"
#include "app/PointFile.h"
#include "demos/Demos.h"
#include "platform/qt/vcl_qt.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ostream>

namespace {

struct Step {
  QString button, caption;
  QByteArray png;
};

QString html(const QString &s) { return s.toHtmlEscaped(); }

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

QByteArray picture(TForm1 *f) {
  QCoreApplication::processEvents();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  GrabClient(f).save(&buffer, "PNG");
  return png;
}

QString page(const QString &title, const std::vector<Step> &steps) {
  QString h = "<!DOCTYPE html>\n<html lang=\"" + QString(LangName(Language)) + "\"><head><meta charset=\"utf-8\"><title>" +
              html(title) +
              "</title>\n<style>body{font-family:sans-serif;max-width:700px;margin:2em auto}"
              "figure{margin:0 0 2em}img{border:1px solid #888;image-rendering:pixelated}"
              "figcaption{margin:.4em 0}</style></head><body>\n<h1>" +
              html(title) + "</h1>\n";
  int n = 0;
  for (const Step &s : steps)
    h += QString("<figure><h2>%1. «%2»</h2><img alt=\"%3\" src=\"data:image/png;base64,%4\">"
                 "<figcaption>%5</figcaption></figure>\n")
             .arg(++n)
             .arg(html(s.button), html(s.button), QString::fromLatin1(s.png.toBase64()),
                  html(s.caption));
  return h + "</body></html>\n";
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
      why = "the folder " + dir + " holds " + name +
            ", which is not part of a handout: choose an empty or a new folder";
      return false;
    }
  for (const QString &name : present) QFile::remove(QDir(dir).filePath(name));
  if (!QDir().mkpath(dir)) {
    why = "cannot create the folder " + dir;
    return false;
  }
  QStringList written;
  for (const auto &[name, data] : files) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
      why = "cannot write " + f.fileName();
      for (const QString &w : written) QFile::remove(w); // nothing partial stays
      return false;
    }
    written << f.fileName();
  }
  return true;
}

} // namespace

int RunWalkthrough(const std::string &algorithm, const std::string &pointFile,
                   const std::string &outDir, std::ostream &err) {
  const std::pair<const char *, const char *> known[] = {
      {"jarvis", "menu.jarvis"}, {"graham", "menu.graham"}, {"fastconv", "menu.fast"}};
  const char *menuItem = nullptr;
  for (auto [name, item] : known)
    if (algorithm == name) menuItem = item;
  if (!menuItem) {
    err << "kolmar: unknown algorithm " << algorithm << " (jarvis, graham or fastconv)\n";
    return 2;
  }
  const PointFile file = ReadPointFile(pointFile);
  std::string message = file.error;
  if (message.empty() && file.points.size() < 2)
    message = "the point file " + pointFile + " holds fewer than two points";
  if (!message.empty()) {
    err << "kolmar: " << message << "\n";
    return 2;
  }
  Headless([](const std::string &) {});
  TForm1 form;
  form.Show();
  form.LoadPointFile(pointFile);
  form.MenuItemByKey(menuItem)->Click();
  std::vector<Step> steps;
  while (TButton *b = nextStep(&form)) {
    if (steps.size() > 500) break;
    const QString button = QString::fromStdString(b->Caption());
    b->Click();
    steps.push_back({button, QString::fromStdString(form.Panel2->Caption()), picture(&form)});
  }
  if (const StepLayout *layout = RunningLayout()) // the exit releases it all
    form.StepButtonNo(layout->exit)->Click();
  QList<QPair<QString, QByteArray>> files;
  QString transcript;
  for (size_t i = 0; i < steps.size(); ++i) {
    files.append({QString("step-%1.png").arg(i + 1, 3, 10, QChar('0')), steps[i].png});
    transcript += QString("%1. %2: %3\n").arg(i + 1).arg(steps[i].button, steps[i].caption);
  }
  const QString title = QString::fromStdString(form.Caption()) + ": " + QString::fromStdString(Tr(menuItem)) + ", " +
                        QFileInfo(QString::fromStdString(pointFile)).fileName();
  files.append({"index.html", page(title, steps).toUtf8()});
  files.append({"transcript.txt", transcript.toUtf8()});
  QString why;
  if (!writeAll(QString::fromStdString(outDir), files, why)) {
    err << "kolmar: " << why.toStdString() << "\n";
    return 2;
  }
  return 0;
}
