// Recorded pictures: every demonstration of the table on every set below,
// pressed from its start to its end as a user would (the button that comes
// next, then its exit), must draw exactly the canvas pixels recorded in
// tests/pictures/recorded.txt, one "session picture hash" line each. A
// picture that differs is written as PNG into pictures-failed/ beside the
// test's log, named by its session and picture. With
// KOLMAR_RECORD_PICTURES=1 the run writes recorded.txt instead of comparing.
#include "fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Script lines run at a point of a session, and the picture taken after them.
struct Interlude {
  int afterPress;
  const char *lines, *picture;
};

// A point set as a user makes it, with what happens to the window on the way.
struct PointSet {
  const char *name, *lines;
  std::vector<Interlude> interludes;
};

const std::vector<PointSet> &Sets() {
  static const std::vector<PointSet> sets = {
      {"dups", "answer examples/duplicate-points.txt\nmenu File", {}},
      {"equal", "rclick 300 200\nrclick 300 200\nrclick 300 200\nrclick 300 200", {}},
      {"gp49", "answer examples/general-position-49.txt\nmenu File", {}},
      {"grid",
       "rclick 140 100\nrclick 180 180\nrclick 100 60\nrclick 220 140\nrclick 140 100\n"
       "rclick 220 180\nrclick 220 100\nrclick 140 100\nrclick 220 60\nrclick 100 100\n"
       "rclick 100 140\nrclick 100 140\nrclick 220 180\nrclick 220 180",
       {}},
      {"line", "answer examples/points-on-one-line.txt\nmenu File", {}},
      {"rand12",
       "rclick 147 301\nrclick 74 140\nrclick 130 263\nrclick 470 251\nrclick 398 117\n"
       "rclick 106 259\nrclick 39 209\nrclick 453 321\nrclick 12 238\nrclick 282 127\n"
       "rclick 114 172\nrclick 41 21",
       {{3, "repaint", "repaint"}}},
      {"rand30",
       "rclick 67 56\nrclick 96 194\nrclick 183 167\nrclick 267 320\nrclick 227 320\n"
       "rclick 46 307\nrclick 172 230\nrclick 412 270\nrclick 390 288\nrclick 465 267\n"
       "rclick 284 28\nrclick 38 196\nrclick 486 173\nrclick 399 226\nrclick 548 94\n"
       "rclick 583 100\nrclick 251 128\nrclick 34 100\nrclick 342 98\nrclick 149 271\n"
       "rclick 532 194\nrclick 536 296\nrclick 196 238\nrclick 434 278\nrclick 382 313\n"
       "rclick 372 195\nrclick 466 92\nrclick 419 246\nrclick 553 137\nrclick 511 152",
       {{4, "height 600", "taller"}, {4, "height 450", "back"}}},
      {"shrunk", "answer examples/large-coordinates-shrunk.txt\nmenu File", {}},
      {"square", "answer examples/square-with-centre.txt\nmenu File", {}},
      {"two", "rclick 100 100\nrclick 400 250", {}},
  };
  return sets;
}

// FNV-1a over the size and the red, green and blue of every pixel.
std::string pixelHash(const TCanvas::Picture &p) {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  add(std::uint32_t(p.w));
  add(std::uint32_t(p.h));
  for (std::uint32_t px : p.pixels) add(px & 0xFFFFFF);
  std::ostringstream s;
  s << std::hex << h;
  return s.str();
}

struct Pictures : Session {
  std::map<std::string, std::string> want; // "session picture" -> hash
  std::vector<std::string> taken;          // "session picture hash", in order
  bool record = std::getenv("KOLMAR_RECORD_PICTURES") != nullptr;
  int differ = 0;

  void run(const std::string &lines) {
    std::istringstream in(lines);
    std::ostringstream out, err;
    ASSERT_EQ(RunScript(form, in, KOLMAR_SOURCE_DIR, out, err), 0) << err.str();
  }
  // The canvas's hash, compared at once; a picture that differs is written
  // as PNG where the log is.
  void take(const std::string &session, const std::string &picture) {
    const std::string key = session + " " + picture, hash = pixelHash(form->Canvas->DrawAt(1));
    taken.push_back(key + " " + hash);
    if (record || want[key] == hash || ++differ > 20) return;
    std::filesystem::create_directories("pictures-failed");
    const std::filesystem::path png =
        std::filesystem::current_path() / "pictures-failed" / (session + "-" + picture + ".png");
    const bool kept = Backend->SavePicture(form, png.string(), false, 1);
    ADD_FAILURE() << "picture " << picture << " of session " << session
                  << " differs from the recorded one: " << (kept ? png.string() : "(not written)");
  }
  void session(const Demonstration &d, const PointSet &set) {
    const std::string name = std::string(d.name) + "-" + set.name;
    ResetSession();
    delete form;
    form = new TForm1;
    run(set.lines);
    take(name, "start");
    start(d);
    take(name, "entry");
    for (int press = 1; TButton *next = form->NextStepButton(); ++press) {
      ASSERT_LT(press, 1000) << name << " does not end";
      next->Click();
      char picture[32];
      std::snprintf(picture, sizeof picture, "press-%03d", press);
      take(name, picture);
      for (const Interlude &i : set.interludes)
        if (i.afterPress == press) {
          run(i.lines);
          take(name, i.picture);
        }
    }
    // the run ends with its exit
    const StepLayout *layout = RunningLayout();
    ASSERT_NE(layout, nullptr) << name;
    form->StepButtonNo(layout->exit)->Click();
    take(name, "exit");
  }
};

TEST_F(Pictures, EverySessionDrawsTheRecordedPixels) {
  const std::string file = KOLMAR_SOURCE_DIR "/tests/pictures/recorded.txt";
  std::ifstream in(file);
  for (std::string s, p, h; in >> s >> p >> h;) want[s + " " + p] = h;
  ASSERT_TRUE(record || !want.empty()) << "no recorded pictures in " << file;
  for (const Demonstration &d : Demonstrations)
    for (const PointSet &set : Sets()) session(d, set);
  if (record) {
    std::ofstream out(file);
    for (const std::string &t : taken) out << t << "\n";
    return;
  }
  EXPECT_EQ(taken.size(), want.size()) << "sessions or pictures were added or lost";
  EXPECT_EQ(differ, 0) << differ << " pictures differ; the first 20 are in pictures-failed/";
}

} // namespace
