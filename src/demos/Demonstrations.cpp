// The table of demonstrations: what the menus, the help, scripts, lessons,
// practice and handouts know each one by. A demonstration's row is made in
// its own file; its place in the menu is its place here.
#include "demos/Demos.h"

#include "app/Texts.h"

Demonstration JarvisDemonstration();
Demonstration GrahamDemonstration();
Demonstration FastDemonstration();
Demonstration MonotoneDemonstration();
Demonstration DivideDemonstration();
Demonstration ChanDemonstration();

const std::vector<Demonstration> Demonstrations{JarvisDemonstration(),   GrahamDemonstration(), FastDemonstration(),
                                                MonotoneDemonstration(), DivideDemonstration(), ChanDemonstration()};

const Demonstration *RunningDemonstration() {
  for (const Demonstration &d : Demonstrations)
    if (*d.mode) return &d;
  return nullptr;
}


bool DemonstrationRunning() { return RunningDemonstration() != nullptr; }

const StepLayout *RunningLayout() {
  const Demonstration *d = RunningDemonstration();
  return d ? d->layout : nullptr;
}

const Demonstration *DemonstrationNamed(const std::string &name) {
  for (const Demonstration &d : Demonstrations)
    if (name == d.name) return &d;
  return nullptr;
}

std::string DemonstrationList(bool lessonNames) {
  std::string list;
  for (size_t i = 0; i < Demonstrations.size(); ++i) {
    const Demonstration &d = Demonstrations[i];
    list += i == 0 ? "" : i + 1 < Demonstrations.size() ? ", " : Tr("list.or");
    list += lessonNames ? "\"" + std::string(d.name) + "\"" : std::string(d.names[0]);
  }
  return list;
}

void ResetDemonstrations() {
  for (const Demonstration &d : Demonstrations) d.reset();
}

StateAside SetStateAside() {
  StateAside aside{SaveSharedState(), {}};
  for (const Demonstration &d : Demonstrations) aside.demonstrations.push_back(d.save());
  // two demonstrations may share state: every copy is taken before any is cleared
  RestoreSharedState({});
  for (const Demonstration &d : Demonstrations) d.restore({});
  return aside;
}

void PutStateBack(const StateAside &aside) {
  ResetDemonstrations();
  ResetSharedState();
  for (size_t i = 0; i < Demonstrations.size(); ++i) Demonstrations[i].restore(aside.demonstrations[i]);
  RestoreSharedState(aside.shared);
}

void DrawMarks() {
  for (int a = 1; a <= PointCount; ++a)
    for (int b = 1; b <= PointCount; ++b) {
      if (Lines[a][b].exist) LineDraw(a, b);
      if (Vectors[a][b].exist) VectorDraw(a, b);
    }
}

std::set<int> SamePlace(int i) {
  std::set<int> s;
  for (int k = 1; k <= PointCount; ++k)
    if (Points[k]->x == Points[i]->x && Points[k]->y == Points[i]->y) s.insert(k);
  return s;
}

std::vector<int> AllPoints() {
  std::vector<int> all;
  for (int k = 1; k <= PointCount; ++k) all.push_back(k);
  return all;
}
