// UnitKolmar: the main window TForm1, which carries the handlers of the
// program. The handlers of the demonstrations live in demos/.
#pragma once

#include "app/Lesson.h"
#include "app/Texts.h"
#include "geometry/UnitDop.h"
#include "platform/vcl.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct StepLayout;
struct Demonstration;

class TForm1 : public TForm {
public:
  TForm1();
  ~TForm1() override;

  TMainMenu *MainMenu1;
  TPanel *Panel1;
  TButton *Button1, *Button2, *Button3, *Button4, *Button5;
  TMenuItem *Help1;
  TPanel *Panel2, *Panel3;
  TMenuItem *Data1, *File1, *Keyboard1;
  TOpenDialog *OpenDialog1;
  TMenuItem *ConvexHull, *Jarvis2, *Grahem, *FastConv2;
  TMenuItem *Save1, *Random1, *Clear1, *Undo1;
  TSaveDialog *SaveDialog1;
  TInputDialog *PointsDialog, *RandomDialog;

  void Pointer(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void init(TObject *Sender);
  void Baspoint(TObject *Sender);
  void Veer(TObject *Sender);
  void Enumerate(TObject *Sender);
  void Obhod(TObject *Sender);
  void CrahemClick(TObject *Sender);
  void GrahemClose(TObject *Sender);
  void OnResize(TObject *Sender);
  void Help1Click(TObject *Sender);
  void FormPaint(TObject *Sender);
  void JarvisClick(TObject *Sender);
  void NextPoint(TObject *Sender);
  void Fastconv1Click(TObject *Sender);
  void LeftRight(TObject *Sender);
  void UpEdge(TObject *Sender);
  void FastClose(TObject *Sender);
  void File1Click(TObject *Sender);
  void Save1Click(TObject *Sender);
  void Keyboard1Click(TObject *Sender);
  void Random1Click(TObject *Sender);
  void Clear1Click(TObject *Sender);
  // Ctrl+Z: the point set as before its last change, outside demonstrations.
  void UndoPoints();
  // The point set becomes these client positions, as right clicks there
  // would put them, and the window shows it.
  struct XYPoint {
    int x, y;
  };
  void ReplacePoints(const std::vector<XYPoint> &set);

  // Keys (by name) as a teacher drives a demonstration with them: the next
  // step, back, back to the start, the exit, autoplay, full screen, saving.
  bool KeyPress(const std::string &key);
  // True when that key would change something now: the page's control bar
  // enables a button by its key's answer.
  bool KeyActs(const std::string &key) const;
  // The session's clock moves on by ms milliseconds: autoplay's steps that
  // fall due are pressed.
  void Tick(int ms);
  // The first visible, enabled step button other than the exit, or null;
  // its number, or 0.
  TButton *NextStepButton() const;
  int NextStepNumber() const;
  // The running demonstration at its k-th press (0: just started; at most
  // the presses its run takes), by the replay a step back uses.
  void GotoStep(int k);
  // The row of run controls as it stands now (none with no demonstration),
  // and brought to the back end when it changed.
  std::optional<TStepBar> StepBarNow() const;
  void ShowStepBar();
  // The running demonstration played again from its start with these presses.
  void Replay(const std::vector<int> &presses);

  // A click handler that calls one of the methods above.
  TNotifyEvent Bind(void (TForm1::*handler)(TObject *));
  // The status line: Say replaces it with a sentence of the text table (a
  // null key empties it), Add appends one. The line is kept as its
  // sentences, so that a change of language says it again in the other.
  void Say(const char *key, const std::vector<std::string> &args = {});
  void Add(const char *key, const std::vector<std::string> &args = {});
  // The hint band (Panel3) under the picture: a hint that lasts until the
  // next point, menu command or press (Hint replaces it, AddHint appends
  // a sentence); without one, while there are no points and no
  // demonstration, how to add them. ShowHint puts it in the band.
  void Hint(const char *key, const std::vector<std::string> &args = {});
  void AddHint(const char *key, const std::vector<std::string> &args = {});
  void ShowHint();
  // The interface in another language at once: window title, menus,
  // buttons, the status line; messages from now on.
  void SetLanguage(Lang lang);
  // Language > Русский or English, as the user chooses it.
  void LanguageClick(Lang lang);
  // The menu item whose text-table key is `key`; a caption in either
  // language finds its item too (a trailing "…" need not be typed).
  TMenuItem *MenuItemByKey(const std::string &key) const;
  TMenuItem *MenuItemByCaption(const std::string &caption) const;
  TMenuItem *Language1, *Russian1, *English1, *Practice1;
  // Convex Hull > Algorithm: the panel of the running demonstration's
  // pseudocode, watch and counts beside the window, on or off; OnAlgorithmChosen
  // remembers the user's choice.
  TMenuItem *Algorithm1;
  bool AlgorithmShown = false;
  void Algorithm1Click(TObject *Sender);
  void ShowAlgorithm(bool on);
  std::function<void(bool)> OnAlgorithmChosen;
  // Convex Hull > Room view (key V): the picture for a room, a phone or
  // paper, on or off; OnViewChosen remembers the user's choice.
  TMenuItem *RoomView1;
  void RoomView1Click(TObject *Sender);
  void ShowRoomView(bool on);
  std::function<void(bool)> OnViewChosen;
  // The panel brought up to date with the session (nothing while it is off).
  void ShowCode();
  // Practice: the question of a step, asked instead of running it; its
  // answer by a click, by digits and Enter; the status line says it again.
  void Practice1Click(TObject *Sender);
  bool PracticeAsks(int button);
  void PracticeAnswer(int num, size_t stepsRun);
  bool PracticeMouse(TMouseButton button, int x, int y, size_t stepsRun);
  bool PracticeKey(const std::string &key, size_t stepsRun);
  void ShowQuestion();
  void SayAgain();
  // The point a left click at (x, y) names: the nearest within reach (a
  // tie to the lower number), 0 for none; -1 on a panel or outside the
  // client area; nothing for a finger's near miss, which asks again.
  std::optional<int> PointAt(int x, int y) const;
  // Convex Hull > Exercise…: its dialog asks "ALGORITHM [SEED | current]".
  TMenuItem *Exercise1;
  TInputDialog *ExerciseDialog;
  void Exercise1Click(TObject *Sender);
  void ChooseExercise(const std::string &text);
  // An exercise on that demonstration, on the set of the seed, or with
  // none on the points on the screen; a record's answers given again.
  bool StartExercise(const Demonstration &d, std::optional<std::uint64_t> seed);
  bool RunExercise(const Demonstration &d, const ExerciseRecord &record);
  // Next pressed until a decision waits: false when the run ends first.
  bool ExerciseReachDecision();
  // The decision of a step asked instead of running it; its answer (a
  // point, 0 for "none", nothing for "Show me") graded and the step run.
  bool ExerciseAsks(int button);
  void ShowExerciseQuestion();
  void ExerciseAnswer(std::optional<int> num);
  void ExerciseStepped();
  bool ExerciseMouse(TMouseButton button, int x, int y);
  bool ExerciseKey(const std::string &key);
  // Whether a key acts in an exercise; nothing where the exercise has no say.
  std::optional<bool> ExerciseKeyActs(const std::string &key) const;
  // Convex Hull > Compare: every demonstration side by side on the points
  // shown (none may run); one tick presses each unfinished one once, a step
  // back takes every one back; the guess by a click on a picture or a
  // number; G, or its button, the plot; the exit keeps the points.
  TMenuItem *Compare1;
  void Compare1Click(TObject *Sender);
  void CompareTick();
  void CompareBack(bool toStart);
  void CompareChoose(int place); // 1 to the table's size
  void ComparePlotView(bool on);
  void EndCompare();
  void CompareSay();
  bool CompareKey(const std::string &key);
  bool CompareMouse(TMouseButton button, int x, int y);
  // The text-table keys of Button1 to Button5's captions (index 1 to 5).
  const char *ButtonKeys[6] = {};
  // Called when the user chooses a language in the menu, to remember it.
  std::function<void(Lang)> OnLanguageChosen;
  // Replaces the point set with the file's, as Points > File does once its
  // dialog has chosen the file; a file that cannot be read is refused with
  // a message and changes nothing.
  void LoadPointFile(const std::string &path);
  // The answers of the other dialogs, applied: Save…'s file written (or
  // handed over as a download), the editor's text read into the points
  // (after an error the editor asks again), Random…'s count scattered.
  void SaveTo(const std::string &path);
  void TypePoints(const std::string &text);
  void ScatterPoints(const std::string &count);
  // Opens a lesson's text over whatever is there: its points placed where
  // they were, its demonstration started and pressed to its step, practice
  // on or off as saved, practice's counts at 0. A bad lesson is refused
  // with a message naming what is wrong (name: the file's) and changes
  // nothing. True when it opened.
  bool OpenLessonText(const std::string &text, const std::string &name);
  // Opens a lesson read and checked, with the buttons that press its
  // demonstration to its step.
  void OpenLesson(const Lesson &lesson, const std::vector<int> &buttons);
  // Points > Share link… (on a page): the session as a link.
  void Share1Click(TObject *Sender);
  TMenuItem *Share1 = nullptr;
  // While a demonstration runs the point set stays as it is: true then,
  // with the message that says so.
  bool PointsLocked();
  // Button1 to Button5 by number.
  TButton *StepButtonNo(int n) const;
  // A demonstration's start: its buttons, then the step and status panels
  // placed and shown, the hint panel hidden.
  void ShowSteps(const StepLayout &layout);
  // Every demonstration's end: the point set emptied, the window repainted,
  // the step and status panels hidden, the hint panel shown.
  void EndDemonstration();
  // A press of step button `button`: practice's question instead when it
  // asks one; else the press recorded and the step run.
  void PressStep(int button, void (*step)(TForm1 &));
  // A demonstration's item under Convex Hull.
  TMenuItem *ItemOf(const Demonstration &d) const;

private:
  std::vector<TMenuItem *> demonstrationItems; // in the table's order
  // what the panel and the run controls show, and the back end that shows
  // them: another (a script's, then the window's again) is given them anew
  std::optional<TSidePanel> shownCode;
  std::optional<TStepBar> shownBar;
  const TBackend *codeShownBy = nullptr, *barShownBy = nullptr;
  std::vector<std::pair<const char *, std::vector<std::string>>> status, hint;
  std::vector<std::pair<TMenuItem *, const char *>> menuKeys;
};

// Everything the program holds put back as at a fresh start: the
// demonstrations' and the point set's objects released, the undo history,
// Random…'s seed, the classroom's and practice's state, no help request or
// pending answer, the language chosen at start-up. The windows stay.
void ResetProgram();
// ResetProgram, and the window made anew and shown, as the main window.
void RestartForm(TForm1 *&form);

// Where the installation keeps the help file and the point files; the
// desktop start-up points them at the installed copies.
extern std::string HelpDirectory, ExamplesDirectory;
