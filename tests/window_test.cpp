// The main window: its settings after start-up, resize, repaint and help.
#include "fixture.h"

#include <set>

#include "platform/qt/vcl_qt.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSlider>
#include <QPushButton>
#include <QLabel>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

using Window = Session;

TEST_F(Window, StartsAsInitLeavesIt) {
  EXPECT_EQ(form->Caption(), "МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ");
  EXPECT_EQ(form->Left(), 0);
  EXPECT_EQ(form->Top(), 0);
  EXPECT_EQ(form->Height(), 450);
  EXPECT_EQ(form->ClientWidth(), 628);
  EXPECT_EQ(form->ClientHeight(), 410);
  EXPECT_EQ(form->Canvas->Height(), 410);
  EXPECT_EQ(form->Color(), clAqua);
  EXPECT_EQ(form->Canvas->Font.Name, "Small Fonts");
  EXPECT_EQ(form->Canvas->Font.Size, 6);
  EXPECT_EQ(form->Canvas->Font.Color, clRed);
  EXPECT_EQ(PointCount, 0);
  EXPECT_FALSE(GrahamMode || JarvisMode || FastMode || HullDone);
  EXPECT_FALSE(form->Panel1->Visible());
  EXPECT_FALSE(form->Panel2->Visible());
  EXPECT_TRUE(form->Panel3->Visible());
  EXPECT_EQ(form->Panel3->Top(), 360);
  EXPECT_EQ(form->Panel3->Height(), 90);
  EXPECT_EQ(form->Panel1->Color(), clBtnFace);
  EXPECT_EQ(form->Panel2->Color(), clInfoBk);
  EXPECT_EQ(form->Panel2->Font().Color, clBlack);
  EXPECT_EQ(form->Button1->Hint, "Находим лексикографически наменьшую точку");
  EXPECT_EQ(form->OpenDialog1->DefaultExt, "txt");
  EXPECT_EQ(form->OpenDialog1->FileName, "data.txt");
  EXPECT_EQ(form->OpenDialog1->Filter, "Уроки и файлы точек (*.json *.txt);;Уроки (*.json);;Файлы точек (*.txt)");
  EXPECT_EQ(form->OpenDialog1->Title, "sadff");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(form->OpenDialog1->InitialDir)).isDir());
  // a repaint right after start-up shows only the background
  form->Repaint();
  const auto v = pixels();
  EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](TColor c) { return c == clAqua; }));
}

TEST_F(Window, ButtonsCarryTheGrahamSetAtCreation) {
  struct {
    int n, left, width;
    const char *caption;
  } expected[] = {{1, -1, 144, "Выбор базовой точки"}, {2, 143, 123, "Построение веера"},
                  {3, 266, 148, "Перенумерация точек"}, {4, 414, 114, "Обходим точки"},
                  {5, 528, 45, "Выход"}};
  for (auto e : expected) {
    EXPECT_EQ(button(e.n)->Left(), e.left);
    EXPECT_EQ(button(e.n)->Width(), e.width);
    EXPECT_EQ(button(e.n)->Caption(), e.caption);
    EXPECT_EQ(button(e.n)->Top(), 0);
    EXPECT_EQ(button(e.n)->Height(), 25);
    EXPECT_EQ(button(e.n)->TabOrder, e.n - 1);
  }
}

TEST_F(Window, MenuBarInOrder) {
  std::vector<std::string> bar, points, hull;
  for (TMenuItem *i : form->MainMenu1->Items()) bar.push_back(i->Caption());
  for (TMenuItem *i : form->Data1->Items()) points.push_back(i->Caption());
  for (TMenuItem *i : form->ConvexHull->Items()) hull.push_back(i->Caption());
  EXPECT_EQ(bar, (std::vector<std::string>{"Points", "Convex Hull", "Help", "Language"}));
  EXPECT_EQ(points, (std::vector<std::string>{"File", "Keyboard", "Save…", "Random…", "Clear", "Undo"}));
  // the demonstrations in the table's order, the window's own items first
  std::vector<std::string> want;
  for (bool own : {true, false})
    for (const Demonstration &d : Demonstrations)
      if ((d.item != nullptr) == own) want.push_back(Tr(d.menu));
  want.insert(want.end(), {"Room view", "Practice", "Algorithm", "Exercise…", "Compare"});
  EXPECT_EQ(hull, want);
  for (const Demonstration &d : Demonstrations) EXPECT_EQ(form->ItemOf(d)->Caption(), Tr(d.menu));
}


TEST_F(Window, ResizeMovesOnlyVisiblePanels) {
  form->SetHeight(500); // idle: only the hint panel moves
  EXPECT_EQ(form->Panel3->Top(), 410);
  EXPECT_EQ(form->Panel1->Top(), 175);
  EXPECT_EQ(form->Panel2->Top(), 150);
  EXPECT_EQ(form->Canvas->Height(), 460);

  add({{100, 200}, {200, 250}});
  menu("Jarvis"); // a demonstration places its panels 6 pixels lower
  EXPECT_EQ(form->Panel1->Top(), 500 - 66);
  EXPECT_EQ(form->Panel2->Top(), 500 - 91);
  form->SetHeight(450);
  EXPECT_EQ(form->Panel1->Top(), 450 - 72);
  EXPECT_EQ(form->Panel2->Top(), 450 - 97);
  EXPECT_EQ(form->Panel3->Top(), 410); // hidden: stays
  press(4);
  EXPECT_TRUE(form->Panel3->Visible());
  EXPECT_EQ(form->Panel3->Top(), 410); // shown where it last was
}

TEST_F(Window, HeightChangeRepaints) {
  add({{100, 200}});
  form->Canvas->FillAll(clWhite);
  form->SetHeight(460);
  EXPECT_EQ(pixel(5, 5), clAqua);
  EXPECT_EQ(pixelAt(100, 200), 0x00E1FFFFu); // the point, drawn again at the new height
}

TEST_F(Window, RepaintDrawsSegmentsAndArrowsThenPointsOnlyWithinTheCount) {
  setPoints({{100, 100}, {300, 100}});
  Lines[1][2] = {true, clBlue};
  Vectors[2][1] = {true, clGreen};
  Lines[1][3] = {true, clRed}; // beyond PointCount: never drawn
  std::vector<std::string> log;
  form->Canvas->Log = &log;
  for (bool graham : {false, true}) {
    GrahamMode = graham;
    log.clear();
    form->Repaint();
    const auto first = [&](const std::string &prefix) {
      return std::find_if(log.begin(), log.end(),
                          [&](const std::string &l) { return l.rfind(prefix, 0) == 0; }) -
             log.begin();
    };
    const auto segment = first("LineTo 300,350 0x00FF0000");
    const auto arrowFill = first("FloodFill");
    const auto circle = first("Ellipse");
    if (graham) {
      EXPECT_LT(segment, arrowFill);
      EXPECT_LT(arrowFill, circle); // the first point's fill comes after
      EXPECT_EQ(log[circle + 1], "FloodFill 100,350 0x00000000 border");
      EXPECT_EQ(std::count_if(log.begin(), log.end(),
                              [](auto &l) { return l.find("0x000000FF") != std::string::npos; }),
                0);
    } else {
      EXPECT_EQ(segment, long(log.size())); // no marks without Graham or Jarvis
      EXPECT_EQ(circle, 0);
    }
  }
  form->Canvas->Log = nullptr;
}

TEST_F(Window, QuickHullEdgesAreDrawnOverThePoints) {
  add({{100, 200}, {300, 200}});
  Lines[1][2] = {true, clBlue};
  menu("FastConv");
  std::vector<std::string> log;
  form->Canvas->Log = &log;
  form->Repaint();
  EXPECT_EQ(log.size(), 6u); // the two points only: no ring yet, no marks
  press(1);
  log.clear();
  form->Repaint();
  form->Canvas->Log = nullptr;
  // points first, then the ring, whose edges redraw their endpoints
  EXPECT_EQ(log[0].rfind("Ellipse", 0), 0u);
  EXPECT_EQ(log[6].rfind("MoveTo", 0), 0u);
  EXPECT_EQ(log.back().rfind("TextOut", 0), 0u);
}

TEST_F(Window, HelpOpensTheTopicOfTheRunningDemonstration) {
  std::set<int> topics;
  for (const Demonstration *d : DemonstrationsAndNone()) {
    ResetSession();
    add({{100, 200}, {200, 250}});
    if (d) start(*d);
    menu("Help");
    ASSERT_TRUE(Hooks.lastHelp);
    EXPECT_EQ(Hooks.lastHelp->context, d ? d->helpContext : 0);
    EXPECT_TRUE(topics.insert(Hooks.lastHelp->context).second) << "two share a topic";
    EXPECT_TRUE(QFileInfo(QString::fromStdString(Hooks.lastHelp->file)).isFile())
        << Hooks.lastHelp->file;
  }
}

} // namespace

namespace {

TEST_F(Window, EveryHelpTopicOpensWithItsHeadingAtTheTop) {
  QFile f(QStringLiteral(KOLMAR_SOURCE_DIR "/help/Geom.hlp"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  Windowed();
  for (int topic = 0; topic <= 4; ++topic) {
    const QRegularExpression heading(QString("<a name=\"topic%1\"></a>([^<]*)<").arg(topic));
    const QString want = heading.match(html).captured(1);
    ASSERT_FALSE(want.isEmpty()) << topic;
    WinHelp(form, HelpDirectory + "/Geom.hlp", HELP_CONTEXT, topic);
    QTextBrowser *viewer = form->native->help;
    ASSERT_NE(viewer, nullptr);
    const QString top = viewer->cursorForPosition(QPoint(4, 4)).block().text();
    EXPECT_EQ(top.toStdString(), want.toStdString()) << "topic " << topic;
  }
  Scripted();
}

// The help window at the window's factor: its face the menu bar's, its
// size the factor's, on the screen; in full screen beside the picture's
// menu bar, never over it.
TEST_F(Window, TheHelpFollowsTheWindowsFactorAndLeavesTheMenuBarFree) {
  delete form;
  SetQtScale(1.5);
  form = new TForm1;
  Windowed();
  form->Show();
  WinHelp(form, HelpDirectory + "/Geom.hlp", HELP_CONTEXT, 0);
  QTextBrowser *viewer = form->native->help;
  ASSERT_TRUE(viewer);
  const QMenuBar *bar = form->native->window->menuBar();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  auto wait = [] {
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
  };
  for (const char *when : {"at 1.5", "in full screen", "back at 1.5"}) {
    EXPECT_GT(viewer->font().pixelSize(), 0) << when;
    EXPECT_EQ(viewer->font().pixelSize(), bar->font().pixelSize()) << when;
    EXPECT_TRUE(viewer->width() == QtScaled(560) || viewer->frameGeometry().width() >= screen.width() - 8)
        << when << ": " << viewer->width(); // as the factor says, or as wide as the screen
    EXPECT_TRUE(screen.contains(viewer->geometry())) << when;
    if (std::string(when) == "in full screen") {
      EXPECT_FALSE(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()).intersects(viewer->frameGeometry())) << when;
    }
    form->KeyDown("F11");
    wait();
  }
  Scripted();
  delete form;
  SetQtScale(1);
  form = new TForm1;
}

TEST_F(Window, FitScaleLowersTheFactorToTheScreen) {
  const struct {
    double wanted;
    int aw, ah;
    double fits;
  } cases[] = {{1, 1264, 960, 1},     {2, 1264, 960, 2},       {3, 1264, 960, 2.01}, {1.5, 1264, 960, 1.5},
               {8, 3824, 2096, 5.11}, {2, 600, 400, 1},        {2, 1255, 960, 1.99}, {8, 1280, 800, 1.95}};
  for (const auto &c : cases)
    EXPECT_DOUBLE_EQ(FitScale(c.wanted, 628, 410, c.aw, c.ah), c.fits) << c.wanted << " " << c.aw;
}

// At a real factor the canvas is drawn at that factor (not enlarged), the
// controls are placed at their scaled edges, and a press lands on the 1x
// pixel under it.
TEST_F(Window, AScaledWindowShowsEverythingLargerAndTakesClicksAtScale) {
  delete form;
  SetQtScale(1.5);
  form = new TForm1;
  QWidget *client = form->native->window->client;
  EXPECT_EQ(client->size(), QSize(942, 615));
  menu("Jarvis"); // nothing to show: no points
  const QWidget *hint = static_cast<QWidget *>(form->Panel3->native->widget);
  EXPECT_EQ(hint->geometry(), QRect(0, 540, 956, 135));
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(1.5 * 100 + 1.4, 1.5 * 50 + 1.4), QPointF(), Qt::RightButton,
                Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(client, &e);
  ASSERT_EQ(PointCount, 1);
  EXPECT_EQ(Points[1]->x, 100);
  EXPECT_EQ(ScreenY(Points[1]->y), 50);
  const QImage shot = GrabClient(form);
  const TCanvas::Picture drawn = form->Canvas->DrawAt(1.5);
  for (int y = 0; y < 300; ++y) // the drawing area as drawn at 1.5
    for (int x = 0; x < 600; ++x)
      ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, QtRgb(drawn.pixels[size_t(y) * drawn.w + x] & 0xFFFFFF) & 0xFFFFFF)
          << x << "," << y;
  SetQtScale(1);
}

// The run's place as `state` gives it.
nlohmann::json timeline(TForm1 *form) { return nlohmann::json::parse(StateJson(form))["timeline"]; }

// On the desktop the row of run controls is a tool window of the window's,
// under it, shown while a demonstration runs: its Next button steps, its
// slider jumps, its counter follows; Exit hides it.
TEST_F(Window, TheDesktopsRunControlsSitUnderTheWindow) {
  Windowed(); // as the window runs
  form->Show();
  auto row = [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "stepbar" && w->isVisible()) return w;
    return static_cast<QWidget *>(nullptr);
  };
  add({{120, 150}, {400, 180}, {520, 300}, {300, 400}, {180, 330}, {330, 260}, {250, 220}});
  form->EventDone();
  EXPECT_FALSE(row());
  menu("Jarvis");
  QWidget *r = row();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->parentWidget(), form->native->window);
  EXPECT_GE(r->geometry().top(), form->native->window->frameGeometry().bottom()); // outside the client area
  const int steps = timeline(form)["steps"].get<int>();
  QPushButton *next = nullptr;
  for (QPushButton *b : r->findChildren<QPushButton *>())
    if (b->accessibleName() == "Следующий шаг") next = b;
  ASSERT_TRUE(next);
  QLabel *counter = r->findChild<QLabel *>();
  QSlider *slider = r->findChild<QSlider *>();
  next->click();
  next->click();
  EXPECT_EQ(timeline(form)["step"], 2);
  EXPECT_EQ(counter->text().toStdString(), "Шаг 2 из " + std::to_string(steps));
  EXPECT_EQ(slider->maximum(), steps);
  slider->setValue(steps); // as a drag to the end
  EXPECT_EQ(timeline(form)["step"], steps);
  EXPECT_FALSE(next->isEnabled());
  form->KeyDown("Escape");
  EXPECT_FALSE(row());
  Scripted();
}

// On the desktop the message box shows a lesson's words as they are: markup
// in a field's name is neither drawn nor followed.
TEST_F(Window, TheDesktopShowsARefusedLessonsWordsAsPlainText) {
  Windowed(); // as the window runs
  Hooks.message = nullptr;
  form->Show();
  Qt::TextFormat format = Qt::RichText;
  QString shown;
  QTimer::singleShot(0, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      format = box->textFormat();
      shown = box->text();
      box->accept();
    }
  });
  EXPECT_FALSE(form->OpenLessonText("{\"kolmar\": 1, \"<h1><a href='x'>big</a></h1>\": 1}", "bad.json"));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(shown.contains("<h1><a href='x'>big</a></h1>")) << shown.toStdString();
  Headless([this](const std::string &m) { messages.push_back(m); });
}

} // namespace
