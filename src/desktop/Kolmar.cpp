// Kolmar: start-up and the command line.
#include "app/Exercise.h"
#include "app/Lesson.h"
#include "app/Plot.h"
#include "app/Script.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "desktop/Walkthrough.h"
#include "platform/qt/vcl_qt.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef KOLMAR_VERSION
#define KOLMAR_VERSION "0"
#endif

namespace {

// The program as the user started it, for the messages that suggest a command.
std::string self = "kolmar";

// The window cannot be shown: why, and what to do instead.
std::string noDisplay(const std::string &why) { return Tr("cli.nodisplay", {why, self}); }

// The command line, read once before anything else starts.
struct Options {
  bool help = false, version = false;
  std::optional<std::string> script;
  std::optional<std::string> verify; // an exercise's record to check
  std::optional<std::string> plotData; // where Compare's plotted counts go
  std::optional<double> scale;
  std::optional<Lang> lang;
  std::optional<bool> room; // --view: the room view or the standard one
  bool walkthrough = false;
  HandoutOptions handout;
  std::optional<std::string> handoutOnly; // an option that needs --walkthrough
  std::optional<std::string> pointFile;
  std::vector<std::string> positional;
};

// The demonstrations, one a line: its title and the names ALGORITHM takes.
std::string algorithms() {
  std::string s;
  for (const Demonstration &d : Demonstrations) {
    std::string line = "  " + Tr(Lang::en, d.title);
    line.resize(std::max<size_t>(line.size() + 1, 28), ' ');
    for (size_t i = 0; i < d.names.size(); ++i) line += (i ? ", " : "") + std::string(d.names[i]);
    s += line + "\n";
  }
  return s;
}

// --help: English only, as the script commands it lists are.
std::string usage() {
  return R"(Usage: kolmar [--lang ru|en] [--scale F] [POINTFILE]
       kolmar --script FILE
       kolmar --verify FILE
       kolmar --plot-data FILE.csv
       kolmar --walkthrough [--practice] [--key-steps] [--per-page N] [--mono] [--code]
                    [ALGORITHM] POINTFILE OUT
       kolmar --walkthrough --exercise --students N [--mono] ALGORITHM OUT.pdf
       kolmar --walkthrough compare POINTFILE OUT.pdf

Kolmar shows step by step how these algorithms build the convex hull of at
most 50 points (ALGORITHM is one of the names beside each, in any case):
)" + algorithms() + R"(
  POINTFILE        open the window with the points of this file loaded, or a
                   lesson (.json) at its step; a lesson also names ALGORITHM
  --lang ru|en     the interface's language for this run (the window remembers
                   the one chosen in its Language menu; scripts and handouts
                   are Russian unless this says otherwise)
  --scale F        draw the window F times larger (1 to 8, such as 1.5), sharp;
                   lowered to the largest factor that fits the screen
  --view room|standard
                   the room view (large labels, thick lines, the step's focus,
                   the finished hull alone: for a projector, a phone or paper)
                   or the standard picture, for this run and with --walkthrough
                   (the window remembers the choice of Convex Hull > Room view)
  --script FILE    run the session in FILE (- for standard input) without a window
  --verify FILE    replay the answers of the exercise record saved in the lesson
                   FILE on its points and print the score they make ("right R
                   of D"), or say what is wrong with the record (exit status 1)
  --plot-data FILE.csv
                   write the counts Convex Hull > Compare plots, each from a run
                   of a demonstration alone to its end, as CSV (family,n,mode,
                   orientation,compare,presses)
  --walkthrough    press a whole demonstration through and write a handout into
                   the folder OUT: one PNG a press, index.html and transcript.txt;
                   ALGORITHM is one of the names above; OUT
                   ending in .pdf writes an A4 PDF instead, OUT ending in .gif an
                   animated GIF (a frame a press, the picture at --scale, 2
                   without it); `compare` in place of ALGORITHM writes one PDF
                   page: every demonstration run on POINTFILE side by side, the
                   ranking, and the cost plot
  --practice       with --walkthrough: a worksheet (PDF) that asks practice's
                   questions, with the answers on a last page
  --key-steps      with --walkthrough: only the presses that find a vertex or
                   drop a point, the renumbered fan or the sort, and the end
  --exercise       with --walkthrough and --students N: exercise sheets (PDF), a
                   page a student (1 to 200) with a set of its own, drawn from a
                   new seed that the page names; the student answers every
                   decision of ALGORITHM on it; the answers on the last pages.
                   No POINTFILE: the sets come from the seeds
  --per-page N     with --walkthrough to a PDF: N figures a page (1, 2, 4 or 6)
  --mono           with --walkthrough: marks told apart by their lines, for a
                   black-and-white printer
  --code           with --walkthrough: beside each figure the pseudocode, the
                   line of its step highlighted
  -h, --help       show this help
  -v, --version    show the version and where the help and examples are

Script commands, one a line (blank lines and lines starting with # are skipped;
coordinates are client pixels; results are printed as JSON Lines):
)" + ScriptCommandsHelp() + "A line that cannot be read stops the run with exit status 2.\n";
}

// Options as --name VALUE or --name=VALUE. Returns an error, or nothing.
std::optional<std::string> parse(int argc, char **argv, Options &o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], value;
    bool inlineValue = false;
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      value = a.substr(a.find('=') + 1);
      a = a.substr(0, a.find('='));
      inlineValue = true;
    }
    auto takeValue = [&]() -> std::optional<std::string> {
      if (inlineValue) return value;
      if (i + 1 < argc) return std::string(argv[++i]);
      return std::nullopt;
    };
    if (a == "-h" || a == "--help" || a == "--help-all") {
      o.help = true;
    } else if (a == "-v" || a == "--version") {
      o.version = true;
    } else if (a == "--walkthrough" && !inlineValue) {
      o.walkthrough = true;
    } else if ((a == "--practice" || a == "--key-steps" || a == "--mono" || a == "--code") && !inlineValue) {
      (a == "--practice" ? o.handout.practice
       : a == "--mono"   ? o.handout.mono
       : a == "--code"   ? o.handout.code
                         : o.handout.keySteps) = true;
      if (a != "--practice") o.handoutOnly = a;
    } else if (a == "--exercise" && !inlineValue) {
      o.handout.exercise = true;
      o.handoutOnly = a;
    } else if (a == "--students") {
      const std::optional<std::string> v = takeValue();
      char *end = nullptr;
      const long n = v ? std::strtol(v->c_str(), &end, 10) : 0;
      if (!v || v->empty() || *end || n < 1 || n > 200) return Tr("cli.students");
      o.handout.students = int(n);
      o.handoutOnly = a;
    } else if (a == "--per-page") {
      const std::optional<std::string> v = takeValue();
      if (!v || (*v != "1" && *v != "2" && *v != "4" && *v != "6")) return Tr("cli.perpage");
      o.handout.perPage = std::stoi(*v);
      o.handoutOnly = a;
    } else if (a == "--script") {
      o.script = takeValue();
      if (!o.script) return Tr("cli.script");
    } else if (a == "--plot-data") {
      o.plotData = takeValue();
      if (!o.plotData) return Tr("cli.plotdata");
    } else if (a == "--verify") {
      o.verify = takeValue();
      if (!o.verify) return Tr("cli.verify");
    } else if (a == "--lang") {
      const std::optional<std::string> v = takeValue();
      Lang l;
      if (!v || !LangFromName(*v, l)) return Tr("cli.lang");
      o.lang = l;
    } else if (a == "--view") {
      const std::optional<std::string> v = takeValue();
      if (!v || (*v != "room" && *v != "standard")) return Tr("cli.view");
      o.room = *v == "room";
    } else if (a == "--scale") {
      const std::optional<std::string> v = takeValue();
      char *end = nullptr;
      const double n = v ? std::strtod(v->c_str(), &end) : 0;
      if (!v || v->empty() || *end || !(n >= 1 && n <= 8)) return Tr("cli.scale");
      o.scale = n;
      o.handout.scale = n;
    } else if (a.size() > 1 && a[0] == '-') {
      return Tr("cli.unknown", {a});
    } else {
      o.positional.push_back(a);
    }
  }
  if (o.handout.practice && !o.walkthrough) return Tr("cli.practice");
  if (o.handoutOnly && !o.walkthrough) return Tr("cli.handoutonly", {*o.handoutOnly});
  if (o.walkthrough && (o.handout.exercise || o.handout.students)) { // ALGORITHM OUT.pdf: the sets come from seeds
    const HandoutOptions &h = o.handout;
    if (!h.exercise || o.positional.size() != 2 || o.script || h.practice || h.keySteps || h.code || h.perPage)
      return Tr("cli.exercise");
    if (!h.students) return Tr("cli.students");
  } else if (o.walkthrough) {
    if (o.positional.size() < 2 || o.positional.size() > 3 || o.script) // a lesson may name the algorithm
      return Tr("cli.walkthrough");
  } else if (o.positional.size() > 1 || ((o.script || o.verify) && !o.positional.empty())) {
    return Tr("cli.unexpected", {o.positional.back()});
  } else if (o.positional.size() == 1) {
    o.pointFile = o.positional[0];
  }
  return std::nullopt;
}

// A platform that cannot start (no display reachable) ends the program with
// one clear line instead of an abort.
void onQtMessage(QtMsgType type, const QMessageLogContext &, const QString &msg) {
  if (type == QtFatalMsg) {
    const char *d = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s\n",
                 noDisplay(Tr("cli.nodisplay.unreachable", {d ? d : ""})).c_str());
    std::_Exit(1);
  }
  if (msg.contains(QLatin1String("propagateSizeHints"))) return; // offscreen chatter
  if (msg.contains(QLatin1String("QPainter::begin"))) return;    // a PDF that cannot be written: said below
  if (msg.contains(QLatin1String("could not connect to display"))) return; // said below
  if (type != QtDebugMsg && type != QtInfoMsg)
    std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
}

bool displaySet() {
  for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char *s = std::getenv(v); s && *s) return true;
  const char *qpa = std::getenv("QT_QPA_PLATFORM");
  return qpa && *qpa && std::strncmp(qpa, "xcb", 3) != 0 && std::strncmp(qpa, "wayland", 7) != 0;
}

// Qt wants a private runtime folder; give a session without one its own.
void runtimeDir() {
  if (const char *s = std::getenv("XDG_RUNTIME_DIR"); s && *s) return;
  std::string dir = "/tmp/kolmar-runtime-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  chmod(dir.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

// The factor of the window: the one asked for, or else the screen's
// logical dots per inch over 96, lowered to the largest at which the window
// fits the screen's available area. Qt's own scaling stays off: the canvas
// is drawn at the factor itself, sharp.
void scaling(const Options &o) {
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const double wanted = std::clamp(o.scale ? *o.scale : screen->logicalDotsPerInch() / 96, 1.0, 8.0);
  const QRect avail = screen->availableGeometry();
  // the client area and the menu bar grow by the factor; the frame and the
  // caption bar keep their size, about 16 pixels across and 40 down
  const double f = FitScale(wanted, 628, 410 + 24, avail.width() - 16, avail.height() - 40);
  if (f < wanted) {
    char w[16], g[16];
    std::snprintf(w, sizeof w, "%g", wanted);
    std::snprintf(g, sizeof g, "%.2f", f);
    std::fprintf(stderr, "%s\n",
                 Tr("cli.fit", {w, std::to_string(avail.width()), std::to_string(avail.height()), g}).c_str());
  }
  SetQtScale(f);
}

// An installed program finds its files beside it in share/kolmar; one run
// from the build tree keeps the source tree's.
void installation() {
  const std::filesystem::path app = QCoreApplication::applicationDirPath().toStdString();
  std::error_code ec;
  if (std::filesystem::is_directory(app / "../share/kolmar/help", ec))
    HelpDirectory = std::filesystem::canonical(app / "../share/kolmar/help", ec).string();
  if (std::filesystem::is_directory(app / "../share/kolmar/examples", ec))
    ExamplesDirectory = std::filesystem::canonical(app / "../share/kolmar/examples", ec).string();
}

QString iconFile() {
  const std::filesystem::path app = QCoreApplication::applicationDirPath().toStdString();
  for (const std::filesystem::path &f :
       {app / "../share/icons/hicolor/64x64/apps/kolmar.png",
        std::filesystem::path(KOLMAR_SOURCE_DIR "/data/kolmar.png")})
    if (std::filesystem::is_regular_file(f)) return QString::fromStdString(f.string());
  return {};
}

// The language the command speaks in from its first word: --lang's, else
// for the window the one remembered from its Language menu, else Russian.
// Scripts and handouts never read the remembered choice.
void commandLanguage(int argc, char **argv) {
  bool window = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    Lang l;
    if (a.rfind("--lang=", 0) == 0 && LangFromName(a.substr(7), l)) {
      Language = l;
      return;
    }
    if (a == "--lang" && i + 1 < argc && LangFromName(argv[i + 1], l)) {
      Language = l;
      return;
    }
    if (a.rfind("--script", 0) == 0 || a.rfind("--verify", 0) == 0 || a == "--walkthrough") window = false;
  }
  if (window && QSettings("kolmar", "kolmar").value("language").toString() == "en") Language = Lang::en;
}

// --verify: the score a record's answers make on its points, or what is
// wrong with the record.
int verify(const std::string &path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::optional<std::string> text = LessonFileText(path);
  LessonRead read = text ? ParseLessonText(*text, name) : LessonRead{{}, Tr("verify.unread", {Excerpt(path)})};
  if (read.error.empty() && !read.lesson.exercise) read.error = Tr("verify.none", {Excerpt(name)});
  if (!read.error.empty()) {
    std::fprintf(stderr, "kolmar: %s\n", read.error.c_str());
    return 1;
  }
  ScriptedPlatform(std::cerr);
  TForm1 *form;
  Application->CreateForm(form);
  const Verdict v = VerifyRecord(*form, *read.lesson.exercise, read.lesson.height);
  delete form;
  if (!v.error.empty()) {
    std::fprintf(stderr, "kolmar: %s: %s\n", name.c_str(), v.error.c_str());
    return 1;
  }
  std::printf("right %d of %d\n", v.right, v.decisions);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  commandLanguage(argc, argv);
  Options o;
  if (const std::optional<std::string> bad = parse(argc, argv, o)) {
    std::fprintf(stderr, "kolmar: %s\n", bad->c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  self = argv[0];
  if (o.plotData) { // no window: every run is on the null back end
    std::ofstream out(*o.plotData, std::ios::binary | std::ios::trunc);
    if (!(out << PlotCsv()) || !out.flush()) {
      std::fprintf(stderr, "kolmar: %s\n", Tr("cli.plotdata.write", {*o.plotData}).c_str());
      return 1;
    }
    return 0;
  }
  const bool noWindow = o.script || o.verify || o.walkthrough || o.version;
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  if (noWindow) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else if (!displaySet()) {
    std::fprintf(stderr, "%s\n", noDisplay(Tr("cli.nodisplay.unset")).c_str());
    return 1;
  }
  runtimeDir();
  qInstallMessageHandler(onQtMessage);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName("kolmar");
  QApplication::setApplicationVersion(KOLMAR_VERSION);
  UseQtBackend();
  if (!noWindow) scaling(o);
  installation();
  if (o.version) {
    std::printf("kolmar %s\nhelp: %s\nexamples: %s\n", KOLMAR_VERSION, HelpDirectory.c_str(),
                ExamplesDirectory.c_str());
    return 0;
  }

  Application = new TApplication;
  Application->Initialize();

  // scripts and handouts never write the remembered choice either
  QSettings settings("kolmar", "kolmar");
  StartupLanguage = Language;
  // the view: --view's; the window's, else as the user last left it
  RoomView = o.room ? *o.room : !o.walkthrough && !o.script && !o.verify && settings.value("view").toString() == "room";

  int status;
  if (o.walkthrough && o.handout.exercise) {
    status = RunExerciseSheets(o.positional[0], o.positional[1], std::cerr, o.handout);
  } else if (o.walkthrough) {
    const size_t n = o.positional.size();
    status = RunWalkthrough(n == 3 ? o.positional[0] : "", o.positional[n - 2], o.positional[n - 1],
                            std::cerr, o.handout);
  } else if (o.verify) {
    status = verify(*o.verify);
  } else if (o.script) {
    ScriptedPlatform(std::cout);
    TForm1 *form;
    Application->CreateForm(form);
    form->Show();
    status = RunScript(form, *o.script, std::cout, std::cerr);
    delete form;
  } else {
    QApplication::setWindowIcon(QIcon(iconFile()));
    TForm1 *form;
    Application->CreateForm(form);
    form->OnLanguageChosen = [&settings](Lang l) { settings.setValue("language", LangName(l)); };
    // the Algorithm panel as the user last left it, once the window stands framed
    form->OnAlgorithmChosen = [&settings](bool on) { settings.setValue("algorithm", on); };
    form->OnViewChosen = [&settings](bool room) { settings.setValue("view", room ? "room" : "standard"); };
    if (settings.value("algorithm").toBool()) QTimer::singleShot(300, [form] { form->ShowAlgorithm(true); });
    if (o.pointFile) // once the window shows, so that a message has its window
      QTimer::singleShot(0, [form, path = *o.pointFile] { form->LoadPointFile(path); });
    status = Application->Run();
    delete form;
  }
  delete Application;
  return status;
}
