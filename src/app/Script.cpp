/*
 * Drives the program's window from a text script and prints what happens as one JSON object a
 * line. RunScript splits each line into a command name, its words and the raw rest, packs them
 * into a Call and runs the matching entry of the table in commands(), which also supplies the
 * command help. The commands act on the same form, points, practice, exercise and comparison
 * functions as the window, so they share that global state and their order in the script matters.
 * A malformed line throws BadLine, which ends the script with code 2, while a command that merely
 * cannot apply now prints an "error" object and the script goes on. StateJson gathers the whole
 * visible state into one object for the state command.
 */
#include "app/Script.h"

#include "app/Classroom.h"
#include "app/Code.h"
#include "app/Compare.h"
#include "app/Plot.h"
#include "app/Exercise.h"
#include "app/Lesson.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/json_line.h"
#include "platform/keys.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

using nlohmann::json;

namespace {

// The y is the stored one, not passed through ScreenY as the points editor's text is.
json pointJson(const m_point *p) { return {{"num", p->num}, {"x", p->x}, {"y", p->y}}; }

} // namespace

// The callback given to Headless keeps a reference to out, so the stream must outlive every call
// of it.
void ScriptedPlatform(std::ostream &out) {
  Headless([&out](const std::string &text) { out << JsonLine({{"message", text}}) << "\n"; });
}

std::string StateJson(TForm1 *f) {
  json s;
  s["PointCount"] = PointCount;
  s["lang"] = LangName(Language);
  const Demonstration *running = RunningDemonstration();
  // A running demonstration wins over a comparison; "idle" is left for when neither runs.
  s["mode"] = running ? running->name : CompareRunning() ? "compare" : "idle";
  s["view"] = RoomView ? "room" : "standard";
  s["HullDone"] = HullDone;
  json points = json::array();
  // Points is filled from index 1, so slot 0 is never read here.
  for (int k = 1; k <= PointCount; ++k) {
    json p = pointJson(Points[k]);
    p["pc"] = ColorText(Points[k]->pc);
    p["bc"] = ColorText(Points[k]->bc);
    p["ext"] = Points[k]->ext;
    points.push_back(p);
  }
  s["points"] = points;
  const std::pair<const char *, TPanel *> ps[] = {
      {"Panel1", f->Panel1}, {"Panel2", f->Panel2}, {"Panel3", f->Panel3}};
  for (auto [name, p] : ps)
    s["panels"][name] = {{"visible", p->Visible()},
                         {"top", p->Top()},
                         {"height", p->Height()},
                         {"caption", p->Caption()}};
  for (int n = 1; n <= 5; ++n) {
    const TButton *b = f->StepButtonNo(n);
    s["buttons"]["Button" + std::to_string(n)] = {{"caption", b->Caption()},
                                                  {"left", b->Left()},
                                                  {"width", b->Width()},
                                                  {"enabled", b->Enabled()},
                                                  {"visible", b->Visible()}};
  }
  s["form"] = {{"left", f->Left()},   {"top", f->Top()},
               {"width", f->Width()}, {"height", f->Height()},
               {"color", ColorText(f->Color())}, {"caption", f->Caption()}};
  // Set to null first so that the key is present even with practice off; help and timeline below
  // follow the same pattern, so a reader of the state can count on the keys.
  s["practice"] = nullptr;
  if (PracticeOn()) {
    s["practice"] = {{"question", nullptr}, {"asked", PracticeAsked()}, {"right", PracticeRight()}, {"last", nullptr}};
    if (std::optional<PracticeVerdict> v = PracticeLast())
      s["practice"]["last"] = {{"chosen", v->chosen}, {"answer", v->answer}, {"correct", v->correct}};
    if (std::optional<std::string> q = PracticeQuestion()) s["practice"]["question"] = *q;
  }
  s["help"] = nullptr;
  // Only the file name is printed, without its folders, so the output does not depend on where the
  // help file lies.
  if (Hooks.lastHelp)
    s["help"] = {{"file", std::filesystem::path(Hooks.lastHelp->file).filename().string()},
                 {"context", Hooks.lastHelp->context}};
  s["code"] = CodeJson();
  s["timeline"] = nullptr;
  // Both are needed: a demonstration that runs and a run computed ahead. Otherwise the timeline
  // stays null.
  if (RunningDemonstration())
    if (const RunAhead *run = TimelineRun())
      s["timeline"] = {{"step", StepsRun()}, {"steps", run->presses.size()}};
  s["exercise"] = ExerciseJson();
  s["compare"] = CompareJson();
  s["ring"] = nullptr; // the fields a demonstration adds, null while it shows none
  // Comes last, so that what the demonstration writes is not overwritten by the null set just
  // above.
  if (const Demonstration *running = RunningDemonstration()) running->stateFields(s);
  return JsonLine(s);
}

namespace {

// Thrown when a script line cannot be carried out as written. RunScript catches it, adds the
// line's number and text, and stops; for a refusal that should let the script continue, print an
// "error" object instead.
struct BadLine {
  std::string why;
};

// What a command sees: the window, the words after its name, the rest of
// the line after its name, and where to print.
struct Call {
  // A reference to the caller's pointer, not a copy: reset hands it to RestartForm, and a new
  // window put there has to be the one that later lines and RunScript's caller see.
  TForm1 *&f;
  std::vector<std::string> args;
  // Blanks at both ends are trimmed but those inside are kept, so menu captions and answers may
  // hold several words.
  std::string rest;
  std::ostream &out;
  // The folder that relative file names in the script start from.
  std::filesystem::path base;

  // Demands exactly n words. Commands call it before they index args directly.
  void arity(size_t n) const {
    if (args.size() < n) throw BadLine{"missing argument"};
    if (args.size() > n) throw BadLine{"unexpected argument: " + args[n]};
  }
  // The whole number of argument i, from lo to hi.
  int number(size_t i, int lo = INT_MIN, int hi = INT_MAX) const {
    const std::string &w = args.at(i);
    // from_chars takes no plus sign, so one is stepped over: "+5" reads as 5. A lone "+" is left
    // in place and fails as not a number.
    const char *b = w.data() + (w.size() > 1 && w[0] == '+'), *e = w.data() + w.size();
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // An overflow is let through here because from_chars still consumes all the digits:
    // "99999999999999999999" is reported below as out of range, while "12x" stops before the end
    // and is no whole number.
    if ((ec != std::errc() && ec != std::errc::result_out_of_range) || p != e)
      throw BadLine{"not a whole number: " + w};
    // The value is read as long long so that one such as 3000000000 is caught by this check before
    // the narrowing to int.
    if (ec == std::errc::result_out_of_range || v < lo || v > hi)
      throw BadLine{"out of range: " + w + " (from " + std::to_string(lo) + " to " + std::to_string(hi) + ")"};
    return int(v);
  }
  const std::string &text() const {
    if (rest.empty()) throw BadLine{"missing argument"};
    return rest;
  }
  // An absolute p replaces the base altogether. The path is tidied as text alone: base "/a/b" with
  // "../c.png" gives "/a/c.png".
  std::string resolve(const std::string &p) const { return (base / p).lexically_normal().string(); }
  void print(const json &j) const { out << JsonLine(j) << "\n"; }
};

// The coordinates are counted from the end, since click has the button's name before them and
// rclick does not. The caller must have checked the arity first, or the subtraction would wrap.
void mouse(const Call &c, TMouseButton b) { c.f->MouseDown(b, c.number(c.args.size() - 2), c.number(c.args.size() - 1)); }

// A picture written to FILE, or on a page, printed as a data URL: the
// client area as the user sees it, or the canvas alone at a scale.
// FILE [SCALE]: the scale, 1 unless given.
double pictureScale(const Call &c) {
  double scale = 1;
  if (c.args.size() == 2) {
    const std::string &w = c.args[1];
    std::istringstream in(w); // a point before the fraction, whatever the locale
    in.imbue(std::locale::classic());
    // The peek refuses anything after the number, such as "2x".
    if (!(in >> scale) || in.peek() != EOF) throw BadLine{"not a number: " + w};
    if (!(scale >= 1 && scale <= TCanvas::MaxScale)) throw BadLine{"out of range: " + w + " (from 1 to 8)"};
  } else {
    // Reached with any count but two: one word passes and leaves the scale at 1, any other count
    // throws.
    c.arity(1);
  }
  return scale;
}

// With widgets set, the picture is the client area and takes no scale; without, it is the canvas
// alone. A missing backend counts as a failure to write.
void picture(const Call &c, bool widgets) {
  double scale = 1;
  if (widgets) c.arity(1);
  else scale = pictureScale(c);
  if (Backend && Backend->PicturesAsData()) {
    c.print({{"file", c.args[0]}, {"png", Backend->PictureData(c.f, widgets, scale)}});
    return;
  }
  if (!Backend || !Backend->SavePicture(c.f, c.resolve(c.args[0]), widgets, scale))
    throw BadLine{"cannot write " + c.args[0]};
}

// An entry of the command table: name is matched exactly, args is shown in the help and is empty
// for a command without any, and help is a key for Tr, looked up when the help is printed so that
// it follows the language.
struct Command {
  const char *name, *args, *help;
  std::function<void(Call &)> run;
};

const std::vector<Command> &commands() {
  // Built once, at the first call, and kept for the program's life, so RunScript may hold pointers
  // into it.
  static const std::vector<Command> table = {
      {"rclick", "X Y", "script.rclick",
       [](Call &c) {
         c.arity(2);
         mouse(c, mbRight);
       }},
      {"click", "left|middle|right X Y", "script.click",
       [](Call &c) {
         c.arity(3);
         const std::string &w = c.args[0];
         if (w != "left" && w != "middle" && w != "right")
           throw BadLine{"unknown mouse button: " + w};
         mouse(c, w == "left" ? mbLeft : w == "middle" ? mbMiddle : mbRight);
       }},
      {"menu", "ITEM", "script.menu",
       [](Call &c) {
         const std::string &caption = c.text();
         TMenuItem *item = c.f->MenuItemByCaption(caption);
         if (!item || item->HasList()) throw BadLine{"unknown menu item: " + caption};
         // a script's choice of language is not remembered
         if (item == c.f->Russian1 || item == c.f->English1) {
           c.f->UserInput();
           c.f->SetLanguage(item == c.f->English1 ? Lang::en : Lang::ru);
         } else {
           item->Click();
         }
       }},
      {"answer", "VALUE|cancel", "script.answer",
       [](Call &c) {
         // The whole rest of the line is taken, so an answer may contain spaces. The single word
         // "cancel" clears the stored answer instead of being stored.
         const std::string &a = c.text();
         if (a == "cancel")
           Hooks.answer.reset();
         else
           Hooks.answer = a;
         Hooks.answerBase = c.base.string();
       }},
      {"press", "N", "script.press",
       [](Call &c) {
         c.arity(1);
         TButton *b = c.f->StepButtonNo(c.number(0, 1, 5));
         const std::string name = "Button" + c.args[0];
         // The press itself happens in the second condition, so a button that is not visible is
         // never clicked. Click returning false is reported as a disabled button.
         if (!c.f->Panel1->Visible() || !b->Visible())
           c.print({{"error", name + " is not visible"}});
         else if (!b->Click())
           c.print({{"error", name + " is disabled"}});
       }},
      {"repaint", "", "script.repaint",
       [](Call &c) {
         c.arity(0);
         c.f->Repaint();
       }},
      {"height", "H", "script.height",
       [](Call &c) {
         c.arity(1);
         c.f->SetHeight(c.number(0, MinWindowHeight, MaxWindowHeight));
       }},
      {"caption", "", "script.caption",
       [](Call &c) {
         c.arity(0);
         c.print({{"caption", c.f->Panel2->Caption()}});
       }},
      {"state", "", "script.state",
       [](Call &c) {
         c.arity(0);
         c.out << StateJson(c.f) << "\n";
       }},
      {"shot", "FILE", "script.shot",
       [](Call &c) { picture(c, true); }},
      {"canvas", "FILE [SCALE]", "script.canvas",
       [](Call &c) { picture(c, false); }},
      {"lesson", "", "script.lesson",
       [](Call &c) {
         c.arity(0);
         const std::string text = LessonText(CurrentLesson());
         // The lesson text goes in unquoted, less its last character, so it must be JSON with
         // exactly one character after it.
         c.out << "{\"lesson\":" << text.substr(0, text.size() - 1) << "}\n";
       }},
      {"key", "NAME", "script.key",
       [](Call &c) {
         c.arity(1);
         const std::string &k = c.args[0];
         if (!MeaningOfKey(k)) throw BadLine{"unknown key: " + k};
         // Here F11 is not passed on to the form when the backend has no full screen. Of the keys
         // that KeyDown leaves unused, only Ctrl+Q is reported; the others pass silently.
         if (k == "F11" && !(Backend && Backend->HasFullScreen()))
           c.print({{"error", "no full screen here: the browser's own F11 makes the page full screen"}});
         else if (!c.f->KeyDown(k) && k == "Ctrl+Q")
           c.print({{"error", "no window to close in a script: Ctrl+Q closes the desktop window"}});
       }},
      {"wait", "MS", "script.wait",
       [](Call &c) {
         c.arity(1);
         const int ms = c.number(0, 0);
         // The command does not sleep: the milliseconds go to OnTick in one call, and without a
         // handler nothing happens.
         if (c.f->OnTick) c.f->OnTick(ms);
       }},
      {"lang", "ru|en", "script.lang",
       [](Call &c) {
         c.arity(1);
         Lang lang;
         if (!LangFromName(c.args[0], lang)) throw BadLine{"unknown language: " + c.args[0]};
         c.f->SetLanguage(lang);
       }},
      {"view", "room|standard", "script.view",
       [](Call &c) {
         c.arity(1);
         if (c.args[0] != "room" && c.args[0] != "standard") throw BadLine{"unknown view: " + c.args[0]};
         c.f->ShowRoomView(c.args[0] == "room");
       }},
      {"seed", "N", "script.seed",
       [](Call &c) {
         c.arity(1);
         // Parsed here rather than by number(), whose result is an int, because a seed may use all
         // 64 bits. An unsigned parse accepts no sign, so "-1" is not a whole number, and
         // 18446744073709551616 is out of range.
         std::uint64_t n = 0;
         const std::string &w = c.args[0];
         auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
         if (ec == std::errc::result_out_of_range)
           throw BadLine{"out of range: " + w + " (from 0 to " + std::to_string(UINT64_MAX) + ")"};
         if (ec != std::errc() || p != w.data() + w.size()) throw BadLine{"not a whole number: " + w};
         // This also marks the stream as seeded, so RandomNumber will not reseed it from the
         // clock.
         SeedRandom(n);
       }},
      {"goto", "K", "script.goto",
       [](Call &c) {
         c.arity(1);
         const int k = c.number(0, 0);
         // May be null, in which case K has no upper check here. With a run of 12 presses, 0 to 12
         // are accepted.
         const RunAhead *run = TimelineRun();
         if (!RunningDemonstration() || !c.f->Panel1->Visible())
           c.print({{"error", "no demonstration runs"}});
         else if (ExerciseRunning())
           c.print({{"error", "an exercise goes only forward"}});
         else if (run && size_t(k) > run->presses.size())
           c.print({{"error", "the run has " + std::to_string(run->presses.size()) + " presses"}});
         else
           c.f->ChooseStep(k);
       }},
      {"exercise", "ALG [SEED|current]", "script.exercise",
       [](Call &c) {
         const ExerciseChoice choice = ReadExerciseChoice(c.text());
         if (!choice.error.empty()) throw BadLine{choice.error};
         c.f->UserInput();
         // Three cases: "current" passes no seed, a given seed is used as it is, and otherwise a
         // new one is drawn.
         c.f->StartExercise(*choice.demonstration,
                            choice.current ? std::nullopt : std::optional(choice.seed ? *choice.seed : NewExerciseSeed()));
       }},
      {"choose", "N", "script.choose",
       [](Call &c) {
         c.arity(1);
         const int n = c.number(0, 0, MaxPoints);
         // The number has two meanings. While a comparison asks, it picks a demonstration, from 1
         // to the table's size; otherwise it answers an exercise, where 0 is let through as well
         // as the numbers of existing points.
         if (CompareAsking()) {
           if (n < 1 || n > int(Demonstrations.size()))
             c.print({{"error", "no demonstration " + c.args[0] + " in the table"}});
           else c.f->CompareChoose(n);
         } else if (!ExerciseAsking()) c.print({{"error", "no decision of an exercise waits"}});
         else if (n > PointCount) c.print({{"error", "no point " + c.args[0]}});
         else c.f->ExerciseAnswer(n);
       }},
      {"show", "", "script.show",
       [](Call &c) {
         c.arity(0);
         if (!ExerciseRunning()) c.print({{"error", "no exercise runs"}});
         else c.f->KeyDown("S");
       }},
      {"plot", "FILE [SCALE]", "script.plot",
       [](Call &c) { // written as the canvas is, the plot standing in for its picture
         TCanvas *canvas = c.f->Canvas;
         const auto drawing = canvas->Instead;
         TCanvas::Picture plot;
         // The lambda refers to the local plot and returns a reference to it, so it must not stay
         // installed after this command ends.
         canvas->Instead = [&plot](double s) -> const TCanvas::Picture & { return plot = ComparePlot(s); };
         try {
           // This throws BadLine for a bad scale or a file that cannot be written, so the former
           // Instead is put back on both ways out; otherwise the canvas would go on calling a
           // lambda whose plot is gone.
           picture(c, false);
         } catch (...) {
           canvas->Instead = drawing;
           throw;
         }
         canvas->Instead = drawing;
       }},
      {"demonstrations", "", "script.demonstrations",
       [](Call &c) {
         c.arity(0);
         json list = json::array();
         for (const Demonstration &d : Demonstrations) list.push_back({{"mode", d.name}, {"menu", Tr(d.menu)}});
         c.print({{"demonstrations", list}});
       }},
      {"reset", "", "script.reset",
       [](Call &c) {
         c.arity(0);
         RestartForm(c.f);
       }},
  };
  return table;
}

} // namespace

std::string ScriptCommandsHelp() {
  std::string s;
  for (const Command &c : commands()) {
    std::string head = std::string("  ") + c.name + (*c.args ? " " : "") + c.args;
    // Help texts line up at column 30, with at least two blanks before them: "  seed N" is 8 long
    // and padded to 30, while the click entry is 29 long and grows to 31.
    head.resize(std::max<size_t>(head.size() + 2, 30), ' ');
    s += head + Tr(c.help) + "\n";
  }
  return s;
}

// Runs the lines in order and returns 0 at the end of the input, or 2 at the first bad line. What
// earlier lines did stays done. Exceptions other than BadLine pass through to the caller.
int RunScript(TForm1 *&f, std::istream &in, const std::string &base, std::ostream &out,
              std::ostream &err) {
  std::string text;
  for (int no = 1; std::getline(in, text); ++no) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.find('\0') != std::string::npos) {
      err << "kolmar: script line " << no << ": the line holds a NUL character\n";
      return 2;
    }
    std::istringstream words(text);
    std::string name;
    words >> name;
    // Blank lines and comments are skipped but still counted, so the numbers in messages match the
    // script.
    if (name.empty() || name[0] == '#') continue;
    Call call{f, {}, {}, out, base};
    for (std::string w; words >> w;) call.args.push_back(w);
    // Only blanks can precede the name, so the first match is the name itself. For "answer  3 4 "
    // the search starts at 6, from is 8 and the last non-blank is at 10, which gives the rest "3
    // 4", while args holds "3" and "4".
    const size_t from = text.find_first_not_of(" \t", text.find(name) + name.size());
    if (from != std::string::npos) call.rest = text.substr(from, text.find_last_not_of(" \t") + 1 - from);
    try {
      const Command *cmd = nullptr;
      for (const Command &c : commands())
        if (name == c.name) cmd = &c;
      if (!cmd) throw BadLine{"unknown command: " + name};
      cmd->run(call);
    } catch (const BadLine &bad) {
      // What was printed so far goes out before the message, so the two streams keep their order
      // when they share a terminal.
      out.flush();
      err << "kolmar: script line " << no << ": " << text << ": " << bad.why << "\n";
      return 2;
    }
    // Flushed after each command, so a program that reads the output through a pipe gets each
    // result before it sends the next line.
    out.flush();
  }
  return 0;
}

// "-" reads standard input, with relative names taken from the current folder; for a script file
// they are taken from the script's own folder. An unreadable file gives 2, as a bad line does.
int RunScript(TForm1 *&f, const std::string &path, std::ostream &out, std::ostream &err) {
  if (path == "-") return RunScript(f, std::cin, std::filesystem::current_path().string(), out, err);
  std::ifstream file(path);
  if (!file) {
    err << "kolmar: cannot read the script " << path << "\n";
    return 2;
  }
  // Made absolute first, since the parent of a bare name such as "a.txt" would be empty.
  const std::filesystem::path dir = std::filesystem::absolute(path).parent_path();
  return RunScript(f, file, dir.string(), out, err);
}
