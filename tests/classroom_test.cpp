// Keys, step back, back to the start, autoplay and saving the points.
#include "app/Script.h"
#include "reference.h"

#include <filesystem>
#include <fstream>

namespace {

struct Classroom : Session {
  // A demonstration's buttons pressed through as the step protocol orders
  // them, independently of the next-step key: each time exactly one step
  // button but the exit is enabled, and it is pressed; the captions of every press.
  std::vector<std::string> byButtons() {
    std::vector<std::string> captions;
    for (;;) {
      std::vector<int> can;
      for (int n = 1; n <= 5; ++n)
        if (n != RunningLayout()->exit && button(n)->Visible() && button(n)->Enabled()) can.push_back(n);
      if (can.empty()) return captions;
      EXPECT_EQ(can.size(), 1u) << "more than one step to press";
      press(can[0]);
      captions.push_back(caption());
    }
  }
  std::vector<std::string> byKey() {
    std::vector<std::string> captions;
    while (form->NextStepButton()) {
      form->KeyDown("PageDown");
      captions.push_back(caption());
    }
    return captions;
  }
};


TEST_F(Classroom, TheNextStepKeyWalksAsTheButtonsDo) {
  for (const Demonstration &demo : Demonstrations)
    for (const auto &pts : reference::Sets(11, 12)) {
      SCOPED_TRACE(std::string(demo.name) + " " + reference::Text(pts));
      ResetSession();
      setPoints(pts);
      start(demo);
      const std::vector<std::string> buttons = byButtons();
      press(RunningLayout()->exit);
      setPoints(pts);
      start(demo);
      EXPECT_EQ(byKey(), buttons);
      const std::string state = StateJson(form);
      form->KeyDown("Space"); // a finished demonstration has no next step
      EXPECT_EQ(StateJson(form), state);
      press(RunningLayout()->exit);
    }
}

TEST_F(Classroom, BackAndForwardAndHomeGiveTheSameStateAndPicture) {
  std::mt19937 rng(5);
  for (const Demonstration &demo : Demonstrations)
    for (const auto &pts : reference::Sets(12, 8)) {
      SCOPED_TRACE(std::string(demo.name) + " " + reference::Text(pts));
      ResetSession();
      setPoints(pts);
      form->Repaint();
      start(demo);
      std::vector<Snapshot> after{snap()}; // after[i]: after i steps
      while (form->NextStepButton()) {
        form->KeyDown("Space");
        after.push_back(snap());
      }
      const int m = int(after.size()) - 1, k = std::uniform_int_distribution<int>(0, m)(rng);
      for (int i = 1; i <= k; ++i) {
        form->KeyDown(i % 2 ? "PageUp" : "Left");
        ASSERT_TRUE(snap() == after[m - i]) << "after " << i << " steps back of " << m;
      }
      for (int i = 1; i <= k; ++i) form->KeyDown("Right");
      EXPECT_TRUE(snap() == after[m]);
      form->KeyDown("Home");
      EXPECT_TRUE(snap() == after[0]);
      form->KeyDown("Backspace"); // at the start, back does nothing
      EXPECT_TRUE(snap() == after[0]);
      form->KeyDown("Escape");
      EXPECT_EQ(RunningLayout(), nullptr);
    }
}

TEST_F(Classroom, AutoplayStepsOnItsClockAndEndsWithTheHull) {
  for (const Demonstration &demo : Demonstrations) {
    SCOPED_TRACE(demo.name);
    ResetSession();
    add({{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}});
    start(demo);
    form->KeyDown("P");
    form->Tick(999);
    EXPECT_EQ(caption(), "") << "the first step comes one interval after P";
    form->Tick(1);
    const std::string first = caption();
    EXPECT_NE(first, "");
    form->KeyDown("Plus"); // the step already due keeps its time: at 2000
    form->Tick(999);
    EXPECT_EQ(caption(), first);
    form->Tick(1);
    EXPECT_NE(caption(), first);
    for (int i = 0; i < 100 && form->NextStepButton(); ++i) form->Tick(500);
    EXPECT_EQ(form->NextStepButton(), nullptr);
    EXPECT_NE(caption().find("Выпуклая оболочка построена."), std::string::npos);
    press(RunningLayout()->exit);
  }
}

TEST_F(Classroom, InputStopsAutoplayAndKeysDoNothingOutsideADemonstration) {
  add({{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}});
  EXPECT_FALSE(form->KeyDown("Space"));
  EXPECT_FALSE(form->KeyDown("P"));
  menu("Grahem");
  form->KeyDown("P");
  form->Tick(1000);
  const std::string one = caption();
  form->MouseDown(mbLeft, 50, 50); // any other input
  form->Tick(10000);
  EXPECT_EQ(caption(), one);
  form->KeyDown("P");
  form->Tick(1000);
  EXPECT_NE(caption(), one);
  const std::string two = caption();
  form->KeyDown("Minus");
  form->KeyDown("Home"); // a key but P, plus and minus stops it too
  form->Tick(10000);
  EXPECT_EQ(caption(), "");
  (void)two;
}

TEST_F(Classroom, SavedPointsLoadBackAndRefusalsWriteNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("kolmar-save-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::vector<XY> clicks{{20, 20}, {300, 120}, {150, 330}, {20, 20}};
  for (auto [x, y] : clicks) form->MouseDown(mbRight, x, y);
  const std::vector<XY> before = stored();
  Hooks.answer = (dir / "lesson").string();
  form->KeyDown("Ctrl+S");
  EXPECT_TRUE(messages.empty());
  ASSERT_TRUE(std::filesystem::exists(dir / "lesson.json")); // the default extension
  ResetSession();
  Hooks.answer = (dir / "lesson.json").string();
  menu("File");
  EXPECT_EQ(stored(), before);

  // a point file during a demonstration holds the set it started with;
  // refused: a point file without points, or with 50
  messages.clear();
  menu("Jarvis");
  Hooks.answer = (dir / "demo.txt").string();
  menu("Save…");
  EXPECT_TRUE(std::filesystem::exists(dir / "demo.txt"));
  press(RunningLayout()->exit);
  Hooks.answer = (dir / "none.txt").string();
  menu("Save…");
  for (int i = 0; i < 50; ++i) form->MouseDown(mbRight, 20 + 11 * i, 30 + (i % 7) * 40);
  ASSERT_EQ(PointCount, 50);
  Hooks.answer = (dir / "fifty.txt").string();
  menu("Save…");
  EXPECT_EQ(messages.size(), 2u);
  // a file that cannot be written: a message, nothing half-written
  ResetSession();
  messages.clear();
  form->MouseDown(mbRight, 100, 100);
  Hooks.answer = (dir / "no-such-folder" / "x.txt").string();
  menu("Save…");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2); // lesson.json, demo.txt
  std::filesystem::remove_all(dir);
}

} // namespace
