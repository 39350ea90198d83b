/*
 * Builds the main window and ties its menu, buttons, dialogs and events to the methods that act on
 * the point set and the demonstrations. The constructor makes the controls first, lets SetLanguage
 * fill in their texts, and then has init bring the session to an empty start. Status and hint
 * lines are kept as text keys with arguments, so they can be said again in another language. The
 * code works on state shared with the demonstrations: Points from index 1 to PointCount, each
 * demonstration's mode flag, Language and RoomView. A change of the point set is refused while a
 * demonstration runs, and is remembered for undo before it is made.
 */
#include "app/UnitKolmar.h"

#include "app/Classroom.h"
#include "app/Compare.h"
#include "app/Exercise.h"
#include "app/Lesson.h"
#include "app/PointFile.h"
#include "app/Points.h"
#include "app/Practice.h"
#include "demos/Demos.h"

#include <algorithm>
#include <filesystem>

std::string HelpDirectory = KOLMAR_SOURCE_DIR "/help";
std::string ExamplesDirectory = KOLMAR_SOURCE_DIR "/examples";

TForm1::TForm1() : TForm("", WindowWidth - NonClientWidth, 406) { // its texts: SetLanguage, at the end
  Form1 = this;
  SetLeft(45);
  SetTop(317);
  SetColor(clInfoBk);

  TFont controls; // "MS Sans Serif", 8 points, window text
  MainMenu1 = new TMainMenu(this);

  Panel1 = new TPanel(this);
  Panel1->SetBounds(0, 175, 632, 26);
  Panel1->BevelOuter = bvRaised;
  Panel1->SetColor(clBtnFace);
  Panel1->SetFont(controls);
  Panel1->TabOrder = 0;

  // the buttons as the form designer made them
  TButton **fields[] = {&Button1, &Button2, &Button3, &Button4, &Button5};
  // Buttons are numbered from 1, so number 3 goes to fields[2], ButtonKeys[3] and tab position 2.
  // SetLanguage later uses all five without a null check, so the layout must have a row for each.
  for (const StepButton &b : DesignedButtons.buttons) {
    TButton *button = new TButton(Panel1);
    button->SetBounds(b.left, 0, b.width, 25);
    ButtonKeys[b.button] = b.caption;
    button->SetFont(controls);
    button->OnClick = [this, step = b.step](TObject *) { step(*this); };
    button->TabOrder = b.button - 1;
    *fields[b.button - 1] = button;
  }

  Panel2 = new TPanel(this);
  Panel2->SetBounds(-4, 150, 650, 25);
  Panel2->BevelOuter = bvNone;
  Panel2->BorderSingle = true;
  Panel2->SetColor(clInfoBk);
  // A copy, so that the black set here does not reach Panel3, which takes controls further down.
  TFont status = controls;
  status.Color = clBlack;
  Panel2->SetFont(status);
  Panel2->TabOrder = 1;

  Panel3 = new TPanel(this);
  Panel3->SetBounds(0, 100, 637, 36);
  Panel3->BevelOuter = bvLowered;
  Panel3->Ctl3D = false;
  Panel3->SetColor(clInfoBk);
  Panel3->SetFont(controls);
  Panel3->TabOrder = 2;

  // A null parent puts the item on the menu bar itself, as for Help. The entry in menuKeys is what
  // lets SetLanguage rename the item and MenuItemByKey find it; an item added without one would
  // keep its first caption.
  auto item = [this](TMenuItem *parent, const char *key) {
    TMenuItem *i = parent ? MainMenu1->Add(parent, Tr(key)) : MainMenu1->Add(Tr(key), false);
    menuKeys.push_back({i, key});
    return i;
  };
  auto list = [this](const char *key) {
    TMenuItem *i = MainMenu1->Add(Tr(key), true);
    menuKeys.push_back({i, key});
    return i;
  };
  Data1 = list("menu.points");
  File1 = item(Data1, "menu.file");
  Keyboard1 = item(Data1, "menu.keyboard");
  Save1 = item(Data1, "menu.save");
  Random1 = item(Data1, "menu.random");
  Clear1 = item(Data1, "menu.clear");
  Undo1 = item(Data1, "menu.undo");
  // Without links Share1 stays null, which is why its handler is set under a check below.
  if (Backend && Backend->HasLinks()) Share1 = item(Data1, "menu.share");
  ConvexHull = list("menu.hull");
  // the window's own items first, then those made from their rows
  demonstrationItems.resize(Demonstrations.size());
  // The two passes change only the order in the menu; the index stays the table's. With row 0 made
  // from its row and row 1 the window's own, the menu shows row 1 first, yet demonstrationItems[0]
  // is still row 0's item, as ItemOf expects.
  for (bool own : {true, false})
    for (size_t i = 0; i < Demonstrations.size(); ++i) {
      const Demonstration &d = Demonstrations[i];
      if ((d.item != nullptr) != own) continue;
      TMenuItem *m = demonstrationItems[i] = item(ConvexHull, d.menu);
      if (d.item) this->*d.item = m;
      m->OnClick = [this, entry = d.layout->entry](TObject *) {
        EndCompare(); // a demonstration's start ends Compare, on the same points
        // Read before entry runs, because the hint is right only if nothing ran before and nothing
        // started. A start chosen during another demonstration changes nothing either, but not for
        // want of points.
        const bool busy = DemonstrationRunning();
        entry(*this);
        if (!busy && !DemonstrationRunning() && PointCount < 2) { // it cannot start for want of points
          Hint("hint.few");
          AddHint(CanUndoPoints() ? "hint.undo" : "hint.begin");
        }
      };
    }
  RoomView1 = item(ConvexHull, "menu.room");
  RoomView1->Checkable = true;
  RoomView1->SetChecked(RoomView); // as the start-up chose it
  Canvas->Style = RoomView ? &RoomStyle() : nullptr;
  RoomView1->OnClick = Bind(&TForm1::RoomView1Click);
  Practice1 = item(ConvexHull, "menu.practice");
  Practice1->Checkable = true;
  Practice1->OnClick = Bind(&TForm1::Practice1Click);
  Algorithm1 = item(ConvexHull, "menu.algorithm");
  Algorithm1->Checkable = true;
  Algorithm1->OnClick = Bind(&TForm1::Algorithm1Click);
  Exercise1 = item(ConvexHull, "menu.exercise");
  Exercise1->OnClick = Bind(&TForm1::Exercise1Click);
  Compare1 = item(ConvexHull, "menu.compare");
  Compare1->OnClick = Bind(&TForm1::Compare1Click);
  Help1 = item(nullptr, "menu.help");
  Language1 = list("menu.language");
  Russian1 = item(Language1, "menu.russian");
  English1 = item(Language1, "menu.english");
  for (TMenuItem *i : {Russian1, English1}) i->Checkable = true;
  Russian1->OnClick = [this](TObject *) { LanguageClick(Lang::ru); };
  English1->OnClick = [this](TObject *) { LanguageClick(Lang::en); };
  File1->OnClick = Bind(&TForm1::File1Click);
  Save1->OnClick = Bind(&TForm1::Save1Click);
  Keyboard1->OnClick = Bind(&TForm1::Keyboard1Click);
  Random1->OnClick = Bind(&TForm1::Random1Click);
  Clear1->OnClick = Bind(&TForm1::Clear1Click);
  Undo1->OnClick = [this](TObject *) {
    if (!PointsLocked()) UndoPoints();
  };
  if (Share1) Share1->OnClick = Bind(&TForm1::Share1Click);
  Help1->OnClick = Bind(&TForm1::Help1Click);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->DefaultExt = "txt";
  OpenDialog1->FileName = "data.txt";
  OpenDialog1->InitialDir = ExamplesDirectory;
  OpenDialog1->OnAnswer = [this] { LoadPointFile(OpenDialog1->FileName); };

  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->DefaultExt = "json";
  SaveDialog1->FileName = "lesson.json";
  SaveDialog1->OnAnswer = [this] { SaveTo(SaveDialog1->FileName); };

  PointsDialog = new TInputDialog(this);
  PointsDialog->Multiline = true;
  PointsDialog->OnAnswer = [this] { TypePoints(PointsDialog->Text); };
  RandomDialog = new TInputDialog(this);
  RandomDialog->OnAnswer = [this] { ScatterPoints(RandomDialog->Text); };
  ExerciseDialog = new TInputDialog(this);
  ExerciseDialog->OnAnswer = [this] { ChooseExercise(ExerciseDialog->Text); };

  OnKeyDown = [this](const std::string &key) { return KeyPress(key); };
  OnTick = [this](int ms) { Tick(ms); };
  // Only the kept sentences are dropped here. The band's caption changes at the next ShowHint,
  // which OnEventDone calls.
  OnUserInput = [this](TObject *) {
    StopAutoplay();
    hint.clear();
  };
  OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
    Pointer(s, b, sh, x, y);
  };
  OnEventDone = [this](TObject *) {
    ShowCode();
    ShowHint();
    ShowStepBar();
  };
  OnStepChosen = [this](int step) { GotoStep(step); };
  // Goes through the menu item's click, the same path as the user's own choice. The check keeps a
  // panel that is already off from being switched on again.
  OnSidePanelClosed = [this](TObject *) {
    if (AlgorithmShown) Algorithm1->Click();
  };
  OnPaint = Bind(&TForm1::FormPaint);
  // Qualified because the method TForm1::OnResize hides the event of the same name in TForm.
  TForm::OnResize = Bind(&TForm1::OnResize);
  // Must come after the buttons, menu items and dialogs are made, since SetLanguage writes to them
  // all.
  SetLanguage(Language); // every text of the window
  init(this);
  // Needed again after init: whether the opening hint shows depends on PointCount and the mode
  // flags, which init has just cleared.
  ShowHint();
}

TForm1::~TForm1() {
  // If a later window has taken over Form1, the shared state belongs to that one and is left
  // alone.
  if (Form1 != this) return;
  ResetCompare(); // its copies go with the window that shows them
  Form1 = nullptr;
}

TNotifyEvent TForm1::Bind(void (TForm1::*handler)(TObject *)) {
  // The returned handler holds a plain pointer to this window, so it must not be called after the
  // window is gone.
  return [this, handler](TObject *sender) { (this->*handler)(sender); };
}

void ResetProgram() {
  ResetCompare();
  ResetClassroom();
  ResetPractice();
  ResetExercise();
  ResetPoints();
  ResetDemonstrations();
  ResetSharedState();
  Hooks.lastHelp.reset();
  Hooks.answer.reset();
  Language = StartupLanguage;
  RoomView = false;
}

void RestartForm(TForm1 *&form) {
  // The reset precedes the new window because the constructor reads Language and RoomView. The old
  // window is deleted before the new one is made, while Form1 still points to it, so its
  // destructor does its full work.
  ResetProgram();
  delete form;
  form = new TForm1;
  if (Application) Application->MainForm = form;
  form->Show();
}

TMenuItem *TForm1::ItemOf(const Demonstration &d) const {
  // The index comes from the address, so d must be an element of Demonstrations itself, not a
  // copy. The third row gives 2; an index out of range makes at() throw.
  return demonstrationItems.at(size_t(&d - Demonstrations.data()));
}

TButton *TForm1::StepButtonNo(int n) const {
  TButton *const b[] = {Button1, Button2, Button3, Button4, Button5};
  return n >= 1 && n <= 5 ? b[n - 1] : nullptr;
}

void TForm1::Say(const char *key, const std::vector<std::string> &args) {
  status.clear();
  if (key) status.push_back({key, args});
  Panel2->SetCaption(key ? Tr(key, args) : std::string());
}

void TForm1::Add(const char *key, const std::vector<std::string> &args) {
  status.push_back({key, args});
  // Sentences are joined with nothing between them, so any space has to come from the texts.
  Panel2->SetCaption(Panel2->Caption() + Tr(key, args));
}

void TForm1::Hint(const char *key, const std::vector<std::string> &args) {
  hint = {{key, args}};
  ShowHint();
}

void TForm1::AddHint(const char *key, const std::vector<std::string> &args) {
  hint.push_back({key, args});
  ShowHint();
}

void TForm1::ShowHint() {
  std::string line;
  for (const auto &[key, args] : hint) line += Tr(key, args);
  // The opening hint is never stored in the list, so it gives way by itself once a point is added
  // or a demonstration starts.
  if (hint.empty() && PointCount == 0 && !DemonstrationRunning()) line = Tr("hint.begin");
  if (Panel3->Caption() != line) Panel3->SetCaption(line);
}

void TForm1::SetLanguage(Lang lang) {
  Language = lang;
  HelpCaption = Tr("help.title");
  HelpMissing = Tr("help.missing");
  SetCaption(Tr("title"));
  for (auto [item, key] : menuKeys) item->SetCaption(Tr(key));
  Russian1->SetChecked(lang == Lang::ru);
  English1->SetChecked(lang == Lang::en);
  for (int n = 1; n <= 5; ++n) StepButtonNo(n)->SetCaption(Tr(ButtonKeys[n]));
  Button1->Hint = Tr("hint.base");
  SayAgain();
  ShowHint();
  if (PracticeWaiting()) ShowQuestion();
  if (ExerciseAsking()) ShowExerciseQuestion();
  CompareSay();
  OpenDialog1->Title = Tr("dlg.open");
  SaveDialog1->Title = Tr("dlg.save");
  OpenDialog1->Filter = Tr("dlg.filter.open");
  SaveDialog1->Filter = Tr("dlg.filter.save");
  PointsDialog->Title = Tr("dlg.points");
  PointsDialog->Prompt = Tr("dlg.points.prompt");
  RandomDialog->Title = Tr("dlg.random");
  RandomDialog->Prompt = Tr("dlg.random.prompt");
  ExerciseDialog->Title = Tr("dlg.exercise");
  ExerciseDialog->Prompt = Tr("dlg.exercise.prompt", {DemonstrationList(true)});
  ShowCode();
}

void TForm1::SayAgain() {
  std::string line;
  // Only the keys are looked up anew; arguments are repeated as they were given. Numbers suit both
  // languages, while a translated word passed as an argument would stay in the old one.
  for (const auto &[key, args] : status) line += Tr(key, args);
  Panel2->SetCaption(line);
}

void TForm1::LanguageClick(Lang lang) {
  SetLanguage(lang);
  if (OnLanguageChosen) OnLanguageChosen(lang);
}

TMenuItem *TForm1::MenuItemByKey(const std::string &key) const {
  for (auto [item, k] : menuKeys)
    if (key == k) return item;
  return nullptr;
}

TMenuItem *TForm1::MenuItemByCaption(const std::string &caption) const {
  // Searches the text table rather than the captions on show, so a Russian caption is found while
  // the window is in English. The first matching row decides, and the result is null if its item
  // was never made, as with the share link where there are no links.
  for (const TextEntry &e : TextTable())
    if (std::string(e.key).rfind("menu.", 0) == 0)
      for (const std::string c : {e.in(Lang::ru), e.in(Lang::en)})
        if (c == caption || c == caption + "…") return MenuItemByKey(e.key);
  return nullptr;
}

void TForm1::init(TObject *) {
  SetColor(clAqua);
  Canvas->Font.Color = clRed;
  Canvas->Font.Name = "Small Fonts";
  Canvas->Font.Size = 6;
  PointCount = 0;
  for (const Demonstration &d : Demonstrations) *d.mode = false;
  Panel1->Hide();
  Panel2->Hide();
  SetHeight(StartHeight);
  Panel1->SetColor(clBtnFace);
  SetTop(0);
  SetLeft(0);
  // Reads the height set just above, so the band of 90 pixels ends at the bottom edge.
  Panel3->SetTop(Height() - 90);
  Panel3->SetHeight(90);
}

void TForm1::OnResize(TObject *) {
  // The offsets stack the panels: at a height of 400 the buttons start at 328 and the status line
  // at 303, exactly its own 25 pixels higher. A hidden panel is not moved.
  if (Panel1->Visible()) Panel1->SetTop(Height() - 72);
  if (Panel2->Visible()) Panel2->SetTop(Height() - 97);
  if (Panel3->Visible()) Panel3->SetTop(Height() - 90);
}

void TForm1::FormPaint(TObject *) {
  // Counted before the early return, so a repaint that draws nothing still counts.
  CountRepaint();
  if (Canvas->Blind && !Canvas->Log) return; // nothing of it would be drawn or written down
  const Demonstration *running = RunningDemonstration();
  // In the room view a finished hull replaces the whole picture. Until hull() returns vertices the
  // layers are drawn in order, later ones covering earlier: under, points, over, focus.
  if (RoomView && running && !running->hull().empty()) return DrawFinal(running->hull());
  if (running && running->under) running->under();
  for (int i = 1; i <= PointCount; ++i) Points[i]->Show();
  if (running && running->over) running->over();
  if (RoomView && running) DrawFocus(running->focus());
}

void TForm1::RoomView1Click(TObject *) {
  // OnViewChosen is called here and not in ShowRoomView, so a switch made by the program is not
  // reported as the user's choice. LanguageClick and SetLanguage divide the work the same way.
  ShowRoomView(!RoomView);
  if (OnViewChosen) OnViewChosen(RoomView);
}

void TForm1::ShowRoomView(bool on) {
  RoomView = on;
  RoomView1->SetChecked(on);
  Canvas->Style = on ? &RoomStyle() : nullptr;
  Repaint();
}

void TForm1::Help1Click(TObject *) {
  const Demonstration *running = RunningDemonstration();
  // Context 0 stands for no running demonstration; Chan's, for example, passes 6.
  const int context = running ? running->helpContext : 0;
  WinHelp(this, HelpDirectory + "/" + Tr("help.file"), HELP_CONTEXT, context);
}

// ---------------------------------------------------------------- point input

void TForm1::Pointer(TObject *, TMouseButton Button, TShiftState, int X, int Y) {
  // The first of the three that takes the click ends the handling, so Compare goes before an
  // exercise and an exercise before practice.
  if (CompareMouse(Button, X, Y) || ExerciseMouse(Button, X, Y) || PracticeMouse(Button, X, Y, StepsRun())) return; // a click answers the question
  const TRect area = DrawingArea();
  if (Button != mbRight) return;
  if (PointCount >= MaxPoints) return;
  // The right and bottom edges are outside the area, the left and top edges inside.
  if (!(area.Left <= X && X < area.Right && area.Top <= Y && Y < area.Bottom)) return;
  // A demonstration works on the points present at its start only: its
  // tables hold objects for those, or it shares them out among its edges.
  if (DemonstrationRunning()) return;
  // Comes after every refusal, so a click that adds nothing leaves no undo step.
  RememberPoints();
  ++PointCount;
  // Points keep y turned over by ScreenY, and drawing applies ScreenY again to get back to the
  // client position.
  Points[PointCount] = NewPoint(X, ScreenY(Y), PointCount);
  Points[PointCount]->Show();
}

// Puts the points of a file into the table, moved into the drawing area
// and, when the set is large, shrunk by one whole divisor for both axes,
// never enlarged: every point lands where a right click could have put it,
// from the load margin on. The hint says how far and by how much, if at all.
static std::pair<const char *, std::vector<std::string>> placeLoaded(const std::vector<FilePoint> &pts) {
  if (pts.empty()) return {};
  // The extremes are long long so that their differences cannot overflow: from -2000000000 to
  // 2000000000 is 4000000000, more than a 32-bit int holds.
  long long xmin = pts[0].x, xmax = xmin, ymin = pts[0].y, ymax = ymin;
  for (const FilePoint &p : pts) {
    xmin = std::min<long long>(xmin, p.x);
    xmax = std::max<long long>(xmax, p.x);
    ymin = std::min<long long>(ymin, p.y);
    ymax = std::max<long long>(ymax, p.y);
  }
  const TRect area = DrawingArea();
  // At least 1, so that a very small window does not lead to a division by zero.
  const long long spanX = std::max(1, area.Right - LoadMargin);
  const long long spanY = std::max(1, area.Bottom - LoadMargin);
  // The added 1 keeps every offset strictly below the span. With a span of 500, an extent of 499
  // gives 1 and is not shrunk, 500 gives 2 and ends at 250, and 1200 gives 3 and ends at 400.
  const long long d = std::max((xmax - xmin) / spanX, (ymax - ymin) / spanY) + 1;
  for (size_t i = 1; i <= pts.size(); ++i) {
    const FilePoint &p = pts[i - 1];
    // The minimum is subtracted before dividing, so the offset is never negative and rounds down.
    // After shrinking, neighbouring points may land on one place.
    const int x = int((p.x - xmin) / d + LoadMargin);
    const int y = ScreenY(int((p.y - ymin) / d + LoadMargin));
    Points[i] = NewPoint(x, y, int(i));
  }
  // in the file's own terms: where its points now stand, as Save would write them
  if (d > 1) return {"hint.shrunk", {std::to_string(d)}};
  // The shift is reported only for a set that was not shrunk. If LoadMargin were 10, a smallest x
  // of 3 would be reported as 7.
  if (xmin != LoadMargin || ymin != LoadMargin)
    return {"hint.moved", {std::to_string(LoadMargin - xmin), std::to_string(LoadMargin - ymin)}};
  // A null key tells the caller that the points stand exactly where the file has them.
  return {};
}

bool TForm1::PointsLocked() {
  if (!DemonstrationRunning() && !CompareRunning()) return false;
  ShowMessage(Tr("msg.busy.load"));
  return true;
}

void TForm1::File1Click(TObject *) {
  // Asked before the dialog opens, so the user does not pick a file only to be refused.
  if (PointsLocked()) return;
  OpenDialog1->Ask();
}

void TForm1::LoadPointFile(const std::string &path) {
  if (const std::optional<std::string> lesson = LessonFileText(path)) { // told apart by content
    OpenLessonText(*lesson, std::filesystem::path(path).filename().string());
    return;
  }
  PointFile file = ReadPointFile(path);
  // Returns before anything is released, so the present points and the undo history stay as they
  // were.
  if (!file.error.empty()) {
    ShowMessage(file.error + Tr("msg.kept"));
    return;
  }
  // The order matters: the old set is remembered while its points still exist, then released, and
  // only then are the slots from 1 on filled again.
  RememberPoints();
  ReleasePoints();
  PointCount = int(file.points.size());
  const auto [hintKey, hintArgs] = placeLoaded(file.points);
  Repaint(); // the loaded points replace the earlier ones on the screen too
  if (hintKey) Hint(hintKey, hintArgs);
  else ShowHint();
}
