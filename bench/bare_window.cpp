// A bare Qt window of the program's size, timed the same way as the program:
// a plain widget, or with --menu a main window with the program's menu bar
// and nothing else, the least any window with that menu costs.
#include "first_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv) {
  const bool menu = argc > 1 && std::strcmp(argv[1], "--menu") == 0;
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QuitAfterFirstPaint quit;
  QWidget plain;
  QMainWindow main;
  if (menu) {
    QMenu *points = main.menuBar()->addMenu("Points");
    points->addAction("File");
    points->addAction("Keyboard");
    QMenu *hull = main.menuBar()->addMenu("Convex Hull");
    hull->addAction("Jarvis");
    hull->addAction("Grahem");
    hull->addAction("FastConv");
    main.menuBar()->addAction("Help");
    auto *client = new QWidget;
    client->setFixedSize(628, 410);
    main.setCentralWidget(client);
    client->installEventFilter(&quit);
    main.show();
  } else {
    plain.setFixedSize(628, 429);
    plain.installEventFilter(&quit);
    plain.show();
  }
  return app.exec();
}
