#include "app/Script.h"

#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/vcl_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>

#include <fstream>
#include <iostream>
#include <sstream>

static QString qs(const std::string &s) { return QString::fromStdString(s); }

static std::string line(const QJsonObject &o) {
  return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

void ScriptedPlatform(std::ostream &out) {
  HelpHeadless = true;
  TOpenDialog::Scripted = true;
  MessageHook = [&out](const std::string &text) {
    out << line({{"message", qs(text)}}) << "\n";
  };
}

static QJsonObject pointJson(const m_point *p) {
  return {{"num", p->num}, {"x", p->x}, {"y", p->y}};
}

std::string StateJson(TForm1 *f) {
  QJsonObject s;
  s["PointCount"] = PointCount;
  s["mode"] = GrahamMode   ? "graham"
              : JarvisMode ? "jarvis"
              : FastMode   ? "fast"
                           : "idle";
  s["HullDone"] = HullDone;
  QJsonArray points;
  for (int k = 1; k <= PointCount; ++k) {
    QJsonObject p = pointJson(Points[k]);
    p["pc"] = qs(ColorText(Points[k]->pc));
    p["bc"] = qs(ColorText(Points[k]->bc));
    p["ext"] = Points[k]->ext;
    points.append(p);
  }
  s["points"] = points;
  QJsonObject panels;
  const std::pair<const char *, TPanel *> ps[] = {
      {"Panel1", f->Panel1}, {"Panel2", f->Panel2}, {"Panel3", f->Panel3}};
  for (auto [name, p] : ps)
    panels[name] = QJsonObject{{"visible", p->Visible()},
                               {"top", p->Top()},
                               {"height", p->Height()},
                               {"caption", qs(p->Caption())}};
  s["panels"] = panels;
  QJsonObject buttons;
  const std::pair<const char *, TButton *> bs[] = {{"Button1", f->Button1},
                                                   {"Button2", f->Button2},
                                                   {"Button3", f->Button3},
                                                   {"Button4", f->Button4},
                                                   {"Button5", f->Button5}};
  for (auto [name, b] : bs)
    buttons[name] = QJsonObject{{"caption", qs(b->Caption())},
                                {"left", b->Left()},
                                {"width", b->Width()},
                                {"enabled", b->Enabled()},
                                {"visible", b->Visible()}};
  s["buttons"] = buttons;
  s["form"] = QJsonObject{{"left", f->Left()},
                          {"top", f->Top()},
                          {"width", f->Width()},
                          {"height", f->Height()},
                          {"color", qs(ColorText(f->Color()))},
                          {"caption", qs(f->Caption())}};
  s["help"] = LastHelpRequest ? QJsonValue(QJsonObject{{"file", qs(LastHelpRequest->file)},
                                                       {"context", LastHelpRequest->context}})
                              : QJsonValue();
  if (FastMode && CurEdge) {
    QJsonArray ring;
    const edge *e = CurEdge;
    do {
      ring.append(QJsonObject{{"l", pointJson(e->l)},
                              {"r", pointJson(e->r)},
                              {"c", qs(ColorText(e->c))},
                              {"edging", e->edging}});
      e = e->next;
    } while (e != CurEdge);
    s["ring"] = ring;
  } else {
    s["ring"] = QJsonValue();
  }
  return line(s);
}

namespace {

struct BadLine {
  std::string why;
};

int number(const std::vector<std::string> &w, size_t i) {
  if (i >= w.size()) throw BadLine{"missing argument"};
  bool ok = false;
  int v = qs(w[i]).toInt(&ok);
  if (!ok) throw BadLine{"not a whole number: " + w[i]};
  return v;
}

void arity(const std::vector<std::string> &w, size_t n) {
  if (w.size() < n + 1) throw BadLine{"missing argument"};
  if (w.size() > n + 1) throw BadLine{"unexpected argument: " + w[n + 1]};
}

void mouse(TForm1 *f, Qt::MouseButton b, int x, int y) {
  ClientArea *c = f->native()->window->client;
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), c->mapToGlobal(QPointF(x, y)), b, b,
                Qt::NoModifier);
  QCoreApplication::sendEvent(c, &e);
}

} // namespace

int RunScript(TForm1 *f, const std::string &path, std::ostream &out, std::ostream &err) {
  std::ifstream file;
  std::istream *in = &std::cin;
  QDir base = QDir::current();
  if (path != "-") {
    file.open(path);
    if (!file) {
      err << "kolmar: cannot read the script " << path << "\n";
      return 2;
    }
    in = &file;
    base = QFileInfo(qs(path)).absoluteDir();
  }
  auto resolve = [&](const std::string &p) { return base.absoluteFilePath(qs(p)); };
  std::string text;
  for (int no = 1; std::getline(*in, text); ++no) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    try {
      const std::string &cmd = w[0];
      if (cmd == "rclick") {
        arity(w, 2);
        mouse(f, Qt::RightButton, number(w, 1), number(w, 2));
      } else if (cmd == "click") {
        arity(w, 3);
        const Qt::MouseButton b = w[1] == "left"     ? Qt::LeftButton
                                  : w[1] == "middle" ? Qt::MiddleButton
                                  : w[1] == "right"  ? Qt::RightButton
                                                     : Qt::NoButton;
        if (b == Qt::NoButton) throw BadLine{"unknown mouse button: " + w[1]};
        mouse(f, b, number(w, 2), number(w, 3));
      } else if (cmd == "menu") {
        arity(w, 1);
        const std::string &caption = w[1];
        TMenuItem *item = f->MainMenu1->Find(caption);
        if (!item || !item->Items().empty()) throw BadLine{"unknown menu item: " + caption};
        item->Click();
      } else if (cmd == "answer") {
        arity(w, 1);
        if (w[1] == "cancel")
          TOpenDialog::NextAnswer.reset();
        else
          TOpenDialog::NextAnswer = resolve(w[1]).toStdString();
      } else if (cmd == "press") {
        arity(w, 1);
        const int n = number(w, 1);
        TButton *bs[] = {f->Button1, f->Button2, f->Button3, f->Button4, f->Button5};
        if (n < 1 || n > 5) throw BadLine{"no button " + w[1]};
        TButton *b = bs[n - 1];
        const std::string name = "Button" + w[1];
        if (!f->Panel1->Visible() || !b->Visible())
          out << line({{"error", qs(name + " is not visible")}}) << "\n";
        else if (!b->Enabled())
          out << line({{"error", qs(name + " is disabled")}}) << "\n";
        else
          b->Click();
      } else if (cmd == "repaint") {
        arity(w, 0);
        f->Repaint();
      } else if (cmd == "height") {
        arity(w, 1);
        f->SetHeight(number(w, 1));
      } else if (cmd == "caption") {
        arity(w, 0);
        out << line({{"caption", qs(f->Panel2->Caption())}}) << "\n";
      } else if (cmd == "state") {
        arity(w, 0);
        out << StateJson(f) << "\n";
      } else if (cmd == "shot") {
        arity(w, 1);
        QCoreApplication::processEvents();
        if (!GrabClient(f).save(resolve(w[1]), "PNG"))
          throw BadLine{"cannot write " + w[1]};
      } else {
        throw BadLine{"unknown command: " + cmd};
      }
    } catch (const BadLine &bad) {
      out.flush();
      err << "kolmar: script line " << no << ": " << text << ": " << bad.why << "\n";
      return 2;
    }
    out.flush();
  }
  return 0;
}
