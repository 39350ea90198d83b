// The table of demonstrations: what the menus, the help, scripts, lessons
// and handouts know each one by.
#include "app/UnitKolmar.h"
#include "demos/Demos.h"

const std::vector<Demonstration> Demonstrations{
    {"jarvis", {"jarvis"}, "menu.jarvis", &TForm1::Jarvis2, &JarvisMode, &JarvisLayout, 2, "legend.jarvis",
     "title.jarvis", &JarvisCode},
    {"graham", {"graham", "grahem"}, "menu.graham", &TForm1::Grahem, &GrahamMode, &GrahamLayout, 1,
     "legend.graham", "title.graham", &GrahamCode},
    {"fast", {"fastconv", "quick", "quickhull"}, "menu.fast", &TForm1::FastConv2, &FastMode, &FastLayout, 3,
     "legend.fast", "title.fast", &FastCode},
    {"monotone", {"monotone", "monotonechain", "andrew"}, "menu.monotone", &TForm1::Monotone1, &MonotoneMode,
     &MonotoneLayout, 4, "legend.monotone", "title.monotone", &MonotoneCode},
};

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
