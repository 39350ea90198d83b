// Words measured in the desktop's font: every demonstration's captions fit
// their buttons, and its longest status lines, with two-digit numbers, fit
// the status line. A new demonstration adds its longest lines to the table.
#include "fixture.h"
#include "status_line.h"

#include <QFontMetrics>

#include <map>

namespace {

// One demonstration's row in the table. Both tests below read the languages, but only the status
// line test reads the lines, so dropping a language here also stops its button captions from being
// measured.
struct Longest {
  // the languages its words are checked in: the Russian captions and lines
  // of the first three are the original window's, fixed as they are
  std::vector<Lang> langs;
  // Each entry is one whole status line made of parts, a message key with its arguments, and is
  // measured as a unit. A line needs at least one part, since the failure message takes the key of
  // the last one.
  std::vector<StatusLine> lines;
};

// Keyed by the demonstration's name, which must match exactly. The table is built at the first
// call and lives until the program ends, so the reference and iterators into it stay valid.
const std::map<std::string, Longest> &LongestLines() {
  static const std::string tangents = "11,15,19,23,27,31,35,39,43,47,50";
  static const std::map<std::string, Longest> table = {
      {"jarvis", {{Lang::en}, {{{"jarvis.next", {"50"}}, {"hull.done", {}}}}}},
      {"graham",
       {{Lang::en},
        {{{"graham.triple", {"48,49,50"}}, {"graham.right", {"49"}}},
         {{"graham.triple", {"48,49,50"}}, {"hull.done", {}}},
         {{"graham.renumber", {}}}}}},
      {"fast", {{Lang::en}, {{{"fast.edge", {}}, {"hull.done", {}}}}}},
      {"monotone",
       {{Lang::en, Lang::ru},
        {{{"monotone.sorted", {}}},
         {{"monotone.lower", {}}, {"monotone.right", {"48,49,50", "49"}}},
         {{"monotone.upper", {}}, {"monotone.line", {"48,49,50", "49"}}},
         {{"monotone.lower", {}}, {"monotone.left", {"48,49,50", "50"}}, {"monotone.lower.done", {}}},
         {{"monotone.upper", {}}, {"monotone.left", {"48,49,50", "1"}}, {"hull.done", {}}}}}},
      {"divide",
       {{Lang::en, Lang::ru},
        {{{"divide.sorted", {}}},
         {{"divide.split", {"26–50", "26–37", "38–50"}}},
         {{"divide.group.3", {"48,49,50", "48,50,49"}}},
         {{"divide.merge", {"26–37", "38–50", "37–38"}}},
         {{"divide.lower", {"37–38"}}, {"divide.line.right", {"37,38,49", "49"}}},
         {{"divide.upper", {"37–38"}}, {"divide.same.right", {"49"}}},
         {{"divide.lower", {"37–38"}}, {"divide.kept.two", {"37,38,36", "37,38,49"}}, {"divide.lower.found", {"37–38"}}},
         {{"divide.merged.none", {}}, {"hull.done", {}}},
         {{"divide.merged", {}}, {"hull.done", {}}}}}},
      {"chan",
       {{Lang::en, Lang::ru},
        {{{"chan.guess", {"1", "4", "1–4, 5–8, …, 49–50"}}},
         {{"chan.group", {"12", "45–48", "45,46,47,48"}}, {"chan.start", {"50"}}},
         {{"chan.group", {"1", "1–50", "10,11,12,13,14,15,…,49,50"}}, {"chan.start", {"50"}}},
         {{"chan.tangent", {"50", "13", "41,47,49,50", "48"}}},
         {{"chan.tangent.own", {"50", "13", "48"}}},
         {{"chan.tangent.none", {"50", "13"}}},
         {{"chan.next", {tangents, "48"}}},
         {{"chan.closed", {tangents, "48"}}, {"hull.done", {}}},
         {{"chan.failed", {"48", "16"}}},
         {{"chan.none", {"50"}}, {"hull.done", {}}}}}},
  };
  return table;
}

// Walks the demonstrations, not the table: a new demonstration without a row fails, while a row
// whose name matches none is never measured.
TEST(Words, EveryDemonstrationsLongestLinesFitTheStatusLine) {
  for (const Demonstration &d : Demonstrations) {
    const auto row = LongestLines().find(d.name);
    // Must come before the row is used, as a missing one is the end iterator. It ends the test
    // here, so later demonstrations go unmeasured until the row is added.
    ASSERT_NE(row, LongestLines().end()) << d.name << " has no longest lines in the table";
    for (const StatusLine &line : row->second.lines)
      for (Lang lang : row->second.langs)
        EXPECT_LE(StatusWidth(lang, line), StatusRoom) << d.name << ": " << line.back().first;
  }
}

// A demonstration without a row makes at() throw, which also fails this test.
TEST(Words, EveryStepButtonsCaptionFitsItsButton) {
  const QFontMetrics fm(QtFont(TFont{}));
  for (const Demonstration &d : Demonstrations)
    for (const StepButton &b : d.layout->buttons)
      for (Lang lang : LongestLines().at(d.name).langs) {
        // Decoded from UTF-8 first, so a Cyrillic letter is measured as one character and not as
        // two bytes.
        const QString text = QString::fromStdString(Tr(lang, b.caption));
        // Keeps 16 pixels of the button free of text: a button 144 wide passes with a caption of
        // up to 128.
        EXPECT_LE(fm.horizontalAdvance(text) + 16, b.width) << d.name << ": " << b.caption << ": " << fm.horizontalAdvance(text);
      }
}

} // namespace
