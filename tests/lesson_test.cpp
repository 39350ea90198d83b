// Lessons: a session saved in any state opens again the same; a bad lesson
// is refused with a message and changes nothing; Save writes what the
// name's extension says; a handout takes a lesson in place of a point file.
#include "app/Classroom.h"
#include "app/Lesson.h"
#include "app/Practice.h"
#include "app/Script.h"
#include "fixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

struct Lessons : Session {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("kolmar-lessons-" + std::to_string(getpid()));
  void SetUp() override {
    Session::SetUp();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Session::TearDown();
  }
  std::string path(const std::string &name) const { return (dir / name).string(); }


  static std::string read(const std::string &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Points > Save… to a file of this name; its text.
  std::string save(const std::string &name) {
    Hooks.answer = path(name);
    menu("Save…");
    return read(path(name));
  }
  // Points > File on a file holding text.
  void open(const std::string &text, const std::string &name = "x.json") {
    std::ofstream(path(name), std::ios::binary) << text;
    Hooks.answer = path(name);
    menu("File");
  }
  // A fresh start of the program, as `reset` makes it.
  void restart() {
    RestartForm(form);
  }
  // The state and the picture; practice only as on or off, no help request
  // (a lesson keeps neither the score nor the help).
  Snapshot snap(bool whole = false) {
    json s = json::parse(StateJson(form));
    if (!whole) {
      s["practice"] = !s["practice"].is_null();
      s["help"] = nullptr;
    }
    return {s, pixels()};
  }
  void pressSteps(int n) {
    for (int i = 0; i < n; ++i)
      if (TButton *b = form->NextStepButton()) b->Click();
  }
};

const std::vector<XY> Clicks{{40, 300}, {200, 40}, {330, 200}, {500, 60}, {600, 320},
                             {300, 330}, {120, 150}, {400, 200}, {200, 40}, {260, 120}};

// Every demonstration at its start, part way and at its end, practice off
// and on: saved, the program started afresh, opened.
TEST_F(Lessons, ASessionSavedInAnyStateOpensTheSame) {
  for (const Demonstration *d : DemonstrationsAndNone())
    for (int presses : {0, 5, 1000})
      for (bool practice : {false, true}) {
        if (!d && presses) continue;
        SCOPED_TRACE(std::string(d ? d->name : "") + " " + std::to_string(presses) + (practice ? " practice" : ""));
        restart();
        for (auto [x, y] : Clicks) form->MouseDown(mbRight, x, y);
        if (d) start(*d);
        pressSteps(presses);
        if (practice) menu("Practice");
        const Snapshot before = snap();
        const std::string text = save("lesson.json");
        restart();
        open(text);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(snap(), before);
        EXPECT_EQ(save("again.json"), text); // and saved again, the same file
        const json l = json::parse(text);
        EXPECT_EQ(l["presses"], std::min(presses, d ? int(StepsRun()) : 0));
        EXPECT_EQ(l["points"].size(), Clicks.size()); // the set at the menu command
      }
}

// A score is the student's: a lesson saved while a question waits, or while
// its verdict shows, opens at the step before that question, as a step back
// leaves the session, with the counts at 0.
TEST_F(Lessons, SavedAtAQuestionOpensAtTheStepBefore) {
  for (bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "verdict" : "question");
    restart();
    for (auto [x, y] : Clicks) form->MouseDown(mbRight, x, y);
    menu("Practice");
    menu("Jarvis");
    form->KeyDown("Space"); // the first question
    form->PracticeAnswer(PracticeExpected(), StepsRun());
    form->KeyDown("Space"); // its step runs
    form->KeyDown("Space"); // the next question
    ASSERT_TRUE(PracticeWaiting());
    if (answered) form->PracticeAnswer(PracticeExpected() == 1 ? 2 : 1, StepsRun());
    const std::string text = save("lesson.json");
    form->KeyDown("Left");
    // a step back leaves the hidden Button5 disabled by the question; a
    // hidden button's flag is no part of what the student sees
    auto shown = [this] {
      Snapshot s = snap();
      for (auto &[name, b] : s.state["buttons"].items())
        if (!b["visible"]) b.erase("enabled");
      return s;
    };
    const Snapshot back = shown();
    restart();
    open(text);
    EXPECT_EQ(shown(), back);
    EXPECT_EQ(json::parse(StateJson(form))["practice"], json({{"question", nullptr}, {"asked", 0}, {"right", 0}, {"last", nullptr}}));
    form->KeyDown("Space"); // and the question is asked again
    EXPECT_TRUE(PracticeWaiting());
  }
}

// Every kind of bad lesson: a message naming what is wrong, and nothing
// changed, neither an idle session through Points > File nor a running
// demonstration at a verdict under a link.
TEST_F(Lessons, EveryKindOfBadLessonIsRefusedWithNothingChanged) {
  std::string fifty_one = "[";
  for (int i = 0; i < 51; ++i) fifty_one += (i ? "," : "") + std::string("[") + std::to_string(20 + 10 * i) + ",200]";
  fifty_one += "]";
  auto lesson = [](const std::string &points, const std::string &algorithm, const std::string &presses,
                   const std::string &more = "") {
    return "{\"kolmar\": 1, \"points\": " + points + ", \"algorithm\": " + algorithm +
           ", \"presses\": " + presses + ", \"practice\": false" + more + "}";
  };
  const std::string square = "[[20,110],[340,110],[340,430],[20,430],[180,270]]";
  const struct {
    const char *what;
    std::string text, named; // named: a word the message must hold
  } cases[] = {
      {"not JSON", "{\"kolmar\": 1, \"points\": [", "JSON"},
      {"missing field", "{\"kolmar\": 1, \"points\": [], \"algorithm\": null, \"presses\": 0}", "practice"},
      {"unknown field", lesson(square, "null", "0", ", \"colour\": 3"), "colour"},
      {"another version", "{\"kolmar\": 2, \"points\": [], \"algorithm\": null, \"presses\": 0, \"practice\": false}", "kolmar"},
      {"points not a list", lesson("{}", "null", "0"), "points"},
      {"a point not two whole numbers", lesson("[[20, 200.5]]", "null", "0"), "1"},
      {"right of x 649", lesson("[[100,200],[650,200]]", "null", "0"), "650"},
      {"left of x 0", lesson("[[-1,200]]", "null", "0"), "-1"},
      {"above client y 0", lesson("[[100,451]]", "null", "0"), "451"},
      {"below client y 369", lesson("[[100,80]]", "null", "0"), "80"},
      {"51 points", lesson(fifty_one, "null", "0"), "51"},
      {"unknown algorithm", lesson(square, "\"bubble\"", "0"), "\"" + std::string(Demonstrations.back().name) + "\""},
      {"more presses than steps", lesson(square, "\"jarvis\"", "10"), "10"},
      {"presses without a demonstration", lesson(square, "null", "1"), "presses"},
      {"negative presses", lesson(square, "\"graham\"", "-1"), "presses"},
      {"a demonstration on one point", lesson("[[100,200]]", "\"fast\"", "0"), "2"},
      {"practice not true or false", "{\"kolmar\": 1, \"points\": [], \"algorithm\": null, \"presses\": 0, \"practice\": 1}", "practice"},
      // where no right click reaches: the drawing area is x 10 to 621, y 110 to 440 at height 450
      {"the window's corner", lesson("[[0,450],[649,81]]", "null", "0"), "(0, 450)"},
      {"left of the drawing area", lesson("[[9,200]]", "null", "0"), "(9, 200)"},
      {"right of the drawing area", lesson("[[622,200]]", "null", "0"), "(622, 200)"},
      {"above the drawing area", lesson("[[100,441]]", "null", "0"), "(100, 441)"},
      {"below the drawing area", lesson("[[100,109]]", "null", "0"), "(100, 109)"},
      {"the least 64-bit number", lesson("[[100,-9223372036854775808]]", "null", "0"), "-9223372036854775808"},
      {"the greatest 64-bit number", lesson("[[18446744073709551615,200]]", "null", "0"), "18446744073709551615"},
      {"presses past 32 bits", lesson(square, "\"jarvis\"", "4294967296"), "presses"},
      {"markup in a long unknown field", lesson(square, "null", "0", ", \"<img src='/dev/zero'>" + std::string(20000, 'x') + "\": 1"),
       "<img src='/dev/zero'>xxx"},
      {"a NUL and junk after the object", lesson(square, "null", "0") + std::string(1, '\0') + "junk", "JSON"},
      {"junk after the object", lesson(square, "null", "0") + " {}", "JSON"},
      {"a field twice, the bad one first", lesson(square, "\"jarvis\"", "-1", ", \"presses\": 0"), "presses"},
      {"kolmar 1.0", "{\"kolmar\": 1.0, \"points\": [], \"algorithm\": null, \"presses\": 0, \"practice\": false}", "kolmar"},
      {"kolmar 1e0", "{\"kolmar\": 1e0, \"points\": [], \"algorithm\": null, \"presses\": 0, \"practice\": false}", "kolmar"},
      {"a height no script can set", lesson(square, "null", "0", ", \"height\": 99"), "height"},
      {"a point below the lesson's height", lesson("[[100,500]]", "null", "0", ", \"height\": 500"), "(100, 500)"},
      {"longer than 64 KB", lesson(square, "null", "0") + std::string(70000, ' '), "64"},
      {"nested deeper than 8", "{\"kolmar\": 1, \"points\": " + std::string(20000, '[') + std::string(20000, ']') + "}",
       "8"},
  };
  for (bool running : {false, true})
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (running ? " over a demonstration" : ""));
      restart();
      for (auto [x, y] : Clicks) form->MouseDown(mbRight, x, y);
      menu("Practice");
      if (running) {
        menu("Grahem");
        form->KeyDown("Space");
        form->PracticeAnswer(PracticeExpected(), StepsRun()); // a verdict shows, ringed
      }
      const Snapshot before = snap(true);
      messages.clear();
      if (running) {
        EXPECT_FALSE(form->OpenLessonText(c.text, "bad.json"));
      } else {
        open(c.text, "bad.json");
      }
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_LT(messages[0].size(), 600u); // a short excerpt of what it refuses, at most
      EXPECT_NE(messages[0].find("bad.json"), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
      EXPECT_EQ(snap(true), before);
    }
}

// A good lesson over a running demonstration (a link) ends it first, and
// the undo history keeps the set that demonstration started with.
TEST_F(Lessons, ALessonOpensOverARunningDemonstration) {
  for (auto [x, y] : Clicks) form->MouseDown(mbRight, x, y);
  const std::vector<XY> clicked = stored();
  menu("FastConv");
  pressSteps(3);
  ASSERT_TRUE(form->OpenLessonText(read(KOLMAR_SOURCE_DIR "/examples/square-with-centre.json"), "link"));
  EXPECT_TRUE(JarvisMode);
  EXPECT_EQ(PointCount, 5);
  form->KeyDown("Escape");
  form->KeyDown("Ctrl+Z"); // the lesson's points, before its exit
  form->KeyDown("Ctrl+Z"); // the quick hull's
  EXPECT_EQ(stored(), clicked);
}

// The name's extension decides: .txt a point file (the set at the menu
// command, at most 49), anything else a lesson (0 to 50 points, during a
// demonstration too); a typed name without one gets .json.
TEST_F(Lessons, SaveWritesWhatTheExtensionSays) {
  EXPECT_NE(form->SaveDialog1->Title.find("урок"), std::string::npos); // the dialog says what it saves
  for (auto [x, y] : Clicks) form->MouseDown(mbRight, x, y);
  menu("Grahem");
  pressSteps(4); // the table is renumbered by now
  EXPECT_EQ(save("during.txt"), "10\n40 300\n200 40\n330 200\n500 60\n600 320\n300 330\n120 150\n400 200\n"
                                "200 40\n260 120\n");
  Hooks.answer = path("typed");
  menu("Save…");
  EXPECT_EQ(json::parse(read(path("typed.json")))["algorithm"], "graham");
  EXPECT_TRUE(messages.empty());

  restart();
  messages.clear();
  EXPECT_EQ(save("empty.json"), "{\"kolmar\":1,\"points\":[],\"algorithm\":null,\"presses\":0,\"practice\":false}\n");
  save("empty.txt");
  EXPECT_EQ(messages.size(), 1u); // no points to save
  for (int i = 0; i < 50; ++i) form->MouseDown(mbRight, 20 + 11 * i, 30 + (i % 7) * 40);
  const std::vector<XY> fifty = stored();
  save("fifty.txt");
  EXPECT_EQ(messages.size(), 2u); // a point file holds 49
  EXPECT_FALSE(std::filesystem::exists(path("fifty.txt")));
  const std::string text = save("fifty.json");
  restart();
  open(text);
  EXPECT_EQ(stored(), fifty); // exactly where they were, not moved or shrunk
}

// The script's `lesson` prints the object a saved lesson holds.
TEST_F(Lessons, TheLessonCommandPrintsTheSavedObject) {
  for (auto [x, y] : Clicks) form->MouseDown(mbRight, x, y);
  menu("Jarvis");
  pressSteps(3);
  std::istringstream script("lesson\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunScript(form, script, dir.string(), out, err), 0);
  const std::string file = save("l.json");
  EXPECT_EQ(out.str(), "{\"lesson\":" + file.substr(0, file.size() - 1) + "}\n");
}


// A lesson holds the window's height when a script changed it: the corners
// of the drawing area, clicked at the taller height, save and open again the
// same, height and all; at the start-up height the lesson names none.
TEST_F(Lessons, ALessonKeepsTheHeightItWasMadeAt) {
  for (int height : {StartHeight, 1000}) {
    SCOPED_TRACE(height);
    restart();
    form->SetHeight(height);
    const TRect a = DrawingArea();
    for (auto [x, y] : std::vector<XY>{{a.Left, a.Top}, {a.Right - 1, a.Top}, {a.Right - 1, a.Bottom - 1},
                                       {a.Left, a.Bottom - 1}, {300, a.Bottom - 30}})
      form->MouseDown(mbRight, x, y);
    ASSERT_EQ(PointCount, 5);
    menu("Jarvis");
    pressSteps(3);
    const Snapshot before = snap();
    const std::string text = save("tall.json");
    EXPECT_EQ(json::parse(text).contains("height"), height != StartHeight) << text;
    restart();
    messages.clear();
    open(text);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(snap(), before);
  }
}

// Outside text in a message: at most 60 characters (not bytes), control
// characters and bytes that are not UTF-8 as "?", "…" where it was cut.
TEST(Excerpts, QuoteAtMostSixtyCharactersOfPlainText) {
  const std::string cyrillic60 = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "ж";
    return s;
  }();
  const struct {
    std::string text, shown;
  } cases[] = {
      {"lesson.json", "lesson.json"},
      {cyrillic60, cyrillic60},
      {cyrillic60 + "ж", cyrillic60 + "…"},
      {"a\nb\tc\x7f", "a?b?c?"},
      {"\xff\xc3(\xe2\x82", "??" "(??"},
      {"\xc0\xaf", "??"}, // an overlong "/"
      {"\xed\xa0\x80", "???"}, // a surrogate
      {"\xc2\x85", "?"}, // a C1 control
  };
  for (const auto &c : cases) EXPECT_EQ(Excerpt(c.text), c.shown);
}

} // namespace
