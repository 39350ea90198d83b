// English beside Russian: one table of texts, an English session with no
// Cyrillic letter, the same numbers in every caption, a switch that changes
// the words only, and English captions that fit their controls.
#include "app/Script.h"
#include "platform/qt/vcl_qt.h"
#include "demos/Demos.h"
#include "reference.h"
#include "status_line.h"

#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

bool cyrillic(const std::string &s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const unsigned char a = s[i], b = s[i + 1];
    if ((a == 0xD0 || a == 0xD1) && b >= 0x80 && b <= 0xBF) return true; // U+0400 to U+047F
  }
  return false;
}

std::vector<std::string> numbers(const std::string &s) {
  std::vector<std::string> v;
  const std::regex number("[0-9]+");
  for (auto i = std::sregex_iterator(s.begin(), s.end(), number); i != std::sregex_iterator(); ++i)
    v.push_back(i->str());
  return v;
}

struct Language_ : Session {
  void TearDown() override {
    form->SetLanguage(Lang::ru);
    Session::TearDown();
  }
};

TEST_F(Language_, EveryEntryHasEnglishWithoutCyrillic) {
  for (const TextEntry &e : TextTable()) {
    const std::string en = e.in(Lang::en);
    EXPECT_NE(en, "") << e.key;
    if (std::string(e.key) != "menu.russian") {
      EXPECT_FALSE(cyrillic(en)) << e.key << ": " << en;
    }
    if (e.en) {
      EXPECT_STRNE(e.en, e.ru) << e.key << ": the same in both, said once";
    }
  }
}

// A key is a row once: a second row of the same key would never be read,
// and its words (divide and conquer's question once) lost to the first's.
TEST(Texts, EveryKeyIsARowOnce) {
  std::map<std::string, int> rows;
  for (const TextEntry &e : TextTable()) EXPECT_EQ(++rows[e.key], 1) << e.key;
}

// Every key the sources ask for is a row of the table: each literal key of
// a call to Tr, Say or Add, and each literal with a dot whose first word
// begins some row's key (a menu's, a button's, a lesson's message).
TEST(Texts, EveryKeyTheSourcesAskForIsInTheTable) {
  std::set<std::string> keys, prefixes;
  for (const TextEntry &e : TextTable()) {
    keys.insert(e.key);
    prefixes.insert(std::string(e.key).substr(0, std::string(e.key).find('.')));
  }
  const std::regex call(R"re(\b(?:Tr|Say|Add)\((?:Lang::\w+, )?"([^"]*)")re"),
      dotted(R"re("([a-z]+)((?:\.[a-z0-9]+)+)")re");
  int asked = 0;
  for (const auto &f : std::filesystem::recursive_directory_iterator(KOLMAR_SOURCE_DIR "/src")) {
    const std::string ext = f.path().extension().string();
    if ((ext != ".cpp" && ext != ".h") || f.path().filename() == "Texts.cpp") continue;
    std::ifstream in(f.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto m = std::sregex_iterator(text.begin(), text.end(), call); m != std::sregex_iterator(); ++m, ++asked)
      EXPECT_TRUE(keys.count((*m)[1])) << f.path().filename() << ": " << (*m)[1];
    for (auto m = std::sregex_iterator(text.begin(), text.end(), dotted); m != std::sregex_iterator(); ++m)
      if (prefixes.count((*m)[1])) {
        ++asked;
        const std::string key = (*m)[1].str() + (*m)[2].str();
        // a key, or the stem of numbered ones (a pseudocode's lines)
        EXPECT_TRUE(keys.count(key) || keys.count(key + ".1")) << f.path().filename() << ": " << (*m)[0];
      }
  }
  EXPECT_GT(asked, 150); // the scan found the sources
}

TEST_F(Language_, AnEnglishWalkSaysTheSameNumbersWithNoCyrillic) {
  for (const Demonstration &demo : Demonstrations)
    for (const auto &pts : reference::Sets(21, 6)) {
      SCOPED_TRACE(std::string(demo.name) + " " + reference::Text(pts));
      std::vector<std::string> captions[2];
      for (Lang lang : {Lang::ru, Lang::en}) {
        ResetSession();
        form->SetLanguage(lang);
        setPoints(pts);
        form->ItemOf(demo)->Click();
        while (TButton *b = form->NextStepButton()) {
          b->Click();
          captions[int(lang)].push_back(caption());
          if (lang == Lang::en) {
            EXPECT_FALSE(cyrillic(StateJson(form))) << StateJson(form);
          }
        }
        press(RunningLayout()->exit);
      }
      ASSERT_EQ(captions[0].size(), captions[1].size());
      for (size_t i = 0; i < captions[0].size(); ++i)
        EXPECT_EQ(numbers(captions[0][i]), numbers(captions[1][i]))
            << captions[0][i] << " | " << captions[1][i];
    }
}

TEST_F(Language_, SwitchingMidDemonstrationChangesTheWordsOnly) {
  setPoints({{100, 150}, {300, 150}, {300, 350}, {100, 350}, {200, 250}, {250, 200}});
  menu("Grahem");
  for (int i = 0; i < 5; ++i) form->NextStepButton()->Click();
  const std::string ru = StateJson(form);
  const std::vector<TColor> picture = pixels();
  form->SetLanguage(Lang::en);
  const std::string en = StateJson(form);
  EXPECT_NE(en, ru);
  EXPECT_FALSE(cyrillic(en));
  EXPECT_EQ(pixels(), picture);
  // the same state but for its words: every number and colour stays
  EXPECT_EQ(numbers(std::regex_replace(en, std::regex("\"caption\":\"[^\"]*\""), "")),
            numbers(std::regex_replace(ru, std::regex("\"caption\":\"[^\"]*\""), "")));
  form->Help1->Click();
  EXPECT_EQ(Hooks.lastHelp->context, 1);
  EXPECT_NE(Hooks.lastHelp->file.find("Geom.en.hlp"), std::string::npos);
  form->SetLanguage(Lang::ru);
  EXPECT_EQ(StateJson(form).substr(0, 30), ru.substr(0, 30));
  EXPECT_EQ(pixels(), picture);
}

// The longest English lines the shared steps write, with two-digit numbers,
// fit the status line (words_fit_test.cpp has each demonstration's own).
TEST_F(Language_, TheSharedStepsEnglishLinesFitTheStatusLine) {
  for (const StatusLine &line : std::vector<StatusLine>{{{"fan.built", {}}, {"fan.support", {"49", "50"}}},
                                                        {{"base.found", {"49"}}, {"base.swap", {}}}})
    EXPECT_LE(StatusWidth(Lang::en, line), StatusRoom) << line[0].first;
}

TEST_F(Language_, AnEnglishHandoutHasNoCyrillic) {
  QTemporaryDir dir;
  QProcess p;
  p.start(KOLMAR_BINARY, {"--lang", "en", "--walkthrough", "graham",
                          KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt", dir.filePath("out")});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  for (const char *name : {"transcript.txt", "index.html"}) {
    QFile f(dir.filePath(QString("out/") + name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string text = f.readAll().toStdString();
    EXPECT_FALSE(cyrillic(text)) << name;
    EXPECT_NE(text.find("The convex hull is built."), std::string::npos) << name;
  }
}

// A handout command speaks one language, its --lang's (Russian without it),
// and knows its algorithm by any of the names a user tries.
TEST_F(Language_, AHandoutCommandSpeaksOneLanguageAndKnowsItsAlgorithmByItsNames) {
  QTemporaryDir dir;
  auto run = [](const QStringList &args) {
    QProcess p;
    p.start(KOLMAR_BINARY, args);
    p.waitForFinished(60000);
    return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()).toStdString());
  };
  const QString square = KOLMAR_SOURCE_DIR "/examples/square-with-centre.txt";
  const struct {
    QStringList args;
    bool english;
  } bad[] = {{{"--walkthrough", "bubble", square, dir.filePath("a")}, false},
             {{"--lang", "en", "--walkthrough", "bubble", square, dir.filePath("a")}, true},
             {{"--walkthrough", "graham", square}, false},
             {{"--walkthrough", "graham", square, "--lang=en"}, true},
             {{"--walkthrough", "--practice", "graham", square, dir.filePath("a")}, false}};
  for (const auto &c : bad) {
    const auto [status, err] = run(c.args);
    EXPECT_EQ(status, 2) << err;
    EXPECT_EQ(cyrillic(err), !c.english) << err;
  }
  // every name of every demonstration, its menu caption in capitals too,
  // in both languages: the handout's title names it and the file
  struct Good {
    std::string name;
    Lang lang;
    std::string title;
  };
  std::vector<Good> good;
  for (const Demonstration &d : Demonstrations) {
    std::string caps = Tr(Lang::en, d.menu);
    for (char &c : caps) c = char(std::toupper((unsigned char)c));
    good.push_back({caps, Lang::ru, Tr(Lang::ru, d.title) + " — square-with-centre.txt"});
    for (const char *name : d.names) good.push_back({name, Lang::en, Tr(Lang::en, d.title)});
  }
  int n = 0;
  for (const Good &g : good) {
    const QString out = dir.filePath(QString("h%1").arg(++n));
    const auto [status, err] =
        run({"--lang", g.lang == Lang::en ? "en" : "ru", "--walkthrough", QString::fromStdString(g.name), square, out});
    ASSERT_EQ(status, 0) << g.name << ": " << err;
    QFile f(out + "/index.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll().toStdString().find(g.title), std::string::npos) << g.name;
  }
}

} // namespace
