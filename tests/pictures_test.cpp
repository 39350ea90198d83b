// Recorded pictures: whole sessions in tests/pictures/*.kolmar, each with a
// shot after every step, must draw exactly the pixels recorded in
// tests/pictures/recorded.txt. With KOLMAR_RECORD_PICTURES=1 the run writes
// that file instead of comparing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdlib>
#include <map>

namespace {

const QString Pictures = QStringLiteral(KOLMAR_SOURCE_DIR "/tests/pictures");

// FNV-1a over the size and the red, green and blue of every pixel.
QString pixelHash(const QImage &picture) {
  const QImage img = picture.convertToFormat(QImage::Format_RGB32);
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  add(img.width());
  add(img.height());
  for (int y = 0; y < img.height(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) add(row[x] & 0xFFFFFF);
  }
  return QString::number(h, 16);
}

// Runs every session in one scripted run, each from a fresh start (`reset`)
// with its shots in a folder of its own; the shots' hashes in the order the
// scripts take them, as "session shot hash" lines.
QStringList runSessions(const QStringList &files, QString &err) {
  QTemporaryDir dir;
  QString all;
  QStringList shots; // "session shot"
  for (const QString &file : files) {
    QFile f(QDir(Pictures).filePath(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString session = QFileInfo(file).completeBaseName();
    QDir(dir.path()).mkdir(session);
    all += "reset\n";
    for (QString line : QString::fromUtf8(f.readAll()).split('\n')) {
      line.replace(QRegularExpression("^answer examples/"), "answer " KOLMAR_SOURCE_DIR "/examples/");
      if (line.startsWith("shot ")) {
        shots << session + " " + line.mid(5).trimmed();
        line = "shot " + session + "/" + line.mid(5).trimmed();
      }
      all += line + "\n";
    }
  }
  QFile s(dir.filePath("sessions.kolmar"));
  s.open(QIODevice::WriteOnly);
  s.write(all.toUtf8());
  s.close();
  QProcess p;
  p.start(KOLMAR_BINARY, {"--script", s.fileName()});
  p.waitForFinished(600000);
  err = QString::fromUtf8(p.readAllStandardError());
  QStringList out;
  for (const QString &shot : shots)
    out << shot + " " + pixelHash(QImage(dir.filePath(QString(shot).replace(' ', '/'))));
  return out;
}

TEST(Pictures, EverySessionDrawsTheRecordedPixels) {
  const QStringList sessions = QDir(Pictures).entryList({"*.kolmar"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(sessions.isEmpty());
  QString err;
  const QStringList all = runSessions(sessions, err);
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  QFile recorded(QDir(Pictures).filePath("recorded.txt"));
  if (std::getenv("KOLMAR_RECORD_PICTURES")) {
    ASSERT_TRUE(recorded.open(QIODevice::WriteOnly));
    recorded.write((all.join('\n') + '\n').toUtf8());
    return;
  }
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  std::map<QString, QString> want;
  for (const QString &line : QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList w = line.split(' ');
    want[w[0] + " " + w[1]] = w[2];
  }
  EXPECT_EQ(all.size(), int(want.size()));
  for (const QString &line : all) {
    const QStringList w = line.split(' ');
    EXPECT_EQ(want[w[0] + " " + w[1]].toStdString(), w[2].toStdString())
        << "picture " << w[1].toStdString() << " of session " << w[0].toStdString();
  }
}

} // namespace
