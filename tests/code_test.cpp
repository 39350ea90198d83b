// The Algorithm panel's model: the line each press ran, the watch, and the
// counts of orientation tests, sort comparisons and presses, checked on
// worked examples and against counts made independently of the program.
#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Practice.h"
#include "app/Script.h"
#include "fixture.h"
#include "reference.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

using nlohmann::json;

namespace {

struct Code : Session {
  json code() { return json::parse(StateJson(form))["code"]; }
  json counts() { return code()["counts"]; }
  // Presses the next step until the hull is built: the buttons pressed.
  std::vector<int> pressThrough() {
    std::vector<int> pressed;
    while (TButton *b = form->NextStepButton()) {
      for (int n = 1; n <= 5; ++n)
        if (button(n) == b) pressed.push_back(n);
      b->Click();
    }
    return pressed;
  }
};

const std::vector<XY> triangle{{100, 200}, {300, 250}, {200, 400}};
const std::vector<XY> square{{100, 200}, {300, 200}, {300, 400}, {100, 400}};

// Worked by hand on the triangle and the square: every call of the
// orientation primitive a step makes, and the sort's comparisons.
TEST_F(Code, WorkedExamplesGiveExactCounts) {
  struct Case {
    const char *menu;
    std::vector<XY> pts;
    long long orientation, compare, presses;
    int lines;
    const char *bound, *boundRu; // the count as a multiple of the bound
  } cases[] = {
      // (n - 2) tests a vertex: 1 x 3 and 2 x 4
      {"Jarvis", triangle, 3, 0, 7, 7, "n = 3 points, h = 3 vertices: 3 orientation tests ≈ 0.33·n·h",
       "n = 3, h = 3: проверок ориентации — 3 ≈ 0,33·n·h"},
      {"Jarvis", square, 8, 0, 9, 7, "n = 4 points, h = 4 vertices: 8 orientation tests ≈ 0.50·n·h",
       "n = 4, h = 4: проверок ориентации — 8 ≈ 0,50·n·h"},
      // the sort of two vectors: 3 comparisons, one test each; then one test
      // a triple: 5 against 3·log₂3 = 4.75
      {"Grahem", triangle, 5, 3, 5, 8, "n = 3 points, h = 3 vertices: 5 orientation tests ≈ 1.1·n·log₂n",
       "n = 3, h = 3: проверок ориентации — 5 ≈ 1,1·n·log₂n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.menu);
    ResetSession();
    setPoints(c.pts);
    menu(c.menu);
    pressThrough();
    const json k = code();
    EXPECT_EQ(k["counts"], json({{"orientation", c.orientation}, {"compare", c.compare}, {"presses", c.presses}}));
    EXPECT_EQ(k["line"], c.lines);
    EXPECT_EQ(k["lines"], c.lines);
    EXPECT_EQ(CodeBound(), c.boundRu);
    Language = Lang::en;
    EXPECT_EQ(CodeBound(), c.bound);
    Language = Lang::ru;
  }
}

// Against counts made without the program's own: a Jarvis march on points
// in convex position tests at least n - 2 candidates for each of its
// vertices; the Graham scan's tests are the sort's comparisons and one a
// triple; the quick hull's first split tests every point and its edge.
TEST_F(Code, CountsAgreeWithIndependentCounts) {
  for (int n : {5, 12, 20}) {
    SCOPED_TRACE(n);
    std::vector<XY> ring;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      ring.push_back({330 + int(std::lround(250 * std::cos(a))), 270 + int(std::lround(130 * std::sin(a)))});
    }
    const size_t h = reference::Corners(ring).size();
    ASSERT_EQ(h, size_t(n));
    ResetSession();
    setPoints(ring);
    menu("Jarvis");
    pressThrough();
    EXPECT_GE(counts()["orientation"].get<long long>(), (long long)(n - 2) * n);
    EXPECT_EQ(counts()["compare"], 0);

    ResetSession();
    setPoints(ring);
    menu("Grahem");
    const std::vector<int> pressed = pressThrough();
    const long long scans = std::count(pressed.begin(), pressed.end(), 4);
    EXPECT_EQ(counts()["orientation"].get<long long>(), counts()["compare"].get<long long>() + scans);
    EXPECT_GE(scans, n - 2); // every vertex but the base is the middle of a triple
    EXPECT_EQ(counts()["presses"], pressed.size());

    ResetSession();
    setPoints(ring);
    menu("FastConv");
    press(1);
    EXPECT_EQ(counts()["orientation"], n + 1);
  }
}

// Counts start at 0 at the menu command and only grow; a step back and
// Home give them back exactly as they were at that step.
TEST_F(Code, CountsGrowAndStepBackRestoresThem) {
  const std::vector<XY> pts{{60, 150}, {580, 170}, {300, 420}, {200, 300}, {420, 260}, {330, 200}, {150, 380}};
  for (const Demonstration &demo : Demonstrations) {
    SCOPED_TRACE(demo.name);
    ResetSession();
    setPoints(pts);
    start(demo);
    std::vector<json> seen{code()};
    EXPECT_EQ(seen[0]["line"], 0);
    EXPECT_EQ(seen[0]["counts"], json({{"orientation", 0}, {"compare", 0}, {"presses", 0}}));
    while (TButton *b = form->NextStepButton()) {
      b->Click();
      const json now = code();
      for (const char *k : {"orientation", "compare", "presses"})
        EXPECT_GE(now["counts"][k].get<long long>(), seen.back()["counts"][k].get<long long>()) << k;
      EXPECT_EQ(now["counts"]["presses"], seen.size());
      EXPECT_GE(now["line"].get<int>(), 1);
      EXPECT_LE(now["line"].get<int>(), now["lines"].get<int>());
      seen.push_back(now);
    }
    for (size_t back = seen.size() - 1; back-- > 0;) {
      form->KeyPress("Left");
      EXPECT_EQ(code(), seen[back]) << "after a step back to press " << back;
    }
    for (size_t k = 1; k < seen.size(); ++k) form->NextStepButton()->Click();
    EXPECT_EQ(code(), seen.back());
    form->KeyPress("Home");
    EXPECT_EQ(code(), seen.front());
    form->KeyPress("Escape");
    EXPECT_TRUE(code().is_null());
  }
}

// Practice's questions are not counted, and while one waits the watch
// hides what would answer it.
TEST_F(Code, PracticeQuestionsAreNotCountedAndTheWatchHidesTheAnswer) {
  const std::vector<XY> pts{{60, 150}, {580, 170}, {300, 420}, {200, 300}, {420, 260}, {330, 200}};
  for (const Demonstration &d : Demonstrations) {
    SCOPED_TRACE(d.name);
    ResetSession();
    setPoints(pts);
    start(d);
    pressThrough();
    const json plain = counts();

    ResetSession();
    setPoints(pts);
    menu("Practice");
    start(d);
    bool watched = false;
    while (TButton *b = form->NextStepButton()) {
      const json before = code();
      b->Click(); // asks, if its step has a question
      if (!PracticeWaiting()) continue;
      EXPECT_EQ(code()["counts"], before["counts"]);
      // what the watch would show of the answer is hidden
      const std::string watch = code()["watch"].dump();
      watched = watched || watch.find("\"?\"") != std::string::npos;
      const int chosen = PracticeExpected();
      if (chosen > 0) { EXPECT_EQ(watch.find(":" + std::to_string(chosen) + "}"), std::string::npos) << watch; }
      form->PracticeAnswer(0, StepsRun());
      EXPECT_EQ(code()["counts"], before["counts"]);
      b->Click(); // runs
    }
    EXPECT_TRUE(watched || d.code->watch(0).dump().find("\"?\"") == std::string::npos) << "no question hid the watch";
    EXPECT_EQ(counts(), plain);
    menu("Practice");
  }
}

// The watch names what each demonstration keeps, by point numbers.
TEST_F(Code, TheWatchFollowsTheSteps) {
  setPoints(square);
  menu("Jarvis");
  EXPECT_EQ(code()["watch"], json({{"vertex", nullptr}, {"candidate", nullptr}, {"hull", json::array()}}));
  press(1);
  press(2);
  EXPECT_EQ(code()["watch"], json({{"vertex", 1}, {"candidate", 2}, {"hull", {1}}}));
  EXPECT_EQ(code()["line"], 4);
  press(3);
  EXPECT_EQ(code()["watch"], json({{"vertex", 2}, {"candidate", nullptr}, {"hull", {1, 2}}}));
  EXPECT_EQ(code()["line"], 6);
  form->KeyPress("Escape");

  ResetSession();
  setPoints(triangle);
  menu("FastConv");
  press(1);
  EXPECT_EQ(code()["watch"], json({{"edge", nullptr}, {"far", nullptr}, {"waiting", {{2, 1}, {1, 2}}}}));
  // the watch tells what the status line tells: the edge just raised and what it found
  press(2);
  EXPECT_EQ(form->Panel2->Caption(), "Отрезок не сдвинулся, значит это ребро.");
  EXPECT_EQ(code()["watch"], json({{"edge", {2, 1}}, {"far", nullptr}, {"waiting", {{1, 2}}}}));
  EXPECT_EQ(code()["line"], 5);
  press(2);
  EXPECT_EQ(form->Panel2->Caption(), " Нашли еще одну вершину.");
  EXPECT_EQ(code()["line"], 6);
  EXPECT_EQ(code()["watch"], json({{"edge", {1, 2}}, {"far", 3}, {"waiting", {{1, 3}, {3, 2}}}}));
}

// The panel: the pseudocode in the interface language with the line run,
// the watch, the counts and, once the hull is built, the bound.
TEST_F(Code, ThePanelShowsTheCodeInEitherLanguage) {
  EXPECT_TRUE(CodePanel().lines.empty());
  setPoints(square);
  menu("Grahem");
  for (const Demonstration &d : Demonstrations) ASSERT_TRUE(d.code) << d.name;
  for (Lang lang : {Lang::ru, Lang::en}) {
    Language = lang;
    const TSidePanel p = CodePanel();
    EXPECT_EQ(p.title, lang == Lang::ru ? "Алгоритм" : "Algorithm");
    EXPECT_EQ(p.lines.size(), 8u);
    EXPECT_EQ(p.line, 0);
    for (const std::string &l : p.lines) EXPECT_EQ(l.find('['), std::string::npos) << l;
  }
  pressThrough();
  const TSidePanel p = CodePanel();
  EXPECT_EQ(p.line, 8);
  const std::string bound = p.notes.back(), count = std::to_string(counts()["orientation"].get<int>());
  EXPECT_EQ(bound.substr(0, bound.find("≈")), "n = 4 points, h = 4 vertices: " + count + " orientation tests ");
  EXPECT_TRUE(bound.ends_with("·n·log₂n")) << bound;
  for (const Demonstration &d : Demonstrations)
    for (int i = 1; i <= d.code->count; ++i)
      for (Lang lang : {Lang::ru, Lang::en})
        EXPECT_EQ(Tr(lang, (d.code->lines + ("." + std::to_string(i))).c_str()).find('['), std::string::npos);
}

// state.code through a script: null with no demonstration, then line,
// lines, watch and counts press by press.
TEST_F(Code, StateCodeInAScript) {
  std::istringstream in("state\nrclick 100 200\nrclick 300 200\nrclick 200 50\nmenu Jarvis\nstate\npress 1\nstate\n"
                        "press 2\nstate\npress 4\nstate\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunScript(form, in, ".", out, err), 0) << err.str();
  std::vector<json> states;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) states.push_back(json::parse(l)["code"]);
  ASSERT_EQ(states.size(), 5u);
  EXPECT_TRUE(states[0].is_null());
  EXPECT_EQ(states[1]["line"], 0);
  EXPECT_EQ(states[1]["lines"], 7);
  EXPECT_EQ(states[2]["line"], 1);
  EXPECT_EQ(states[2]["counts"]["presses"], 1);
  EXPECT_EQ(states[3]["line"], 4);
  EXPECT_EQ(states[3]["counts"], json({{"orientation", 1}, {"compare", 0}, {"presses", 2}}));
  EXPECT_TRUE(states[4].is_null());
}

} // namespace

#include "platform/qt/vcl_qt.h"

#include <QApplication>
#include <QScrollBar>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QTextBrowser>

namespace {

// The panel on the desktop: a tool window of its own beside the window,
// following the language and every press, closed by the menu or its own
// close button; in full screen beside the picture.
TEST_F(Code, TheDesktopPanelIsAToolWindowBesideTheWindow) {
  Windowed(); // as the window runs
  auto panel = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "sidepanel" && w->isVisible()) return static_cast<QTextBrowser *>(w);
    return static_cast<QTextBrowser *>(nullptr);
  };
  form->Show();
  EXPECT_FALSE(panel());
  setPoints(square);
  menu("Jarvis");
  EXPECT_FALSE(panel()); // off by default
  menu("Algorithm");
  QTextBrowser *p = panel();
  ASSERT_TRUE(p);
  EXPECT_TRUE(form->Algorithm1->Checked());
  EXPECT_TRUE(p->windowFlags() & Qt::Tool);
  EXPECT_EQ(p->parentWidget(), form->native->window); // kept above it
  EXPECT_EQ(p->windowTitle(), "Алгоритм");
  EXPECT_TRUE(p->toPlainText().contains("проверок ориентации: 0"));
  press(1);
  press(2);
  EXPECT_TRUE(p->toPlainText().contains("проверок ориентации: 2")); // n - 2 on the square
  EXPECT_TRUE(p->toHtml().contains("font-weight:700") || p->toHtml().contains("font-weight:600"));
  form->KeyPress("Left");
  form->EventDone();
  EXPECT_TRUE(p->toPlainText().contains("проверок ориентации: 0"));
  menu("English");
  EXPECT_EQ(p->windowTitle(), "Algorithm");
  EXPECT_TRUE(p->toPlainText().contains("orientation tests: 0"));
  // full screen: the window and the panel side by side, neither over the other
  form->KeyDown("F11");
  { // once the window system has made it full screen
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
  }
  const QRect client(form->native->window->client->mapToGlobal(QPoint(0, 0)), form->native->window->client->size());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_FALSE(client.intersects(p->frameGeometry()));
  EXPECT_TRUE(screen.contains(p->frameGeometry()));
  form->KeyDown("F11");
  p->close(); // by its own close button
  EXPECT_FALSE(panel());
  EXPECT_FALSE(form->Algorithm1->Checked());
  menu("Algorithm");
  ASSERT_TRUE(panel());
  menu("Algorithm");
  EXPECT_FALSE(panel());
  menu("Русский");
  Scripted();
}

// Whether a panel of this size shows the text at the factor whole: no
// scroll bar wanted either way, even after the panel was smaller (as it is
// beside the 1x window) and wanted one.
bool showsWhole(const TSidePanel &p, double factor, QSize size) {
  QTextBrowser b;
  QFont font = QApplication::font();
  font.setPixelSize(int(std::lround(13 * factor)));
  b.setFont(font);
  b.setHtml(SidePanelHtml(p));
  b.resize(size / 2);
  b.show();
  QCoreApplication::processEvents();
  b.resize(size);
  QCoreApplication::processEvents();
  return b.verticalScrollBar()->maximum() == 0 && b.horizontalScrollBar()->maximum() == 0;
}

// Full screen with the panel on common screens: the picture at the largest
// factor at which the panel, its text at that factor, shows whole in the
// rest of the screen; a little more and it would not.
TEST_F(Code, F11GivesThePanelTheWidthItsTextNeeds) {
  setPoints(square);
  menu("Jarvis");
  pressThrough();
  const TSidePanel p = CodePanel(); // the longest: with the bound
  const QSize frame(8, 30);
  const struct {
    int w, h;
    double least; // 1.33 at 1280 x 800 for a panel 440 pixels wide at 1x
  } screens[] = {{1280, 800, 1.5}, {1920, 1080, 2.3}, {1024, 768, 1}};
  for (const auto &s : screens) {
    const double most = FitScale(8, 628, 434, s.w, s.h);
    const double f = FitBesidePanel(most, 628, QSize(s.w, s.h) - frame, p);
    EXPECT_GE(f, s.least) << s.w;
    const int left = int(std::lround(628 * f));
    EXPECT_TRUE(showsWhole(p, f, QSize(s.w - left, s.h) - frame)) << s.w << " at " << f;
    if (f < most) {
      const double more = f + 0.03;
      EXPECT_FALSE(showsWhole(p, more, QSize(s.w - int(std::lround(628 * more)), s.h) - frame)) << s.w << " at " << more;
    }
  }
}

// The panel beside the window on the screen's area, at its top: at the
// right, else the left, else over the window at the area's right edge;
// never off the area.
TEST_F(Code, ThePanelIsPlacedWhollyOnTheScreen) {
  const QSize frame(8, 30);
  const struct {
    QRect window, area;
    QSize want;
    QRect place;
  } cases[] = {
      {{0, 0, 644, 474}, {0, 0, 1280, 1024}, {440, 450}, {651, 0, 440, 450}},          // 1x: at the right
      {{1, 20, 1501, 1019}, {0, 0, 1920, 1080}, {1052, 1019}, {860, 20, 1052, 1019}}, // --scale 2.39 on 1920x1080
      {{1000, 50, 644, 474}, {0, 0, 1280, 1024}, {440, 450}, {544, 50, 440, 450}},    // no room at the right
      {{0, 0, 958, 700}, {0, 0, 800, 600}, {660, 700}, {132, 0, 660, 570}},           // taller than the screen
  };
  for (const auto &c : cases) {
    const QRect place = PlaceSidePanel(c.window, c.area, c.want, frame);
    EXPECT_EQ(place, c.place) << c.window.x() << "," << c.window.width();
    EXPECT_TRUE(c.area.contains(QRect(place.topLeft(), place.size() + frame)));
  }
}

// F11 with the panel open at 1.5: its text at the full screen's factor,
// whole, beside the picture; back, at 1.5 again, on the screen.
TEST_F(Code, F11WithThePanelKeepsItsTextAtTheWindowsFactor) {
  delete form;
  SetQtScale(1.5);
  form = new TForm1;
  Windowed();
  form->Show();
  setPoints(square);
  menu("Jarvis");
  menu("Algorithm");
  press(1);
  QTextBrowser *side = form->native->side;
  ASSERT_TRUE(side);
  EXPECT_EQ(side->font().pixelSize(), 20);
  auto wait = [] {
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
  };
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  form->KeyDown("F11");
  wait();
  EXPECT_EQ(side->font().pixelSize(), QtScaled(13)) << "at " << QtScale();
  EXPECT_EQ(side->verticalScrollBar()->maximum(), 0) << "the watch and the counts below the panel's edge";
  EXPECT_TRUE(screen.contains(side->frameGeometry()));
  form->KeyDown("F11");
  wait();
  EXPECT_EQ(QtScale(), 1.5);
  EXPECT_EQ(side->font().pixelSize(), 20);
  EXPECT_TRUE(screen.contains(side->frameGeometry()))
      << side->frameGeometry().x() << "," << side->frameGeometry().width() << " on " << screen.width();
  Scripted();
  ResetSession(); // the points go with the window they were put in
  delete form;
  SetQtScale(1);
  form = new TForm1;
}

// Closing the window, by Ctrl+Q or its close button, leaves the choice of
// the panel as it was: the panel goes with the window as the program ends
// (which closes every window left), not by the user.
TEST_F(Code, ClosingTheWindowKeepsThePanelChosen) {
  Windowed();
  for (const bool byKey : {true, false}) {
    delete form;
    form = new TForm1;
    std::vector<bool> chosen;
    form->OnAlgorithmChosen = [&chosen](bool on) { chosen.push_back(on); };
    form->Show();
    menu("Algorithm");
    ASSERT_TRUE(form->native->side);
    QTimer::singleShot(0, [this, byKey] {
      if (byKey) {
        form->KeyDown("Ctrl+Q");
      } else {
        form->native->window->close(); // as the window manager's close button asks
      }
      QCoreApplication::quit(); // as the last window closed ends the program
    });
    QApplication::exec();
    EXPECT_EQ(chosen, std::vector<bool>{true}) << (byKey ? "Ctrl+Q" : "close button");
    EXPECT_TRUE(form->Algorithm1->Checked()) << (byKey ? "Ctrl+Q" : "close button");
  }
  Scripted();
}

} // namespace

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString kolmarOutput(const QStringList &args, int &status) {
  QProcess p;
  p.start(KOLMAR_BINARY, args);
  p.waitForFinished(120000);
  status = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Handouts with --code: beside each figure the pseudocode, the step's line
// marked (none beside the starting points), in the folder's page and the PDF.
TEST(CodeHandout, ThePseudocodeBesideEachFigure) {
  QTemporaryDir dir;
  int status = 0;
  const QString square = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";
  const QString err = kolmarOutput({"--walkthrough", "--code", "jarvis", square, dir.filePath("out")}, status);
  ASSERT_EQ(status, 0) << err.toStdString();
  QFile f(dir.filePath("out/index.html"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(f.readAll());
  EXPECT_EQ(page.count("<ol class=\"code\">"), 9 + 1);
  EXPECT_EQ(page.count("<li class=\"on\">"), 9);
  const QRegularExpression on("<li class=\"on\">([^<]*)</li>");
  QStringList marked;
  for (auto it = on.globalMatch(page); it.hasNext();) marked << it.next().captured(1);
  EXPECT_EQ(marked.first(), QString::fromStdString(Tr(Lang::ru, "code.jarvis.1")).toHtmlEscaped());
  EXPECT_EQ(marked.last(), QString::fromStdString(Tr(Lang::ru, "code.jarvis.7")).toHtmlEscaped());
  // without --code the page is as it was
  kolmarOutput({"--walkthrough", "jarvis", square, dir.filePath("plain")}, status);
  QFile g(dir.filePath("plain/index.html"));
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QString::fromUtf8(g.readAll()).contains("<ol class=\"code\">"));

  ASSERT_EQ(kolmarOutput({"--lang", "en", "--walkthrough", "--code", "graham", square, dir.filePath("g.pdf")}, status),
            "");
  ASSERT_EQ(status, 0);
  QProcess text;
  text.start("pdftotext", {dir.filePath("g.pdf"), "-"});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString all = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  for (int i = 1; i <= 8; ++i) {
    const QString line = QString::fromStdString(Tr(Lang::en, ("code.graham." + std::to_string(i)).c_str())).simplified();
    EXPECT_TRUE(all.contains(line.left(20))) << line.toStdString();
  }
}

} // namespace

namespace {

// The picture's words say what each step shows: every demonstration's text
// alternative has something to say at every press after its first (which
// may only order or number the points), and
// keeps a waiting practice question's answer to itself.
TEST_F(Code, EveryStepsPictureIsDescribedInWords) {
  for (const Demonstration &d : Demonstrations) {
    SCOPED_TRACE(d.name);
    ResetSession();
    setPoints(square);
    start(d);
    int presses = 0;
    while (TButton *b = form->NextStepButton()) {
      b->Click();
      if (++presses > 1) {
        EXPECT_NE(d.describe(), "") << "after press " << presses;
      }
    }
  }
  ResetSession();
  setPoints(square);
  menu("Practice");
  menu("Jarvis");
  press(1);
  form->KeyDown("Right"); // which point is the next vertex?
  ASSERT_TRUE(PracticeWaiting());
  EXPECT_NE(RunningDemonstration()->describe().find("?"), std::string::npos) << RunningDemonstration()->describe();
}

} // namespace
