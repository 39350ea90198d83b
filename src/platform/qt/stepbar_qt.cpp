// The row of run controls on the desktop: a tool window of the form's
// window docked under it, outside the client area, shown while a
// demonstration runs. Its buttons are the keys they stand for; a position
// chosen on its timeline goes to the form.
#include "platform/qt/vcl_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionSlider>

namespace {

// A slider whose positions are the presses, the key steps ticked under its groove.
class Timeline : public QSlider {
public:
  Timeline() : QSlider(Qt::Horizontal) {}
  std::vector<int> keySteps;

protected:
  void paintEvent(QPaintEvent *e) override {
    QSlider::paintEvent(e);
    if (maximum() <= 0) return;
    QStyleOptionSlider o;
    initStyleOption(&o);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, this);
    const int from = groove.left() + handle.width() / 2, span = groove.width() - handle.width();
    QPainter p(this);
    p.setPen(QPen(QColor(176, 96, 0), 2));
    for (int k : keySteps) {
      const int x = from + span * k / maximum();
      p.drawLine(x, height() - 5, x, height() - 1);
    }
  }
};

class StepBarWindow : public QWidget {
public:
  explicit StepBarWindow(TForm *f)
      : QWidget(f->native->window, Qt::Tool | Qt::FramelessWindowHint), form(f) {
    setObjectName("stepbar");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    for (QPushButton **b : {&start, &back, &next}) {
      *b = new QPushButton;
      (*b)->setFocusPolicy(Qt::NoFocus); // the keys stay the form's
      row->addWidget(*b);
    }
    start->setText(QStringLiteral("|◀"));
    back->setText(QStringLiteral("◀"));
    QObject::connect(start, &QPushButton::clicked, [this] { form->KeyDown("Home"); });
    QObject::connect(back, &QPushButton::clicked, [this] { form->KeyDown("Left"); });
    QObject::connect(next, &QPushButton::clicked, [this] { form->KeyDown("Right"); });
    counter = new QLabel;
    row->addWidget(counter);
    slider = new Timeline;
    slider->setFocusPolicy(Qt::ClickFocus);
    row->addWidget(slider, 1);
    QObject::connect(slider, &QSlider::valueChanged, [this](int v) {
      if (!updating) form->ChooseStep(v);
    });
    f->native->window->installEventFilter(this);
  }

  void show(const TStepBar &b) {
    updating = true;
    restyle();
    next->setText(qs(b.next) + QStringLiteral(" ▶▶"));
    for (auto [button, name] : {std::pair{start, &b.start}, {back, &b.back}, {next, &b.next}}) {
      button->setToolTip(qs(*name));
      button->setAccessibleName(qs(*name));
    }
    start->setEnabled(b.canBack);
    back->setEnabled(b.canBack);
    next->setEnabled(b.canNext);
    counter->setText(qs(b.counter));
    slider->setAccessibleName(qs(b.timeline));
    slider->setAccessibleDescription(qs(b.counter));
    slider->setRange(0, b.steps);
    slider->setValue(b.step);
    slider->keySteps = b.keySteps;
    slider->update();
    slider->setVisible(b.timelineShown);
    start->setVisible(b.timelineShown);
    back->setVisible(b.timelineShown);
    // an exercise's buttons ("none", "Show me", "New set"), each its key
    while (keys.size() < b.keys.size()) {
      auto *k = new QPushButton;
      k->setFocusPolicy(Qt::NoFocus);
      static_cast<QHBoxLayout *>(layout())->insertWidget(layout()->count() - 1, k);
      QObject::connect(k, &QPushButton::clicked, [this, k] { form->KeyDown(k->property("key").toString().toStdString()); });
      keys.push_back(k);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      keys[i]->setVisible(i < b.keys.size());
      if (i >= b.keys.size()) continue;
      keys[i]->setProperty("key", qs(b.keys[i].key));
      keys[i]->setText(qs(b.keys[i].caption));
      keys[i]->setEnabled(b.keys[i].acts);
    }
    updating = false;
    QWidget::show();
    dock();
  }
  // Its face at the window's factor, and its place again.
  void restyle() {
    QFont font = this->font();
    font.setPixelSize(QtScaled(13));
    setFont(font);
    if (isVisible()) dock();
  }

protected:
  // Under the window's frame, as wide; in full screen at the screen's foot,
  // under the picture (which leaves it room), as wide as the picture.
  void dock() {
    const FormWindow *w = form->native->window;
    const QRect frame = w->frameGeometry();
    const int height = sizeHint().height();
    if (w->isFullScreen()) {
      const QRect screen = w->screen() ? w->screen()->geometry() : frame;
      const QPoint client = w->client->mapToGlobal(QPoint(0, 0));
      setGeometry(client.x(), screen.bottom() + 1 - height, w->client->width(), height);
    } else {
      setGeometry(frame.left(), frame.bottom() + 1, frame.width(), height);
    }
  }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange)
      if (isVisible()) dock();
    return QWidget::eventFilter(o, e);
  }
  // keys pressed while the row has the focus are the form's too
  void keyPressEvent(QKeyEvent *e) override {
    const std::string name = KeyName(e);
    if (name.empty() || !form->KeyDown(name)) QWidget::keyPressEvent(e);
  }

private:
  static QString qs(const std::string &s) { return QString::fromStdString(s); }
  TForm *form;
  QPushButton *start, *back, *next;
  QLabel *counter;
  Timeline *slider;
  std::vector<QPushButton *> keys;
  bool updating = false;
};

} // namespace

void ShowStepBar(TForm *f, const TStepBar *bar) {
  if (!f->native) return;
  QWidget *&w = f->native->steps;
  if (!bar) {
    if (w) w->hide();
    return;
  }
  if (!w) w = new StepBarWindow(f);
  static_cast<StepBarWindow *>(w)->show(*bar);
}

void RestyleStepBar(TForm *f) {
  if (f->native && f->native->steps) static_cast<StepBarWindow *>(f->native->steps)->restyle();
}
