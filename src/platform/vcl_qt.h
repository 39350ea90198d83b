// The Qt side of the platform layer: the widgets behind the forms and
// controls. Included by platform/ and app/ only.
#pragma once

#include "platform/vcl.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <map>

struct TCanvas::Surface {
  QImage image;
  // Flood fills mark the pixels they have seen with a stamp of their own,
  // so a fill costs the size of its region, not of the surface.
  std::vector<std::uint32_t> seen;
  std::uint32_t stamp = 0;
  std::vector<int> stack, region;
  // Texts and ellipses are drawn from shapes made once: for a text in a
  // font, its cell size and the pixels of its glyphs; for an ellipse of a
  // size, each pixel of its rectangle as outside, rim or inside.
  struct Glyphs {
    int width, height;
    std::vector<QPoint> ink;
  };
  std::map<std::string, Glyphs> texts;
  std::map<std::pair<int, int>, std::vector<char>> ellipses;
};

// Map a colour word to Qt's colour.
QRgb QtRgb(TColor c);
// The face that stands in for a font name of the form designer, at the
// pixel size of its size in points at 96 pixels per inch, without
// antialiasing.
QFont QtFont(const TFont &f);

// The client area: shows the canvas surface as it stands and hands mouse
// presses to the form.
class ClientArea : public QWidget {
public:
  explicit ClientArea(TForm *form);
  TForm *form;

protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
};

class FormWindow : public QMainWindow {
public:
  explicit FormWindow(TForm *form);
  ClientArea *client;
};

struct TForm::Native {
  FormWindow *window;
};

class PanelWidget : public QWidget {
public:
  PanelWidget(TPanel *panel, QWidget *parent);
  TPanel *panel;

protected:
  void paintEvent(QPaintEvent *) override;
};

struct TControl::Native {
  QWidget *widget;
};

struct TMenuItem::Native {
  QAction *action;
  QMenu *menu; // null for an item without a list
};

// The client area of a form as the user sees it: canvas, panels, buttons.
QImage GrabClient(TForm *form);
