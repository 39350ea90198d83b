#include "platform/vcl_qt.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBrowser>

TApplication *Application = nullptr;
std::function<void(const std::string &)> MessageHook;
std::optional<THelpRequest> LastHelpRequest;
bool HelpHeadless = false;
bool TOpenDialog::Scripted = false;
std::optional<std::string> TOpenDialog::NextAnswer;

static QString qs(const std::string &s) { return QString::fromStdString(s); }

// ---------------------------------------------------------------- form

ClientArea::ClientArea(TForm *f) : form(f) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::paintEvent(QPaintEvent *e) {
  QPainter p(this); // no smoothing: scaled up, each pixel stays a crisp square
  p.drawImage(e->rect(), form->Canvas->surface()->image, e->rect());
}

void ClientArea::mousePressEvent(QMouseEvent *e) {
  TMouseButton b = e->button() == Qt::RightButton    ? mbRight
                   : e->button() == Qt::MiddleButton ? mbMiddle
                                                     : mbLeft;
  QPoint at = e->position().toPoint();
  form->MouseDown(b, at.x(), at.y());
}

FormWindow::FormWindow(TForm *form) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  client = new ClientArea(form);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TForm::TForm(const std::string &caption, int clientWidth, int clientHeight)
    : Canvas(new TCanvas), caption_(caption),
      width_(clientWidth + NonClientWidth),
      height_(clientHeight + NonClientHeight) {
  native_ = new Native{new FormWindow(this)};
  native_->window->setWindowTitle(qs(caption));
  native_->window->client->setFixedSize(clientWidth, clientHeight);
  Canvas->SetSize(clientWidth, clientHeight);
  Canvas->FillAll(color_);
  ClientArea *c = native_->window->client;
  Canvas->OnChange = [c] { c->update(); };
}

TForm::~TForm() {
  delete native_->window;
  delete native_;
  delete Canvas;
}

void TForm::SetLeft(int v) {
  left_ = v;
  native_->window->move(left_, top_);
}

void TForm::SetTop(int v) {
  top_ = v;
  native_->window->move(left_, top_);
}

void TForm::SetWidth(int v) {
  if (v == width_) return;
  width_ = v;
  resized();
}

void TForm::SetHeight(int v) {
  if (v == height_) return;
  height_ = v;
  resized();
}

void TForm::resized() {
  native_->window->client->setFixedSize(std::max(ClientWidth(), 1),
                                        std::max(ClientHeight(), 1));
  Canvas->SetSize(ClientWidth(), ClientHeight());
  if (OnResize) OnResize(this);
  Repaint();
}

void TForm::Repaint() {
  Canvas->FillAll(color_);
  if (OnPaint) OnPaint(this);
  native_->window->client->update();
}

void TForm::Show() {
  native_->window->move(left_, top_);
  native_->window->show();
}

void TForm::MouseDown(TMouseButton button, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, 0, x, y);
}

QImage GrabClient(TForm *form) {
  ClientArea *c = form->native()->window->client;
  QImage out(c->size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  c->render(&out);
  return out;
}

// ---------------------------------------------------------------- controls

TControl::~TControl() { delete native_; }

void TControl::sync() {
  QWidget *w = native_->widget;
  w->setGeometry(left_, top_, width_, height_);
  w->setEnabled(enabled_);
  if (auto *b = dynamic_cast<QPushButton *>(w)) b->setText(qs(caption_));
  w->setFont(QtFont(font_));
  w->setVisible(visible_);
  w->update();
}

// Each setter hands Qt only what it changed.
void TControl::SetLeft(int v) { SetBounds(v, top_, width_, height_); }
void TControl::SetTop(int v) { SetBounds(left_, v, width_, height_); }
void TControl::SetWidth(int v) { SetBounds(left_, top_, v, height_); }
void TControl::SetHeight(int v) { SetBounds(left_, top_, width_, v); }
void TControl::SetBounds(int l, int t, int w, int h) {
  left_ = l; top_ = t; width_ = w; height_ = h;
  native_->widget->setGeometry(l, t, w, h);
}
void TControl::SetVisible(bool v) {
  visible_ = v;
  native_->widget->setVisible(v);
}
void TControl::SetEnabled(bool v) {
  enabled_ = v;
  native_->widget->setEnabled(v);
}
void TControl::SetCaption(const std::string &v) {
  caption_ = v;
  if (auto *b = dynamic_cast<QPushButton *>(native_->widget)) b->setText(qs(v));
  native_->widget->update();
}
void TControl::SetColor(TColor v) {
  color_ = v;
  native_->widget->update();
}
void TControl::SetFont(const TFont &f) {
  font_ = f;
  native_->widget->setFont(QtFont(f));
}

PanelWidget::PanelWidget(TPanel *p, QWidget *parent) : QWidget(parent), panel(p) {}

void PanelWidget::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(rect(), QColor(QtRgb(panel->Color())));
  if (panel->BorderSingle) {
    p.setPen(QColor(Qt::black));
    p.drawRect(0, 0, w - 1, h - 1);
  } else if (panel->BevelOuter != bvNone) {
    QColor light(255, 255, 255), dark(160, 160, 160);
    bool raised = panel->BevelOuter == bvRaised;
    p.setPen(raised ? light : dark);
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(raised ? dark : light);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
  }
  if (!panel->Caption().empty()) {
    QFont f = QtFont(panel->Font());
    p.setFont(f);
    p.setPen(QColor(QtRgb(panel->Font().Color)));
    p.drawText(rect(), Qt::AlignCenter, qs(panel->Caption()));
  }
}

TPanel::TPanel(TForm *owner) {
  native_ = new Native{new PanelWidget(this, owner->native()->window->client)};
  sync();
}

TButton::TButton(TPanel *parent) {
  auto *b = new QPushButton(parent->native()->widget);
  b->setFocusPolicy(Qt::NoFocus);
  native_ = new Native{b};
  QObject::connect(b, &QPushButton::clicked, [this] {
    if (OnClick) OnClick(this);
  });
  sync();
}

void TButton::Click() {
  if (visible_ && enabled_) static_cast<QPushButton *>(native_->widget)->click();
}

// ---------------------------------------------------------------- menu

TMainMenu::TMainMenu(TForm *owner) : owner_(owner) {}

TMenuItem *TMainMenu::Find(const std::string &caption) const {
  for (auto &i : all_)
    if (i->Caption() == caption) return i.get();
  return nullptr;
}

TMenuItem::TMenuItem(TMainMenu *menu, const std::string &caption, bool submenu)
    : caption_(caption), menu_(menu) {
  QMenuBar *bar = menu->owner_->native()->window->menuBar();
  if (submenu) {
    QMenu *m = bar->addMenu(qs(caption));
    native_ = new Native{m->menuAction(), m};
  } else {
    native_ = new Native{bar->addAction(qs(caption)), nullptr};
  }
  QObject::connect(native_->action, &QAction::triggered, [this] {
    if (OnClick) OnClick(this);
  });
  menu->items_.push_back(this);
  menu->all_.emplace_back(this);
}

TMenuItem::TMenuItem(TMenuItem *parent, const std::string &caption)
    : caption_(caption), menu_(parent->menu_) {
  native_ = new Native{parent->native_->menu->addAction(qs(caption)), nullptr};
  QObject::connect(native_->action, &QAction::triggered, [this] {
    if (OnClick) OnClick(this);
  });
  parent->items_.push_back(this);
  menu_->all_.emplace_back(this);
}

TMenuItem::~TMenuItem() { delete native_; }

void TMenuItem::Click() {
  if (native_->menu == nullptr) native_->action->trigger();
}

// ---------------------------------------------------------------- dialogs

TOpenDialog::TOpenDialog(TForm *owner) : owner_(owner) {}

bool TOpenDialog::Execute() {
  std::string chosen;
  if (Scripted) {
    std::optional<std::string> a = NextAnswer;
    NextAnswer.reset();
    if (!a) return false;
    chosen = *a;
  } else {
    QFileDialog dlg(owner_->native()->window, qs(Title), qs(InitialDir), qs(Filter));
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setDefaultSuffix(qs(DefaultExt));
    dlg.selectFile(qs(FileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    chosen = dlg.selectedFiles().first().toStdString();
  }
  if (!DefaultExt.empty() && QFileInfo(qs(chosen)).suffix().isEmpty() &&
      !QFileInfo(qs(chosen)).isDir())
    chosen += "." + DefaultExt;
  FileName = chosen;
  return true;
}

void ShowMessage(const std::string &text) {
  if (MessageHook) {
    MessageHook(text);
    return;
  }
  QWidget *parent = Application && Application->MainForm
                        ? Application->MainForm->native()->window
                        : nullptr;
  QString title = parent ? parent->windowTitle() : QString();
  QMessageBox::warning(parent, title, qs(text));
}

// ---------------------------------------------------------------- help

static QString helpAnchor(int topic) { return QStringLiteral("topic%1").arg(topic); }

bool WinHelp(TForm *form, const std::string &file, unsigned command, int data) {
  LastHelpRequest = THelpRequest{file, data};
  if (HelpHeadless || command != HELP_CONTEXT) return true;
  static QTextBrowser *viewer = nullptr;
  if (!viewer) {
    viewer = new QTextBrowser(form->native()->window);
    viewer->setWindowFlags(Qt::Window);
    viewer->resize(560, 480);
  }
  QFile f(qs(file));
  if (!f.open(QIODevice::ReadOnly)) {
    viewer->setPlainText(QStringLiteral("Файл справки не найден: ") + qs(file));
  } else {
    viewer->setHtml(QString::fromUtf8(f.readAll()));
    viewer->scrollToAnchor(helpAnchor(data));
  }
  viewer->setWindowTitle(QStringLiteral("Справка"));
  viewer->show();
  viewer->raise();
  return true;
}

// ---------------------------------------------------------------- application

int TApplication::Run() {
  if (MainForm) MainForm->Show();
  return QApplication::exec();
}
