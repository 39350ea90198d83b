// The program's start-up, as Kolmar does it, ending at the first frame.
#include "app/UnitKolmar.h"
#include "first_frame.h"
#include "platform/qt/vcl_qt.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  UseQtBackend();
  Application = new TApplication;
  Application->Initialize();
  TForm1 *form;
  Application->CreateForm(form);
  QuitAfterFirstPaint quit;
  form->native->window->client->installEventFilter(&quit);
  const int status = Application->Run();
  delete form;
  delete Application;
  return status;
}
