// The desktop back end of the platform layer: Qt widgets that show the
// forms and controls, the real dialogs, the help window and PNG pictures.
// Included by the desktop start-up, handouts and tests only.
#pragma once

#include "platform/vcl.h"

#include <QImage>
#include <QMainWindow>
#include <QWidget>

class QTextBrowser;
class QAction;
class QMenu;

// Installs the Qt back end (the QApplication must exist).
void UseQtBackend();

// The factor (1 to 8, a real number) by which windows made from now on
// show the client area: the canvas drawn at that scale, the controls'
// places, sizes and fonts and the menu bar's font multiplied. The
// program's own coordinates stay unscaled.
void SetQtScale(double factor);
double QtScale();
// The largest factor up to `wanted`, in hundredths, at which a client area
// of w x h fits into the area aw x ah that the screen leaves it; at least 1.
double FitScale(double wanted, int w, int h, int aw, int ah);
// A length of the program's coordinates on the screen at the current factor.
int QtScaled(int v);

// A colour word as Qt's colour.
QRgb QtRgb(TColor c);
// The face that stands in for a font name of the form designer, at the
// pixel size of its size in points at 96 pixels per inch, without
// antialiasing.
QFont QtFont(const TFont &f);
// The canvas surface as an image over the same memory (no copy); valid
// until the surface is next resized.
QImage CanvasImage(const TCanvas *canvas);
// The client area of a form as the user sees it: canvas, panels, buttons.
QImage GrabClient(TForm *form);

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

// The form's window: the client area centred in it (full screen leaves a
// margin around it); keys go to the form by their names.
class FormWindow : public QMainWindow {
public:
  explicit FormWindow(TForm *form);
  TForm *form;
  ClientArea *client;
  bool closed = false; // by Ctrl+Q or the close button: the program ends

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
};

// A key event's name as the form takes it, or "" for one it does not know.
std::string KeyName(const QKeyEvent *e);

struct TForm::Native {
  FormWindow *window;
  QTextBrowser *help = nullptr; // made at the first help request, a child of the window
  QTextBrowser *side = nullptr; // the side panel while it is open, a tool window of the window
};

// The side panel's width on the screen beside the window, in device pixels.
int SidePanelWidth();

struct TControl::Native {
  QWidget *widget;
  TFont font; // the font the widget was last given
};

struct TMenuItem::Native {
  QAction *action;
  QMenu *menu; // null for an item without a list
};
