// Exercises: a seed's set, every decision graded, a wrong answer flagged
// with the run going on from the true state, and a record that continues
// where it stopped and that a teacher can check.
#include "fixture.h"
#include "reference.h"

#include "app/Exercise.h"
#include "app/Lesson.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"

#include <map>
#include <set>

namespace {

using nlohmann::json;

struct Exercise : Session {
  json state() const { return json::parse(StateJson(form)); }
  json exercise() const { return state()["exercise"]; }
  std::vector<XY> setOf(std::uint64_t seed) const {
    std::vector<XY> v;
    for (const Lesson::XY &p : ExerciseSet(seed)) v.push_back({p.x, p.y});
    return v;
  }
  // Next until a decision waits or the run ends; whether one waits.
  bool reachDecision() {
    for (int guard = 0; guard < 400 && !ExerciseAsking(); ++guard) {
      if (!form->KeyActs("Right")) return false;
      form->KeyDown("Right");
    }
    return ExerciseAsking() != 0;
  }
  // The model answers of a run, as "Show me" gives them decision by decision.
  std::vector<int> shownAnswers(const Demonstration &d, std::uint64_t seed) {
    form->StartExercise(d, seed);
    std::vector<int> answers;
    while (reachDecision()) {
      form->KeyDown("S");
      answers.push_back(exercise()["last"]["answer"].get<int>());
    }
    return answers;
  }
  std::vector<XY> hullPoints(const Demonstration &d) const {
    std::vector<XY> v;
    for (int i : d.hull()) v.push_back({Points[i]->x, Points[i]->y});
    return v;
  }
};

// A seed's set depends on the seed alone: these sets are fixed for good,
// so that a seed printed on a sheet gives the same points on every
// edition and in every later version.
TEST_F(Exercise, ASeedGivesTheSameSetForGood) {
  EXPECT_EQ(setOf(3), (std::vector<XY>{{225, 130}, {263, 382}, {383, 235}, {162, 130}, {536, 191},
                                       {351, 130}, {107, 329}, {288, 130}, {196, 335}, {499, 283}}));
  EXPECT_EQ(setOf(10), (std::vector<XY>{{107, 395}, {568, 236}, {528, 392}, {441, 233}, {75, 408}, {210, 228}}));
  EXPECT_EQ(setOf(42).size(), 15u);
  EXPECT_EQ(setOf(42)[0], XY(554, 325));
}

// 6 to 16 points where a click can put them at the start-up height, and in
// about a third of the seeds a feature the algorithms must handle: a point
// twice, three or more points on one hull edge, or equal x and equal y.
TEST_F(Exercise, SetsAreSmallAndAThirdHaveAFeatureToHandle) {
  const TRect a = DrawingArea(StartHeight);
  int featured = 0;
  std::set<std::vector<XY>> distinct;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    const std::vector<XY> set = setOf(seed);
    distinct.insert(set);
    ASSERT_GE(set.size(), 6u);
    ASSERT_LE(set.size(), 16u);
    for (auto [x, y] : set) {
      EXPECT_TRUE(x >= a.Left + 9 && x < a.Right - 9) << seed;
      EXPECT_TRUE(StartHeight - y >= a.Top + 9 && StartHeight - y < a.Bottom - 9) << seed;
    }
    const std::set<XY> places(set.begin(), set.end());
    std::map<int, int> xs, ys;
    for (auto [x, y] : set) ++xs[x], ++ys[y];
    bool equal = false;
    for (auto m : {xs, ys})
      for (auto [v, n] : m) equal |= n > 1;
    const bool onEdge = reference::BoundaryPositions(set) > int(reference::Corners(set).size());
    featured += places.size() < set.size() || onEdge || equal;
  }
  EXPECT_EQ(distinct.size(), 300u);
  EXPECT_GE(featured, 70);
  EXPECT_LE(featured, 130);
}

// Answered right throughout (the answers "Show me" gives), every decision
// scores, on every demonstration, on sets with and without a feature; the
// hull is the reference's.
TEST_F(Exercise, RightThroughoutScoresEveryDecision) {
  for (const Demonstration &d : Demonstrations)
    for (std::uint64_t seed : {1, 3, 7, 10, 11, 12, 15}) {
      SCOPED_TRACE(std::string(d.name) + " on seed " + std::to_string(seed));
      const std::vector<int> answers = shownAnswers(d, seed);
      ASSERT_FALSE(answers.empty());
      EXPECT_TRUE(reference::SameHull(setOf(seed), hullPoints(d)));
      form->StartExercise(d, seed);
      for (int a : answers) {
        ASSERT_TRUE(reachDecision());
        form->ExerciseAnswer(a);
        ASSERT_TRUE(exercise()["last"]["correct"].get<bool>());
      }
      EXPECT_FALSE(reachDecision());
      const json e = exercise();
      EXPECT_EQ(e["decisions"], answers.size());
      EXPECT_EQ(e["right"], answers.size());
      EXPECT_TRUE(e["done"].get<bool>());
      EXPECT_TRUE(reference::SameHull(setOf(seed), hullPoints(d)));
    }
}

// One wrong answer: counted, flagged at that step with the right answer and
// the reason, and the run goes on from the state a right answer leaves.
TEST_F(Exercise, AWrongAnswerIsFlaggedAndTheRunGoesOnFromTheTrueState) {
  const Demonstration &jarvis = *DemonstrationNamed("jarvis");
  const std::vector<int> answers = shownAnswers(jarvis, 42);
  ASSERT_GE(answers.size(), 3u);
  form->StartExercise(jarvis, 42);
  ASSERT_TRUE(reachDecision());
  form->ExerciseAnswer(answers[0]);
  ASSERT_TRUE(reachDecision());
  const int wrong = answers[1] == 1 ? 2 : 1;
  form->ExerciseAnswer(wrong);
  const json e = exercise();
  EXPECT_EQ(e["last"], json({{"chosen", wrong}, {"answer", answers[1]}, {"correct", false}}));
  EXPECT_EQ(e["right"], 1);
  EXPECT_EQ(e["decisions"], 2);
  EXPECT_NE(caption().find("Неверно: ваш ответ — точка " + std::to_string(wrong) + ", правильный — точка " +
                           std::to_string(answers[1])),
            std::string::npos)
      << caption();
  // the right point ringed in green, the wrong one in magenta, on the picture the question was asked on
  const auto ringed = [&](int n, TColor c) {
    const int x = Points[n]->x, y = H() - Points[n]->y;
    for (int dx = -9; dx <= 9; ++dx)
      if (pixel(x + dx, y - 9) == c || pixel(x + dx, y + 9) == c) return true;
    return false;
  };
  EXPECT_TRUE(ringed(answers[1], clGreen));
  EXPECT_TRUE(ringed(wrong, WrongRing));
  ASSERT_TRUE(reachDecision()); // the step runs at the next press, then on to the next question
  const json after = state()["points"];
  // the same presses with right answers leave the same points
  form->StartExercise(jarvis, 42);
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(reachDecision());
    form->ExerciseAnswer(answers[size_t(k)]);
  }
  ASSERT_TRUE(reachDecision());
  EXPECT_EQ(state()["points"], after);
  EXPECT_EQ(exercise()["right"], 2);
}

// During an exercise nothing gives the answers away or takes a graded step
// back: no step back, Home, autoplay or timeline; practice stays off.
TEST_F(Exercise, NothingGivesTheAnswersAwayOrTakesAStepBack) {
  form->StartExercise(*DemonstrationNamed("graham"), 5);
  ASSERT_TRUE(reachDecision());
  form->ExerciseAnswer(0);
  for (const char *key : {"Left", "Home", "P", "Plus"}) EXPECT_FALSE(form->KeyActs(key)) << key;
  const json before = state();
  for (const char *key : {"Left", "Home", "P"}) form->KeyDown(key);
  form->GotoStep(0);
  menu("Practice");
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(state()["practice"].is_null());
  EXPECT_TRUE(state()["exercise"]["question"].is_null());
  // the waiting decision's answer is hidden in the watch
  ASSERT_TRUE(reachDecision());
  EXPECT_NE(state()["code"]["watch"].dump().find("\"?\""), std::string::npos) << state()["code"]["watch"];
}

// Saved halfway, the record opens at its next decision with its score; a
// teacher's check recomputes the score from the answers and refuses a
// record whose points are not its seed's or whose answers cannot be.
TEST_F(Exercise, ARecordContinuesWhereItStoppedAndIsChecked) {
  const Demonstration &quick = *DemonstrationNamed("fast");
  const std::vector<int> answers = shownAnswers(quick, 12);
  ASSERT_GE(answers.size(), 4u);
  form->StartExercise(quick, 12);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(reachDecision());
    form->ExerciseAnswer(k == 1 ? (answers[1] == 1 ? 2 : 1) : answers[size_t(k)]);
  }
  form->KeyDown("Escape"); // the exit ends the exercise; its record stays to be saved
  EXPECT_TRUE(state()["exercise"].is_null());
  const std::string text = LessonText(CurrentLesson());
  const json record = json::parse(text)["exercise"];
  EXPECT_EQ(record["algorithm"], "fast");
  EXPECT_EQ(record["seed"], 12);
  EXPECT_EQ(record["answers"].size(), 3u);

  ResetSession();
  delete form;
  form = new TForm1;
  ASSERT_TRUE(form->OpenLessonText(text, "record.json"));
  json e = exercise();
  EXPECT_EQ(e["decisions"], 4); // the fourth question waits
  EXPECT_EQ(e["right"], 2);
  EXPECT_FALSE(e["question"].is_null());
  form->ExerciseAnswer(answers[3]);
  EXPECT_EQ(exercise()["right"], 3);

  const LessonRead read = ParseLessonText(text, "record.json");
  ASSERT_TRUE(read.lesson.exercise);
  Verdict v = VerifyRecord(*form, *read.lesson.exercise, read.lesson.height);
  EXPECT_EQ(v.error, "");
  EXPECT_EQ(v.right, 2);
  EXPECT_EQ(v.decisions, 3);

  ExerciseRecord moved = *read.lesson.exercise;
  moved.points[0].x += 1;
  EXPECT_NE(VerifyRecord(*form, moved, StartHeight).error.find("not the set of seed 12"), std::string::npos);
  ExerciseRecord nowhere = *read.lesson.exercise;
  nowhere.answers[2] = 40;
  EXPECT_NE(VerifyRecord(*form, nowhere, StartHeight).error.find("point 40"), std::string::npos);
  ExerciseRecord long_ = *read.lesson.exercise;
  long_.answers.resize(200, 0);
  EXPECT_NE(VerifyRecord(*form, long_, StartHeight).error.find("after the run has ended"), std::string::npos);
  // a changed record does not open either
  json changed = json::parse(text);
  changed["exercise"]["points"][0][0] = changed["exercise"]["points"][0][0].get<int>() + 1;
  EXPECT_FALSE(form->OpenLessonText(changed.dump(), "record.json"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("набор номер 12"), std::string::npos) << messages[0];
}

// What an exercise's dialog or script line names.
TEST_F(Exercise, TheChoiceNamesAnAlgorithmAndASeedOrCurrent) {
  const struct {
    const char *text;
    const char *demonstration; // null: refused
    std::optional<std::uint64_t> seed;
    bool current;
  } cases[] = {
      {"jarvis", "jarvis", std::nullopt, false},
      {"  chan   77 ", "chan", 77, false},
      {"graham current", "graham", std::nullopt, true},
      {"quickhull 1", nullptr, std::nullopt, false},
      {"jarvis -1", nullptr, std::nullopt, false},
      {"jarvis 9007199254740992", nullptr, std::nullopt, false},
      {"jarvis 1 2", nullptr, std::nullopt, false},
      {"", nullptr, std::nullopt, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    const ExerciseChoice choice = ReadExerciseChoice(c.text);
    if (!c.demonstration) {
      EXPECT_NE(choice.error, "");
      continue;
    }
    EXPECT_EQ(choice.error, "");
    ASSERT_TRUE(choice.demonstration);
    EXPECT_STREQ(choice.demonstration->name, c.demonstration);
    EXPECT_EQ(choice.seed, c.seed);
    EXPECT_EQ(choice.current, c.current);
  }
  // the menu's dialog takes the same words; a bad answer is refused with a message
  Hooks.answer = "chan 9";
  menu("Exercise…");
  EXPECT_EQ(exercise()["algorithm"], "chan");
  EXPECT_EQ(exercise()["seed"], 9);
  EXPECT_EQ(caption(), "Упражнение: Алгоритм Чана, набор 9. Нажимайте «Следующий шаг» и отвечайте на вопросы.");
  Hooks.answer = "bogus";
  menu("Exercise…");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("jarvis"), std::string::npos) << messages[0];
  EXPECT_EQ(exercise()["seed"], 9);
}

} // namespace
