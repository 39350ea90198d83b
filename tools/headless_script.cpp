// Runs a script on the core alone, on the null back end with no toolkit:
// what the core does by itself (shot and canvas write the canvas). Built
// with -DKOLMAR_CORE_ONLY=ON to show the core links alone.
//   build-core/kolmar_headless < session.kolmar
#include "app/Script.h"
#include "app/UnitKolmar.h"
#include "platform/null_backend.h"

#include <iostream>

int main(int argc, char **argv) {
  UseNullBackend();
  ScriptedPlatform(std::cout);
  TForm1 *form = new TForm1;
  const int status = RunScript(form, argc > 1 ? argv[1] : "-", std::cout, std::cerr);
  delete form;
  return status;
}
