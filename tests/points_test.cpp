// The points editor, random points, clearing and undoing changes to the
// point set.
#include "app/Points.h"
#include "app/Script.h"
#include "reference.h"

#include <nlohmann/json.hpp>

namespace {

struct Points_ : Session {
  void type(const std::string &text) {
    Hooks.answer = text;
    menu("Keyboard");
  }
  void random(int n, std::uint64_t seed) {
    SeedRandom(seed);
    Hooks.answer = std::to_string(n);
    menu("Random…");
  }
};

TEST_F(Points_, TypedPointsLandWhereRightClicksLand) {
  const std::vector<XY> at{{10, 10}, {612, 339}, {300, 200}, {300, 200}, {45, 300}};
  for (auto [x, y] : at) form->MouseDown(mbRight, x, y);
  const Snapshot clicked = snap();
  ResetSession();
  form->Repaint();
  type("10 10\\n612 339\\n\\n  300 200\\n300\t200\\n45 300\\n");
  EXPECT_TRUE(messages.empty()) << messages[0];
  EXPECT_TRUE(snap() == clicked);
  // the editor shows the points as they stand, and OK unchanged keeps them
  type(""); // an empty text empties the set
  EXPECT_EQ(PointCount, 0);
}

TEST_F(Points_, BadTextGivesAMessageNamingTheLineAndChangesNothing) {
  std::string fiftyOne;
  for (int i = 0; i < 51; ++i) fiftyOne += std::to_string(20 + 10 * i) + " 100\\n";
  const struct {
    std::string text, line;
  } cases[] = {{"100 100\\n100 x", "Строка 2"},     {"100", "Строка 1"},
               {"100 200 300", "Строка 1"},         {"100 100\\n\\n9 100", "Строка 3"},
               {"100 341", "Строка 1"},             {"622 100", "Строка 1"},
               {"1.5 100", "Строка 1"},             {fiftyOne, "Строка 51"}};
  add({{100, 300}, {200, 250}});
  const Snapshot before = snap();
  for (const auto &c : cases) {
    messages.clear();
    type(c.text);
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_EQ(messages[0].rfind(c.line, 0), 0u) << messages[0];
    EXPECT_TRUE(snap() == before) << c.text;
  }
  Hooks.answer.reset(); // cancel
  menu("Keyboard");
  EXPECT_TRUE(snap() == before);
}

TEST_F(Points_, AfterAnErrorTheEditorOpensAgainWithTheTextAndTheLineSelected) {
  // the editor as a user meets it: each time it opens, what it shows, and the user's answer
  struct Editor : TBackend {
    std::vector<std::optional<std::string>> answers;
    std::vector<std::pair<std::string, int>> shown;
    std::optional<std::string> Input(TInputDialog *d) override {
      shown.push_back({d->Text, d->SelectLine});
      if (answers.empty()) return std::nullopt;
      const std::optional<std::string> a = answers.front();
      answers.erase(answers.begin());
      return a;
    }
  } editor;
  struct Use {
    TBackend *before;
    explicit Use(TBackend *b) : before(Backend) { Backend = b; }
    ~Use() { Backend = before; }
  };
  add({{100, 300}, {200, 250}});
  const Snapshot before = snap();
  {
    Use use(&editor);
    editor.answers = {"100 100\n100 x\n", std::nullopt}; // an error, then Cancel
    menu("Keyboard");
  }
  EXPECT_EQ(editor.shown, (std::vector<std::pair<std::string, int>>{{"100 150\n200 200\n", 0},
                                                                    {"100 100\n100 x\n", 2}}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Строка 2", 0), 0u) << messages[0];
  EXPECT_TRUE(snap() == before);
  editor.shown.clear();
  {
    Use use(&editor);
    editor.answers = {"300 300\n\n7 7", "300 300\n\n70 70"}; // an error, then mended
    menu("Keyboard");
  }
  EXPECT_EQ(editor.shown, (std::vector<std::pair<std::string, int>>{{"100 150\n200 200\n", 0},
                                                                    {"300 300\n\n7 7", 3}}));
  EXPECT_EQ(stored(), (std::vector<XY>{{300, ScreenY(300)}, {70, ScreenY(70)}}));
}

// A back end that answers after the call, as the page does: the menu only
// asks; the answer handed to the dialog is applied at once, without the menu
// running again, and a text in error asks again.
TEST_F(Points_, ADialogAnsweredLaterAppliesItsAnswerOnce) {
  struct Later : TBackend {
    std::vector<TDialog *> asked;
    std::optional<std::string> OpenFile(TOpenDialog *d) override { return ask(d); }
    std::optional<std::string> Input(TInputDialog *d) override { return ask(d); }
    std::optional<std::string> ask(TDialog *d) {
      asked.push_back(d);
      return std::nullopt;
    }
  } later;
  struct Use {
    TBackend *before = Backend;
    Use(TBackend *b) { Backend = b; }
    ~Use() { Backend = before; }
  } use(&later);
  menu("Keyboard");
  ASSERT_EQ(later.asked.size(), 1u);
  EXPECT_EQ(PointCount, 0);
  later.asked[0]->Answer("100 100\n10 x\n");
  EXPECT_EQ(PointCount, 0);
  ASSERT_EQ(later.asked.size(), 2u); // asked again, with the line in error
  EXPECT_EQ(later.asked[1], form->PointsDialog);
  EXPECT_EQ(form->PointsDialog->SelectLine, 2);
  EXPECT_EQ(messages.size(), 1u);
  later.asked[1]->Answer("100 100\n300 50\n200 250");
  EXPECT_EQ(stored(), (std::vector<XY>{{100, ScreenY(100)}, {300, ScreenY(50)}, {200, ScreenY(250)}}));
  EXPECT_EQ(later.asked.size(), 2u);
  menu("File");
  ASSERT_EQ(later.asked.size(), 3u);
  EXPECT_EQ(PointCount, 3);
  later.asked[2]->Answer(KOLMAR_SOURCE_DIR "/examples/square-with-centre"); // completed with .txt
  EXPECT_EQ(PointCount, 5);
  EXPECT_TRUE(CanUndoPoints());
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Points_, RandomPointsAreSpacedInBoundsWithNoThreeOnALine) {
  for (int n : {3, 20, 50}) {
    random(n, 1000 + n);
    ASSERT_EQ(PointCount, n);
    const TRect a = DrawingArea();
    std::vector<XY> p;
    for (int i = 1; i <= n; ++i) {
      const int x = Points[i]->x, y = ScreenY(Points[i]->y);
      EXPECT_TRUE(a.Left <= x && x < a.Right && a.Top <= y && y < a.Bottom);
      p.push_back({x, y});
    }
    // every circle and label wholly inside the drawing area: nothing drawn outside it
    for (int y = 0; y < form->Canvas->Height(); ++y)
      for (int x = 0; x < form->Canvas->Width(); ++x)
        if (!(a.Left <= x && x < a.Right && a.Top <= y && y < a.Bottom)) {
          ASSERT_EQ(pixel(x, y), clAqua) << n << " points: drawn at " << x << "," << y;
        }
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        const long long dx = p[i].first - p[j].first, dy = p[i].second - p[j].second;
        EXPECT_GE(dx * dx + dy * dy, 144);
        for (int k = j + 1; k < n; ++k) EXPECT_NE(reference::cross(p[i], p[j], p[k]), 0);
      }
  }
  const std::vector<XY> first = stored();
  random(50, 1050);
  EXPECT_EQ(stored(), first) << "the same seed, the same points";
  random(50, 1051);
  EXPECT_NE(stored(), first);
}

TEST_F(Points_, RandomRefusesBadCountsAndAWindowTooSmall) {
  add({{100, 300}});
  const Snapshot before = snap();
  for (const char *bad : {"2", "51", "x", "10 points"}) {
    messages.clear();
    Hooks.answer = bad;
    menu("Random…");
    EXPECT_EQ(messages.size(), 1u) << bad;
    EXPECT_TRUE(snap() == before) << bad;
  }
  form->SetHeight(130); // a drawing area of 21 rows
  messages.clear();
  const std::string state = StateJson(form);
  random(50, 3);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(StateJson(form), state);
}

TEST_F(Points_, EveryChangeIsUndoneToTheStateAndPictureBefore) {
  std::vector<Snapshot> before;
  // all but the hint band's words, which last only to the next change
  auto snap = [this] {
    Snapshot s = Session::snap();
    if (PointCount > 0) s.state["panels"]["Panel3"]["caption"] = "";
    return s;
  };
  auto change = [&](auto f) {
    before.push_back(snap());
    f();
  };
  change([&] { add(100, 300); });
  change([&] { add(200, 250); });
  change([&] { load("3\n0 0\n100 50\n30 90\n"); });
  change([&] { type("50 50\\n200 100\\n"); });
  change([&] { random(12, 9); });
  change([&] { menu("Clear"); });
  EXPECT_EQ(PointCount, 0);
  change([&] { add(300, 300); });
  for (size_t i = before.size(); i-- > 0;) {
    form->KeyDown("Ctrl+Z");
    ASSERT_TRUE(snap() == before[i]) << "undoing change " << i;
  }
  const Snapshot start = snap();
  form->KeyDown("Ctrl+Z"); // back at the program's start: nothing more
  EXPECT_TRUE(snap() == start);
}

TEST_F(Points_, UndoingAnExitBringsBackThePointsOfTheMenuCommand) {
  for (const Demonstration &demo : Demonstrations) {
    SCOPED_TRACE(demo.name);
    ResetSession();
    random(8, 77);
    const Snapshot atMenu = snap();
    start(demo);
    press(1);
    press(2);
    form->KeyDown("Ctrl+Z"); // refused while it runs
    EXPECT_NE(StateJson(form), atMenu.state);
    // points can be neither typed, scattered nor cleared meanwhile
    messages.clear();
    type("100 100");
    random(5, 1);
    menu("Clear");
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(PointCount, 8);
    press(RunningLayout()->exit);
    EXPECT_EQ(PointCount, 0);
    form->KeyDown("Ctrl+Z");
    const nlohmann::json now = nlohmann::json::parse(StateJson(form)), &then = atMenu.state;
    for (const char *field : {"points", "PointCount", "mode"})
      EXPECT_EQ(now[field], then[field]) << field;
    EXPECT_EQ(pixels(), atMenu.pixels);
    start(demo); // the same points serve the next demonstration
    EXPECT_NE(RunningLayout(), nullptr);
  }
}

} // namespace
