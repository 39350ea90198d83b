// The page's start-up and the calls the page makes into the core. The page
// (src/web/page/) draws what these report and hands every user action in.
#include "app/Compare.h"
#include "app/Classroom.h"
#include "app/Exercise.h"
#include "app/Lesson.h"
#include "app/Plot.h"
#include "app/Practice.h"
#include "app/Points.h"
#include "app/Script.h"
#include "app/UnitKolmar.h"
#include "demos/Demos.h"
#include "platform/json_line.h"
#include "platform/keys.h"
#include "platform/web/vcl_web.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

TForm1 *form = nullptr;
std::string reply; // the last text handed to the page
const char *chosenLanguage = nullptr; // chosen in the menu, for the page to remember
std::optional<bool> chosenAlgorithm;   // the Algorithm panel opened or closed, likewise
std::optional<bool> chosenView;        // the room view turned on or off, likewise

// The window, as made at the start or anew by a script's reset, tells the
// language the user chooses.
void listen() {
  form->OnLanguageChosen = [](Lang lang) { chosenLanguage = LangName(lang); };
  form->OnAlgorithmChosen = [](bool on) { chosenAlgorithm = on; };
  form->OnViewChosen = [](bool room) { chosenView = room; };
}

const char *give(const json &j) {
  reply = JsonLine(j);
  return reply.c_str();
}

std::string css(TColor c) {
  const TColor w = ColorToRGB(c);
  const char *hex = "0123456789abcdef";
  std::string s = "#";
  for (int shift : {0, 8, 16}) {
    s += hex[(w >> (shift + 4)) & 0xF];
    s += hex[(w >> shift) & 0xF];
  }
  return s;
}

json control(const TControl *c) {
  return {{"left", c->Left()},       {"top", c->Top()},         {"width", c->Width()},
          {"height", c->Height()},   {"visible", c->Visible()}, {"enabled", c->Enabled()},
          {"caption", c->Caption()}, {"color", css(c->Color())}, {"font", css(c->Font().Color)}};
}

// What the menu shows, in one string, to tell cheaply whether it changed.
void menuKey(const std::vector<TMenuItem *> &items, std::string &key) {
  for (const TMenuItem *i : items) {
    key += i->Caption();
    key += i->HasList() ? '\1' : '\2';
    key += i->Checked() ? '\1' : '\2';
    menuKey(i->Items(), key);
    key += '\3';
  }
}

json menuOf(const std::vector<TMenuItem *> &items) {
  json a = json::array();
  for (const TMenuItem *i : items)
    a.push_back({{"caption", i->Caption()}, {"list", i->HasList()}, {"checked", i->Checked()},
                 {"items", menuOf(i->Items())}});
  return a;
}

std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Point numbers as "1, 4, 7".
std::string numbers(const std::vector<int> &n) {
  std::string s;
  for (int k : n) s += (s.empty() ? "" : ", ") + std::to_string(k);
  return s;
}

// What the picture shows, in words, for a screen reader: how many points,
// what the running demonstration adds in words, the points crossed out as
// no vertex, and the points drawn in an outline other than the most points'.
std::string picture() {
  std::string s = Tr("page.picture", {std::to_string(PointCount)});
  if (const Demonstration *running = RunningDemonstration()) s += running->describe();
  std::vector<int> crossed, marked;
  std::map<TColor, int> outlines;
  for (int k = 1; k <= PointCount; ++k) ++outlines[Points[k]->pc];
  const auto common = std::max_element(outlines.begin(), outlines.end(),
                                       [](auto &a, auto &b) { return a.second < b.second; });
  for (int k = 1; k <= PointCount; ++k) {
    if (!Points[k]->ext) crossed.push_back(k);
    if (Points[k]->pc != common->first) marked.push_back(k);
  }
  if (!crossed.empty()) s += Tr("page.picture.crossed", {numbers(crossed)});
  if (!marked.empty()) s += Tr("page.picture.marked", {numbers(marked)});
  if (!SharedPlaces().empty()) s += Tr("page.picture.same", {SharedPlacesText()});
  return s;
}

// The plot's figures for a screen reader: a family's rows at n = 10, 20,
// ..., 50, each demonstration's orientation tests.
json plotTable() {
  json head = {Tr("page.family"), "n"};
  for (const Demonstration &d : Demonstrations) head.push_back(Tr(d.menu));
  json rows = json::array();
  for (const PlotRow &r : PlotRows()) {
    if (r.n % 10) continue;
    if (r.demonstration == 0) rows.push_back({Tr((std::string("plot.") + PlotFamilyName(r.family)).c_str()), r.n});
    rows.back().push_back(r.counts.orientation);
  }
  return {{"caption", Tr("plot.title")}, {"head", head}, {"rows", rows}};
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kolmar_start() {
  UseWebBackend();
  HelpDirectory = "/help";
  ExamplesDirectory = "/examples";
  Application = new TApplication;
  Application->CreateForm(form);
  listen();
  form->Show();
}

// 0 left, 1 right, 2 middle, at client pixels
EMSCRIPTEN_KEEPALIVE void kolmar_mouse(int button, int x, int y) {
  form->MouseDown(button == 1 ? mbRight : button == 2 ? mbMiddle : mbLeft, x, y);
}

// The pointer of the mouse event that follows: how far (in client pixels)
// a tap still names a point in practice, and whether it is a finger.
EMSCRIPTEN_KEEPALIVE void kolmar_pointer(int reach, int touch) { PracticePointer(reach, touch != 0); }

EMSCRIPTEN_KEEPALIVE void kolmar_menu(const char *caption) {
  if (TMenuItem *i = form->MainMenu1->Find(caption)) i->Click();
}

// A position chosen on the timeline: the running demonstration at that press.
EMSCRIPTEN_KEEPALIVE void kolmar_goto(int k) { form->ChooseStep(k); }

// An exercise on the set of a seed with these answers already given (point
// numbers, 0 for "none", "-" for "Show me", between dots), at its next
// decision: how a course's LMS resumes one. False for a name or seed it
// does not know.
EMSCRIPTEN_KEEPALIVE int kolmar_resume(const char *algorithm, double seed, const char *answers) {
  const Demonstration *d = DemonstrationNamed(algorithm);
  if (!d || !(seed >= 0 && seed <= double(MaxExerciseSeed))) return 0;
  ExerciseRecord r;
  r.algorithm = d->name;
  r.seed = std::uint64_t(seed);
  r.points = ExerciseSet(*r.seed);
  std::istringstream in(answers);
  for (std::string a; std::getline(in, a, '.');)
    if (a == "-") r.answers.push_back(std::nullopt);
    else if (!a.empty() && a.size() < 4 && a.find_first_not_of("0123456789") == std::string::npos) r.answers.push_back(std::stoi(a));
  form->UserInput();
  return form->RunExercise(*d, r);
}

EMSCRIPTEN_KEEPALIVE void kolmar_press(int n) {
  if (TButton *b = form->StepButtonNo(n)) b->Click();
}

// The interface's language, "ru" or "en", as the page starts or as the
// user chooses it in the Language menu.
EMSCRIPTEN_KEEPALIVE void kolmar_lang(const char *name, int startup) {
  Lang lang;
  if (!LangFromName(name, lang)) return;
  if (startup) StartupLanguage = lang;
  form->SetLanguage(lang);
}

// Fixes the random points that follow.
EMSCRIPTEN_KEEPALIVE void kolmar_seed(double seed) { SeedRandom(std::uint64_t(seed)); }

// A key by its name; true when the window used it.
EMSCRIPTEN_KEEPALIVE int kolmar_key(const char *name) { return form->KeyDown(name); }

// The page's clock moved on; true when the picture changed (autoplay).
EMSCRIPTEN_KEEPALIVE int kolmar_tick(int ms) {
  form->OnTick(ms);
  return static_cast<WebBackend &>(*Backend).canvasChanged;
}

// The answer to the dialog the page showed last: a path in the page's file
// system, a name to save as, or the text typed; the dialog's command applies it.
EMSCRIPTEN_KEEPALIVE void kolmar_answer(const char *answer) {
  WebBackend &b = static_cast<WebBackend &>(*Backend);
  TDialog *d = b.asking;
  b.asking = nullptr;
  if (d) d->Answer(answer);
}

// The canvas drawn at this scale for the page's <canvas> (1 to 8).
EMSCRIPTEN_KEEPALIVE void kolmar_scale(double s) { form->Canvas->ShowScale(s); }

// The page shows the picture at `zoom` CSS pixels a 1x pixel: the room
// view's labels as large as that needs.
EMSCRIPTEN_KEEPALIVE void kolmar_zoom(double zoom) {
  if (RoomLabelsAt(zoom) && RoomView) form->Repaint();
}

// The pixels shown: the drawing at that scale.
EMSCRIPTEN_KEEPALIVE const void *kolmar_pixels() { return form->Canvas->ShownBits(); }
EMSCRIPTEN_KEEPALIVE int kolmar_width() { return form->Canvas->ShownWidth(); }
EMSCRIPTEN_KEEPALIVE int kolmar_height() { return form->Canvas->ShownHeight(); }
// Compare's surface of its own (null when the canvas shows its drawing): its
// pixels at scale s, then its size; fitted into Canvas->InsteadArea (1x).
static const TCanvas::Picture *instead = nullptr;
EMSCRIPTEN_KEEPALIVE const void *kolmar_instead(double s) {
  instead = form->Canvas->Instead ? &form->Canvas->Instead(s) : nullptr;
  return instead ? instead->pixels.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int kolmar_instead_width() { return instead ? instead->w : 0; }
EMSCRIPTEN_KEEPALIVE int kolmar_instead_height() { return instead ? instead->h : 0; }
EMSCRIPTEN_KEEPALIVE void kolmar_compare_columns(int n) { SetCompareColumns(n); }

// Everything the page shows: the window, its controls and texts.
EMSCRIPTEN_KEEPALIVE const char *kolmar_ui() {
  WebBackend &b = static_cast<WebBackend &>(*Backend);
  json j;
  j["title"] = form->Caption();
  j["width"] = form->ClientWidth();
  j["height"] = form->ClientHeight();
  // the window's bars at 1x, in client pixels: the caption bar, the menu bar
  // with its line under it, the page's control bar under the window
  j["frame"] = {{"caption", 18}, {"menu", 21}, {"bar", 30}};
  j["color"] = css(form->Color());
  // where a right click adds a point, in client pixels (right and bottom excluded)
  const TRect area = DrawingArea();
  j["area"] = {{"left", area.Left}, {"top", area.Top}, {"right", area.Right}, {"bottom", area.Bottom}};
  j["panels"] = json::array();
  for (const TPanel *p : {form->Panel1, form->Panel2, form->Panel3}) {
    json c = control(p);
    c["bevel"] = p->BorderSingle ? "single" : p->BevelOuter == bvRaised ? "raised"
                                          : p->BevelOuter == bvLowered ? "lowered" : "none";
    c["said"] = p->CaptionsSet();
    j["panels"].push_back(c);
  }
  j["buttons"] = json::array();
  for (int n = 1; n <= 5; ++n) j["buttons"].push_back(control(form->StepButtonNo(n)));
  // the control bar's buttons, each enabled when its key would act
  j["keys"] = json::object();
  for (const char *k : {"Left", "Home", "Right", "P", "Minus", "Plus", "Ctrl+Z", "0", "S", "N"}) j["keys"][k] = form->KeyActs(k);
  // the exercise while it runs, and its record (a course's LMS keeps that)
  j["exercise"] = ExerciseJson();
  j["record"] = nullptr;
  if (const std::optional<ExerciseRecord> r = ExerciseRecordNow()) {
    json answers = json::array();
    for (const std::optional<int> &a : r->answers) answers.push_back(a ? json(*a) : json(nullptr));
    j["record"] = {{"algorithm", r->algorithm}, {"seed", r->seed ? json(*r->seed) : json(nullptr)}, {"answers", answers}};
  }
  // the run: step k of N and its timeline, while a demonstration runs
  j["timeline"] = nullptr;
  if (const std::optional<TStepBar> bar = form->StepBarNow())
    j["timeline"] = {{"step", bar->step},       {"steps", bar->steps},   {"keySteps", bar->keySteps},
                     {"counter", bar->counter}, {"name", bar->timeline}, {"shown", bar->timelineShown}};
  j["autoplay"] = AutoplayOn();
  j["picture"] = picture();
  // Compare's surface shown instead of the drawing: the area it is fitted
  // into (1x client pixels), and while it is the plot, the plot's figures
  j["instead"] = nullptr;
  if (const TRect a = form->Canvas->InsteadArea; form->Canvas->Instead)
    j["instead"] = {{"left", a.Left}, {"top", a.Top}, {"right", a.Right}, {"bottom", a.Bottom}};
  j["plot"] = ComparePlotShown() ? plotTable() : json(nullptr);
  // the Algorithm panel, while it is open
  form->ShowCode();
  j["code"] = nullptr;
  if (b.side)
    j["code"] = {{"title", b.side->title}, {"lines", b.side->lines}, {"line", b.side->line}, {"notes", b.side->notes}};
  // the menu and the page's own words change only with the language: the
  // page builds them again then
  static const TForm1 *menuOf_ = nullptr;
  static Lang menuLang = Lang::ru;
  static std::string menuShown; // and again when an item's tick changes
  std::string menu;
  menuKey(form->MainMenu1->Items(), menu);
  if (menuOf_ != form || menuLang != Language || menu != menuShown) {
    j["menu"] = menuOf(form->MainMenu1->Items());
    menuShown = std::move(menu);
    // the keys by their events' key values; F11 and Ctrl+Q stay the browser's
    j["keyNames"] = json::object();
    for (const TKey &k : Keys)
      if (k.meaning != KeyMeaning::FullScreen && k.meaning != KeyMeaning::Close)
        for (const char *v : {k.value, k.value2})
          if (v) j["keyNames"][v] = k.name;
    j["texts"] = {{"open", Tr("page.open")},   {"local", Tr("page.local")},
                  {"cancel", Tr("page.cancel")}, {"close", Tr("page.close")},
                  {"help", Tr("help.title")},  {"lang", LangName(Language)},
                  {"save", Tr("page.save")},   {"lesson", Tr("page.lesson")},
                  {"pointfile", Tr("page.pointfile")}, {"share", Tr("page.share")},
                  {"copy", Tr("page.copy")},   {"locallink", Tr("page.local.link")},
                  {"menubutton", Tr("page.menu")}, {"back", Tr("page.back")},
                  {"start", Tr("page.start")}, {"autoplay", Tr("page.autoplay")},
                  {"slower", Tr("page.slower")}, {"faster", Tr("page.faster")},
                  {"undo", Tr("page.undo")}, {"controls", Tr("page.controls")},
                  {"none", Tr("page.none")}, {"next", Tr("page.next")},
                  {"showme", Tr("page.showme")}, {"newset", Tr("page.newset")},
                  {"lmsrefused", Tr("lms.refused")}, {"lmsnext", Tr("lms.next")},
                  {"lmspassed", Tr("lms.passed")}, {"lmsfailed", Tr("lms.failed")}};
    menuOf_ = form;
    menuLang = Language;
  }
  return give(j);
}

// What the page must do next, each handed over once: the canvas to show
// again, messages to show, a help topic, downloads, a dialog to open, the
// user's choices to remember.
EMSCRIPTEN_KEEPALIVE const char *kolmar_events() {
  WebBackend &b = static_cast<WebBackend &>(*Backend);
  json j;
  j["canvasChanged"] = b.canvasChanged;
  j["messages"] = json::array();
  for (const std::string &m : b.messages) j["messages"].push_back(m);
  j["help"] = nullptr;
  if (b.help)
    j["help"] = {{"topic", b.help->context}, {"html", fileText(b.help->file)}};
  j["downloads"] = json::array();
  for (const auto &[name, text] : b.downloads) j["downloads"].push_back({{"name", name}, {"text", text}});
  b.downloads.clear();
  j["chosenLanguage"] = chosenLanguage ? json(chosenLanguage) : json();
  chosenLanguage = nullptr;
  j["chosenAlgorithm"] = chosenAlgorithm ? json(*chosenAlgorithm) : json();
  chosenAlgorithm.reset();
  j["chosenView"] = chosenView ? json(*chosenView ? "room" : "standard") : json();
  chosenView.reset();
  j["share"] = nullptr;
  if (b.share) j["share"] = *b.share;
  b.share.reset();
  j["dialog"] = nullptr;
  if (b.dialog) {
    const WebBackend::Request &r = *b.dialog;
    j["dialog"] = {{"kind", r.kind}, {"title", r.title}, {"prompt", r.prompt},
                   {"text", r.text}, {"multiline", r.multiline}, {"select", r.select}};
    if (r.kind == "file") { // the built-in examples
      std::vector<std::string> examples;
      for (const auto &e : std::filesystem::directory_iterator(ExamplesDirectory))
        examples.push_back(e.path().filename().string());
      std::sort(examples.begin(), examples.end());
      j["dialog"]["examples"] = examples;
    }
  }
  b.canvasChanged = false;
  b.messages.clear();
  b.help.reset();
  b.dialog.reset();
  return give(j);
}

// Opens a lesson's text (a link's, or the one the page kept) over whatever
// is there; a bad one is refused with a message. True when it opened. The
// text comes with its length: a NUL byte in it is the lesson's to refuse.
EMSCRIPTEN_KEEPALIVE int kolmar_open(const char *text, int length, const char *name) {
  return form->OpenLessonText(std::string(text, size_t(std::max(length, 0))), name);
}

// The session as a lesson's text, for the page to keep.
EMSCRIPTEN_KEEPALIVE const char *kolmar_lesson() {
  reply = LessonText(CurrentLesson());
  return reply.c_str();
}

// Runs script lines on the live session: {"status", "out", "err"}.
EMSCRIPTEN_KEEPALIVE const char *kolmar_script(const char *text) {
  std::ostringstream out, err;
  std::istringstream in(text);
  WebBackend &b = static_cast<WebBackend &>(*Backend);
  ScriptedPlatform(out);
  b.scriptOut = &out;
  const int status = RunScript(form, in, ExamplesDirectory, out, err);
  b.scriptOut = nullptr;
  listen();
  chosenLanguage = nullptr; // a script's choice is not the user's
  chosenAlgorithm.reset();
  chosenView.reset();
  Windowed();
  Hooks.answer.reset();
  Hooks.message = nullptr;
  b.canvasChanged = true;
  return give({{"status", status}, {"out", out.str()}, {"err", err.str()}});
}

} // extern "C"

int main() {
  kolmar_start();
  return 0;
}
