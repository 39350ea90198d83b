// Tests run without a display, on Qt's offscreen platform.
#include "fixture.h"
#include "platform/qt/vcl_qt.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt wants a private runtime folder: a fresh one, gone when the tests end
  char dir[] = "/tmp/kolmar-tests-XXXXXX";
  const bool ownRuntime = !getenv("XDG_RUNTIME_DIR") && mkdtemp(dir);
  if (ownRuntime) setenv("XDG_RUNTIME_DIR", dir, 1);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  UseQtBackend();
  Headless(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (ownRuntime) std::filesystem::remove_all(dir);
  return status;
}
