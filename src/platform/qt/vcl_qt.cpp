#include "platform/qt/vcl_qt.h"

#include "platform/keys.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QFile>
#include <QFileDialog>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

static QString qs(const std::string &s) { return QString::fromStdString(s); }

static double scale = 1;
void SetQtScale(double factor) { scale = std::clamp(factor, 1.0, TCanvas::MaxScale); }
double QtScale() { return scale; }
int QtScaled(int v) { return int(std::lround(v * scale)); }

double FitScale(double wanted, int w, int h, int aw, int ah) {
  const double fits = std::min({wanted, double(aw) / w, double(ah) / h});
  return std::max(1.0, std::floor(fits * 100 + 1e-9) / 100);
}

// A control's or the client area's place on the screen: its edges scaled,
// so that neighbours stay side by side.
static QRect scaled(int l, int t, int w, int h) {
  return QRect(QtScaled(l), QtScaled(t), QtScaled(l + w) - QtScaled(l), QtScaled(t + h) - QtScaled(t));
}

// The menu bar's face at the current factor.
static QFont menuFont() {
  QFont q = QApplication::font();
  if (scale == 1) return q;
  const double px = q.pixelSize() > 0 ? q.pixelSize() : q.pointSizeF() * 96 / 72;
  q.setPixelSize(std::max(1, int(std::lround(px * scale))));
  return q;
}

QRgb QtRgb(TColor c) {
  const TColor w = ColorToRGB(c);
  return qRgb(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

QFont QtFont(const TFont &f) {
  // "Small Fonts" is drawn in DejaVu Sans, the controls' face in Liberation
  // Sans, which is about as wide as the original.
  QFont q(f.Name == "Small Fonts" ? QStringLiteral("DejaVu Sans")
                                  : QStringLiteral("Liberation Sans"));
  q.setPixelSize(QtScaled((f.Size * 96 + 36) / 72));
  q.setStyleStrategy(QFont::NoAntialias);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

QImage CanvasImage(const TCanvas *c) {
  return QImage(reinterpret_cast<const uchar *>(c->Bits()), c->Width(), c->Height(),
                c->Width() * 4, QImage::Format_RGBX8888);
}

// ---------------------------------------------------------------- widgets

ClientArea::ClientArea(TForm *f) : form(f) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ClientArea::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  TCanvas *c = form->Canvas;
  if (c->Instead) { // a surface of its own, fitted into its area on the form's colour
    p.fillRect(rect(), QColor(QtRgb(form->Color())));
    const TCanvas::Picture &pic = c->Instead(scale);
    const QImage img(reinterpret_cast<const uchar *>(pic.pixels.data()), pic.w, pic.h, pic.w * 4,
                     QImage::Format_RGBX8888);
    const TRect a = c->InsteadArea;
    const QRectF area(a.Left * scale, a.Top * scale, (a.Right - a.Left) * scale, (a.Bottom - a.Top) * scale);
    const double f = std::min(area.width() / pic.w, area.height() / pic.h);
    const QSizeF size(pic.w * f, pic.h * f);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size), img);
    return;
  }
  c->ShowScale(scale); // drawn anew only when the factor has changed
  const QImage img(reinterpret_cast<const uchar *>(c->ShownBits()), c->ShownWidth(), c->ShownHeight(),
                   c->ShownWidth() * 4, QImage::Format_RGBX8888);
  p.drawImage(e->rect(), img, e->rect());
}

// A press lands on the 1x pixel under it.
void ClientArea::mousePressEvent(QMouseEvent *e) {
  const TMouseButton b = e->button() == Qt::RightButton    ? mbRight
                         : e->button() == Qt::MiddleButton ? mbMiddle
                                                           : mbLeft;
  const QPointF at = e->position();
  form->MouseDown(b, int(std::floor(at.x() / scale)), int(std::floor(at.y() / scale)));
}

FormWindow::FormWindow(TForm *f) : form(f) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  auto *frame = new QWidget;
  auto *grid = new QGridLayout(frame);
  grid->setContentsMargins(0, 0, 0, 0);
  client = new ClientArea(form);
  client->setFocusPolicy(Qt::StrongFocus);
  grid->addWidget(client, 0, 0, Qt::AlignCenter);
  setCentralWidget(frame);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

std::string KeyName(const QKeyEvent *e) {
  const int k = e->key();
  std::string value; // the standard key value, as a browser reports it
  if (e->modifiers() & Qt::ControlModifier) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) value = std::string("Ctrl+") + char('a' + (k - Qt::Key_A));
  } else {
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: value = "Enter"; break;
    case Qt::Key_Right: value = "ArrowRight"; break;
    case Qt::Key_Left: value = "ArrowLeft"; break;
    case Qt::Key_Up: value = "ArrowUp"; break;
    case Qt::Key_Down: value = "ArrowDown"; break;
    case Qt::Key_PageDown: value = "PageDown"; break;
    case Qt::Key_PageUp: value = "PageUp"; break;
    case Qt::Key_Backspace: value = "Backspace"; break;
    case Qt::Key_Home: value = "Home"; break;
    case Qt::Key_Escape: value = "Escape"; break;
    case Qt::Key_F1: value = "F1"; break;
    case Qt::Key_F11: value = "F11"; break;
    default: value = e->text().toStdString(); // a character: " ", "p", "+", a digit
    }
  }
  return KeyOfValue(value);
}

void FormWindow::keyPressEvent(QKeyEvent *e) {
  const std::string name = KeyName(e);
  if (name.empty() || !form->KeyDown(name)) QMainWindow::keyPressEvent(e);
}

void FormWindow::closeEvent(QCloseEvent *e) {
  closed = true;
  QMainWindow::closeEvent(e);
}

int SidePanelWidth() { return QtScaled(440); }

QFont SidePanelFont() {
  QFont f = QApplication::font();
  f.setPixelSize(QtScaled(13));
  return f;
}

// The panel's text: the numbered lines, the highlighted one on a yellow
// band, then the notes.
QString SidePanelHtml(const TSidePanel &p) {
  QString h = QStringLiteral("<table cellspacing=0 cellpadding=2 width='100%'>");
  for (size_t i = 0; i < p.lines.size(); ++i) {
    const bool on = int(i) + 1 == p.line;
    h += QStringLiteral("<tr%1><td align=right>%2</td><td style='white-space:pre-wrap'>%3</td></tr>")
             .arg(on ? QStringLiteral(" style='background:#ffe27a;font-weight:bold'") : QString())
             .arg(i + 1)
             .arg(qs(p.lines[i]).toHtmlEscaped());
  }
  h += QStringLiteral("</table><hr>");
  for (const std::string &n : p.notes)
    h += n.empty() ? QStringLiteral("<br>") : QStringLiteral("<div>%1</div>").arg(qs(n).toHtmlEscaped());
  return h;
}

QRect PlaceSidePanel(const QRect &window, const QRect &area, QSize want, QSize frame) {
  const int w = std::min(want.width() + frame.width(), area.width());
  const int h = std::min(want.height() + frame.height(), area.height());
  const int right = window.right() + 8, left = window.left() - 8 - w;
  const int x = right + w <= area.right() + 1 ? right : left >= area.left() ? left : area.right() + 1 - w;
  const int y = std::clamp(window.top(), area.top(), area.bottom() + 1 - h);
  return QRect(x, y, w - frame.width(), h - frame.height());
}

// Whether the panel's text at the current factor shows whole in a panel of
// this size inside its frame.
static bool showsWhole(const QString &html, QSize inside) {
  QTextDocument doc;
  doc.setDefaultFont(SidePanelFont());
  doc.setHtml(html);
  doc.setTextWidth(inside.width());
  return doc.idealWidth() <= inside.width() && doc.size().height() <= inside.height();
}

double FitBesidePanel(double most, int clientWidth, QSize room, const TSidePanel &panel) {
  const double was = QtScale();
  const QString html = SidePanelHtml(panel);
  double f = std::max(1.0, std::floor(most * 100 + 1e-9) / 100);
  for (; f > 1; f = std::round(f * 100 - 1) / 100) {
    SetQtScale(f);
    // the browser's own border, 1 pixel a side in this style, and the room the picture leaves;
    // measured beside a vertical scroll bar, since one that has appeared while the panel
    // was narrower stays for as long as the text does not fit beside it
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (showsWhole(html, QSize(room.width() - QtScaled(clientWidth) - 4 - bar, room.height() - 4))) break;
  }
  SetQtScale(was);
  return f;
}



namespace {

// The side panel: a tool window kept above its form's window; closing it
// is the user's choice, told to the form, unless the window has gone first
// (the program then ends and closes every window left).
class SideWindow : public QTextBrowser {
public:
  SideWindow(TForm *f) : QTextBrowser(f->native->window), form(f) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName("sidepanel");
    setOpenLinks(false);
  }
  TForm *form;
  bool closing = false; // closed by the program, not the user

protected:
  void closeEvent(QCloseEvent *e) override {
    QTextBrowser::closeEvent(e);
    if (!closing && !form->native->window->closed && form->OnSidePanelClosed) form->OnSidePanelClosed(form);
  }
};

class PanelWidget : public QWidget {
public:
  PanelWidget(TPanel *p, QWidget *parent) : QWidget(parent), panel(p) {}
  TPanel *panel;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), QColor(QtRgb(panel->Color())));
    if (panel->BorderSingle) {
      p.setPen(QColor(Qt::black));
      p.drawRect(0, 0, w - 1, h - 1);
    } else if (panel->BevelOuter != bvNone) {
      const QColor light(255, 255, 255), dark(160, 160, 160);
      const bool raised = panel->BevelOuter == bvRaised;
      p.setPen(raised ? light : dark);
      p.drawLine(0, 0, w - 1, 0);
      p.drawLine(0, 0, 0, h - 1);
      p.setPen(raised ? dark : light);
      p.drawLine(0, h - 1, w - 1, h - 1);
      p.drawLine(w - 1, 0, w - 1, h - 1);
    }
    if (!panel->Caption().empty()) {
      p.setFont(QtFont(panel->Font()));
      p.setPen(QColor(QtRgb(panel->Font().Color)));
      // centred in the rows of the panel the client area shows, in as many
      // lines as it needs
      QRect shown = rect();
      if (parentWidget()) shown &= QRect(0, -y(), width(), parentWidget()->height());
      p.drawText(shown, Qt::AlignCenter | Qt::TextWordWrap, qs(panel->Caption()));
    }
  }
};

bool sameFont(const TFont &a, const TFont &b) {
  return a.Name == b.Name && a.Size == b.Size && a.Color == b.Color;
}

class QtBackend : public TBackend {
public:
  void FormCreated(TForm *f) override {
    f->native = new TForm::Native{new FormWindow(f)};
    f->native->window->setWindowTitle(qs(f->Caption()));
    f->native->window->client->setFixedSize(QtScaled(f->ClientWidth()), QtScaled(f->ClientHeight()));
    f->native->window->menuBar()->setFont(menuFont());
  }
  void FormDestroyed(TForm *f) override {
    delete f->native->window; // its help window with it
    delete f->native;
    f->native = nullptr;
  }
  // Left and Top place the outer window, caption bar and frame included.
  void FormMoved(TForm *f) override { placeFrame(f); }
  void FormResized(TForm *f) override {
    f->native->window->client->setFixedSize(QtScaled(std::max(f->ClientWidth(), 1)),
                                            QtScaled(std::max(f->ClientHeight(), 1)));
  }
  void FormShown(TForm *f) override {
    placeFrame(f);
    f->native->window->show();
    watchFrame(f);
  }
  // A window manager may put the client area where the frame was asked
  // for; once it has framed the window, the frame goes where it belongs.
  // It keeps watching until the frame has stood in place for a while (a
  // busy window manager may place it more than once), at most 15 s.
  static void watchFrame(TForm *f) {
    auto *check = new QTimer(f->native->window);
    auto tries = std::make_shared<int>(0), placed = std::make_shared<int>(0);
    auto asked = std::make_shared<bool>(false);
    QObject::connect(check, &QTimer::timeout, check, [f, check, tries, placed, asked] {
      FormWindow *w = f->native->window;
      const bool framed = w->frameGeometry() != w->geometry();
      const bool there = w->frameGeometry().topLeft() == QPoint(f->Left(), f->Top());
      if (framed && !there) w->move(f->Left(), f->Top());
      // What Qt knows of the frame may be out of date: the window is moved
      // once it looks framed (or has long looked unframed), so that the
      // window manager says again where it stands, frame and all.
      if (!*asked && ((framed && there) || *tries % 25 == 24)) {
        *asked = framed && there;
        w->move(f->Left() + 1, f->Top());
        placeFrame(f);
      }
      *placed = framed && there && *asked ? *placed + 1 : 0;
      if (*placed >= 10 || ++*tries > 750) check->deleteLater();
    });
    check->start(20);
  }
  void CanvasChanged(TForm *f) override {
    if (f->native) f->native->window->client->update();
  }

  void ControlCreated(TControl *c) override {
    QWidget *w;
    if (auto *b = dynamic_cast<TButton *>(c)) {
      auto *q = new QPushButton(b->Parent()->native->widget);
      q->setFocusPolicy(Qt::NoFocus);
      QObject::connect(q, &QPushButton::clicked, [b] { b->Click(); });
      w = q;
    } else {
      w = new PanelWidget(static_cast<TPanel *>(c), c->Owner()->native->window->client);
    }
    c->native = new TControl::Native{w, c->Font()};
    w->setFont(QtFont(c->Font()));
    ControlChanged(c);
  }
  // Hands the widget only what changed.
  void ControlChanged(TControl *c) override {
    TControl::Native *n = c->native;
    if (!n) return;
    QWidget *w = n->widget;
    const QRect g = scaled(c->Left(), c->Top(), c->Width(), c->Height());
    if (w->geometry() != g) w->setGeometry(g);
    if (w->isEnabled() != c->Enabled()) w->setEnabled(c->Enabled());
    if (auto *b = dynamic_cast<QPushButton *>(w); b && b->text() != qs(c->Caption()))
      b->setText(qs(c->Caption()));
    if (!sameFont(n->font, c->Font())) {
      n->font = c->Font();
      w->setFont(QtFont(c->Font()));
    }
    if (w->isHidden() == c->Visible()) w->setVisible(c->Visible());
    w->update();
  }
  void ControlDestroyed(TControl *c) override {
    if (!c->native) return;
    delete c->native->widget;
    delete c->native;
    c->native = nullptr;
  }

  void MenuItemCreated(TMenuItem *i) override {
    TMenuItem::Native *n;
    if (!i->Parent()) {
      QMenuBar *mb = i->Menu()->Owner()->native->window->menuBar();
      if (i->HasList()) {
        QMenu *m = mb->addMenu(qs(i->Caption()));
        n = new TMenuItem::Native{m->menuAction(), m};
      } else {
        n = new TMenuItem::Native{mb->addAction(qs(i->Caption())), nullptr};
      }
    } else {
      n = new TMenuItem::Native{i->Parent()->native->menu->addAction(qs(i->Caption())), nullptr};
    }
    i->native = n;
    QObject::connect(n->action, &QAction::triggered, [i] { i->Click(); });
  }
  void MenuItemChanged(TMenuItem *i) override {
    if (!i->native) return;
    i->native->action->setText(qs(i->Caption()));
    i->native->action->setCheckable(i->Checkable);
    i->native->action->setChecked(i->Checked());
  }
  void FormRetitled(TForm *f) override { f->native->window->setWindowTitle(qs(f->Caption())); }
  void MenuItemDestroyed(TMenuItem *i) override {
    delete i->native; // the actions go with the window's menu bar
    i->native = nullptr;
  }

  std::optional<std::string> SaveFile(TSaveDialog *d) override {
    return chooseFile(d, QFileDialog::AcceptSave);
  }

  std::optional<std::string> Input(TInputDialog *d) override {
    QDialog dlg(mainWindow());
    dlg.setWindowTitle(qs(d->Title));
    // wide enough for the title bar to show the title whole, beside its buttons
    dlg.setMinimumWidth(dlg.fontMetrics().horizontalAdvance(qs(d->Title)) + 160);
    auto *box = new QVBoxLayout(&dlg);
    QLabel *prompt = new QLabel(qs(d->Prompt));
    prompt->setTextFormat(Qt::PlainText);
    box->addWidget(prompt);
    QPlainTextEdit *area = nullptr;
    QLineEdit *line = nullptr;
    if (d->Multiline) {
      area = new QPlainTextEdit(qs(d->Text));
      area->setMinimumSize(260, 320);
      box->addWidget(area);
      if (QTextBlock b = area->document()->findBlockByNumber(d->SelectLine - 1); b.isValid()) {
        QTextCursor c(b);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        area->setTextCursor(c);
      }
    } else {
      line = new QLineEdit(qs(d->Text));
      box->addWidget(line);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    box->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return (area ? area->toPlainText() : line->text()).toStdString();
  }

  // The window made anew (full screen or back) leaves the panel below it:
  // once the window system has shown it, the panel is its tool window again.
  // Back from full screen it goes beside the window once more.
  static void keepAbove(TForm *f, bool beside) {
    if (QWidget *steps = f->native->steps; steps && steps->isVisible())
      QTimer::singleShot(300, steps, [f, steps] {
        FormWindow *w = f->native->window;
        steps->hide();
        if (steps->windowHandle() && w->windowHandle()) steps->windowHandle()->setTransientParent(w->windowHandle());
        steps->show();
        steps->raise();
        RestyleStepBar(f);
      });
    if (QTextBrowser *side = f->native->side)
      QTimer::singleShot(300, side, [f, side, beside] {
        FormWindow *w = f->native->window;
        if (beside) besideWindow(f);
        side->hide();
        if (side->windowHandle() && w->windowHandle()) side->windowHandle()->setTransientParent(w->windowHandle());
        side->show();
        side->raise();
      });
  }
  // Full screen: the client area and the menu bar at the largest factor
  // at which both fit the screen, centred on black; again, the factor it had.
  bool HasFullScreen() const override { return true; }
  bool CloseForm(TForm *f) override { return f->native->window->close(); }
  bool FullScreen(const TForm *) const override { return fullScreen; }
  bool ToggleFullScreen(TForm *f) override {
    FormWindow *w = f->native->window;
    fullScreen = !fullScreen;
    if (!fullScreen) {
      rescale(f, normalScale);
      static_cast<QGridLayout *>(w->centralWidget()->layout())->setAlignment(w->client, Qt::AlignCenter);
      keepAbove(f, true);
      w->centralWidget()->setAutoFillBackground(false);
      w->layout()->setSizeConstraint(QLayout::SetFixedSize);
      w->setWindowFlags(w->windowFlags() & ~Qt::WindowMaximizeButtonHint);
      w->showNormal();
      placeFrame(f);
      watchFrame(f); // framed again, as at start-up
      w->activateWindow();
      w->client->setFocus();
      return true;
    }
    normalScale = scale;
    fitFullScreen(f);
    w->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    w->setMinimumSize(0, 0); // the fixed size of the window goes
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QPalette dark = w->centralWidget()->palette(); // the margin around the picture black
    dark.setColor(QPalette::Window, Qt::black);
    w->centralWidget()->setPalette(dark);
    w->centralWidget()->setAutoFillBackground(true);
    // made anew with the full-screen state (a window manager may ignore the
    // request for a window already shown), and with a maximise button, so
    // that it may be resized
    w->setWindowFlags(w->windowFlags() | Qt::WindowMaximizeButtonHint);
    w->show();
    // once the window manager has mapped it again
    QTimer::singleShot(200, w, [w, f] {
      w->showFullScreen();
      keepAbove(f, false);
    });
    return true;
  }

  std::optional<std::string> OpenFile(TOpenDialog *d) override {
    return chooseFile(d, QFileDialog::AcceptOpen);
  }

  void Message(const std::string &text) override {
    // plain text: a message may quote a file's or a lesson's words, which
    // must never be read as markup (links, pictures, fonts)
    QWidget *parent = mainWindow();
    QMessageBox box(QMessageBox::Warning, parent ? parent->windowTitle() : QString(), qs(text), QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }

  bool OpensHelp() const override { return true; }
  void Help(TForm *f, const std::string &file, int topic) override {
    QTextBrowser *&viewer = f->native->help;
    const bool made = !viewer;
    if (made) {
      viewer = new QTextBrowser(f->native->window);
      viewer->setWindowFlags(Qt::Window);
    }
    fitHelp(f, made);
    viewer->setWindowTitle(qs(HelpCaption));
    viewer->show();
    viewer->raise();
    QFile in(qs(file));
    viewer->setHtml(in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString());
    // room below the last topic, so that every topic's heading can stand at the top
    QTextFrame *root = viewer->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setBottomMargin(viewer->viewport()->height());
    root->setFrameFormat(format);
    viewer->scrollToAnchor(QStringLiteral("topic%1").arg(topic));
  }

  void SidePanel(TForm *f, const TSidePanel *p) override {
    if (!f->native) return;
    QTextBrowser *&side = f->native->side;
    if (!p) {
      if (!side) return;
      static_cast<SideWindow *>(side)->closing = true;
      side->close();
      side->deleteLater();
      side = nullptr;
      if (fullScreen) fitFullScreen(f);
      return;
    }
    const bool made = !side;
    if (made) side = new SideWindow(f);
    shownPanel = *p;
    side->setFont(SidePanelFont());
    side->setWindowTitle(qs(p->title));
    const int at = side->verticalScrollBar() ? side->verticalScrollBar()->value() : 0;
    side->setHtml(SidePanelHtml(*p));
    side->verticalScrollBar()->setValue(at);
    if (made) {
      if (fullScreen) {
        fitFullScreen(f);
      } else {
        besideWindow(f);
      }
      side->show();
    } else if (fullScreen && !showsWhole(SidePanelHtml(*p), side->viewport()->size())) {
      fitFullScreen(f); // grown past the room it had: the picture makes more
    }
  }

  void StepBar(TForm *f, const TStepBar *bar) override { ShowStepBar(f, bar); }

  bool SavePicture(TForm *f, const std::string &path, bool widgets, double scale) override {
    QCoreApplication::processEvents();
    if (widgets) return GrabClient(f).save(qs(path), "PNG");
    const TCanvas::Picture p = f->Canvas->DrawAt(scale);
    return QImage(reinterpret_cast<const uchar *>(p.pixels.data()), p.w, p.h, p.w * 4, QImage::Format_RGBX8888)
        .save(qs(path), "PNG");
  }

  // The event loop, with a clock for autoplay that runs in real time.
  int Run(TForm *f) override {
    f->Show();
    f->native->window->client->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [f, &clock] {
      const int ms = int(clock.restart());
      if (f->OnTick) f->OnTick(ms);
    });
    timer.start(40);
    return QApplication::exec();
  }

private:
  // The help window at the window's factor: its face as the menu bar's,
  // 560 x 480 times the factor, no larger than the screen's area; in full
  // screen at the right, below the menu bar, beside the side panel. Otherwise it keeps
  // the place and, while the factor stays, the size the user gave it.
  void fitHelp(TForm *f, bool made) {
    QTextBrowser *viewer = f->native->help;
    FormWindow *w = f->native->window;
    viewer->setFont(menuFont());
    const QRect area = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize frame = sideFrame(viewer);
    const int below = area.top() + (fullScreen ? w->menuBar()->sizeHint().height() : 0);
    // in full screen left of the side panel, when it is open
    const int right = fullScreen && f->native->side ? f->native->side->frameGeometry().left() : area.right() + 1;
    const QSize size(std::min(QtScaled(560), right - area.left() - frame.width()),
                     std::min(QtScaled(480), area.bottom() + 1 - below - frame.height()));
    const bool rescaled = viewer->property("factor").toDouble() != scale;
    viewer->setProperty("factor", scale);
    if (made || rescaled || fullScreen) viewer->resize(size);
    if (fullScreen)
      viewer->move(right - size.width() - frame.width(), below);
    else if (rescaled) // still wholly on the screen
      viewer->move(std::clamp(viewer->x(), area.left(), area.right() + 1 - size.width() - frame.width()),
                   std::clamp(viewer->y(), area.top(), area.bottom() + 1 - size.height() - frame.height()));
  }
  // The frame a window manager puts around the side panel; a guess until it has.
  static QSize sideFrame(const QWidget *side) {
    const QSize frame = side->frameGeometry().size() - side->size();
    return frame.isEmpty() ? QSize(8, 30) : frame;
  }
  // The side panel beside the window, at its top, as tall as the window,
  // wholly on the screen.
  static void besideWindow(TForm *f) {
    FormWindow *w = f->native->window;
    QTextBrowser *side = f->native->side;
    const QRect area = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QRect place =
        PlaceSidePanel(w->frameGeometry(), area, QSize(SidePanelWidth(), w->height()), sideFrame(side));
    side->move(place.topLeft());
    side->resize(place.size());
  }
  // Full screen: the client area and the menu bar at the largest factor at
  // which both fit the screen, beside the side panel when it is open (the
  // window at the left, the panel filling the rest at the right).
  void fitFullScreen(TForm *f) {
    FormWindow *w = f->native->window;
    QTextBrowser *side = f->native->side;
    const QRect screen = (w->screen() ? w->screen() : QGuiApplication::primaryScreen())->geometry();
    // the menu bar grows with its face
    const double bar = w->menuBar()->sizeHint().height() / scale;
    double factor = FitScale(TCanvas::MaxScale, f->ClientWidth(),
                             f->ClientHeight() + int(std::ceil(bar)) + StepBarRoom, screen.width(), screen.height());
    if (side) factor = FitBesidePanel(factor, f->ClientWidth(), screen.size() - sideFrame(side), shownPanel);
    std::fprintf(stderr, "full screen at %.2f\n", factor);
    rescale(f, factor);
    static_cast<QGridLayout *>(w->centralWidget()->layout())
        ->setAlignment(w->client, (side ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop); // the run's row at the foot
    if (side) {
      // its frame too on the screen: moved by the frame, sized without it
      const int left = QtScaled(f->ClientWidth());
      const QSize frame = sideFrame(side);
      side->move(screen.x() + left, screen.y());
      side->resize(screen.width() - left - frame.width(), screen.height() - frame.height());
      side->raise();
    }
  }
  double normalScale = 1;
  bool fullScreen = false; // asked for: the window system may show it a moment later
  TSidePanel shownPanel;   // what the side panel shows, or last showed
  // Every widget of the form at another scale.
  static void rescale(TForm *f, double factor) {
    SetQtScale(factor);
    f->native->window->client->setFixedSize(QtScaled(f->ClientWidth()), QtScaled(f->ClientHeight()));
    f->native->window->menuBar()->setFont(menuFont());
    for (TControl *c : f->Controls()) {
      c->native->font.Size = -1; // the font again, at the new size
      static_cast<QtBackend *>(Backend)->ControlChanged(c);
    }
    if (QTextBrowser *side = f->native->side) side->setFont(SidePanelFont());
    if (f->native->help) static_cast<QtBackend *>(Backend)->fitHelp(f, false);
    RestyleStepBar(f);
    f->native->window->client->update();
  }
  static void placeFrame(TForm *f) {
    FormWindow *w = f->native->window;
    w->winId(); // the native window, so that it takes a frame position
    w->windowHandle()->setFramePosition(QPoint(f->Left(), f->Top()));
  }
  // The open and the save dialog: the file chosen, or none.
  static std::optional<std::string> chooseFile(TFileDialog *d, QFileDialog::AcceptMode mode) {
    QFileDialog dlg(mainWindow(), qs(d->Title), qs(d->InitialDir), qs(d->Filter));
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(mode);
    dlg.setDefaultSuffix(qs(d->DefaultExt));
    dlg.selectFile(qs(d->FileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first().toStdString();
  }
  static QWidget *mainWindow() {
    return Application && Application->MainForm && Application->MainForm->native
               ? Application->MainForm->native->window
               : nullptr;
  }
};

} // namespace

QImage GrabClient(TForm *form) {
  ClientArea *c = form->native->window->client;
  QImage out(c->size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  c->render(&out);
  return out;
}

void UseQtBackend() {
  static QtBackend backend;
  Backend = &backend;
}
