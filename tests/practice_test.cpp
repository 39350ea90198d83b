// Practice: the questions asked before steps, their answers by clicks and
// keys, the score, and the rules while a question waits.
#include "app/Classroom.h"
#include "app/Practice.h"
#include "app/Script.h"
#include "answers.h"
#include "reference.h"

#include <cmath>

namespace {

struct Practice : Session {
  // Random points in general position inside the drawing area.
  std::vector<XY> general(unsigned seed, int n) {
    std::mt19937 rng(seed);
    std::vector<XY> pts;
    while (int(pts.size()) < n) {
      const XY p{std::uniform_int_distribution<int>(30, 600)(rng), std::uniform_int_distribution<int>(130, 420)(rng)};
      bool ok = true;
      for (size_t i = 0; i < pts.size() && ok; ++i) {
        ok = std::abs(pts[i].first - p.first) + std::abs(pts[i].second - p.second) > 20;
        for (size_t j = i + 1; j < pts.size() && ok; ++j) ok = reference::cross(pts[i], pts[j], p) != 0;
      }
      if (ok) pts.push_back(p);
    }
    return pts;
  }
  int number(const std::string &caption, const char *pattern) {
    std::smatch m;
    return std::regex_search(caption, m, std::regex(pattern)) ? std::stoi(m[1]) : 0;
  }
  // What each step chose, found by running the demonstration without
  // practice and reading each press with its test file's reader: one
  // answer a question step, in order (0: none).
  std::vector<int> answersOf(const Demonstration &d, const std::vector<XY> &pts) {
    ResetSession();
    setPoints(pts);
    start(d);
    std::vector<int> answers;
    while (TButton *b = form->NextStepButton()) {
      PressSeen seen{0, "", stored(), {}};
      while (button(++seen.button) != b) {}
      for (int i = 1; i <= PointCount; ++i) seen.fills.push_back(Points[i]->bc);
      b->Click();
      seen.caption = caption();
      if (const int a = AnswerReaders().at(d.name)(seen); a >= 0) answers.push_back(a);
    }
    return answers;
  }
  void click(int num) {
    if (num == 0) { // empty space: farther than a click reaches from every point
      for (int y = 10; y < form->Panel2->Top(); y += 5)
        for (int x = 10; x < form->ClientWidth(); x += 5)
          if (std::all_of(Points.begin() + 1, Points.begin() + PointCount + 1, [&](const m_point *p) {
                return std::hypot(p->x - x, ScreenY(p->y) - y) > PracticeReach;
              })) {
            form->MouseDown(mbLeft, x, y);
            return;
          }
      FAIL() << "no empty space";
    } else
      form->MouseDown(mbLeft, Points[num]->x + 2, ScreenY(Points[num]->y) - 1);
  }
  std::string question() { return PracticeQuestion().value_or(""); }
};

TEST_F(Practice, RightAnswersScoreAllAndNoneScoresTheNoneSteps) {
  for (const Demonstration &demo : Demonstrations)
    for (unsigned seed : {1u, 2u, 3u}) {
      const std::vector<XY> pts = general(seed, 9);
      SCOPED_TRACE(std::string(demo.name) + " " + reference::Text(pts));
      ASSERT_TRUE(AnswerReaders().count(demo.name)) << "its test file reads no answers";
      std::vector<std::string> plain;
      const std::vector<int> want = answersOf(demo, pts);
      ResetSession();
      setPoints(pts);
      start(demo);
      while (TButton *b = form->NextStepButton()) {
        b->Click();
        plain.push_back(caption());
      }
      for (bool allNone : {false, true}) {
        ResetSession();
        setPoints(pts);
        menu("Practice");
        start(demo);
        std::vector<std::string> captions;
        size_t q = 0;
        while (TButton *b = form->NextStepButton()) {
          b->Click();
          if (PracticeWaiting()) {
            ASSERT_LT(q, want.size());
            EXPECT_FALSE(b->Enabled()) << "the step waits for the answer";
            click(allNone ? 0 : want[q++]);
            if (allNone) ++q;
            ASSERT_FALSE(PracticeWaiting());
            b->Click();
          }
          captions.push_back(caption());
        }
        EXPECT_EQ(captions, plain);
        EXPECT_EQ(PracticeAsked(), int(want.size()));
        const int nones = int(std::count(want.begin(), want.end(), 0));
        EXPECT_EQ(PracticeRight(), allNone ? nones : int(want.size()));
        menu("Practice");
      }
    }
}

TEST_F(Practice, KeysAnswerAsClicksDo) {
  const std::vector<XY> pts = general(7, 8);
  const std::vector<int> want = answersOf(*DemonstrationNamed("jarvis"), pts);
  ResetSession();
  setPoints(pts);
  menu("Practice");
  menu("Jarvis");
  form->KeyDown("Space");
  const std::string q = question();
  EXPECT_NE(q, "");
  EXPECT_EQ(caption(), q);
  form->KeyDown("Enter"); // nothing typed: nothing
  EXPECT_TRUE(PracticeWaiting());
  for (const char *k : {"9", "9", "7"}) form->KeyDown(k); // a third digit is ignored
  EXPECT_EQ(caption(), q + " 99");
  form->KeyDown("Enter"); // no point 99: nothing
  EXPECT_TRUE(PracticeWaiting());
  form->KeyDown("Backspace");
  form->KeyDown("Backspace");
  form->KeyDown("Space"); // the next-step key waits too
  EXPECT_TRUE(PracticeWaiting());
  for (char c : std::to_string(want[0])) form->KeyDown(std::string(1, c));
  form->KeyDown("Enter");
  EXPECT_FALSE(PracticeWaiting());
  EXPECT_EQ(PracticeRight(), 1);
  EXPECT_NE(caption().find("Верно. Счёт: 1 из 1."), std::string::npos) << caption();
  // the ring: green around the right point
  EXPECT_EQ(pixel(Points[want[0]]->x + 9, ScreenY(Points[want[0]]->y)), clGreen);
}

// A wrong answer's rings (below) are in a colour no demonstration draws,
// so that they cannot be taken for a vertex's outline.
TEST_F(Practice, NoDemonstrationDrawsTheColourOfAWrongAnswer) {
  const std::vector<XY> pts = general(9, 30); // enough for every look of Chan's groups
  for (const Demonstration *d : DemonstrationsAndNone()) {
    if (!d) continue;
    SCOPED_TRACE(d->name);
    ResetSession();
    setPoints(pts);
    start(*d);
    for (int i = 0; i < 200 && form->NextStepButton(); ++i) {
      form->NextStepButton()->Click();
      for (TColor c : pixels()) ASSERT_NE(c, TColor(WrongRing));
    }
  }
}

TEST_F(Practice, BackOffHomeAndExitWhileQuestionsWait) {
  const std::vector<XY> pts = general(11, 7);
  setPoints(pts);
  menu("Practice");
  menu("Grahem");
  form->KeyDown("Space");
  ASSERT_TRUE(PracticeWaiting());
  form->KeyDown("Left"); // the question taken back
  EXPECT_FALSE(PracticeWaiting());
  EXPECT_TRUE(form->Button1->Enabled());
  form->KeyDown("Space");
  click(1); // wrong, or right: either way answered
  const int asked = PracticeAsked();
  EXPECT_EQ(asked, 1);
  EXPECT_NE(caption().find("Счёт:"), std::string::npos);
  form->KeyDown("Up"); // the verdict and its answer taken back
  EXPECT_EQ(PracticeAsked(), 0);
  form->KeyDown("Space");
  menu("Practice"); // turning practice off takes the question back
  EXPECT_FALSE(PracticeWaiting());
  EXPECT_EQ(caption(), "");
  EXPECT_TRUE(form->Button1->Enabled());
  menu("Practice");
  form->KeyDown("P"); // autoplay asks and stops there
  form->Tick(1000);
  EXPECT_TRUE(PracticeWaiting());
  form->Tick(10000);
  EXPECT_TRUE(PracticeWaiting());
  click(0);
  EXPECT_EQ(PracticeAsked(), 1);
  form->KeyDown("Home");
  EXPECT_EQ(PracticeAsked(), 0);
  form->KeyDown("Space");
  click(0);
  form->KeyDown("Escape"); // the exit keeps the counts
  EXPECT_EQ(PracticeAsked(), 1);
  EXPECT_EQ(StateJson(form).find("\"question\":null") != std::string::npos, true);
}

TEST_F(Practice, AClickAnswersWithTheNearestPointWithinThirtyPixels) {
  // Jarvis's first question: the lexicographically smallest point, 1
  const struct {
    int dx, dy;   // from point 1 at client (100, 300)
    int chosen;   // 0: none
  } cases[] = {{12, 0, 1}, {0, -12, 1}, {21, 21, 1}, {0, 30, 1}, {0, 31, 0}, {-25, -18, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    ResetSession();
    setPoints({{100, 150}, {400, 150}, {300, 300}});
    menu("Practice");
    menu("Jarvis");
    form->KeyDown("Space");
    ASSERT_TRUE(PracticeWaiting());
    form->MouseDown(mbLeft, 100 + c.dx, 300 + c.dy);
    ASSERT_FALSE(PracticeWaiting());
    ASSERT_TRUE(PracticeLast());
    EXPECT_EQ(PracticeLast()->chosen, c.chosen);
    EXPECT_EQ(PracticeLast()->answer, 1);
    EXPECT_EQ(PracticeLast()->correct, c.chosen == 1);
    menu("Practice");
  }
}

TEST_F(Practice, APressCountsDownToThePanelsButNotOnThem) {
  setPoints({{100, 110}, {400, 150}, {300, 300}}); // point 1 at client (100, 340), the lowest row of the drawing area
  menu("Practice");
  menu("Jarvis");
  form->KeyDown("Space");
  ASSERT_LT(DrawingArea().Bottom, 352);
  form->MouseDown(mbLeft, 100, form->Panel2->Top()); // on the status line: no answer
  EXPECT_TRUE(PracticeWaiting());
  form->MouseDown(mbLeft, 100, form->Panel2->Top() - 1); // its lowest row answers
  EXPECT_FALSE(PracticeWaiting());
  EXPECT_TRUE(PracticeLast() && PracticeLast()->correct);
}

TEST_F(Practice, APlaceWithSeveralPointsIsRightWhenAnyOfThemIs) {
  // the Graham scan on the duplicates: the first scan removes the base's twin, number 2
  const std::vector<XY> pts{{100, 350}, {100, 350}, {300, 330}, {300, 330}, {300, 330}, {200, 150}, {150, 270}};
  for (bool digits : {false, true}) {
    ResetSession();
    setPoints(pts);
    menu("Grahem");
    for (int n : {1, 2, 3}) ASSERT_TRUE(press(n));
    menu("Practice");
    form->KeyDown("Space");
    ASSERT_EQ(PracticeExpected(), 2);
    EXPECT_EQ(StateJson(form).find("\"last\":null") != std::string::npos, true);
    if (digits) {
      form->KeyDown("1"); // the base's number: the same place
      form->KeyDown("Enter");
    } else {
      form->MouseDown(mbLeft, 100, ScreenY(350)); // exactly on both
    }
    ASSERT_TRUE(PracticeLast());
    EXPECT_TRUE(PracticeLast()->correct);
    EXPECT_EQ(PracticeLast()->chosen, 2);
    EXPECT_NE(StateJson(form).find("\"last\":{\"answer\":2,\"chosen\":2,\"correct\":true}"),
              std::string::npos) << StateJson(form);
    menu("Practice");
  }
}

// A finger on a phone: a tap within the page's reach (24 CSS pixels, 42
// client pixels here) names the point; a tap near no point asks again, and
// key 0 (the page's "None" button) answers "none".
TEST_F(Practice, AFingerNamesAPointWithinItsReachAndANearMissAsksAgain) {
  setPoints({{100, 150}, {400, 150}, {300, 300}});
  menu("Practice");
  menu("Jarvis");
  form->KeyDown("Space");
  PracticePointer(42, true);
  form->MouseDown(mbLeft, 100 + 36, ScreenY(150)); // 36 px from point 1, the right answer
  ASSERT_TRUE(PracticeLast());
  EXPECT_EQ(PracticeLast()->chosen, 1);
  form->KeyDown("Space");
  form->KeyDown("Space"); // the next question
  ASSERT_TRUE(PracticeWaiting());
  const std::string asked = caption();
  form->MouseDown(mbLeft, 600, ScreenY(420)); // near no point
  EXPECT_TRUE(PracticeWaiting());
  EXPECT_EQ(PracticeAsked(), 1);
  EXPECT_EQ(caption(), asked + " Коснитесь точки или кнопки «Ни одной».");
  form->KeyDown("0");
  EXPECT_FALSE(PracticeWaiting());
  EXPECT_EQ(PracticeLast()->chosen, 0);
  PracticePointer(0, false); // a mouse again: its reach is never below 30
  for (int i = 0; i < 5 && !PracticeWaiting(); ++i) form->KeyDown("Space"); // the next question
  ASSERT_TRUE(PracticeWaiting());
  form->MouseDown(mbLeft, 100 + 36, ScreenY(150));
  EXPECT_EQ(PracticeAsked(), 3);
  EXPECT_EQ(PracticeLast()->chosen, 0); // out of a mouse's reach: "none"
}

TEST_F(Practice, AWrongPointIsRingedTwiceInMagentaBesideTheRightOneInGreen) {
  setPoints({{100, 150}, {400, 150}, {300, 300}});
  menu("Practice");
  menu("Jarvis");
  form->KeyDown("Space");
  form->MouseDown(mbLeft, 300, ScreenY(300)); // point 3, wrong
  EXPECT_EQ(pixel(100 + 9, ScreenY(150)), clGreen);
  EXPECT_EQ(pixel(300 + 9, ScreenY(300)), TColor(WrongRing));
  EXPECT_EQ(pixel(300 + 13, ScreenY(300)), TColor(WrongRing));
  EXPECT_EQ(pixel(400 + 9, ScreenY(150)), clAqua);
  EXPECT_EQ(caption(), "Неверно: ваш ответ — точка 3, правильный — точка 1. Счёт: 0 из 1.");
  press(1); // the verdict goes
  press(2);
  form->KeyDown("Space");
  click(0); // "none", wrong: the right point alone is ringed
  EXPECT_EQ(PracticeLast()->chosen, 0);
  EXPECT_EQ(pixel(400 + 9, ScreenY(150)), clGreen);
  EXPECT_NE(pixel(300 + 9, ScreenY(300)), TColor(WrongRing));
  EXPECT_EQ(caption(), "Неверно: ваш ответ — ни одной, правильный — точка 2. Счёт: 0 из 2.");
}

} // namespace
