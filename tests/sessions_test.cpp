// Long random sessions of whatever a user can do, with the shared state
// checked after every event and every finished hull checked against the
// reference. KOLMAR_RANDOM_EVENTS sets the number of events (default 4000).
#include "reference.h"

#include "demos/Demos.h"

#include <cstdlib>

namespace {

struct RandomSessions : Session {
  std::mt19937 rng;
  std::vector<std::string> files;
  // what the running demonstration works on, and how far it went
  std::vector<XY> hullInput;
  int steps = 0;
  bool checked = false;
  long hullsChecked = 0;

  int uni(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  void SetUp() override {
    Session::SetUp();
    std::string many = "49\n";
    for (int i = 0; i < 49; ++i) many += std::to_string(i * 37 % 600) + " " + std::to_string(i * 53 % 300) + "\n";
    files = {tempFile("5\n100 300\n200 300\n200 200\n100 200\n150 250\n"),
             tempFile(many),
             tempFile("4 0 0 0 0 0 0 0 0"),
             tempFile("6 1 1 2 2 3 3 4 4 5 5 6 6"),
             tempFile("0"),
             tempFile(""),
             tempFile("3 1 2 x 4"),
             tempFile("2 -2147483648 -2147483648 2147483647 2147483647"),
             tempFile("50"),
             "/nonexistent/file.txt"};
  }
  void TearDown() override {
    for (const auto &f : files) std::remove(f.c_str());
    Session::TearDown();
  }

  void checkInvariants(const std::string &event) {
    SCOPED_TRACE("after " + event);
    ASSERT_GE(PointCount, 0);
    ASSERT_LE(PointCount, MaxPoints);
    for (int k = 1; k <= PointCount; ++k) {
      ASSERT_NE(Points[k], nullptr);
      ASSERT_EQ(Points[k]->num, k);
    }
    int running = 0;
    for (const Demonstration &d : Demonstrations) running += *d.mode;
    ASSERT_LE(running, 1);
    ASSERT_EQ(form->Panel1->Visible(), running == 1);
    ASSERT_EQ(form->Panel3->Visible(), running == 0);
    if (const Demonstration *d = RunningDemonstration()) {
      const Focus f = d->focus();
      for (int k : f.points) ASSERT_TRUE(k >= 1 && k <= PointCount) << k;
      for (auto [a, b] : f.segments) ASSERT_TRUE(a >= 1 && a <= PointCount && b >= 1 && b <= PointCount);
    }
  }

  // Checks a hull the moment its demonstration has built it, once.
  void checkFinishedHull() {
    const Demonstration *d = RunningDemonstration();
    if (checked || !d) return;
    std::vector<XY> vertices;
    for (int k : d->hull()) vertices.push_back({Points[k]->x, Points[k]->y});
    if (vertices.empty()) return;
    checked = true;
    ++hullsChecked;
    EXPECT_TRUE(reference::SameHull(hullInput, vertices));
  }

  // One thing a user does; returns what it was.
  std::string event() {
    const int pick = uni(0, 99);
    if (pick < 45) { // a step button, whichever is there to press
      std::vector<int> can;
      for (int n = 1; n <= 5; ++n)
        if (form->Panel1->Visible() && button(n)->Visible() && button(n)->Enabled()) can.push_back(n);
      if (can.empty()) return "nothing to press";
      // the exit now and then, so that most demonstrations get to their end
      int n = can[uni(0, int(can.size()) - 1)];
      if (button(n)->Caption() == "Выход" && can.size() > 1 && uni(0, 9) > 0) n = can[0];
      const std::string c = button(n)->Caption();
      if (n == 1) hullInput = stored(); // the points the first step works on
      press(n);
      if (c != "Выход") ++steps;
      return "press " + c;
    }
    if (pick < 65) {
      const int x = uni(-20, 660), y = uni(-20, 440);
      form->MouseDown(mbRight, x, y);
      return "right click " + std::to_string(x) + "," + std::to_string(y);
    }
    if (pick < 70) {
      form->MouseDown(uni(0, 1) ? mbLeft : mbMiddle, uni(0, 640), uni(0, 420));
      return "other click";
    }
    if (pick < 82) {
      const Demonstration &d = Demonstrations[size_t(uni(0, int(Demonstrations.size()) - 1))];
      const bool idle = !DemonstrationRunning();
      form->ItemOf(d)->Click();
      if (idle && DemonstrationRunning()) {
        hullInput = stored();
        steps = 0;
        checked = false;
      }
      return std::string("menu ") + d.name;
    }
    if (pick < 88) {
      if (uni(0, 4) == 0) {
        Hooks.answer.reset();
      } else {
        Hooks.answer = files[uni(0, int(files.size()) - 1)];
      }
      menu("File");
      Hooks.answer.reset();
      return "menu File";
    }
    if (pick < 91) {
      menu(uni(0, 1) ? "Help" : "Keyboard");
      return "Help or Keyboard";
    }
    if (pick < 97) {
      form->Repaint();
      return "repaint";
    }
    form->SetHeight(uni(420, 520));
    return "height";
  }

  void run(unsigned seed, long events) {
    rng.seed(seed);
    for (long i = 0; i < events; ++i) {
      const std::string what = event();
      checkInvariants(what);
      if (HasFatalFailure()) return;
      checkFinishedHull();
      // every stepper makes progress: none can be pressed for ever
      if (const Demonstration *d = RunningDemonstration()) {
        ASSERT_LE(steps, d->mostPresses(MaxPoints)) << "a demonstration does not end; seed " << seed;
      }
      if (!DemonstrationRunning()) steps = 0;
    }
  }
};

TEST_F(RandomSessions, InvariantsHoldAfterEveryEvent) {
  long events = 4000;
  if (const char *e = std::getenv("KOLMAR_RANDOM_EVENTS")) events = std::atol(e);
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    run(seed, events / 4);
    if (HasFatalFailure()) return;
  }
  std::printf("%ld random events, %ld finished hulls checked\n", events, hullsChecked);
  EXPECT_GT(hullsChecked, 0);
}

} // namespace
