// Compare: every demonstration side by side on the points on the screen,
// checked against each one run alone; the plot's figures against single runs.
#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Compare.h"
#include "app/Exercise.h"
#include "app/Plot.h"
#include "app/Points.h"
#include "fixture.h"

#include <algorithm>
#include <map>

namespace {

using nlohmann::json;

// The tests drive the window by its menu, keys and mouse, and read the results back from the JSON
// that StateJson gives. put() lays out the points, alone() supplies the reference counts of a
// single run, and runToEnd() ticks Compare until its ranking appears.
struct Compare : Session {
  // setPoints adds to the points already there, so the old ones are released and the count zeroed
  // first; without that a second set would be mixed with the first.
  void put(const std::vector<XY> &pts) {
    ReleasePoints();
    PointCount = 0;
    setPoints(pts);
    form->Repaint();
  }
  // The Algorithm panel's counts of demonstration d run alone on the points,
  // from its menu command to the hull built.
  json alone(const Demonstration &d, const std::vector<XY> &pts) {
    // The restart here keeps the previous run out of the counts, and the one at the end leaves no
    // demonstration running. The counts must be read before that second restart, and the caller
    // has to put its points again afterwards.
    RestartForm(form);
    put(pts);
    start(d);
    while (const int b = form->NextStepNumber()) form->StepButtonNo(b)->Click();
    const json code = json::parse(StateJson(form))["code"];
    RestartForm(form);
    return code["counts"];
  }
  json compareState() { return json::parse(StateJson(form))["compare"]; }
  void key(const std::string &k) { form->KeyDown(k); }
  // Ticks until every copy has finished: how many.
  int runToEnd() {
    int ticks = 0;
    // The ranking stays empty until the last copy finishes, so it serves as the end signal. The
    // limit of 1000 stops a Compare that never finishes from hanging the test; the result is then
    // 1000.
    while (compareState()["ranking"].empty() && ticks < 1000) {
      key("Space");
      ++ticks;
    }
    return ticks;
  }
};

std::vector<XY> exerciseSet(std::uint64_t seed) {
  std::vector<XY> v;
  for (const Lesson::XY &p : ExerciseSet(seed)) v.push_back({p.x, p.y});
  return v;
}

// The same seed and n give the same points on each run. In a braced list the calls are evaluated
// left to right, so x is drawn from the stream before y.
std::vector<XY> randomSet(std::uint64_t seed, int n) {
  RandomStream s{seed};
  std::vector<XY> v;
  for (int i = 0; i < n; ++i) v.push_back({s.uniform(20, 600), s.uniform(120, 430)});
  return v;
}

// The expected counts and ranking are built from separate runs first, then Compare is run once on
// the same set and must agree with them. The set of three points covers very short runs, the one
// of fifty long ones.
TEST_F(Compare, CountsAndRankingEqualEachDemonstrationRunAlone) {
  for (const std::vector<XY> &set : {exerciseSet(7), exerciseSet(4242), randomSet(11, 50), randomSet(5, 3)}) {
    std::vector<std::pair<long long, std::string>> byTests; // in table order
    json counts;
    for (const Demonstration &d : Demonstrations) {
      counts[d.name] = alone(d, set);
      byTests.push_back({counts[d.name]["orientation"].get<long long>(), d.name});
    }
    // The sort must be stable: the comparison sees only the number of orientation tests, so two
    // demonstrations with, say, 5 tests each keep their table order, which is the order Compare's
    // ranking has to show for a tie.
    std::stable_sort(byTests.begin(), byTests.end(), [](auto &a, auto &b) { return a.first < b.first; });
    json ranking = json::array();
    for (auto &[tests, name] : byTests) ranking.push_back(name);

    put(set);
    menu("Compare");
    ASSERT_EQ(json::parse(StateJson(form))["mode"], "compare");
    const int ticks = runToEnd();
    const json c = compareState();
    EXPECT_EQ(c["counts"], counts) << set.size() << " points";
    EXPECT_EQ(c["ranking"], ranking);
    // One tick presses once in each copy that is still running, so the clock needs the largest
    // press count, not the sum: runs of 7, 12 and 9 presses take 12 ticks.
    long long most = 0;
    for (auto &[name, k] : counts.items()) most = std::max(most, k["presses"].get<long long>());
    EXPECT_EQ(ticks, most) << "each finishes on its own press count; the clock runs to the last";
    // The caption must name the winner together with its test count, after a colon and a space;
    // dump() turns the JSON number into plain digits.
    const std::string first = Tr(DemonstrationNamed(ranking[0])->menu) + " " + counts[ranking[0].get<std::string>()]["orientation"].dump();
    EXPECT_NE(caption().find(": " + first), std::string::npos) << caption();
  }
}

// The set is run twice. The first run gives the total presses of each demonstration, and the
// second is watched tick by tick against those totals.
TEST_F(Compare, TheStatusLineSaysWhichHaveFinished) {
  const std::vector<XY> set = randomSet(3, 20);
  put(set);
  menu("Compare");
  runToEnd();
  const json total = compareState()["counts"];
  RestartForm(form);
  put(set);
  menu("Compare");
  // Before the first tick the line still asks for a guess and shows the range of number keys, from
  // 1 to the number of demonstrations.
  EXPECT_NE(caption().find("1–" + std::to_string(Demonstrations.size())), std::string::npos) << caption();
  for (int tick = 1; compareState()["ranking"].empty(); ++tick) {
    key("Space");
    // The tick that fills the ranking is left out, since the check below is about the line while
    // some copy is still running.
    if (!compareState()["ranking"].empty()) break;
    // A name must be in the caption exactly when its total is no more than the tick: one with 9
    // presses is absent after tick 8 and present after tick 9.
    for (const Demonstration &d : Demonstrations)
      EXPECT_EQ(caption().find(Tr(d.menu)) != std::string::npos, total[d.name]["presses"] <= tick)
          << tick << ": " << caption();
  }
}

TEST_F(Compare, TheGuessIsRightWhenItTiesForTheFewest) {
  // on two points the demonstrations that make the fewest tests tie
  for (const std::vector<XY> &set : {std::vector<XY>{{100, 300}, {300, 280}}, exerciseSet(99)}) {
    // Place is the digit pressed and counts from 1, while the table counts from 0, hence place - 1
    // below. The restart gives each guess a fresh Compare.
    for (size_t place = 1; place <= Demonstrations.size(); ++place) {
      RestartForm(form);
      put(set);
      menu("Compare");
      const std::string asked = caption();
      key(std::to_string(place));
      json c = compareState();
      // A guess is recorded at once, but "correct" stays null until the copies have finished and
      // the fewest tests are known.
      ASSERT_EQ(c["prediction"], json({{"chosen", Demonstrations[place - 1].name}, {"correct", nullptr}}));
      // The second key is always a different one: place 1 is followed by 2, and the last place
      // wraps round to 1.
      key(std::to_string(place % Demonstrations.size() + 1)); // the guess is made once
      EXPECT_EQ(compareState()["prediction"]["chosen"], Demonstrations[place - 1].name);
      runToEnd();
      c = compareState();
      long long fewest = LLONG_MAX;
      for (auto &[name, k] : c["counts"].items()) fewest = std::min(fewest, k["orientation"].get<long long>());
      // Being right is judged by the count and not by the position in the ranking, so a guess
      // listed second with the same number of tests as the first is also right.
      const bool ties = c["counts"][Demonstrations[place - 1].name]["orientation"] == fewest;
      EXPECT_EQ(c["prediction"]["correct"], ties) << place;
      EXPECT_NE(caption().find(Tr(ties ? "compare.right" : "compare.wrong")), std::string::npos) << caption();
    }
  }
}

TEST_F(Compare, SomeSetHasATieForTheFewest) {
  // what the test above relies on to try a tied guess that is not first in the ranking
  put({{100, 300}, {300, 280}});
  menu("Compare");
  runToEnd();
  const json c = compareState();
  int fewest = 0;
  const long long least = c["counts"][c["ranking"][0].get<std::string>()]["orientation"];
  // Counts how many demonstrations share the winner's number of tests. The winner itself gives 1,
  // so a tie needs at least 2.
  for (auto &[name, k] : c["counts"].items()) fewest += k["orientation"] == least;
  EXPECT_GE(fewest, 2) << c.dump();
}

TEST_F(Compare, AClickOnAPictureGuessesItAndSpaceSkipsTheQuestion) {
  put(exerciseSet(7));
  menu("Compare");
  // the surface fitted into the area above the status line: its copies in rows of three
  const TRect a = form->Canvas->InsteadArea;
  const TCanvas::Picture &p = form->Canvas->DrawAt(1);
  // The smaller ratio lets the whole picture fit, and the offsets centre it. A 900 by 900 picture
  // in a 600 by 300 area gets f = 1/3, is shown 300 by 300, and has ox = 150 and oy = 0.
  const double f = std::min(double(a.Right - a.Left) / p.w, double(a.Bottom - a.Top) / p.h);
  const double ox = (a.Right - a.Left - p.w * f) / 2, oy = (a.Bottom - a.Top - p.h * f) / 2;
  // the middle of the second copy of the second row
  form->MouseDown(mbLeft, int(ox + p.w * f / 2), int(oy + p.h * f * 3 / 4));
  // With three copies in a row the second row starts at index 3, so its middle copy is index 4.
  EXPECT_EQ(compareState()["prediction"]["chosen"], Demonstrations[4].name);

  RestartForm(form);
  put(exerciseSet(7));
  menu("Compare");
  // Without a guess, Space both drops the question and makes the first tick, so each copy has one
  // press afterwards.
  key("Space");
  const json c = compareState();
  EXPECT_TRUE(c["prediction"].is_null());
  for (const Demonstration &d : Demonstrations) EXPECT_EQ(c["counts"][d.name]["presses"], 1) << d.name;
  key("1"); // too late: the question has gone
  EXPECT_TRUE(compareState()["prediction"].is_null());
}

TEST_F(Compare, AStepBackTakesEveryCopyBack) {
  put(exerciseSet(12));
  menu("Compare");
  std::vector<json> states;
  std::vector<std::vector<std::uint32_t>> pictures;
  for (int i = 0; i < 12; ++i) {
    // The state is saved before the key, so states[i] and pictures[i] belong to the moment after i
    // ticks.
    states.push_back(compareState());
    pictures.push_back(form->Canvas->DrawAt(1.5).pixels);
    key("Space");
  }
  // Twelve ticks have been made, so the first Left must give the state after 11 and the sixth the
  // state after 6. Home then has six ticks left to undo in one go.
  for (int i = 11; i >= 6; --i) {
    key("Left");
    EXPECT_EQ(compareState(), states[size_t(i)]) << i;
    EXPECT_TRUE(form->Canvas->DrawAt(1.5).pixels == pictures[size_t(i)]) << i;
  }
  key("Home");
  EXPECT_EQ(compareState(), states[0]);
}

TEST_F(Compare, EscapeEndsCompareAndKeepsThePoints) {
  const std::vector<XY> set = exerciseSet(31);
  put(set);
  const std::vector<TColor> before = pixels();
  menu("Compare");
  key("Space");
  key("Space");
  key("Escape");
  const json s = json::parse(StateJson(form));
  EXPECT_EQ(s["mode"], "idle");
  EXPECT_TRUE(s["compare"].is_null());
  EXPECT_EQ(stored(), set);
  EXPECT_TRUE(s["panels"]["Panel3"]["visible"]);
  EXPECT_FALSE(s["panels"]["Panel1"]["visible"]);
  EXPECT_TRUE(pixels() == before) << "the picture of the points as before";
  // The canvas writes the window itself again; during Compare it writes a surface wider than the
  // window.
  EXPECT_EQ(form->Canvas->DrawAt(1).w, form->Canvas->Width());
}

TEST_F(Compare, StateCompareIsNullOutsideAndHasItsShapeInside) {
  put(exerciseSet(5));
  EXPECT_TRUE(json::parse(StateJson(form))["compare"].is_null());
  menu("Compare");
  json c = compareState();
  // Exactly three members, counts, ranking and prediction: a new one in the state has to be added
  // here too.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c["ranking"], json::array());
  EXPECT_TRUE(c["prediction"].is_null());
  ASSERT_EQ(c["counts"].size(), Demonstrations.size());
  for (const Demonstration &d : Demonstrations)
    EXPECT_EQ(c["counts"][d.name], json({{"orientation", 0}, {"compare", 0}, {"presses", 0}})) << d.name;
  // while Compare runs the canvas writes its surface, larger than the window
  const TCanvas::Picture p = form->Canvas->DrawAt(1);
  EXPECT_GT(p.w, form->Canvas->Width());
  // a demonstration's menu command ends Compare on the same points
  start(Demonstrations[0]);
  EXPECT_TRUE(json::parse(StateJson(form))["compare"].is_null());
  EXPECT_EQ(RunningDemonstration(), &Demonstrations[0]);
}

TEST_F(Compare, CompareNeedsTwoPointsAndNoRunningDemonstration) {
  put({{100, 200}});
  menu("Compare");
  EXPECT_TRUE(compareState().is_null());
  put(exerciseSet(5));
  start(Demonstrations[1]);
  menu("Compare");
  EXPECT_TRUE(compareState().is_null());
  // Compare was asked for twice in vain, yet just one message is there at the end.
  EXPECT_EQ(messages.size(), 1u);
}

// ---------------------------------------------------------------- the plot

TEST_F(Compare, ThePlotsFiguresEqualSingleRuns) {
  const std::vector<PlotRow> &rows = PlotRows();
  ASSERT_EQ(rows.size(), size_t(PlotFamilies) * (PlotLastN - PlotFirstN + 1) * Demonstrations.size());
  for (int family = 0; family < PlotFamilies; ++family)
    for (int n : {4, 17, 50}) {
      std::vector<XY> set;
      for (const Lesson::XY &p : PlotSet(family, n)) set.push_back({p.x, p.y});
      ASSERT_EQ(set.size(), size_t(n));
      for (size_t i = 0; i < Demonstrations.size(); ++i) {
        // Rows run by family, then n, then demonstration. With, say, 48 sizes from 3 and 6
        // demonstrations, family 1, n = 4 and i = 2 give (48 + 1) * 6 + 2 = 296. The asserts on
        // family and n catch a changed order before counts are compared.
        const PlotRow &r = rows[(size_t(family) * (PlotLastN - PlotFirstN + 1) + size_t(n - PlotFirstN)) *
                                    Demonstrations.size() + i];
        ASSERT_EQ(r.family, family);
        ASSERT_EQ(r.n, n);
        EXPECT_EQ(json({{"orientation", r.counts.orientation}, {"compare", r.counts.compare},
                        {"presses", r.counts.presses}}),
                  alone(Demonstrations[i], set))
            << PlotFamilyName(family) << " " << n << " " << Demonstrations[i].name;
      }
    }
}

TEST_F(Compare, TheFamiliesHaveTheirHulls) {
  for (int n = PlotFirstN; n <= PlotLastN; ++n)
    for (auto [family, h] : {std::pair{int(plotCircle), n}, {int(plotTriangle), 3}}) {
      RestartForm(form);
      std::vector<XY> set;
      for (const Lesson::XY &p : PlotSet(family, n)) set.push_back({p.x, p.y});
      // Sorting brings equal points together, so unique returns the end only if there are none. A
      // duplicate on the circle would leave fewer than n vertices.
      std::sort(set.begin(), set.end());
      ASSERT_EQ(std::unique(set.begin(), set.end()), set.end());
      put(set);
      start(Demonstrations[0]);
      while (const int b = form->NextStepNumber()) form->StepButtonNo(b)->Click();
      EXPECT_EQ(int(Demonstrations[0].hull().size()), h) << PlotFamilyName(family) << " " << n;
    }
}

// From some n on, and up to 50: Jarvis's n·h against the n·log n algorithms.
TEST_F(Compare, JarvisAboveEveryNLogNOnTheCircleAndBelowGrahamOnTheTriangle) {
  const Demonstration *jarvis = DemonstrationNamed("jarvis"), *graham = DemonstrationNamed("graham");
  std::map<std::pair<int, int>, std::map<const Demonstration *, long long>> tests; // (family, n)
  // The inner key is the address of the table entry, so the lookups by jarvis and graham need
  // DemonstrationNamed to return pointers into the same table.
  for (const PlotRow &r : PlotRows()) tests[{r.family, r.n}][&Demonstrations[r.demonstration]] = r.counts.orientation;
  // Walks down from the largest n and stops at the first failure. If the condition holds from 12
  // up but not at 11, the result is 12, even if it holds again at 8; a failure at the largest n
  // gives PlotLastN + 1.
  auto holdsFrom = [&](int family, auto holds) {
    int from = PlotLastN + 1;
    while (from - 1 >= PlotFirstN && holds(tests[{family, from - 1}])) --from;
    return from;
  };
  const int circle = holdsFrom(plotCircle, [&](auto &t) {
    for (const Demonstration &d : Demonstrations)
      if (&d != jarvis && d.code && d.code->nLogN && t[jarvis] <= t[&d]) return false;
    return true;
  });
  const int triangle = holdsFrom(plotTriangle, [&](auto &t) { return t[jarvis] < t[graham]; });
  EXPECT_LE(circle, 40);
  EXPECT_LE(triangle, 40);
}

TEST_F(Compare, ThePlotIsDrawnAtAScaleWithEveryColour) {
  const TCanvas::Picture one = DrawPlot(628, 319, 1, std::nullopt), two = DrawPlot(628, 319, 2, PlotMark{17, {}});
  EXPECT_EQ(one.w, 628);
  EXPECT_EQ(two.h, 638);
  for (size_t i = 0; i < Demonstrations.size(); ++i) {
    // The pixels carry opaque alpha in the top byte, which the plot colour lacks, so it is added
    // before comparing.
    const std::uint32_t c = 0xFF000000u | PlotColor(i);
    EXPECT_GT(std::count(one.pixels.begin(), one.pixels.end(), c), 50) << i;
  }
}

TEST_F(Compare, TheCsvHasARowForEveryFigure) {
  const std::string csv = PlotCsv();
  // rfind with position 0 can match only at the start, so this checks that the text begins with
  // the header.
  EXPECT_EQ(csv.rfind("family,n,mode,orientation,compare,presses\n", 0), 0u);
  // One line more than the rows for the header; the last row must end with a newline as well.
  EXPECT_EQ(size_t(std::count(csv.begin(), csv.end(), '\n')), PlotRows().size() + 1);
  const PlotRow &r = PlotRows().back();
  EXPECT_NE(csv.find("triangle,50," + std::string(Demonstrations[r.demonstration].name) + "," +
                     std::to_string(r.counts.orientation) + ","),
            std::string::npos);
}

} // namespace
