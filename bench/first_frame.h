// Ends the program right after the first paint of a widget: the moment the
// user first sees the window.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class QuitAfterFirstPaint : public QObject {
public:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint && !seen) {
      seen = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
  bool seen = false;
};
