// A handout's plan, walked in the core: every press with its words and its
// figure as the run alone draws it; key steps, worksheets and exercise
// sheets taken from the same walk.
#include "app/Handout.h"
#include "app/Points.h"
#include "fixture.h"

#include <functional>
#include <set>
#include <thread>

namespace {

const std::string Square = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";

struct Handout_ : Session {
  // The run alone, pressed through: the status line and the canvas after each press.
  std::vector<std::pair<std::string, std::vector<std::uint32_t>>> runAlone(const Demonstration &d) {
    form->LoadPointFile(Square);
    start(d);
    std::vector<std::pair<std::string, std::vector<std::uint32_t>>> seen;
    while (TButton *b = form->NextStepButton()) {
      b->Click();
      seen.push_back({caption(), form->Canvas->DrawAt(1).pixels});
    }
    press(RunningLayout()->exit);
    return seen;
  }
};

TEST_F(Handout_, APlanHoldsEveryPressWithTheWordsAndFigureOfTheRunAlone) {
  for (const Demonstration &d : Demonstrations) {
    SCOPED_TRACE(d.name);
    TBackend *backend = Backend;
    const HandoutPlan plan = PlanHandout(d, std::nullopt, Square, "square-with-centre.txt", {});
    EXPECT_EQ(Backend, backend); // the walk gives the back end back
    const auto alone = runAlone(d);
    ASSERT_EQ(plan.steps.size(), alone.size() + 1);
    EXPECT_EQ(plan.steps[0].number, 0);
    for (size_t k = 1; k < plan.steps.size(); ++k) {
      const HandoutStep &s = plan.steps[k];
      EXPECT_EQ(s.number, int(k));
      EXPECT_FALSE(s.button.empty());
      EXPECT_EQ(s.caption, alone[k - 1].first) << k;
      EXPECT_EQ(TCanvas::DrawAt(s.figure, 1).pixels, alone[k - 1].second) << "press " << k;
    }
    EXPECT_NE(plan.title.find("square-with-centre.txt"), std::string::npos);
    EXPECT_GE(plan.crop.Left, 0);
    EXPECT_LT(plan.crop.Left, plan.crop.Right);
    EXPECT_LE(plan.crop.Right, form->Canvas->Width());
    // the key steps: some of the presses, the last among them
    HandoutOptions key;
    key.keySteps = true;
    const HandoutPlan some = PlanHandout(d, std::nullopt, Square, "square-with-centre.txt", key);
    ASSERT_GE(some.steps.size(), 2u);
    EXPECT_LT(some.steps.size(), plan.steps.size());
    EXPECT_EQ(some.steps.back().number, plan.steps.back().number);
    for (const HandoutStep &s : some.steps) EXPECT_EQ(s.caption, plan.steps[size_t(s.number)].caption);
  }
}

// A worksheet's step is the figure before the question, the question as on
// paper, and the answer practice takes.
TEST_F(Handout_, AWorksheetAsksPracticesQuestionsWithTheirAnswers) {
  HandoutOptions o;
  o.practice = true;
  for (const Demonstration &d : Demonstrations) {
    SCOPED_TRACE(d.name);
    const HandoutPlan plan = PlanHandout(d, std::nullopt, Square, "square-with-centre.txt", o);
    ASSERT_GE(plan.steps.size(), 2u);
    for (size_t k = 1; k < plan.steps.size(); ++k) {
      EXPECT_EQ(plan.steps[k].caption.back(), '?') << plan.steps[k].caption;
      EXPECT_FALSE(plan.steps[k].answer.empty());
    }
  }
}

TEST_F(Handout_, ExerciseSheetsGiveEachStudentASetOfItsOwnAndShowMesAnswers) {
  SeedRandom(7);
  const SheetsPlan plan = PlanExerciseSheets(*DemonstrationNamed("graham"), 4);
  ASSERT_EQ(plan.students.size(), 4u);
  std::set<std::uint64_t> seeds;
  for (const SheetPlan &s : plan.students) {
    seeds.insert(s.seed);
    EXPECT_FALSE(s.questions.empty());
    EXPECT_EQ(s.questions.size(), s.answers.size());
    EXPECT_EQ(s.answers[0].rfind("1)\xC2\xA0", 0), 0u) << s.answers[0];
    // the figure is the seed's set as its exercise starts
    form->StartExercise(*DemonstrationNamed("graham"), s.seed);
    EXPECT_EQ(TCanvas::DrawAt(s.figure, 1).pixels, form->Canvas->DrawAt(1).pixels);
    form->KeyDown("Escape");
  }
  EXPECT_EQ(seeds.size(), 4u);
}

// The PDF draws its figures on every core at once: drawn so, each is the
// figure drawn alone, at every scale and in both styles (labels and circles
// come from tables each thread makes for itself; the threads draw first,
// while the tables are still to be made).
TEST_F(Handout_, FiguresDrawnOnSeveralThreadsAtOnceAreTheFiguresDrawnAlone) {
  const HandoutPlan plan = PlanHandout(*DemonstrationNamed("graham"), std::nullopt,
                                       KOLMAR_SOURCE_DIR "/examples/general-position-49.txt", "49", {});
  ASSERT_GE(plan.steps.size(), 20u);
  const struct {
    double scale;
    const TMarkStyle *style;
  } looks[] = {{3.37, nullptr}, {2.53, &MonoStyle()}, {1.71, nullptr}, {4.13, &MonoStyle()}}; // scales drawn at first here
  auto drawn = [&](size_t step, size_t look) {
    const auto p = TCanvas::DrawAt(plan.steps[step * 4].figure, looks[look].scale, looks[look].style).pixels;
    return std::hash<std::string>()(std::string(reinterpret_cast<const char *>(p.data()), p.size() * 4));
  };
  const size_t n = plan.steps.size() / 4, kinds = std::size(looks); // every fourth press
  std::vector<size_t> alone(n * kinds), together(n * kinds);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 4; ++t) // each thread its own share, in its own order
    threads.emplace_back([&, t] {
      for (size_t i = t; i < together.size(); i += 4) together[i] = drawn(i / kinds, (i + t) % kinds);
    });
  for (std::thread &t : threads) t.join();
  for (size_t i = 0; i < alone.size(); ++i) alone[i] = drawn(i / kinds, i % kinds);
  for (size_t i = 0; i < alone.size(); ++i)
    EXPECT_EQ(together[i], alone[(i / kinds) * kinds + (i + i % 4) % kinds]) << "press " << i / kinds * 4;
}

} // namespace
