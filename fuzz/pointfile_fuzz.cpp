// libFuzzer target: any bytes as a point file, loaded through Points > File.
// Every input either loads, with every point where a click could put it, or
// is refused with a message and the points as they were.
#include "app/Lesson.h"
#include "app/PointFile.h"
#include "app/UnitKolmar.h"
#include "geometry/UnitDop.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TForm1 *form;
std::vector<std::string> messages;
std::string path;

void fail(const char *what) {
  std::fprintf(stderr, "point file fuzz: %s\n", what);
  std::abort();
}

void setKnownPoints() {
  ReleasePoints();
  PointCount = 0;
  for (int i = 0; i < 3; ++i) form->MouseDown(mbRight, 100 + 50 * i, 100 + 20 * i);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  Headless([](const std::string &m) { messages.push_back(m); });
  form = new TForm1;
  path = "/tmp/kolmar-fuzz-" + std::to_string(getpid()) + ".txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  if (IsLessonText(text)) return 0; // a lesson, read by its own reader (tested on its own)
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  setKnownPoints();
  std::vector<std::pair<int, int>> before;
  for (int i = 1; i <= PointCount; ++i) before.push_back({Points[i]->x, Points[i]->y});
  messages.clear();
  Hooks.answer = path;
  form->File1->Click();

  const PointFile parsed = ParsePointText(text, path);
  if (!messages.empty()) {
    if (parsed.error.empty()) fail("the file was refused, the text was read");
    if (PointCount != int(before.size())) fail("a refused file changed the points");
    for (int i = 1; i <= PointCount; ++i)
      if (Points[i]->x != before[i - 1].first || Points[i]->y != before[i - 1].second)
        fail("a refused file moved a point");
  } else {
    if (!parsed.error.empty()) fail("the text was refused, the file was read");
    if (PointCount != int(parsed.points.size()) || PointCount > 49) fail("wrong point count");
    for (int i = 1; i <= PointCount; ++i) {
      const int x = Points[i]->x, y = ScreenY(Points[i]->y);
      const TRect a = DrawingArea();
      if (Points[i]->num != i) fail("wrong number");
      if (!(a.Left <= x && x < a.Right && a.Top <= y && y < a.Bottom))
        fail("a loaded point lies outside the drawing area");
    }
  }
  return 0;
}
