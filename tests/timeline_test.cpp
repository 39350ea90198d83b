// Where a run stands: Next steps the whole run, the total is the presses it
// takes, the timeline goes to any press as that many presses do, Exit's
// points come back by Points > Undo, and the hint band says how to begin.
#include "fixture.h"

#include "app/Classroom.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"

namespace {

using nlohmann::json;

// Sets the algorithms must get through: a general one, one with points on a
// hull edge and inside, one with a duplicate and equal x.
const std::vector<std::vector<XY>> Sets = {
    {{120, 150}, {400, 180}, {520, 300}, {300, 400}, {180, 330}, {330, 260}, {250, 220}},
    {{100, 150}, {200, 150}, {300, 150}, {400, 150}, {400, 350}, {100, 350}, {250, 250}},
    {{200, 200}, {200, 200}, {200, 300}, {350, 250}, {350, 150}, {280, 240}},
};

struct Timeline : Session {
  json timeline() const { return json::parse(StateJson(form))["timeline"]; }
  // Next (the key → here) until it no longer acts; the presses it made.
  int nextToEnd() {
    int presses = 0;
    while (form->KeyActs("Right")) {
      form->KeyDown("Right");
      if (++presses > 400) break;
    }
    return presses;
  }
};

// Next alone takes every demonstration from its menu command to the hull,
// and the total the timeline gives is the presses that took; the counter
// follows each press.
TEST_F(Timeline, NextStepsTheWholeRunAndTheTotalIsItsPresses) {
  for (const Demonstration &d : Demonstrations)
    for (const std::vector<XY> &set : Sets) {
      SCOPED_TRACE(std::string(d.name) + " on " + std::to_string(set.size()) + " points");
      ResetSession();
      delete form;
      form = new TForm1;
      add(set);
      EXPECT_TRUE(timeline().is_null());
      start(d);
      const json total = timeline()["steps"];
      EXPECT_EQ(timeline()["step"], 0);
      const int presses = nextToEnd();
      EXPECT_FALSE(d.hull().empty());
      EXPECT_EQ(total, presses);
      EXPECT_EQ(timeline(), json({{"step", presses}, {"steps", presses}}));
      EXPECT_EQ(TimelineText(true), "Шаг " + std::to_string(presses) + " из " + std::to_string(presses));
      // the key steps are presses of the run
      const RunAhead *run = TimelineRun();
      ASSERT_NE(run, nullptr);
      EXPECT_FALSE(run->keySteps.empty());
      for (int k : run->keySteps) EXPECT_TRUE(k >= 1 && k <= presses) << k;
    }
}

// goto K is K presses: the same state and pixels, from the end back, from
// the start forward, and to where it already is.
TEST_F(Timeline, GotoIsThatManyPresses) {
  for (const Demonstration &d : Demonstrations) {
    SCOPED_TRACE(d.name);
    ResetSession();
    delete form;
    form = new TForm1;
    add(Sets[1]);
    start(d);
    const int steps = timeline()["steps"];
    std::vector<Snapshot> byPresses{snap()};
    for (int k = 1; k <= steps; ++k) {
      form->KeyDown("Right");
      byPresses.push_back(snap());
    }
    for (int k : {0, 1, steps / 2, steps - 1, steps, steps / 2}) {
      form->ChooseStep(k);
      EXPECT_EQ(snap(), byPresses[size_t(k)]) << "at " << k;
    }
  }
}

// The timeline in a script, and its errors: none without a demonstration,
// none past the end; the session goes on after them.
TEST_F(Timeline, GotoInAScript) {
  std::istringstream in("goto 1\nrclick 100 300\nrclick 300 300\nrclick 200 150\nmenu Jarvis\ngoto 999\n"
                        "goto 3\nstate\ngoto 0\nstate\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunScript(form, in, ".", out, err), 0) << err.str();
  std::vector<json> lines;
  std::istringstream text(out.str());
  for (std::string l; std::getline(text, l);) lines.push_back(json::parse(l));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].contains("error"));
  EXPECT_TRUE(lines[1].contains("error"));
  EXPECT_EQ(lines[2]["timeline"]["step"], 3);
  EXPECT_EQ(lines[2]["code"]["counts"]["presses"], 3);
  EXPECT_EQ(lines[3]["timeline"]["step"], 0);
  std::istringstream bad("goto -1\n");
  EXPECT_EQ(RunScript(form, bad, ".", out, err), 2);
}

// In practice the timeline's jump asks no question on the way and leaves
// none waiting from before.
TEST_F(Timeline, GotoInPracticeLeavesNoQuestionBehind) {
  add(Sets[0]);
  menu("Practice");
  menu("Jarvis");
  form->KeyDown("Right"); // asks which point is the lexicographic minimum
  ASSERT_TRUE(PracticeWaiting());
  EXPECT_FALSE(form->KeyActs("Right")); // the next step waits for the answer
  form->ChooseStep(4);
  EXPECT_FALSE(PracticeWaiting());
  EXPECT_EQ(timeline()["step"], 4);
}

// Exit empties the point set; Points > Undo brings it back, and the next
// algorithm runs on it. The hint band says so, and is blank again at the
// next point, menu command or press.
TEST_F(Timeline, ExitsPointsComeBackByUndo) {
  add(Sets[0]);
  const std::vector<XY> before = stored();
  menu("Jarvis");
  EXPECT_EQ(form->Panel3->Caption(), ""); // hidden while it runs
  form->KeyDown("Escape");
  EXPECT_EQ(PointCount, 0);
  EXPECT_EQ(form->Panel3->Caption(), "Демонстрация закончена, точки убраны. Вернуть точки: Points > Undo (Ctrl+Z).");
  form->SetLanguage(Lang::en);
  EXPECT_EQ(form->Panel3->Caption(), "The demonstration is over; the points were cleared. To get the points back: "
                                     "Points > Undo (Ctrl+Z).");
  form->SetLanguage(Lang::ru);
  menu("Grahem"); // cannot start: it says why, and how to get the points back
  EXPECT_FALSE(DemonstrationRunning());
  EXPECT_EQ(form->Panel3->Caption(), "Для демонстрации нужны хотя бы две точки. Вернуть точки: Points > Undo (Ctrl+Z).");
  menu("Undo");
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(form->Panel3->Caption(), "");
  menu("Grahem");
  EXPECT_TRUE(DemonstrationRunning());
  EXPECT_EQ(PointCount, int(before.size()));
  // Undo while a demonstration runs changes nothing and says why
  menu("Undo");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(PointCount, int(before.size()));
}

// With no points the band says how to add them, in the interface's
// language; the first point takes the words away, Clear brings them back.
TEST_F(Timeline, TheEmptyWindowSaysHowToBegin) {
  const std::string ru = form->Panel3->Caption();
  EXPECT_NE(ru.find("правой кнопкой мыши"), std::string::npos) << ru;
  EXPECT_NE(ru.find("Points > Keyboard, Random…, File"), std::string::npos) << ru;
  form->SetLanguage(Lang::en);
  EXPECT_NE(form->Panel3->Caption().find("right mouse button"), std::string::npos);
  add(200, 200);
  EXPECT_EQ(form->Panel3->Caption(), "");
  menu("Clear");
  EXPECT_NE(form->Panel3->Caption().find("right mouse button"), std::string::npos);
}

// A point file moved or shrunk to fit says by how much; one that fits
// where it stands says nothing; the next point blanks the band.
TEST_F(Timeline, ALoadedFileSaysHowItWasMoved) {
  struct Case {
    const char *file, *hint;
  } cases[] = {
      {"3\n20 20\n120 20\n20 120\n", ""},
      {"3\n50 30\n150 30\n50 130\n", "Точки файла сдвинуты на -30 по x и на -10 по y, чтобы поместиться в окне."},
      {"3\n0 0\n2000 0\n0 900\n",
       "Точки файла уменьшены в 4 раз(а) и сдвинуты, чтобы поместиться в окне: оболочка может отличаться. "
       "Урок (.json) хранит точки точно."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    load(c.file);
    EXPECT_EQ(PointCount, 3);
    EXPECT_EQ(form->Panel3->Caption(), c.hint);
  }
  add(300, 300);
  EXPECT_EQ(form->Panel3->Caption(), "");
}

} // namespace
