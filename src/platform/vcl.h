// The thin windowing and drawing layer the program is written against.
// Its names and meanings follow the classic form designer's library; the
// implementation over Qt lives in the .cpp files of this folder and in
// vcl_qt.h, which nothing outside platform/ and app/ includes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The root of every object the program creates one by one.
class TObject {};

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

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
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
  // The text in the canvas font, its cell painted in the brush colour.
  void TextOut(int x, int y, const std::string &text);

  // The colour word of the pixel's red, green and blue; clWhite outside.
  TColor Pixel(int x, int y) const;
  int Width() const;
  int Height() const;
  void SetSize(int w, int h);
  void FillAll(TColor c);

  // Called after every change of the pixels.
  std::function<void()> OnChange;
  // When set, every drawing call is recorded here as one line of text.
  std::vector<std::string> *Log = nullptr;

  struct Surface;
  Surface *surface() const { return s_.get(); }

private:
  void record(const std::string &line);
  void changed();
  std::unique_ptr<Surface> s_;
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

// A control placed at absolute client coordinates of its parent.
class TControl : public TObject {
public:
  virtual ~TControl();
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  const std::string &Caption() const { return caption_; }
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

  struct Native;
  Native *native() const { return native_; }

protected:
  void sync();
  Native *native_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string caption_;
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
  // What a user's click does: runs the handler when the button is
  // visible and enabled.
  void Click();
};

// ---------------------------------------------------------------- menu

class TMainMenu;

class TMenuItem : public TObject {
public:
  // A menu-bar item; with `submenu` it opens a list of items.
  TMenuItem(TMainMenu *menu, const std::string &caption, bool submenu);
  // An item in the list of `parent`.
  TMenuItem(TMenuItem *parent, const std::string &caption);
  ~TMenuItem();
  const std::string &Caption() const { return caption_; }
  TNotifyEvent OnClick;
  // Chooses the item, as a user does in the menu.
  void Click();
  const std::vector<TMenuItem *> &Items() const { return items_; }

  struct Native;
  Native *native() const { return native_; }

private:
  std::string caption_;
  std::vector<TMenuItem *> items_;
  TMainMenu *menu_;
  Native *native_ = nullptr;
};

class TMainMenu : public TObject {
public:
  explicit TMainMenu(TForm *owner);
  TForm *Owner() const { return owner_; }
  const std::vector<TMenuItem *> &Items() const { return items_; }
  // The item with this caption, at any depth, or null.
  TMenuItem *Find(const std::string &caption) const;

private:
  friend class TMenuItem;
  TForm *owner_;
  std::vector<TMenuItem *> items_;
  std::vector<std::unique_ptr<TMenuItem>> all_;
};

// ---------------------------------------------------------------- dialogs

class TOpenDialog : public TObject {
public:
  explicit TOpenDialog(TForm *owner);
  std::string DefaultExt;
  std::string FileName;
  std::string Filter;
  std::string Title;
  std::string InitialDir;
  // Shows the dialog; true when the user chose a file, now in FileName.
  bool Execute();

  // Tests and the scripted mode answer the dialog instead of a user: while
  // Scripted is set, Execute takes NextAnswer (none means cancel) and
  // clears it.
  static bool Scripted;
  static std::optional<std::string> NextAnswer;

private:
  TForm *owner_;
};

// A message the user must read; closes when the user closes it. Tests and
// the scripted mode set MessageHook to take it instead of a box.
void ShowMessage(const std::string &text);
extern std::function<void(const std::string &)> MessageHook;

// ---------------------------------------------------------------- help

constexpr unsigned HELP_CONTEXT = 1;

struct THelpRequest {
  std::string file;
  int context;
};
extern std::optional<THelpRequest> LastHelpRequest;
// Set by tests and the scripted mode: help requests open no window.
extern bool HelpHeadless;

// Opens the help file at the numbered topic, in a window of its own.
bool WinHelp(TForm *form, const std::string &file, unsigned command, int data);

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
  virtual ~TForm();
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

  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;

  struct Native;
  Native *native() const { return native_; }

private:
  void resized();
  Native *native_ = nullptr;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TColor color_ = clBtnFace;
};

// ---------------------------------------------------------------- application

class TApplication : public TObject {
public:
  void Initialize() {}
  std::string HelpFile;
  template <class F> void CreateForm(F *&form) {
    form = new F();
    MainForm = form;
  }
  // Shows the main window and runs the message loop until it is closed.
  int Run();
  TForm *MainForm = nullptr;
};

extern TApplication *Application;
