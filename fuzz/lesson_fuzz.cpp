// libFuzzer target: any bytes as a lesson, opened over an idle session, a
// running demonstration, a practice question waiting, or a finished hull
// (the first byte chooses). Every input either opens, with every point
// where a right click could put it at the lesson's height, or is refused
// with one short message and the session exactly as it was: its state,
// its lesson and its undo history.
#include "app/Lesson.h"
#include "app/Script.h"
#include "app/UnitKolmar.h"
#include "geometry/UnitDop.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

TForm1 *form;
std::vector<std::string> messages;

void fail(const char *what) {
  std::fprintf(stderr, "lesson fuzz: %s\n", what);
  std::abort();
}

std::string repeat(const std::string &line, int times) {
  std::string s;
  while (times-- > 0) s += line;
  return s;
}

const std::string Sessions[] = {
    "",
    "menu Grahem\nkey Space\nkey Space\n",
    "menu Practice\nmenu Jarvis\nkey Space\n",
    "menu FastConv\n" + repeat("key Space\n", 40), // far past its last step
};

void prepare(unsigned char kind) {
  std::istringstream script(std::string("reset\nrclick 40 300\nrclick 200 40\nrclick 330 200\nrclick 500 60\n"
                                        "rclick 600 320\nrclick 300 330\n") +
                            Sessions[kind % 4]);
  std::ostringstream out, err;
  if (RunScript(form, script, ".", out, err) != 0) {
    std::fprintf(stderr, "%s", err.str().c_str());
    fail("the session could not be prepared");
  }
  Headless([](const std::string &m) { messages.push_back(m); });
}

// All a refused lesson must leave as it was, the undo history included.
std::string observed() {
  std::string s = StateJson(form) + LessonText(CurrentLesson());
  form->UndoPoints();
  return s + StateJson(form);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  Headless([](const std::string &m) { messages.push_back(m); });
  form = new TForm1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  const unsigned char kind = size ? data[0] : 0;
  prepare(kind);
  const std::string before = observed();
  prepare(kind);
  messages.clear();
  const bool opened = form->OpenLessonText(text, "fuzz.json");
  if (!opened) {
    if (messages.size() != 1) fail("a refused lesson did not say why, once");
    if (messages[0].size() > 600) fail("the message quotes too much");
    if (observed() != before) fail("a refused lesson changed the session");
    return 0;
  }
  if (!messages.empty()) fail("an opened lesson gave a message");
  const TRect a = DrawingArea();
  for (int i = 1; i <= PointCount; ++i) {
    const int x = Points[i]->x, y = ScreenY(Points[i]->y);
    if (!(a.Left <= x && x < a.Right && a.Top <= y && y < a.Bottom)) fail("a point lies outside the drawing area");
  }
  // saved again, the lesson reads back as it stands
  const LessonRead again = ParseLessonText(LessonText(CurrentLesson()), "again.json");
  if (!again.error.empty()) fail("a lesson the program saved is refused");
  return 0;
}
