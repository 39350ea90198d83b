// The thin windowing and drawing layer the program is written against.
// Its names and meanings follow the classic form designer's library. This
// half knows no toolkit: controls keep their properties here, the canvas
// draws on a pixel surface of its own, and a back end (platform/qt for the
// desktop) shows them and feeds the window system's events in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The root of every object the program creates one by one.
class TObject {
public:
  virtual ~TObject() = default;
};

// An object that a form owns and releases with itself.
class TComponent : public TObject {};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// ---------------------------------------------------------------- colours

// A colour word 0x00BBGGRR; a word with the top bit set names a system colour.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clInfoBk = 0x80000018;

// The colour word of the red, green and blue that a colour is drawn in:
// system colours are resolved here and nowhere else.
TColor ColorToRGB(TColor c);

// "0x00FFFF00", the way colour words are printed.
std::string ColorText(TColor c);

// ---------------------------------------------------------------- canvas

struct TRect {
  int Left, Top, Right, Bottom; // Right and Bottom excluded
};

// What a line stands for, to a drawing that tells marks apart by their
// lines (paper printed in black and white): a segment, an arrow's shaft, or
// a line that always stays solid (an arrow head's outline).
enum TLineMark : std::uint8_t { lmSegment, lmShaft, lmSolid };

struct TPen {
  TColor Color = clBlack; // every line is one pixel wide at 1x
  TLineMark Mark = lmSegment; // kept with each line; the 1x surface draws them all alike
};

// Marks told apart without colour, for a drawing at scale (paper printed in
// black and white): lines by their width and dashes, circles by their rims.
// Lengths are in 1x pixels.
struct TMarkStyle {
  struct Line {
    double width = 1, dash = 0, gap = 0; // dash 0: solid
  };
  std::map<TColor, Line> segments; // by pen colour; a colour not named is drawn solid
  Line shafts;
  struct Rim {
    double width = 1;
    bool dashed = false, doubled = false; // doubled: a second thin ring inside
  };
  std::map<TColor, Rim> outlines, fills; // by pen and by brush colour; combined
  double leastWidth = 0; // a segment of a colour not named: at least this wide (0: as at 1x)
  double labelSize = 1;  // labels this many times their size (above 1: from the face's outlines, bold)
};

struct TBrush {
  TColor Color = clWhite;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8; // points
  TColor Color = clWindowText;
};

enum TFillStyle { fsBorder, fsSurface };

// A raster surface of the client area. Antialiasing is off: lines are
// 8-connected, fills 4-connected, so an outline always holds a fill.
// Drawing outside the surface is clipped.
class TCanvas {
public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas &) = delete;
  TCanvas &operator=(const TCanvas &) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void MoveTo(int x, int y);
  // A line in the pen colour from the pen position to (x, y), the last
  // pixel excluded; the pen position moves to (x, y).
  void LineTo(int x, int y);
  // The ellipse inside the rectangle (x1, y1)-(x2, y2), right and bottom
  // edges excluded: outline in the pen colour, inside in the brush colour.
  void Ellipse(int x1, int y1, int x2, int y2);
  // fsBorder: paint every pixel connected to (x, y) that is not of colour c;
  // fsSurface: paint every pixel connected to (x, y) that is of colour c.
  // With `within`, a region that would reach outside that rectangle is not
  // painted at all.
  void FloodFill(int x, int y, TColor c, TFillStyle style,
                 const TRect *within = nullptr);
  // A circle's outline of radius r around (cx, cy), `width` pixels wide,
  // in the pen colour: the pixels whose centres lie from r - width / 2 to
  // r + width / 2 away.
  void Ring(int cx, int cy, int r, int width);
  // The text in the canvas font, its cell painted in the brush colour.
  void TextOut(int x, int y, const std::string &text);
  // How wide TextOut draws the text: the advances of its characters.
  static int TextWidth(const std::string &text);
  // How tall its cell is.
  static int TextHeight();

  // The colour word of the pixel's red, green and blue; clWhite outside.
  TColor Pixel(int x, int y) const;
  int Width() const;
  int Height() const;
  void SetSize(int w, int h);
  void FillAll(TColor c);
  // The surface: Height() rows of Width() pixels, row after row, each the
  // bytes red, green, blue, 255.
  const std::uint32_t *Bits() const;

  // The drawing at any size. The calls made since the surface was last
  // cleared are kept, and can be drawn again at a scale s from 1 to 8 (a
  // real number; above 8, 8) on a surface of round(W·s) x round(H·s)
  // pixels by the same raster rules: the 1x pixel (x, y) stands at
  // ((x + 0.5)·s, (y + 0.5)·s), lines and rings are s times as wide, each
  // fill paints the scaled pixels of what it painted at 1x, and labels come
  // from the face's outlines at s times the size. Scale 1 is the 1x surface.
  static constexpr double MaxScale = 8;
  struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels; // as Bits()
  };
  // The drawing at scale s, on a picture of its own; with a style, its
  // marks told apart without colour (the fills still follow their 1x pixels).
  Picture DrawAt(double s, const TMarkStyle *style = nullptr) const;
  // The drawing as it stands, kept to be drawn later at any scale exactly
  // as DrawAt draws it then (a handout's figure): its calls, and its 1x
  // pixels, which are not the calls drawn again at 1.
  struct Call;
  struct Figure {
    int w = 0, h = 0;
    TColor cleared = clWhite;
    const TMarkStyle *style = nullptr; // the canvas's Style then
    std::shared_ptr<const std::vector<Call>> calls;
    std::shared_ptr<const std::vector<std::uint32_t>> pixels;
  };
  Figure Keep() const;
  // Figures may be drawn on several threads at once (the style unchanged meanwhile).
  static Picture DrawAt(const Figure &f, double s, const TMarkStyle *style = nullptr);
  // Keeps a surface at scale s beside the 1x one, shown by the back ends:
  // every call is drawn on both, the scaled one when it is next shown (the
  // calls since it was last shown; after the scale changes or the surface
  // is cleared, all of them on a cleared surface: a repaint costs one
  // drawing, however often the picture was cleared, and what a clearing
  // wipes out before it is shown is never drawn there). A scale of 1 or
  // less keeps none.
  void ShowScale(double s);
  // The surface shown: the scaled one, or else the 1x surface.
  double ShownScale() const;
  int ShownWidth() const;
  int ShownHeight() const;
  const std::uint32_t *ShownBits() const;

  // A picture shown instead of the drawing (Compare's surface of its own):
  // while set, the back ends show Instead(s), s the scale they show the
  // canvas at, fitted into InsteadArea (1x client pixels; centred, its
  // proportions kept) on the form's colour, and DrawAt gives Instead(s).
  std::function<const Picture &(double s)> Instead;
  TRect InsteadArea{};

  // The marks drawn in this style at every scale, the 1x surface too (null:
  // as designed). A change shows at the next clearing of the surface.
  const TMarkStyle *Style = nullptr;

  // Called after every change of the pixels.
  std::function<void()> OnChange;
  // Draws nothing at all, however it is called: the window of a trial run,
  // whose picture nobody sees (no step reads a pixel back).
  bool Blind = false;
  // When set, every drawing call is recorded here as one line of text.
  std::vector<std::string> *Log = nullptr;

  struct Surface;
  struct Call;

private:
  void record(const std::string &line);
  void changed();
  // Keeps a drawing call, for the scaled surface too.
  void keep(Call &&c);
  std::unique_ptr<Surface> s_;
  std::vector<Call> calls_; // since the surface was last cleared
  TColor cleared_ = clWhite; // the colour it was cleared to
  std::unique_ptr<Surface> shown_; // the scaled surface, or null
  mutable bool shownStale_ = false; // to be cleared and drawn again whole before it is shown
  mutable size_t shownDrawn_ = 0;  // the calls drawn on it, unless stale
  double shownScale_ = 1;
  int penX_ = 0, penY_ = 0;
  // The ellipse drawn last, while nothing has been drawn since: a border
  // fill inside it, bounded by its outline and in its fill colour, would
  // change no pixel.
  struct LastEllipse {
    TRect rect;
    TColor pen, brush;
  };
  std::optional<LastEllipse> lastEllipse_;
};

// ---------------------------------------------------------------- controls

class TForm;
class TPanel;

// A control placed at absolute client coordinates of its parent, owned by
// its form.
class TControl : public TComponent {
public:
  ~TControl() override;
  TForm *Owner() const { return owner_; }
  TPanel *Parent() const { return parent_; } // null: the form's client area
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  const std::string &Caption() const { return caption_; }
  // How many times the caption was set, the same text again included: each
  // is a new thing to say to a screen reader.
  int CaptionsSet() const { return captionsSet_; }
  TColor Color() const { return color_; }
  const TFont &Font() const { return font_; }
  int TabOrder = 0;

  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void SetBounds(int l, int t, int w, int h);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool v);
  void SetEnabled(bool v);
  void SetCaption(const std::string &v);
  void SetColor(TColor v);
  void SetFont(const TFont &f);

  struct Native; // the back end's widget
  Native *native = nullptr;

protected:
  TControl(TForm *owner, TPanel *parent);
  void changed();
  TForm *owner_;
  TPanel *parent_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string caption_;
  int captionsSet_ = 0;
  TColor color_ = clBtnFace;
  TFont font_;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
public:
  explicit TPanel(TForm *owner);
  TBevelCut BevelOuter = bvRaised;
  bool BorderSingle = false; // a single-line border instead of bevels
  bool Ctl3D = true;
};

class TButton : public TControl {
public:
  explicit TButton(TPanel *parent);
  TNotifyEvent OnClick;
  std::string Hint;
  // What a user's click does: runs the handler only while the button and
  // its panel are visible and the button is enabled. True when it ran.
  bool Click();
};

// ---------------------------------------------------------------- menu

class TMainMenu;

class TMenuItem : public TObject {
public:
  const std::string &Caption() const { return caption_; }
  void SetCaption(const std::string &caption);
  // A check mark before the caption.
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Checkable = false;
  TMainMenu *Menu() const { return menu_; }
  TMenuItem *Parent() const { return parent_; } // null on the menu bar
  bool HasList() const { return list_; }
  TNotifyEvent OnClick;
  // Chooses the item, as a user does in the menu.
  void Click();
  const std::vector<TMenuItem *> &Items() const { return items_; }

  struct Native; // the back end's action
  Native *native = nullptr;

private:
  friend class TMainMenu;
  TMenuItem(TMainMenu *menu, TMenuItem *parent, const std::string &caption, bool list);
  std::string caption_;
  TMainMenu *menu_;
  TMenuItem *parent_;
  bool list_;
  bool checked_ = false;
  std::vector<TMenuItem *> items_;
};

class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TForm *owner);
  ~TMainMenu() override;
  TForm *Owner() const { return owner_; }
  const std::vector<TMenuItem *> &Items() const { return items_; }
  // A menu-bar item; with `list` it opens a list of items.
  TMenuItem *Add(const std::string &caption, bool list);
  // An item in the list of `parent`.
  TMenuItem *Add(TMenuItem *parent, const std::string &caption);
  // The item with this caption, at any depth, or null.
  TMenuItem *Find(const std::string &caption) const;

private:
  TForm *owner_;
  std::vector<TMenuItem *> items_;
  std::vector<std::unique_ptr<TMenuItem>> all_;
};

// ---------------------------------------------------------------- dialogs

// What every dialog shares: Ask shows it, and the answer, given at once (a
// modal dialog, a script's answer) or later (the page answers after the
// call), is taken into the dialog and applied by OnAnswer, once.
class TDialog : public TComponent {
public:
  explicit TDialog(TForm *owner);
  ~TDialog() override;
  std::function<void()> OnAnswer;
  // Shows the dialog; an answer given at once is taken and applied.
  void Ask();
  // The answer to a dialog a back end showed without answering at once.
  void Answer(std::string answer);

protected:
  // The back end's answer; none: cancel, or later.
  virtual std::optional<std::string> ask() = 0;
  // The answer into the dialog's fields.
  virtual void take(std::string answer) = 0;
};

// What the open and the save dialog share: their settings, and the choice
// of a file, which a script answers and a typed name without an extension
// completes with DefaultExt.
class TFileDialog : public TDialog {
public:
  using TDialog::TDialog;
  std::string DefaultExt;
  std::string FileName; // the file chosen, once answered
  std::string Filter;
  std::string Title;
  std::string InitialDir;

protected:
  void take(std::string answer) override;
};

class TOpenDialog : public TFileDialog {
public:
  using TFileDialog::TFileDialog;

protected:
  std::optional<std::string> ask() override;
};

// Asks where to write a file.
class TSaveDialog : public TFileDialog {
public:
  using TFileDialog::TFileDialog;

protected:
  std::optional<std::string> ask() override;
};

// Asks for a line of text, a number, or (Multiline) a text of many lines.
class TInputDialog : public TDialog {
public:
  using TDialog::TDialog;
  std::string Title;
  std::string Prompt;
  std::string Text; // shown at first; what the user entered, once answered
  bool Multiline = false;
  int SelectLine = 0; // a line of Text (from 1) shown selected; 0: none

protected:
  std::optional<std::string> ask() override;
  void take(std::string answer) override;
};

// A message the user must read; closes when the user closes it.
void ShowMessage(const std::string &text);

// ---------------------------------------------------------------- help

constexpr unsigned HELP_CONTEXT = 1;

struct THelpRequest {
  std::string file;
  int context;
};

// The help's words, in the interface's language: its window's title, and
// the message that a help file cannot be found (the file's name follows).
extern std::string HelpCaption, HelpMissing;

// Opens the help file at the numbered topic, in the form's help window; a
// missing file is told in a message.
bool WinHelp(TForm *form, const std::string &file, unsigned command, int data);

// ---------------------------------------------------------------- hooks

// How the platform meets the outside world when no user sits in front of
// it: the scripted mode, tests, benchmarks, the fuzz target and handouts
// all put a script's back end in front with Headless().
struct TPlatformHooks {
  // What the script's back end answers the next dialog (none: cancel). A
  // file dialog takes a relative answer from answerBase; a text of many
  // lines has "\n" between its lines.
  std::optional<std::string> answer;
  std::string answerBase;
  // Where messages go instead of a message box; null: a box.
  std::function<void(const std::string &)> message;
  // The last help request, headless or not.
  std::optional<THelpRequest> lastHelp;
};
extern TPlatformHooks Hooks;
// Hooks as a headless run needs them: no answer, messages to `message`;
// the last help request stays, a part of the session a page's script joins.
// A script's back end goes in front of the one there is (or of none): the
// forms show and pictures are written as that one does it, but dialogs take
// the script's answers, help opens no window, and nothing opens beside the
// window or closes it. Windowed takes it away again, Scripted puts it back;
// both leave the hooks as they are.
void Headless(std::function<void(const std::string &)> message);
void Windowed();
void Scripted();

// ---------------------------------------------------------------- form

enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button,
                                       TShiftState Shift, int X, int Y)>;

class TForm : public TObject {
public:
  // The outer size is larger than the client area by fixed allowances for
  // the frame, the caption bar and the menu bar.
  static constexpr int NonClientWidth = 8;
  static constexpr int NonClientHeight = 40;

  TForm(const std::string &caption, int clientWidth, int clientHeight);
  ~TForm() override;
  TForm(const TForm &) = delete;
  TForm &operator=(const TForm &) = delete;

  TCanvas *Canvas;

  const std::string &Caption() const { return caption_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int ClientWidth() const { return width_ - NonClientWidth; }
  int ClientHeight() const { return height_ - NonClientHeight; }
  TColor Color() const { return color_; }
  TMainMenu *Menu() const { return menu_; }
  void SetCaption(const std::string &caption);
  void SetLeft(int v);
  void SetTop(int v);
  // A change of size resizes the surface, raises OnResize and repaints.
  void SetWidth(int v);
  void SetHeight(int v);
  void SetColor(TColor v) { color_ = v; }

  // Fills the client area with the form's colour and runs OnPaint.
  void Repaint();
  void Show();
  // The mouse-down event, as the window system delivers it.
  void MouseDown(TMouseButton button, int x, int y);
  // A key, by its name ("Space", "PageDown", "P", "Plus", "Ctrl+S", "7",
  // ...), as the window system delivers it; true when the form used it.
  bool KeyDown(const std::string &key);

  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  std::function<bool(const std::string &key)> OnKeyDown;
  // The clock moved on by ms milliseconds (a timer of the event loop, or a
  // script's wait).
  std::function<void(int ms)> OnTick;
  // Raised before every action of a user: a mouse press, a menu choice, a
  // click on a button (not while Quiet is set: the program's own presses).
  TNotifyEvent OnUserInput;
  // Raised after every event delivered to the form: a mouse press, a key,
  // a click on a button or a menu item (the program's own clicks too).
  TNotifyEvent OnEventDone;
  // The user closed the side panel's window.
  TNotifyEvent OnSidePanelClosed;
  // A position chosen on the run controls' timeline, as a user chose it.
  std::function<void(int step)> OnStepChosen;
  void ChooseStep(int step) {
    UserInput();
    if (OnStepChosen) OnStepChosen(step);
    EventDone();
  }
  void EventDone() {
    if (OnEventDone) OnEventDone(this);
  }
  bool Quiet = false;
  void UserInput() {
    if (!Quiet && OnUserInput) OnUserInput(this);
  }
  // Every control the form owns, in the order they were made.
  std::vector<TControl *> Controls() const;

  struct Native; // the back end's window
  Native *native = nullptr;

private:
  friend class TControl;
  friend class TMainMenu;
  friend class TDialog;
  void adopt(TComponent *c) { components_.emplace_back(c); }
  void resized();
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TColor color_ = clBtnFace;
  TMainMenu *menu_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_; // released last first
};

// ---------------------------------------------------------------- back end

// A panel of text beside a form, in a window of its own: a title, numbered
// lines of which one may be highlighted, and notes under them.
struct TSidePanel {
  std::string title;
  std::vector<std::string> lines;
  int line = 0; // the highlighted one, 1 to lines.size(); 0 for none
  std::vector<std::string> notes;
  bool operator==(const TSidePanel &) const = default;
};

// The row of run controls a form shows while a demonstration runs: the
// next step, a step back, back to the start, the step counter and a
// timeline whose positions are the presses, the key steps ticked. The
// back end hands a button to the form as its key ("Right", "Left",
// "Home") and a position chosen on the timeline to ChooseStep.
struct TStepBar {
  std::string next, back, start; // the buttons' names
  std::string counter;            // "Step 5 of 24"
  std::string timeline;           // the timeline's name
  bool canNext = false, canBack = false;
  int step = 0, steps = 0; // the timeline's position and its end
  std::vector<int> keySteps;
  bool timelineShown = true; // an exercise hides it
  // more buttons, each standing for a key: its name, caption and whether it acts now
  struct Key {
    std::string key, caption;
    bool acts;
    bool operator==(const Key &) const = default;
  };
  std::vector<Key> keys;
  bool operator==(const TStepBar &) const = default;
};

// What a back end does for the platform layer: widgets that show the forms
// and controls, real dialogs, the help window, pictures. Every call does
// nothing unless a back end does more; without one (Backend null) the
// platform works alone.
class TBackend {
public:
  virtual ~TBackend() = default;
  virtual void FormCreated(TForm *) {}
  virtual void FormDestroyed(TForm *) {}
  virtual void FormMoved(TForm *) {}
  virtual void FormRetitled(TForm *) {}
  virtual void FormResized(TForm *) {}
  virtual void FormShown(TForm *) {}
  virtual void CanvasChanged(TForm *) {}
  virtual void ControlCreated(TControl *) {}
  virtual void ControlChanged(TControl *) {}
  virtual void ControlDestroyed(TControl *) {}
  virtual void MenuItemCreated(TMenuItem *) {}
  virtual void MenuItemDestroyed(TMenuItem *) {}
  virtual void MenuItemChanged(TMenuItem *) {}
  // The dialogs: the answer, or none for a cancel. A back end that answers
  // later (a page) returns none and hands the answer to TDialog::Answer.
  virtual std::optional<std::string> OpenFile(TOpenDialog *) { return std::nullopt; }
  virtual std::optional<std::string> SaveFile(TSaveDialog *) { return std::nullopt; }
  virtual std::optional<std::string> Input(TInputDialog *) { return std::nullopt; }
  // A dialog goes, with the window that owns it: no answer reaches it now.
  virtual void DialogDestroyed(TDialog *) {}
  // A page writes no files: it hands the text to the user as a download
  // (true); a desktop writes the file itself (false).
  virtual bool Download(const std::string & /*name*/, const std::string & /*text*/) { return false; }
  // A page shares a lesson as a link to itself; a desktop has no links.
  virtual bool HasLinks() const { return false; }
  virtual void ShareLesson(const std::string & /*text*/) {}
  // Full screen: the client area scaled by the largest whole factor that
  // fits the screen. False where the back end has none.
  virtual bool ToggleFullScreen(TForm *) { return false; }
  virtual bool FullScreen(const TForm *) const { return false; }
  virtual bool HasFullScreen() const { return false; }
  // Closes the window as its close button does, which ends the program.
  // False where the back end has no window of its own to close.
  virtual bool CloseForm(TForm *) { return false; }
  virtual void Message(const std::string &) {}
  // The help window at a topic; OpensHelp says whether there is one.
  virtual bool OpensHelp() const { return false; }
  virtual void Help(TForm *, const std::string & /*file*/, int /*topic*/) {}
  // Shows the side panel of a form as given, or closes it (null).
  virtual void SidePanel(TForm *, const TSidePanel * /*panel*/) {}
  // Shows a form's row of run controls as given, or hides it (null).
  virtual void StepBar(TForm *, const TStepBar * /*bar*/) {}
  // Writes the client area as PNG: with `widgets` as the user sees it at
  // 1x, else the canvas alone drawn at `scale`. False when it cannot.
  virtual bool SavePicture(TForm *, const std::string & /*path*/, bool /*widgets*/, double /*scale*/) {
    return false;
  }
  // A page has no files to write: a picture is printed as a PNG data URL.
  virtual bool PicturesAsData() const { return false; }
  virtual std::string PictureData(TForm *, bool /*widgets*/, double /*scale*/) { return {}; }
  // Shows the main window and runs the event loop until it is closed.
  virtual int Run(TForm *) { return 0; }
};
extern TBackend *Backend;

// ---------------------------------------------------------------- application

class TApplication : public TObject {
public:
  void Initialize() {}
  template <class F> void CreateForm(F *&form) {
    form = new F();
    MainForm = form;
  }
  // Shows the main window and runs the message loop until it is closed.
  int Run();
  TForm *MainForm = nullptr;
};

extern TApplication *Application;
