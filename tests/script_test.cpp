// Whole sessions through the program's scripted mode.
#include "app/Exercise.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "desktop/Walkthrough.h"
#include "reset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace {

struct Outcome {
  int status;
  QStringList lines; // standard output, one JSON object a line
  QString err;
  QJsonObject json(int i) const { return QJsonDocument::fromJson(lines.at(i).toUtf8()).object(); }
};

struct Script : ::testing::Test {
  QTemporaryDir dir;
  QString path(const QString &name) const { return dir.filePath(name); }
  void write(const QString &name, const QByteArray &text) {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  Outcome run(const QByteArray &script, QStringList args = {}) {
    write("session.txt", script);
    QProcess p;
    QStringList env = QProcess::systemEnvironment();
    env << "DISPLAY=";
    p.setEnvironment(env);
    if (args.isEmpty()) args = {"--script", path("session.txt")};
    p.start(KOLMAR_BINARY, args);
    p.waitForFinished(60000);
    Outcome r{p.exitCode(), {}, QString::fromUtf8(p.readAllStandardError())};
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
      if (!l.isEmpty()) r.lines << l;
    return r;
  }
};

TEST_F(Script, AFreshStart) {
  const Outcome r = run("# a fresh start\n\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(r.lines.size(), 1);
  const QJsonObject s = r.json(0);
  EXPECT_EQ(s["PointCount"].toInt(), 0);
  EXPECT_EQ(s["mode"].toString(), "idle");
  EXPECT_FALSE(s["HullDone"].toBool());
  EXPECT_TRUE(s["points"].toArray().isEmpty());
  EXPECT_TRUE(s["help"].isNull());
  EXPECT_TRUE(s["ring"].isNull());
  const QJsonObject form = s["form"].toObject();
  EXPECT_EQ(form["caption"].toString(), QString("МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ"));
  EXPECT_EQ(form["color"].toString(), "0x00FFFF00");
  EXPECT_EQ(form["height"].toInt(), 450);
  EXPECT_EQ(form["left"].toInt(), 0);
  const QJsonObject p3 = s["panels"].toObject()["Panel3"].toObject();
  EXPECT_TRUE(p3["visible"].toBool());
  EXPECT_EQ(p3["top"].toInt(), 360);
  EXPECT_EQ(p3["height"].toInt(), 90);
  EXPECT_FALSE(s["panels"].toObject()["Panel1"].toObject()["visible"].toBool());
  const QJsonObject b1 = s["buttons"].toObject()["Button1"].toObject();
  EXPECT_EQ(b1["caption"].toString(), QString("Выбор базовой точки"));
  EXPECT_EQ(b1["left"].toInt(), -1);
  EXPECT_EQ(b1["width"].toInt(), 144);
}

TEST_F(Script, RightClicksAddPointsAndAWholeDemonstrationRuns) {
  const Outcome r = run("rclick 100 100\nclick right 300 120\nclick left 200 200\n"
                    "click middle 200 200\nrclick 200 300\nstate\n"
                    "menu FastConv\npress 1\npress 2\npress 2\npress 2\npress 2\ncaption\nstate\n"
                    "press 2\npress 3\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(r.lines.size(), 5);
  const QJsonArray pts = r.json(0)["points"].toArray();
  ASSERT_EQ(pts.size(), 3);
  const QJsonObject p1 = pts[0].toObject();
  EXPECT_EQ(p1["x"].toInt(), 100);
  EXPECT_EQ(p1["y"].toInt(), 350);
  EXPECT_EQ(p1["num"].toInt(), 1);
  EXPECT_EQ(p1["pc"].toString(), "0x00000000");
  EXPECT_EQ(p1["bc"].toString(), "0x80000018");
  EXPECT_TRUE(p1["ext"].toBool());
  EXPECT_EQ(r.json(1)["caption"].toString(),
            QString("Отрезок не сдвинулся, значит это ребро. Выпуклая оболочка построена."));
  const QJsonObject fin = r.json(2);
  EXPECT_EQ(fin["mode"].toString(), "fast");
  const QJsonArray ring = fin["ring"].toArray();
  ASSERT_EQ(ring.size(), 3);
  for (const QJsonValue &e : ring) {
    EXPECT_EQ(e.toObject()["c"].toString(), "0x00FF0000");
    EXPECT_TRUE(e.toObject()["edging"].toBool());
  }
  EXPECT_EQ(r.json(3)["error"].toString(), "Button2 is disabled");
  EXPECT_EQ(r.json(4)["mode"].toString(), "idle");
  EXPECT_EQ(r.json(4)["PointCount"].toInt(), 0);
}

TEST_F(Script, AShotShowsTheAquaBackgroundAndTheHintPanel) {
  const Outcome r = run("rclick 100 100\nshot picture.png\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QImage img(path("picture.png"));
  ASSERT_EQ(img.size(), QSize(628, 410));
  EXPECT_EQ(img.pixel(300, 50), qRgb(0, 255, 255));
  EXPECT_EQ(img.pixel(300, 390), qRgb(255, 255, 225)); // the hint panel
  EXPECT_EQ(img.pixel(100, 91), qRgb(0, 0, 0));        // the point's circle
}

// The canvas alone at a scale: the same drawing, larger; state unchanged.
TEST_F(Script, TheCanvasAtAScale) {
  const Outcome r = run("rclick 100 100\nstate\ncanvas one.png\ncanvas big.png 2.5\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.lines[0], r.lines[1]);
  const QImage one(path("one.png")), big(path("big.png"));
  ASSERT_EQ(one.size(), QSize(628, 410));
  ASSERT_EQ(big.size(), QSize(1570, 1025));
  for (const QPoint p : {QPoint(300, 50), QPoint(100, 91), QPoint(97, 97), QPoint(300, 390)})
    EXPECT_EQ(big.pixel(int((p.x() + 0.5) * 2.5), int((p.y() + 0.5) * 2.5)), one.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(Script, HelpOpensNoWindowAndStateShowsIt) {
  const Outcome r = run("rclick 100 100\nrclick 200 100\nmenu Grahem\nmenu Help\nstate\n");
  ASSERT_EQ(r.status, 0);
  const QJsonObject help = r.json(0)["help"].toObject();
  EXPECT_EQ(help["context"].toInt(), 1);
  EXPECT_TRUE(help["file"].toString().endsWith("Geom.hlp"));
}

TEST_F(Script, AnswersAreTakenFromTheScriptsFolderAndMessagesPrinted) {
  write("square.txt", "5\n100 300\n200 300\n200 200\n100 200\n150 250\n");
  write("bad.txt", "3\n1 2\n");
  const Outcome r = run("answer square\nmenu File\nanswer bad.txt\nmenu File\nmenu File\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(r.lines.size(), 2);
  EXPECT_TRUE(r.json(0)["message"].toString().contains("bad.txt"));
  EXPECT_EQ(r.json(1)["PointCount"].toInt(), 5); // the last File was cancelled
}

TEST_F(Script, PressesOnHiddenOrDisabledButtonsPrintAnErrorAndGoOn) {
  const Outcome r = run("press 1\nrclick 100 100\nrclick 200 100\nmenu Jarvis\npress 5\npress 2\n"
                    "press 1\ncaption\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 4);
  EXPECT_EQ(r.json(0)["error"].toString(), "Button1 is not visible");
  EXPECT_EQ(r.json(1)["error"].toString(), "Button5 is not visible");
  EXPECT_EQ(r.json(2)["error"].toString(), "Button2 is disabled");
  EXPECT_TRUE(r.json(3)["caption"].toString().startsWith(QString("Лексикографически")));
}

TEST_F(Script, ABadLineStopsTheRunWithStatusTwo) {
  const struct {
    const char *line, *says;
  } cases[] = {{"jump 1 2", "unknown command"},
               {"rclick 100", "missing argument"},
               {"rclick 100 abc", "not a whole number"},
               {"press", "missing argument"},
               {"menu Quit", "unknown menu item"},
               {"menu Points", "unknown menu item"},
               {"click up 1 2", "unknown mouse button"},
               {"state now", "unexpected argument"},
               {"shot /nonexistent/dir/x.png", "cannot write"},
               {"canvas c.png 9", "out of range: 9 (from 1 to 8)"},
               {"canvas c.png 0.5", "out of range: 0.5 (from 1 to 8)"},
               {"canvas c.png 2,5", "not a number"},
               {"canvas c.png 2 3", "unexpected argument"},
               {"shot s.png 2", "unexpected argument"},
               {"height 99", "out of range: 99 (from 100 to 10000)"},
               {"press 7", "out of range: 7 (from 1 to 5)"},
               {"rclick 1 99999999999", "out of range: 99999999999 (from -2147483648 to 2147483647)"},
               {"wait -5", "out of range: -5 (from 0 to 2147483647)"},
               {"seed 99999999999999999999", "out of range"}};
  for (auto c : cases) {
    const Outcome r = run(QByteArray("state\n") + c.line + "\nstate\n");
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_EQ(r.lines.size(), 1) << c.line; // nothing after the bad line runs
    EXPECT_TRUE(r.err.contains("line 2")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.line)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
  }
  const Outcome nul = run(QByteArray("state\ncap\0tion\nstate\n", 20));
  EXPECT_EQ(nul.status, 2);
  EXPECT_EQ(nul.lines.size(), 1);
  EXPECT_TRUE(nul.err.contains("line 2: the line holds a NUL character")) << nul.err.toStdString();
  const Outcome missing = run("", {"--script", path("no-such-script.txt")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.contains("no-such-script.txt"));
}

TEST_F(Script, F1OpensTheHelpAtTheRunningTopicAndCtrlQHasNoWindowToClose) {
  const Outcome r = run("key F1\nstate\nrclick 100 100\nrclick 300 200\nmenu Jarvis\nkey F1\nstate\n"
                        "key Ctrl+Q\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(r.lines.size(), 4);
  EXPECT_EQ(r.json(0)["help"].toObject()["context"].toInt(), 0);
  EXPECT_EQ(r.json(1)["help"].toObject()["context"].toInt(), 2);
  EXPECT_EQ(r.json(1)["help"].toObject()["file"].toString(), "Geom.hlp");
  EXPECT_TRUE(r.json(2).contains("error"));
  EXPECT_EQ(r.json(3)["mode"].toString(), "jarvis"); // the session goes on
}

TEST_F(Script, HelpAndVersion) {
  const Outcome help = run("", {"--help"});
  EXPECT_EQ(help.status, 0);
  const QString all = help.lines.join("\n");
  for (const char *word : {"--script", "--version", "rclick", "click", "menu", "answer", "press",
                           "repaint", "height", "caption", "state", "shot"})
    EXPECT_TRUE(all.contains(word)) << word;
  const Outcome version = run("", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.lines.join("").contains("kolmar"));
}

TEST_F(Script, WithoutADisplayTheWindowSaysWhatToDo) {
  // no display at all, and one that cannot be reached: one line each, that
  // tells them apart and names the command as it was typed
  // in the language of --lang, Russian without it
  const struct {
    const char *display, *lang, *says;
  } cases[] = {{nullptr, "en", "DISPLAY is not set"},
               {":97", "en", "the display :97 cannot be reached"},
               {nullptr, nullptr, "переменная DISPLAY не задана"},
               {":97", nullptr, "экран :97 недоступен"}};
  for (const auto &c : cases) {
    QProcess p;
    QStringList env;
    for (const QString &e : QProcess::systemEnvironment())
      if (!e.startsWith("DISPLAY=") && !e.startsWith("WAYLAND_DISPLAY=") &&
          !e.startsWith("QT_QPA_PLATFORM="))
        env << e;
    if (c.display) env << QString("DISPLAY=") + c.display;
    p.setEnvironment(env);
    p.start(KOLMAR_BINARY, c.lang ? QStringList{"--lang", c.lang} : QStringList{});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QStringList err = QString::fromUtf8(p.readAllStandardError()).trimmed().split('\n');
    EXPECT_EQ(err.size(), 1) << err.join('\n').toStdString();
    EXPECT_TRUE(err[0].contains(QString::fromUtf8(c.says))) << err[0].toStdString();
    EXPECT_TRUE(err[0].contains(QString("xvfb-run ") + KOLMAR_BINARY)) << err[0].toStdString();
  }
}

TEST_F(Script, HelpShowsTheThreeWaysToStartWithNoWordBroken) {
  const Outcome r = run("", {"--help"});
  ASSERT_EQ(r.status, 0);
  const QString all = r.lines.join('\n');
  for (const char *usage : {"kolmar [--lang ru|en] [--scale F] [POINTFILE]", "kolmar --script FILE",
                            "kolmar --walkthrough [--practice] [--key-steps] [--per-page N] [--mono]",
                            "kolmar --walkthrough --exercise --students N [--mono] ALGORITHM OUT.pdf"})
    EXPECT_TRUE(all.contains(usage)) << usage;
  for (const QString &l : r.lines) EXPECT_LE(l.size(), 100) << l.toStdString();
}

} // namespace

namespace {

TEST_F(Script, WalkthroughsOfTheSquareWithItsCentre) {
  // each demonstration's handout: a figure and a line a press, as the
  // window shows them pressed through, the last saying the hull is built
  for (const Demonstration &d : Demonstrations) {
    const char *algorithm = d.names[0];
    std::vector<std::string> said;
    {
      ResetSession();
      Headless([](const std::string &) {});
      TForm1 form;
      Hooks.answer = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";
      form.File1->Click();
      form.ItemOf(d)->Click();
      while (TButton *b = form.NextStepButton()) {
        const std::string button = b->Caption();
        b->Click();
        said.push_back(std::to_string(said.size() + 1) + ". " + button + ": " + form.Panel2->Caption());
      }
      ResetSession();
    }
    const struct {
      const char *algorithm;
      int presses;
      QString first, last;
    } c{algorithm, int(said.size()), QString::fromStdString(said.front()), QString::fromStdString(said.back())};
    EXPECT_TRUE(c.last.endsWith("Выпуклая оболочка построена.")) << c.last.toStdString();
    const QString out = path(QString("handout-") + c.algorithm);
    const Outcome r = run("", {"--walkthrough", c.algorithm,
                               KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QDir dir(out);
    EXPECT_EQ(dir.entryList({"step-*.png"}, QDir::Files).size(), c.presses) << c.algorithm;
    QFile t(dir.filePath("transcript.txt"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(t.readAll()).trimmed().split('\n');
    ASSERT_EQ(lines.size(), c.presses);
    EXPECT_EQ(lines.first(), c.first);
    EXPECT_EQ(lines.last(), c.last);
    QFile h(dir.filePath("index.html"));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(h.readAll());
    EXPECT_EQ(page.count("data:image/png;base64,"), c.presses + 1); // the starting points too
    EXPECT_TRUE(page.contains("break-inside:avoid"));
    // a figure for paper: the points' box with its margin, each pixel a 2 x 2
    // square, the aqua background white
    const QImage step = QImage(dir.filePath("step-001.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(step.size(), QSize(2 * 367, 2 * 367));
    EXPECT_EQ(step.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(step.pixel(2 * 20, 2 * 20), step.pixel(2 * 20 + 1, 2 * 20 + 1)); // crisp squares
  }
}

// A handout from a lesson: its demonstration unless the command line names
// one, always from the menu command; one without a demonstration needs one.
TEST_F(Script, AHandoutTakesALessonInPlaceOfAPointFile) {
  auto handout = [&](QStringList args) {
    QProcess p;
    p.start(KOLMAR_BINARY, QStringList{"--walkthrough"} + args);
    p.waitForFinished(60000);
    QFile t(path("h") + "/transcript.txt");
    const QString text = t.open(QIODevice::ReadOnly) ? QString::fromUtf8(t.readAll()) : QString();
    QDir(path("h")).removeRecursively();
    return std::make_pair(p.exitCode(), text);
  };
  const QString examples = KOLMAR_SOURCE_DIR "/examples/", out = path("h");
  QFile square(examples + "square-with-centre.json");
  ASSERT_TRUE(square.open(QIODevice::ReadOnly));
  QByteArray started = square.readAll();
  ASSERT_TRUE(started.contains("\"presses\":0"));
  write("started.json", started.replace("\"presses\":0", "\"presses\":6"));
  const auto fromFile = handout({"jarvis", examples + "square-with-centre.txt", out});
  ASSERT_EQ(fromFile.first, 0);
  EXPECT_EQ(handout({examples + "square-with-centre.json", out}), fromFile);
  EXPECT_EQ(handout({path("started.json"), out}), fromFile);
  EXPECT_EQ(handout({"graham", examples + "square-with-centre.json", out}),
            handout({"graham", examples + "square-with-centre.txt", out}));
  write("idle.json", "{\"kolmar\":1,\"points\":[[20,110],[340,110]],\"algorithm\":null,\"presses\":0,\"practice\":false}");
  EXPECT_EQ(handout({path("idle.json"), out}).first, 2);
  EXPECT_EQ(handout({examples + "square-with-centre.txt", out}).first, 2);
}

// The PDF handout: every caption in order in its text, no aqua on its pages,
// every figure whole above the bottom margin, nothing left of a PDF that
// could not be written.
TEST_F(Script, APdfHandoutForPrinting) {
  const QString square = KOLMAR_SOURCE_DIR "/examples/general-position-49.txt";
  ASSERT_EQ(run("", {"--walkthrough", "graham", square, path("g")}).status, 0);
  QFile t(path("g/transcript.txt"));
  ASSERT_TRUE(t.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(t.readAll()).trimmed().split('\n');
  const Outcome r = run("", {"--walkthrough", "graham", square, path("g.pdf")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QProcess text;
  text.start("pdftotext", {path("g.pdf"), "-"});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString all = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  qsizetype at = 0;
  for (const QString &line : lines) { // "N. button: caption"
    const QString caption = line.section(": ", 1).simplified();
    const qsizetype found = all.indexOf(caption, at);
    ASSERT_GE(found, 0) << "not in order: " << caption.toStdString();
    at = found + caption.size();
  }
  EXPECT_TRUE(all.contains(QString("Исходные точки")));
  EXPECT_TRUE(all.contains(QString("Крестик")));
  // pages drawn at 40 dpi: the bottom margin of every page, and whole pages
  // from the start, the middle and the end
  QProcess info;
  info.start("pdfinfo", {path("g.pdf")});
  ASSERT_TRUE(info.waitForFinished(60000));
  const int count = QRegularExpression("Pages:\\s+(\\d+)").match(info.readAllStandardOutput()).captured(1).toInt();
  ASSERT_GT(count, 5);
  auto draw = [&](const QStringList &args, const QString &prefix) {
    QProcess p;
    p.start("pdftoppm", QStringList{"-r", "40"} + args + QStringList{path("g.pdf"), path(prefix)});
    EXPECT_TRUE(p.waitForFinished(60000));
  };
  QStringList whole;
  for (int n : {1, 2, count / 2, count - 1, count}) {
    whole << "page" + QString::number(n);
    draw({"-f", QString::number(n), "-l", QString::number(n), "-singlefile"}, whole.back());
    whole.back() += ".ppm";
  }
  const QImage first(path(whole[0]));
  const int margin = first.height() * 12 / 297; // the bottom 12 of its 297 mm
  draw({"-x", "0", "-y", QString::number(first.height() - margin), "-W", QString::number(first.width()), "-H",
        QString::number(margin)},
       "bottom");
  const QStringList bottoms = QDir(path("")).entryList(QStringList{"bottom-*.ppm"});
  ASSERT_EQ(bottoms.size(), count);
  for (const QString &name : whole + bottoms) {
    const QImage page = QImage(path(name)).convertToFormat(QImage::Format_RGB32);
    const bool bottom = name.startsWith("bottom");
    ASSERT_EQ(page.height(), bottom ? margin : first.height()) << name.toStdString();
    for (int y = 0; y < page.height(); ++y) {
      const QRgb *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
      for (int x = 0; x < page.width(); ++x) {
        const QRgb p = row[x];
        ASSERT_FALSE(qRed(p) < 60 && qGreen(p) > 200 && qBlue(p) > 200) << "aqua on " << name.toStdString();
        if (bottom || y >= page.height() - margin) {
          ASSERT_EQ(p, qRgb(255, 255, 255)) << "below the text on " << name.toStdString();
        }
      }
    }
  }
  // a PDF that cannot be written is not left behind
  const Outcome bad = run("", {"--walkthrough", "graham", square, path("no-such-folder/g.pdf")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_FALSE(QFileInfo::exists(path("no-such-folder/g.pdf")));
}

// A worksheet asks every question of the demonstration and gives the
// answers, in order, on its last page.
TEST_F(Script, AWorksheetHoldsEveryQuestionAndItsKeyEveryAnswer) {
  const QString file = KOLMAR_SOURCE_DIR "/examples/general-position-49.txt";
  const Outcome r = run("", {"--walkthrough", "--practice", "graham", file, path("w.pdf")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QProcess pdftotext;
  pdftotext.start("pdftotext", {path("w.pdf"), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  const QString all = QString::fromUtf8(pdftotext.readAllStandardOutput());
  // the same demonstration with practice in a script, each question answered
  // "none" by a click on empty space: the questions in order
  QString script = "answer " + file + "\nmenu File\nmenu Practice\nmenu Grahem\n";
  for (int i = 0; i < 200; ++i) script += "key Space\nstate\nclick left 15 15\n";
  const Outcome s = run(script.toUtf8());
  QStringList questions;
  for (int i = 0; i < s.lines.size(); ++i) {
    const QJsonValue q = s.json(i)["practice"].toObject()["question"];
    if (q.isString()) questions << q.toString();
  }
  ASSERT_GT(questions.size(), 40);
  const QString text = QString(all).replace('\f', '\n'), flat = all.simplified();
  qsizetype at = 0;
  for (QString q : questions) {
    q = q.left(q.lastIndexOf('?') + 1); // on paper, without the instruction to click
    const qsizetype found = flat.indexOf(q, at);
    ASSERT_GE(found, 0) << "not in order: " << q.toStdString();
    at = found + q.size();
  }
  EXPECT_EQ(text.count("Ответ (номер точки"), questions.size());
  EXPECT_FALSE(text.contains("Щёлкните"));
  ASSERT_GT(flat.lastIndexOf("Ответы"), at);
  // the key: a table of numbers and answers, all on the last page
  QProcess layout;
  layout.start("pdftotext", {"-layout", path("w.pdf"), "-"});
  ASSERT_TRUE(layout.waitForFinished(60000));
  const QString last = QString::fromUtf8(layout.readAllStandardOutput()).section('\f', -2, -2);
  EXPECT_TRUE(last.contains("Ответы"));
  const QRegularExpression pair("(?:^|\\s)([0-9]+)\\s+(точка [0-9]+|ни одной)(?=\\s|$)");
  std::set<int> numbers;
  for (const QRegularExpressionMatch &m : pair.globalMatch(last)) numbers.insert(m.captured(1).toInt());
  EXPECT_EQ(int(numbers.size()), int(questions.size()));
  EXPECT_EQ(*numbers.rbegin(), int(questions.size()));
  // not for a folder
  EXPECT_EQ(run("", {"--walkthrough", "--practice", "graham", file, path("w")}).status, 2);
  EXPECT_FALSE(QFileInfo::exists(path("w")));
}

// Exercise sheets for a class: a page a student, each with its own seed
// (a different set) printed, then the key on pages of its own, whose
// answers are those Show me gives on that seed's exercise; the questions
// those the exercise asks, without the instruction to click.
TEST_F(Script, ExerciseSheetsGiveEachStudentASetAndTheKeyShowMesAnswers) {
  const Outcome r = run("", {"--walkthrough", "--exercise", "--students", "30", "graham", path("class.pdf")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QProcess info, text;
  info.start("pdfinfo", {path("class.pdf")});
  text.start("pdftotext", {path("class.pdf"), "-"});
  ASSERT_TRUE(info.waitForFinished(60000) && text.waitForFinished(60000));
  const int count = QRegularExpression("Pages:\\s+(\\d+)").match(info.readAllStandardOutput()).captured(1).toInt();
  const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f').mid(0, count);
  ASSERT_EQ(pages.size(), count);
  // the student pages first, one each, then only the key
  const QRegularExpression head("Вариант (\\d+) из 30\\.[^\\n]*\\nНабор (\\d+)\\."), entry("Вариант (\\d+), набор (\\d+):");
  std::vector<QString> seeds;
  for (int i = 0; i < 30; ++i) {
    const QRegularExpressionMatch m = head.match(pages[i]);
    ASSERT_TRUE(m.hasMatch()) << "page " << i + 1 << ": " << pages[i].left(200).toStdString();
    EXPECT_EQ(m.captured(1).toInt(), i + 1);
    EXPECT_TRUE(pages[i].contains("exercise graham " + m.captured(2)));
    seeds.push_back(m.captured(2));
  }
  EXPECT_EQ(std::set<QString>(seeds.begin(), seeds.end()).size(), 30u);
  ASSERT_GT(count, 30);
  EXPECT_TRUE(pages[30].startsWith("Ответы"));
  const QString key = pages.mid(30).join(' ').simplified();
  EXPECT_FALSE(head.match(key).hasMatch());
  // the key's entries in the pages' order, each a run's answers
  std::vector<std::pair<QString, QString>> entries; // seed, answers
  for (QRegularExpressionMatchIterator it = entry.globalMatch(key); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    EXPECT_EQ(m.captured(1).toInt(), int(entries.size()) + 1);
    const qsizetype end = entry.match(key, m.capturedEnd()).capturedStart();
    entries.push_back({m.captured(2), key.mid(m.capturedEnd(), end < 0 ? -1 : end - m.capturedEnd()).trimmed()});
  }
  ASSERT_EQ(entries.size(), 30u);
  for (size_t k : {size_t(0), size_t(14), size_t(29)}) {
    EXPECT_EQ(entries[k].first, seeds[k]);
    // the exercise on that seed, every decision shown by Show me
    QStringList answers, questions;
    ResetSession();
    Headless([](const std::string &) {});
    {
      TForm1 form;
      form.StartExercise(*DemonstrationNamed("graham"), seeds[k].toULongLong());
      while (form.ExerciseReachDecision()) {
        const QString question = QString::fromStdString(ExerciseJson()["question"].get<std::string>());
        questions << question.left(question.lastIndexOf('?') + 1);
        form.KeyDown("S");
        const int answer = ExerciseJson()["last"]["answer"].get<int>();
        answers << QString("%1) %2").arg(answers.size() + 1).arg(answer ? QString::number(answer) : "ни одной");
      }
      ResetSession();
    }
    ASSERT_GT(answers.size(), 3);
    EXPECT_EQ(entries[k].second, answers.join("; ")) << "seed " << seeds[k].toStdString();
    const QString page = pages[int(k)].simplified();
    qsizetype at = 0;
    for (int i = 0; i < questions.size(); ++i) { // "N Question", in order
      const QString row = QString::number(i + 1) + " " + questions[i];
      at = page.indexOf(row, at);
      ASSERT_GE(at, 0) << "not in order: " << row.toStdString();
    }
    EXPECT_FALSE(page.contains("Щёлкните"));
  }
}

// Handouts for a class: every figure a lossless image at 300 dots per inch
// or more, which a reader drawing the page at 300 dpi shows with only the
// drawing's own colours; the 49-point Graham scan in at most 5 MB, and with
// only its key steps four a page in at most 15 pages and 1.5 MB: the
// starting points, the renumbered fan, each point dropped and the end.
TEST_F(Script, PaperHandoutsAreSmallSharpAndLossless) {
  const QString file = KOLMAR_SOURCE_DIR "/examples/general-position-49.txt";
  auto output = [](const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const struct {
    QStringList args;
    const char *out;
    qint64 bytes;
    int pages;
  } cases[] = {{{"--walkthrough", "graham"}, "all.pdf", 5'000'000, 1000},
               {{"--key-steps", "--walkthrough", "graham"}, "key.pdf", 1'500'000, 15}};
  std::map<QString, QString> texts;
  for (const auto &c : cases) {
    const QStringList args = c.args + QStringList{file, path(c.out)} +
                             (c.pages == 15 ? QStringList{"--per-page", "4"} : QStringList{}); // anywhere
    ASSERT_EQ(run("", args).status, 0) << args.join(' ').toStdString();
    EXPECT_LE(QFileInfo(path(c.out)).size(), c.bytes) << c.out;
    const QStringList images = output("pdfimages", {"-list", path(c.out)}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(images.isEmpty());
    for (const QString &image : images) {
      const QStringList f = image.simplified().split(' '); // page num type w h color comp bpc enc interp id gen x-ppi
      EXPECT_EQ(f[8], "image") << image.toStdString(); // Flate: never jpeg
      EXPECT_GE(f[12].toInt(), 300) << image.toStdString();
    }
    const QString info = output("pdfinfo", {path(c.out)});
    EXPECT_LE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), c.pages);
    texts[c.out] = output("pdftotext", {path(c.out), "-"});
    if (c.pages == 15) {
      EXPECT_EQ(images.size(), 3 + texts[c.out].count("не крайняя")) << "start, renumbering, drops, end";
    }
  }
  EXPECT_EQ(texts["key.pdf"].count("не крайняя"), texts["all.pdf"].count("не крайняя"));
  EXPECT_GT(texts["key.pdf"].count("не крайняя"), 20);
  EXPECT_TRUE(texts["key.pdf"].contains("Нумеруем точки"));
  EXPECT_TRUE(texts["key.pdf"].contains("Выпуклая оболочка построена"));
  // drawn at 300 dpi without smoothing: the drawing's colours and black text, no blend
  // (as a bare pixel map: no compression to make and undo)
  output("pdftoppm", {"-r", "300", "-aa", "no", "-aaVector", "no", "-f", "2", "-l", "2", path("all.pdf"),
                      path("sharp")});
  const QImage page = QImage(path("sharp-02.ppm")).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(page.isNull());
  const std::set<QRgb> own{qRgb(255, 255, 255), qRgb(0, 0, 0),     qRgb(255, 0, 0),    qRgb(0, 128, 0),
                           qRgb(0, 0, 255),     qRgb(240, 240, 240), qRgb(255, 255, 225)}; // button face, info
  for (int y = 0; y < page.height(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = row[x];
      ASSERT_TRUE(own.count(p))
          << "a blend at " << x << "," << y << ": " << std::hex << p;
    }
  }
}

// A figure's palette indices in as few bits as its colours need, as a PDF
// reads them: high bits first, each row whole bytes.
TEST(PdfFigure, IndicesArePackedHighBitsFirstEachRowInWholeBytes) {
  const struct {
    int bits, w, h;
    std::vector<int> indices, bytes;
  } cases[] = {
      {4, 3, 2, {1, 2, 3, 4, 5, 15}, {0x12, 0x30, 0x45, 0xF0}},
      {2, 5, 1, {3, 0, 1, 2, 3}, {0xC6, 0xC0}},
      {1, 9, 2, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0xAA, 0x80, 0x00, 0x80}},
      {8, 2, 1, {7, 200}, {7, 200}},
  };
  for (const auto &c : cases) {
    QByteArray rows;
    for (int i : c.indices) rows.append(char(i));
    PackIndices(rows, c.w, c.h, c.bits);
    std::vector<int> bytes;
    for (char b : rows) bytes.push_back((unsigned char)b);
    EXPECT_EQ(bytes, c.bytes) << c.bits << " bits, " << c.w << " x " << c.h;
  }
}

// The key of a black-and-white handout draws each mark it names, as the
// figures draw it: one small image a line of its words.
TEST_F(Script, ABlackAndWhiteKeyDrawsItsMarks) {
  const QString file = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";
  auto firstPageImages = [&](const QStringList &options, const char *algorithm) {
    const QStringList args = options + QStringList{"--walkthrough", algorithm, file, path("k.pdf")};
    EXPECT_EQ(run("", args).status, 0);
    QProcess p;
    p.start("pdfimages", {"-list", "-f", "1", "-l", "1", path("k.pdf")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size() - 2;
  };
  // graham: point, fan, triple, point looked at, dropped point; monotone:
  // point just sorted, chain, new edge, hull edge, dropped point
  for (const char *algorithm : {"graham", "monotone"}) {
    if (!DemonstrationNamed(algorithm)) continue;
    const int colour = firstPageImages({"--per-page", "4"}, algorithm),
              mono = firstPageImages({"--per-page", "4", "--mono"}, algorithm);
    EXPECT_EQ(mono - colour, 5) << algorithm;
  }
}

// The monotone chain's key steps: the sort, each point taken off a chain,
// and the end.
TEST_F(Script, TheMonotoneChainsKeySteps) {
  if (!DemonstrationNamed("monotone")) GTEST_SKIP() << "no monotone chain in the table";
  const QString out = path("key-monotone");
  ASSERT_EQ(run("", {"--walkthrough", "--key-steps", "monotone", KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt",
                     out}).status, 0);
  EXPECT_EQ(QDir(out).entryList({"step-*.png"}, QDir::Files),
            (QStringList{"step-001.png", "step-003.png", "step-005.png", "step-009.png", "step-011.png",
                         "step-013.png"}));
}

// A handout of a set with coincident points names them as their labels
// do, at the head of the transcript and in the page's key; a set without
// names nothing.
TEST_F(Script, AHandoutNamesThePointsAtOnePlace) {
  for (const char *set : {"duplicate-points.txt", "square-with-centre.txt"}) {
    const QString out = path(QString("same-") + set);
    ASSERT_EQ(run("", {"--walkthrough", "graham", KOLMAR_SOURCE_DIR "/examples/" + QString(set), out}).status, 0);
    QFile t(out + "/transcript.txt"), h(out + "/index.html");
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    const QString first = QString::fromUtf8(t.readAll()).split('\n').first(), page = QString::fromUtf8(h.readAll());
    const QString named = "Точки в одном месте: 1=2, 3=4=5.";
    if (QString(set) == "duplicate-points.txt") {
      EXPECT_EQ(first, named);
      EXPECT_TRUE(page.contains("<li>" + named + "</li>"));
    } else {
      EXPECT_TRUE(first.startsWith("1. ")) << first.toStdString();
      EXPECT_FALSE(page.contains("Точки в одном месте"));
    }
  }
}

// With --view room every figure is drawn in the room view: the step's focus
// in its own colour on some figures, the last one the hull alone with every
// label whole inside it; without, no figure has that colour.
TEST_F(Script, ARoomViewHandout) {
  const QRgb focus = qRgb(255, 0, 128);
  for (bool room : {false, true}) {
    const QString out = path(room ? "room" : "standard");
    QStringList args{"--walkthrough", "jarvis", KOLMAR_SOURCE_DIR "/examples/duplicate-points.txt", out};
    if (room) args.insert(1, "--view"), args.insert(2, "room");
    ASSERT_EQ(run("", args).status, 0);
    const QStringList figures = QDir(out).entryList({"step-*.png"}, QDir::Files, QDir::Name);
    ASSERT_GT(figures.size(), 3);
    int focused = 0;
    for (const QString &f : figures) {
      const QImage image = QImage(out + "/" + f).convertToFormat(QImage::Format_RGB32);
      bool has = false;
      for (int y = 0; y < image.height() && !has; ++y)
        for (int x = 0; x < image.width() && !has; ++x) has = image.pixel(x, y) == focus;
      focused += has;
      if (f == figures.last() && room) { // the hull alone; the labels' right column left blank
        EXPECT_FALSE(has);
        for (int y = 0; y < image.height(); ++y)
          EXPECT_EQ(image.pixel(image.width() - 1, y), qRgb(255, 255, 255)) << y;
      }
    }
    if (room)
      EXPECT_GT(focused, 2);
    else
      EXPECT_EQ(focused, 0);
  }
  EXPECT_NE(run("", {"--view", "large", "--script", "-"}).status, 0);
  // --mono and the room view together: the focus still in its colour, the
  // fan's shafts dashed as on black-and-white paper
  for (bool room : {false, true}) {
    const QString out = path(room ? "mono-room" : "mono");
    QStringList args{"--walkthrough", "--mono", "jarvis", KOLMAR_SOURCE_DIR "/examples/duplicate-points.txt", out};
    if (room) args << "--view" << "room";
    ASSERT_EQ(run("", args).status, 0);
    const QImage image = QImage(out + "/step-002.png").convertToFormat(QImage::Format_RGB32);
    int focused = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) focused += image.pixel(x, y) == focus;
    EXPECT_EQ(focused > 0, room);
  }
  // with --key-steps, the Jarvis march's figures where the hull grows: each
  // vertex found with its support vector in the focus's colour, the hull alone last
  const QString key = path("room-key");
  ASSERT_EQ(run("", {"--walkthrough", "--view", "room", "--key-steps", "jarvis",
                     KOLMAR_SOURCE_DIR "/examples/general-position-49.txt", key}).status, 0);
  const QStringList figures = QDir(key).entryList({"step-*.png"}, QDir::Files, QDir::Name);
  EXPECT_EQ(figures.size(), 9); // the hull's vertices
  for (const QString &f : figures) {
    const QImage image = QImage(key + "/" + f).convertToFormat(QImage::Format_RGB32);
    int focused = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) focused += image.pixel(x, y) == focus;
    if (f == figures.last())
      EXPECT_EQ(focused, 0);
    else
      EXPECT_GT(focused, 200) << f.toStdString();
  }
}

// An animated GIF for slides: a frame for the starting points and one a
// press, the picture at --scale with the status line under it, 1.5 s a
// frame and 4 s the last, looping.
TEST_F(Script, AnAnimationHasAFrameAPress) {
  const QString square = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";
  ASSERT_EQ(run("", {"--walkthrough", "jarvis", square, path("a.gif"), "--scale", "1.5"}).status, 0);
  int error = 0;
  GifFileType *gif = DGifOpenFileName(path("a.gif").toLocal8Bit().constData(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->ImageCount, 1 + 9);
  EXPECT_EQ(gif->SWidth, int(std::lround(367 * 1.5)));
  EXPECT_GT(gif->SHeight, int(std::lround(367 * 1.5)));
  bool loops = false; // the application block before the first frame
  const SavedImage &first = gif->SavedImages[0];
  for (int i = 0; i < first.ExtensionBlockCount; ++i)
    loops = loops || (first.ExtensionBlocks[i].ByteCount == 11 &&
                      std::string(reinterpret_cast<char *>(first.ExtensionBlocks[i].Bytes), 11) == "NETSCAPE2.0");
  EXPECT_TRUE(loops);
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock gcb;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
    EXPECT_EQ(gcb.DelayTime, i + 1 == gif->ImageCount ? 400 : 150) << i;
  }
  DGifCloseFile(gif, &error);
  EXPECT_EQ(run("", {"--walkthrough", "--practice", "jarvis", square, path("b.gif")}).status, 2);
}

TEST_F(Script, AWalkthroughWithBadArgumentsWritesNothing) {
  write("one.txt", "1 5 5");
  write("bad.txt", "2 1 2 3");
  const QString square = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";
  const QString out = path("handout");
  const QList<QStringList> cases = {
      {"--walkthrough", "bubble", square, out},
      {"--walkthrough", "jarvis", path("missing.txt"), out},
      {"--walkthrough", "jarvis", path("bad.txt"), out},
      {"--walkthrough", "jarvis", path("one.txt"), out},
      {"--walkthrough", "jarvis", square},
      {"--walkthrough", "graham", square, "/proc/no-such-folder/handout"},
      {"--walkthrough", "--per-page", "3", "graham", square, out},
      {"--per-page=4", "--walkthrough", "graham", square, out}, // a folder has no pages
      {"--walkthrough", "--exercise", "--students", "3", "graham", square, out}, // the sets come from seeds
      {"--walkthrough", "--exercise", "graham", out},
      {"--walkthrough", "--exercise", "--students", "201", "graham", out},
      {"--walkthrough", "--students", "3", "graham", out},
  };
  for (const QString &target : {out, path("handout.pdf")})
    for (QStringList args : cases) {
      if (args.last() == out) args.last() = target;
      if (args.contains("--per-page=4") && target.endsWith(".pdf")) continue;
      const Outcome r = run("", args);
      EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
      EXPECT_TRUE(r.err.startsWith("kolmar: ")) << r.err.toStdString();
      EXPECT_FALSE(QFileInfo::exists(target)) << args.join(' ').toStdString();
    }
  EXPECT_EQ(run("", {"--scale", "0", "--script", path("session.txt")}).status, 2);
  for (const char *option : {"--mono", "--key-steps"}) // only for handouts
    EXPECT_EQ(run("", {option, square}).status, 2) << option;
}

TEST_F(Script, AHandoutFolderIsReplacedWholeOrRefused) {
  const QString square = QStringLiteral(KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt");
  const QString out = path("handout");
  ASSERT_EQ(run("", {"--walkthrough", "jarvis", square, out}).status, 0);
  const int jarvis = QDir(out).entryList({"step-*.png"}).size();
  ASSERT_EQ(run("", {"--walkthrough", "graham", square, out}).status, 0);
  const QStringList graham = QDir(out).entryList({"step-*.png"});
  EXPECT_LT(graham.size(), jarvis);
  EXPECT_FALSE(graham.contains(QString("step-%1.png").arg(jarvis, 3, 10, QChar('0'))));
  // a folder with a file the handout did not write is left alone
  write("handout/notes.txt", "mine");
  const QStringList before = QDir(out).entryList(QDir::Files);
  const Outcome refused = run("", {"--walkthrough", "graham", square, out});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.err.contains("notes.txt")) << refused.err.toStdString();
  EXPECT_EQ(QDir(out).entryList(QDir::Files), before);
  // the command line speaks of the command line
  write("bad.txt", "3 1 2 x");
  const Outcome bad = run("", {"--walkthrough", "graham", path("bad.txt"), path("other")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_FALSE(bad.err.contains("Точки остались прежними")) << bad.err.toStdString();
}

TEST_F(Script, TheInstalledProgramFindsItsHelpAndExamples) {
  const QString prefix = path("prefix");
  QProcess install;
  install.start("cmake", {"--install", KOLMAR_BINARY_DIR, "--prefix", prefix});
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
  for (const char *f : {"/bin/kolmar", "/share/kolmar/help/Geom.hlp",
                        "/share/kolmar/examples/square-with-centre.txt",
                        "/share/applications/kolmar.desktop",
                        "/share/icons/hicolor/64x64/apps/kolmar.png"})
    EXPECT_TRUE(QFileInfo::exists(prefix + f)) << f;
  QProcess p;
  p.start(prefix + "/bin/kolmar", {"--version"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QString root = QFileInfo(prefix).canonicalFilePath();
  EXPECT_TRUE(out.contains("help: " + root + "/share/kolmar/help\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("examples: " + root + "/share/kolmar/examples\n")) << out.toStdString();
}

} // namespace

// Compare's plot as a script saves it, and the counts it plots as CSV.
TEST_F(Script, ComparesPlotAndItsCounts) {
  const Outcome r = run("rclick 100 100\nrclick 300 120\nrclick 200 250\nrclick 400 200\nmenu Compare\nchoose 2\n"
                        "state\nplot plot.png\nplot big.png 2\nkey G\ncanvas shown.png\nkey Escape\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_EQ(r.lines.size(), 2);
  const nlohmann::json during = nlohmann::json::parse(r.lines[0].toStdString());
  EXPECT_EQ(during["mode"], "compare");
  EXPECT_EQ(during["compare"]["prediction"]["chosen"], Demonstrations[1].name);
  EXPECT_EQ(nlohmann::json::parse(r.lines[1].toStdString())["mode"], "idle");
  const QImage plot(path("plot.png")), big(path("big.png")), shown(path("shown.png"));
  ASSERT_EQ(plot.size(), QSize(628, 359)); // the area above the status line
  EXPECT_EQ(big.size(), QSize(1256, 718));
  EXPECT_EQ(shown, plot) << "the window shows the plot as `plot` saves it";

  const Outcome csv = run("", {"--plot-data", path("counts.csv")});
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  QFile f(path("counts.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.value(0), "family,n,mode,orientation,compare,presses");
  EXPECT_EQ(lines.size(), 1 + 3 * 47 * int(Demonstrations.size()));
  EXPECT_TRUE(lines.value(1).startsWith(QString("disc,4,") + Demonstrations[0].name + ","));
}

namespace {

// Compare's handout: one page with every demonstration's title, the
// ranking and the plot, the copies its one image and the plot vector paths.
TEST_F(Script, ACompareHandoutIsOnePageWithThePlotAsPaths) {
  const Outcome r = run("", {"--walkthrough", "compare", KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt",
                             path("c.pdf")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  auto output = [](const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  EXPECT_TRUE(output("pdfinfo", {path("c.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")));
  const QString text = output("pdftotext", {path("c.pdf"), "-"});
  for (const Demonstration &d : Demonstrations) EXPECT_TRUE(text.contains(QString::fromStdString(Tr(Lang::ru, d.title)))) << d.name;
  EXPECT_TRUE(text.contains(QString::fromStdString(Tr(Lang::ru, "plot.title"))));
  EXPECT_TRUE(text.contains("все закончили")); // the ranking
  const QStringList images = output("pdfimages", {"-list", path("c.pdf")}).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(images.size(), 3) << images.join('\n').toStdString(); // two lines of heading, the copies
  // a file that is not a PDF is refused before anything is drawn
  const Outcome bad = run("", {"--walkthrough", "compare", KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt",
                               path("c.png")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_FALSE(QFile::exists(path("c.png")));
}

} // namespace
