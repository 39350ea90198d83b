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
  // Qt wants a private runtime folder, and the program a settings folder of
  // its own (a language the machine's user chose stays out of the tests):
  // fresh ones, gone when the tests end
  char dir[] = "/tmp/kolmar-tests-XXXXXX";
  const bool ownDir = mkdtemp(dir) != nullptr;
  if (ownDir) {
    setenv("XDG_RUNTIME_DIR", dir, 0);
    setenv("XDG_CONFIG_HOME", (std::string(dir) + "/config").c_str(), 1);
  }
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  UseQtBackend();
  Headless(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  if (ownDir) std::filesystem::remove_all(dir);
  return status;
}
