// Kolmar: start-up and the command line.
#include "app/Script.h"
#include "app/UnitKolmar.h"
#include "app/Walkthrough.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KOLMAR_VERSION
// The fallback when the build defines no version; it is what --version prints, by way of
// setApplicationVersion in main.
#define KOLMAR_VERSION "0"
#endif

// Shared by main, when no display is configured, and by the message handler, when Qt finds a
// configured one unusable.
static const char *const NoDisplay =
    "kolmar: no display to show the window on; set DISPLAY, start it as "
    "'xvfb-run kolmar', or run a session without a window with 'kolmar --script FILE'";

// A platform that cannot start (no display reachable) ends the program with
// one clear line instead of an abort.
static void onQtMessage(QtMsgType type, const QMessageLogContext &, const QString &msg) {
  // Qt aborts the process as soon as the handler of a fatal message returns, so the program has to
  // end in here. _Exit runs no destructors or exit handlers, as the QApplication may be only half
  // built.
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", NoDisplay);
    std::_Exit(1);
  }
  if (msg.contains(QLatin1String("propagateSizeHints"))) return; // offscreen chatter
  if (msg.contains(QLatin1String("could not connect to display"))) return; // said below
  // Warnings and worse go to stderr, debug and info messages are dropped; stdout stays free for a
  // script's JSON Lines.
  if (type != QtDebugMsg && type != QtInfoMsg)
    std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
}

// Looks through the raw arguments because the platform must be chosen before QApplication exists,
// and the parser runs only after that. The 9 is the length of "--script=", so "--script=FILE"
// matches as well as "--script FILE".
static bool wantsNoWindow(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    for (const char *o : {"--script", "--walkthrough", "-h", "--help", "--help-all", "-v",
                          "--version"})
      if (std::strcmp(argv[i], o) == 0 || std::strncmp(argv[i], "--script=", 9) == 0)
        return true;
  return false;
}

// An empty variable counts as unset. Without a display variable, a Qt platform chosen by hand is
// enough unless it needs a display itself: "offscreen" passes, "xcb" and "wayland-egl" do not.
static bool displaySet() {
  for (const char *v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char *s = std::getenv(v); s && *s) return true;
  const char *qpa = std::getenv("QT_QPA_PLATFORM");
  return qpa && *qpa && std::strncmp(qpa, "xcb", 3) != 0 && std::strncmp(qpa, "wayland", 7) != 0;
}

// Qt wants a private runtime folder; give a session without one its own.
static void runtimeDir() {
  if (const char *s = std::getenv("XDG_RUNTIME_DIR"); s && *s) return;
  std::string dir = "/tmp/kolmar-runtime-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  chmod(dir.c_str(), 0700);
  // Overwrites, since the variable may be set but empty.
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

// A forced whole scale factor, or whole factors on a high-density screen:
// the picture's pixels grow into crisp squares.
static void scaling(int argc, char **argv) {
  // Stops one short of the end so that argv[i + 1] exists; a trailing --scale without a value is
  // left for the parser to refuse.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--scale") == 0) {
      // The screen's own factor is switched off, or it would multiply the forced one.
      setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
      setenv("QT_SCALE_FACTOR", argv[i + 1], 1);
      return;
    }
  // Without --scale a fractional screen factor is rounded: 1.5 becomes 2, 1.25 becomes 1.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

// The order matters: Qt reads the environment and the rounding policy while QApplication is
// constructed, so these are set first, and the message handler is installed by then to catch a
// platform that fails to start.
int main(int argc, char **argv) {
  const bool noWindow = wantsNoWindow(argc, argv);
  scaling(argc, argv);
  if (noWindow) {
    // Replaces even a platform the user has set, so these runs need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else if (!displaySet()) {
    std::fprintf(stderr, "%s\n", NoDisplay);
    return 1;
  }
  runtimeDir();
  qInstallMessageHandler(onQtMessage);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName("kolmar");
  QApplication::setApplicationVersion(KOLMAR_VERSION);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Kolmar shows step by step how the Jarvis march, the Graham scan and a quick hull\n"
      "build the convex hull of at most 50 points.\n\n"
      "Script commands, one a line (blank lines and lines starting with # are skipped;\n"
      "coordinates are client pixels; results are printed as JSON Lines):\n"
      "  rclick X Y                     the right mouse button is pressed at (X, Y)\n"
      "  click left|middle|right X Y    that mouse button is pressed at (X, Y)\n"
      "  menu ITEM                      File, Keyboard, Jarvis, Grahem, FastConv or Help\n"
      "  answer PATH | answer cancel    what the open dialog answers the next time\n"
      "  press N                        click ButtonN, as a user could\n"
      "  repaint                        repaint the window\n"
      "  height H                       set the window's outer height\n"
      "  caption                        print the status line\n"
      "  state                          print the observable state\n"
      "  shot FILE                      save the client area as PNG\n"
      "A line that cannot be read stops the run with exit status 2.");
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption script(
      "script", "Run the session in FILE (- for standard input) without a window.", "FILE");
  parser.addOption(script);
  QCommandLineOption walkthrough(
      "walkthrough",
      "Press a whole demonstration through and write a handout into OUTDIR: one PNG a press, "
      "index.html and transcript.txt. ALGORITHM is jarvis, graham or fastconv.");
  parser.addOption(walkthrough);
  QCommandLineOption scale("scale", "Draw the window N times larger, with crisp pixels.", "N");
  parser.addOption(scale);
  parser.addPositionalArgument("ALGORITHM POINTFILE OUTDIR", "With --walkthrough.");
  // Ends the program itself after --help, --version or an unknown option.
  parser.process(app);
  // scaling() has already handed the value to Qt; here it is checked before any window is created.
  // "2.5" and "9" both end with status 2.
  if (parser.isSet(scale)) {
    bool ok = false;
    const int n = parser.value(scale).toInt(&ok);
    if (!ok || n < 1 || n > 8) {
      std::fprintf(stderr, "kolmar: --scale takes a whole number from 1 to 8\n");
      return 2;
    }
  }
  // Three positional arguments and --walkthrough must come together: either without the other is
  // refused. This also makes a[0] to a[2] valid below.
  if (parser.isSet(walkthrough) != (parser.positionalArguments().size() == 3) ||
      (parser.isSet(walkthrough) && parser.isSet(script))) {
    std::fprintf(stderr, "kolmar: use --walkthrough ALGORITHM POINTFILE OUTDIR (see --help)\n");
    return 2;
  }

  Application = new TApplication;
  Application->Initialize();
  Application->HelpFile = HelpDirectory() + "/Geom.hlp";

  if (parser.isSet(walkthrough)) {
    const QStringList a = parser.positionalArguments();
    const int status = RunWalkthrough(a[0].toStdString(), a[1].toStdString(), a[2].toStdString(),
                                      std::cerr);
    delete Application;
    return status;
  }
  if (parser.isSet(script)) {
    ScriptedPlatform(std::cout);
    TForm1 *form;
    Application->CreateForm(form);
    form->Show();
    const int status = RunScript(form, parser.value(script).toStdString(), std::cout, std::cerr);
    // The form goes before Application, and both before the QApplication, which leaves scope last.
    delete form;
    delete Application;
    return status;
  }
  QApplication::setWindowIcon(QIcon(QString::fromStdString(IconFile())));
  TForm1 *form;
  Application->CreateForm(form);
  const int status = Application->Run();
  delete form;
  delete Application;
  return status;
}
