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
  QWidget *steps = nullptr;     // the row of run controls, once shown, a tool window of the window
};

// Shows the form's row of run controls docked under its window, or hides it (null).
void ShowStepBar(TForm *f, const TStepBar *bar);
// The row at the window's factor, and docked again.
void RestyleStepBar(TForm *f);
// The rows (at factor 1) full screen leaves free under the picture for the row.
constexpr int StepBarRoom = 30;

// The side panel's width on the screen beside the window, in device pixels.
int SidePanelWidth();
// The side panel's text: its face at the current factor, and its page.
QFont SidePanelFont();
QString SidePanelHtml(const TSidePanel &panel);
// Where the side panel goes beside the window's frame on the screen's
// available area: the place of its frame and the size inside it, `want`
// or less. At the window's right, else at its left, else over the window at
// the area's right edge; at the window's top; never off the area.
QRect PlaceSidePanel(const QRect &window, const QRect &area, QSize want, QSize frame);
// Full screen with the side panel: the largest factor, at most `most`, in
// hundredths, at which the panel, in the width the picture leaves of
// `room` (the screen less the panel's frame) and as tall as it, shows its
// text at that factor whole: no word cut at its right, nothing below.
// At least 1.
double FitBesidePanel(double most, int clientWidth, QSize room, const TSidePanel &panel);

struct TControl::Native {
  QWidget *widget;
  TFont font; // the font the widget was last given
};

struct TMenuItem::Native {
  QAction *action;
  QMenu *menu; // null for an item without a list
};
