// Point input: right clicks and point files.
#include "fixture.h"

#include <unistd.h>

namespace {

using Input = Session;

// Clicks are in window coordinates, y downwards. The cases sit in pairs on each side of a border:
// with W = 636 and H = 450 a click counts for x from 10 to 621 and y from 10 to 340.
TEST_F(Input, RightClickBounds) {
  const int W = 636, H = 450;
  const struct {
    int x, y;
    bool added;
  } cases[] = {{9, 100, false},      {10, 100, true},       {W - 14, 100, false},
               {W - 15, 100, true},  {100, 9, false},       {100, 10, true},
               {100, H - 109, false}, {100, H - 110, true}, {10, 10, true}};
  for (auto c : cases) {
    ResetSession();
    form->MouseDown(mbRight, c.x, c.y);
    EXPECT_EQ(PointCount, c.added ? 1 : 0) << c.x << "," << c.y;
  }
}

// The window is 450 high, so a click at y = 80 is stored as 450 - 80 = 370. `pixel` takes window
// coordinates, and the circle's top at 80 - 9 = 71 shows that `diam` is used as a radius.
TEST_F(Input, ANewPointIsStoredYUpAndDrawnUnderTheCursor) {
  form->MouseDown(mbRight, 120, 80);
  ASSERT_EQ(PointCount, 1);
  const m_point *p = Points[1];
  EXPECT_EQ(p->x, 120);
  EXPECT_EQ(p->y, 370);
  EXPECT_EQ(p->num, 1);
  EXPECT_EQ(p->diam, 9);
  EXPECT_EQ(p->pc, clBlack);
  EXPECT_EQ(p->bc, clInfoBk);
  EXPECT_TRUE(p->ext);
  EXPECT_EQ(pixel(120, 71), clBlack);      // top of the circle, drawn at once
  EXPECT_EQ(pixel(114, 80), 0x00E1FFFFu);  // its fill
}

TEST_F(Input, LeftAndMiddleButtonsAddNothing) {
  form->MouseDown(mbLeft, 100, 100);
  form->MouseDown(mbMiddle, 100, 100);
  EXPECT_EQ(PointCount, 0);
}

// Every click lies inside the accepted area (x up to 570, y up to 230), so only the limit on the
// count can refuse the last one.
TEST_F(Input, TheFiftiethPointIsAcceptedTheFiftyFirstIgnored) {
  for (int i = 0; i < 51; ++i) form->MouseDown(mbRight, 20 + 11 * i, 50 + (i % 7) * 30);
  EXPECT_EQ(PointCount, 50);
  EXPECT_EQ(Points[50]->num, 50);
}

// The smallest x and y of a file land at window position (20, 20), stored as (20, 430), and y in a
// file grows downwards. Spans too large are shrunk alike on both axes: in the second case 1000
// becomes 333 and 700 becomes 233, giving x = 20 + 333 = 353 and y = 430 - 233 = 197. Coincident
// points are all kept.
TEST_F(Input, WorkedExamplesOfLoading) {
  const struct {
    const char *file;
    std::vector<XY> stored;
  } cases[] = {
      {"3\n100 100\n300 200\n250 120\n", {{20, 430}, {220, 330}, {170, 410}}},
      {"3 0 0 1000 500 400 700", {{20, 430}, {353, 264}, {153, 197}}},
      {"1\n5000 -7000\n", {{20, 430}}},
      {"3\n9 9\n9 9\n9 9\n", {{20, 430}, {20, 430}, {20, 430}}},
      {"2 1 1 2 2 these words are never read", {{20, 430}, {21, 429}}},
  };
  for (const auto &c : cases) {
    ResetSession();
    load(c.file);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(stored(), c.stored) << c.file;
    for (int i = 1; i <= PointCount; ++i) {
      EXPECT_EQ(Points[i]->num, i);
      EXPECT_EQ(Points[i]->bc, clInfoBk);
    }
  }
}

// A file may hold 49 points, one fewer than clicks can enter; the table of bad files below has 50
// refused.
TEST_F(Input, AFileOfFortyNinePointsLoadsAll) {
  std::string text = "49\n";
  for (int i = 0; i < 49; ++i) text += std::to_string(i * 12) + " " + std::to_string(i * 6) + "\n";
  load(text);
  EXPECT_EQ(PointCount, 49);
}

TEST_F(Input, ALoadedFileShowsOnlyTheLoadedPoints) {
  add({{300, 300}, {400, 300}, {500, 300}});
  load("2\n0 0\n10 10\n");
  EXPECT_EQ(PointCount, 2);
  EXPECT_EQ(stored(), (std::vector<XY>{{20, 430}, {30, 420}}));
  EXPECT_EQ(pixelAt(300, 300), clAqua); // the earlier points are gone from the screen
  // The picture right after loading must equal a full repaint, so nothing of the old points may
  // linger until the next paint.
  const std::vector<TColor> loaded = pixels();
  form->Repaint();
  EXPECT_EQ(pixels(), loaded);
  // a refused file changes nothing, picture included
  load("3 1 2 x");
  // The messages are not cleared in between, so a count of one also shows that the good file
  // before gave none.
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(pixels(), loaded);
  EXPECT_EQ(PointCount, 2);
}

TEST_F(Input, ACountOfZeroEmptiesTheSet) {
  add({{300, 300}});
  load("0\n");
  EXPECT_EQ(PointCount, 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(Input, CancelLeavesEverything) {
  add({{300, 300}, {200, 250}});
  const auto before = pixels();
  // An empty answer stands for a dialog closed with Cancel.
  Hooks.answer.reset();
  menu("File");
  EXPECT_EQ(PointCount, 2);
  EXPECT_EQ(pixels(), before);
}

// Numbers are counted through the whole file with the count itself as № 1. Three points need 1 + 2
// * 3 = 7 numbers, so the third text, which has six, ends after № 6. The text "50" has no
// coordinates at all, yet the complaint is about the count: that is checked first.
TEST_F(Input, ABadFileIsRefusedWithAMessageAndNothingChanges) {
  const struct {
    const char *text;
    const char *says;
  } cases[] = {
      {"", "нет ни одного числа"},
      {" \n\t \n", "нет ни одного числа"},
      {"3\n1 2\n3 4\n5", "кончается после числа № 6 в строке 4"},
      {"2\n1 2\n3 x4\n", "число № 5 в строке 3 («x4») не является целым числом"},
      {"2\n1 2.5\n3 4\n", "число № 3 в строке 2 («2.5») не является целым числом"},
      {"2\n1 2\n-\n", "число № 4 в строке 3 («-») не является целым числом"},
      {"2\n1 2147483648\n3 4\n", "число № 3 в строке 2 («2147483648») выходит за пределы"},
      {"2\n-2147483649 0\n3 4\n", "выходит за пределы"},
      {"50\n", "количество точек (число № 1 в строке 1 («50»)) должно быть от 0 до 49"},
      {"-1\n", "должно быть от 0 до 49"},
      {"99999999999999999999999\n", "выходит за пределы"},
  };
  for (const auto &c : cases) {
    ResetSession();
    messages.clear();
    add({{300, 300}, {200, 250}});
    // The picture to compare with comes from a full repaint, so it holds whether or not a refused
    // load paints the window again.
    form->Repaint();
    const auto before = pixels();
    load(c.text);
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_NE(messages[0].find(c.says), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("«kolmar-test-"), std::string::npos) << messages[0]; // no folders
    EXPECT_EQ(stored(), (std::vector<XY>{{300, 300}, {200, 250}}));
    EXPECT_EQ(pixels(), before);
  }
}

TEST_F(Input, AFileThatCannotBeOpenedIsRefused) {
  // a name that leads to a device that never ends, such as /dev/zero
  const std::string device = "/tmp/kolmar-test-zero-" + std::to_string(getpid()) + ".txt";
  // A link left by an interrupted run would make `symlink` fail, so it is removed first.
  std::remove(device.c_str());
  ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
  // A missing file, a directory and an endless device must all be refused with the same message,
  // and the device without being read to an end it does not have.
  for (const std::string &path : {std::string("/nonexistent/points.txt"), std::string("/tmp"), device}) {
    messages.clear();
    add({{300, 300}});
    Hooks.answer = path;
    menu("File");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("не удалось открыть"), std::string::npos) << messages[0];
    // The session is not reset between paths, so points add up from round to round; the check is
    // only that the refusal did not empty the set.
    EXPECT_GE(PointCount, 1);
  }
  // Removes the link itself; `remove` does not follow it to the device.
  std::remove(device.c_str());
}

TEST_F(Input, ANameWithoutExtensionGetsTheDefaultOne) {
  const std::string path = tempFile("2 0 0 5 5");
  // Cuts the four characters of the extension, dot included, which the dialog has to put back for
  // the file to be found.
  const std::string bare = path.substr(0, path.size() - 4);
  Hooks.answer = bare;
  menu("File");
  std::remove(path.c_str());
  EXPECT_EQ(form->OpenDialog1->FileName, path);
  EXPECT_EQ(PointCount, 2);
}

// The spans exceed 32 bits. Those of the first file are 2^32 - 630 and 2^32 - 350, which would
// wrap to -630 and -350 in 32-bit arithmetic; those of the last are 2^32 - 1 and would wrap to -1.
// The second file adds a y span of zero.
TEST_F(Input, HugeSpansNeitherOverflowNorDivideByZero) {
  const std::vector<std::string> files = {"2 -2147483648 -2147483648 2147483018 2147483298",
                                          "2 -2000000000 0 2000000000 0",
                                          "2 2147483647 2147483647 -2147483648 -2147483648"};
  for (const auto &f : files) {
    ResetSession();
    load(f);
    ASSERT_EQ(PointCount, 2) << f;
    for (int i = 1; i <= 2; ++i) {
      const int cx = Points[i]->x, cy = H() - Points[i]->y;
      EXPECT_TRUE(cx >= 20 && cx <= 621 && cy >= 20 && cy <= 340) << f << ": " << cx << "," << cy;
    }
  }
}

TEST_F(Input, EveryLoadedPointLandsWhereAClickCouldPutIt) {
  // spans just below the old limits of 630 and 350 used to run past the
  // right edge and under the panels
  const std::vector<std::string> files = {"2 610 0 1239 0", "2 0 0 0 349", "2 0 0 629 349",
                                          "3 0 0 100000 1 5 99999", "2 0 0 601 320"};
  for (const auto &f : files) {
    ResetSession();
    load(f);
    for (int i = 1; i <= PointCount; ++i) {
      const int cx = Points[i]->x, cy = H() - Points[i]->y;
      // The same limits as for a right click, written with the form's real size.
      EXPECT_TRUE(9 < cx && cx < form->Width() - 14 && 9 < cy && cy < H() - 109)
          << f << ": " << cx << "," << cy;
    }
  }
  load("2 0 0 601 320"); // spans that fit keep their size
  // The largest spans kept unshrunk reach x = 20 + 601 = 621 and window y = 20 + 320 = 340, stored
  // as 450 - 340 = 110: the last column and row a click can use.
  EXPECT_EQ(stored(), (std::vector<XY>{{20, 430}, {621, 110}}));
}

TEST_F(Input, RefusedWhileADemonstrationRuns) {
  for (const Demonstration &d : Demonstrations) {
    const char *demo = d.name;
    ResetSession();
    messages.clear();
    add({{100, 200}, {200, 250}});
    start(d);
    form->NextStepButton()->Click(); // a first step, whatever it takes up
    const std::vector<TColor> picture = pixels();
    add(300, 300);
    EXPECT_EQ(PointCount, 2) << demo;
    Hooks.answer = tempFile("1 5 5");
    menu("File");
    EXPECT_EQ(PointCount, 2) << demo;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("«Выход»"), std::string::npos);
    // Opening the dialog would use up the answer, so one still waiting shows that the refusal came
    // before the dialog.
    EXPECT_TRUE(Hooks.answer) << "no dialog was opened";
    EXPECT_EQ(pixels(), picture) << demo;
    press(RunningLayout()->exit);
  }
}

} // namespace
