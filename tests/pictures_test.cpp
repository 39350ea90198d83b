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
QString pixelHash(const QImage &img) {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  add(img.width());
  add(img.height());
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) add(img.pixel(x, y) & 0xFFFFFF);
  return QString::number(h, 16);
}

// Runs one session in a folder of its own; the shots' hashes in the order
// the script takes them, as "session shot hash" lines.
QStringList runSession(const QString &file, QString &err) {
  QFile f(QDir(Pictures).filePath(file));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString script = QString::fromUtf8(f.readAll());
  script.replace(QRegularExpression("^answer examples/", QRegularExpression::MultilineOption),
                 "answer " KOLMAR_SOURCE_DIR "/examples/");
  QTemporaryDir dir;
  QFile s(dir.filePath("session.kolmar"));
  s.open(QIODevice::WriteOnly);
  s.write(script.toUtf8());
  s.close();
  QProcess p;
  p.start(KOLMAR_BINARY, {"--script", s.fileName()});
  p.waitForFinished(120000);
  err = QString::fromUtf8(p.readAllStandardError());
  QStringList out;
  const QString session = QFileInfo(file).completeBaseName();
  for (const QString &line : script.split('\n'))
    if (line.startsWith("shot ")) {
      const QString shot = line.mid(5).trimmed();
      out << session + " " + shot + " " + pixelHash(QImage(dir.filePath(shot)));
    }
  return out;
}

TEST(Pictures, EverySessionDrawsTheRecordedPixels) {
  const QStringList sessions = QDir(Pictures).entryList({"*.kolmar"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(sessions.isEmpty());
  QStringList all;
  for (const QString &file : sessions) {
    QString err;
    const QStringList lines = runSession(file, err);
    EXPECT_TRUE(err.isEmpty()) << file.toStdString() << ": " << err.toStdString();
    all << lines;
  }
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
