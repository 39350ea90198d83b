// The platform layer's controls, menu, dialogs, help and form: their
// properties live here; the back end, when there is one, is told of every
// change and shows it.
#include "platform/vcl.h"

#include <filesystem>

TApplication *Application = nullptr;
// May stay null: forms, controls, menus and dialogs then keep their properties and run their
// handlers without showing anything. Calls through it need a null test first, here or in the
// caller.
TBackend *Backend = nullptr;
TPlatformHooks Hooks;
std::string HelpCaption = "Help", HelpMissing = "Not found: ";

namespace {

// A script's back end: the one underneath (if any) shows the forms and
// writes the pictures; the dialogs take the script's answers; help, the
// side panel and the run's row open nothing, and no window closes.
class ScriptBackend : public TBackend {
public:
  // The back end that was current when Scripted put this one in front. When it is null, the
  // forwarded calls do nothing and return false, 0 or an empty string.
  TBackend *under = nullptr;

  void FormCreated(TForm *f) override { if (under) under->FormCreated(f); }
  void FormDestroyed(TForm *f) override { if (under) under->FormDestroyed(f); }
  void FormMoved(TForm *f) override { if (under) under->FormMoved(f); }
  void FormRetitled(TForm *f) override { if (under) under->FormRetitled(f); }
  void FormResized(TForm *f) override { if (under) under->FormResized(f); }
  void FormShown(TForm *f) override { if (under) under->FormShown(f); }
  void CanvasChanged(TForm *f) override { if (under) under->CanvasChanged(f); }
  void ControlCreated(TControl *c) override { if (under) under->ControlCreated(c); }
  void ControlChanged(TControl *c) override { if (under) under->ControlChanged(c); }
  void ControlDestroyed(TControl *c) override { if (under) under->ControlDestroyed(c); }
  void MenuItemCreated(TMenuItem *i) override { if (under) under->MenuItemCreated(i); }
  void MenuItemDestroyed(TMenuItem *i) override { if (under) under->MenuItemDestroyed(i); }
  void MenuItemChanged(TMenuItem *i) override { if (under) under->MenuItemChanged(i); }
  std::optional<std::string> OpenFile(TOpenDialog *) override { return file(); }
  std::optional<std::string> SaveFile(TSaveDialog *) override { return file(); }
  std::optional<std::string> Input(TInputDialog *d) override {
    // Each pass of the loop turns the first remaining backslash and n into one line break, so the
    // four characters a\nb become three. With no answer left, the loop is skipped and the dialog
    // counts as unanswered.
    std::optional<std::string> a = answer();
    // a script writes the lines of a text with "\n" between them
    for (size_t at; a && d->Multiline && (at = a->find("\\n")) != std::string::npos;) a->replace(at, 2, 1, '\n');
    return a;
  }
  void DialogDestroyed(TDialog *d) override { if (under) under->DialogDestroyed(d); }
  bool Download(const std::string &name, const std::string &text) override {
    return under && under->Download(name, text);
  }
  bool HasLinks() const override { return under && under->HasLinks(); }
  void ShareLesson(const std::string &text) override { if (under) under->ShareLesson(text); }
  bool ToggleFullScreen(TForm *f) override { return under && under->ToggleFullScreen(f); }
  bool FullScreen(const TForm *f) const override { return under && under->FullScreen(f); }
  bool HasFullScreen() const override { return under && under->HasFullScreen(); }
  void Message(const std::string &text) override { if (under) under->Message(text); }
  bool SavePicture(TForm *f, const std::string &path, bool widgets, double scale) override {
    return under && under->SavePicture(f, path, widgets, scale);
  }
  bool PicturesAsData() const override { return under && under->PicturesAsData(); }
  std::string PictureData(TForm *f, bool widgets, double scale) override {
    return under ? under->PictureData(f, widgets, scale) : std::string();
  }
  int Run(TForm *f) override { return under ? under->Run(f) : 0; }

private:
  // The script's answer, taken: each answers one dialog.
  static std::optional<std::string> answer() {
    std::optional<std::string> a = std::move(Hooks.answer);
    // Moving from an optional leaves it holding a moved-from string, so without this reset the
    // next dialog would take that string as its answer instead of finding none.
    Hooks.answer.reset();
    return a;
  }
  // A file's name, from the script's folder when it is relative.
  static std::optional<std::string> file() {
    std::optional<std::string> a = answer();
    // With the base /a/b, the answer ../c.txt becomes /a/c.txt. An absolute answer replaces the
    // base when the paths are joined.
    if (a && !Hooks.answerBase.empty())
      *a = (std::filesystem::path(Hooks.answerBase) / *a).lexically_normal().string();
    return a;
  }
} script;

} // namespace

void Headless(std::function<void(const std::string &)> message) {
  // The last help request is carried over the reset below, which drops everything else, including
  // an answer not yet taken and the answer folder. The new message handler has to be set after the
  // reset or it would be lost too.
  std::optional<THelpRequest> help = std::move(Hooks.lastHelp);
  Hooks = TPlatformHooks{};
  Hooks.lastHelp = std::move(help);
  Hooks.message = std::move(message);
  Scripted();
}

void Windowed() {
  if (Backend == &script) Backend = script.under;
}

void Scripted() {
  // A second call must change nothing: storing the script back end as its own `under` would make
  // each forwarded call recurse without end.
  if (Backend == &script) return;
  script.under = Backend;
  Backend = &script;
}

// ---------------------------------------------------------------- form

TForm::TForm(const std::string &caption, int clientWidth, int clientHeight)
    : Canvas(new TCanvas), caption_(caption), width_(clientWidth + NonClientWidth),
      height_(clientHeight + NonClientHeight) {
  Canvas->SetSize(clientWidth, clientHeight);
  Canvas->FillAll(color_);
  if (Backend) Backend->FormCreated(this);
  // Connected only after the first sizing and fill, so the back end hears of no canvas change
  // before FormCreated has told it of the form.
  Canvas->OnChange = [this] {
    if (Backend) Backend->CanvasChanged(this);
  };
}

TForm::~TForm() {
  while (!components_.empty()) components_.pop_back(); // buttons before their panel
  // Comes after the components are gone, as their destructors also call the back end, and before
  // the canvas is freed, as a back end may show the canvas memory without a copy.
  if (Backend) Backend->FormDestroyed(this);
  delete Canvas;
}

void TForm::SetCaption(const std::string &caption) {
  caption_ = caption;
  if (Backend) Backend->FormRetitled(this);
}

void TForm::SetLeft(int v) {
  left_ = v;
  if (Backend) Backend->FormMoved(this);
}

void TForm::SetTop(int v) {
  top_ = v;
  if (Backend) Backend->FormMoved(this);
}

void TForm::SetWidth(int v) {
  // An unchanged width skips the resize, which would wipe and redraw the canvas. The value is the
  // outer width, with NonClientWidth included. Setting width and height to new values runs the
  // whole resize twice.
  if (v == width_) return;
  width_ = v;
  resized();
}

void TForm::SetHeight(int v) {
  if (v == height_) return;
  height_ = v;
  resized();
}

void TForm::resized() {
  // The order matters: the canvas has its new size before the back end and OnResize look at it,
  // and the repaint comes last so that OnPaint draws with whatever OnResize has rearranged.
  Canvas->SetSize(ClientWidth(), ClientHeight());
  if (Backend) Backend->FormResized(this);
  if (OnResize) OnResize(this);
  Repaint();
}

void TForm::Repaint() {
  // The fill wipes the whole surface, so OnPaint has to draw the complete picture again, not just
  // what changed.
  Canvas->FillAll(color_);
  if (OnPaint) OnPaint(this);
}

void TForm::Show() {
  if (Backend) Backend->FormShown(this);
}

void TForm::MouseDown(TMouseButton button, int x, int y) {
  UserInput();
  if (OnMouseDown) OnMouseDown(this, button, 0, x, y);
  EventDone();
}

bool TForm::KeyDown(const std::string &key) {
  // The result is kept because EventDone must run after the handler, whether or not the key was
  // used. Without a handler the key counts as unused.
  const bool used = OnKeyDown && OnKeyDown(key);
  EventDone();
  return used;
}

// The component list also holds menus and dialogs, which the cast leaves out. The pointers
// returned stay owned by the form.
std::vector<TControl *> TForm::Controls() const {
  std::vector<TControl *> v;
  for (const auto &c : components_)
    if (auto *control = dynamic_cast<TControl *>(c.get())) v.push_back(control);
  return v;
}

// ---------------------------------------------------------------- controls

TControl::TControl(TForm *owner, TPanel *parent) : owner_(owner), parent_(parent) {
  // The form takes ownership here, so a control is made with new and not deleted by its maker.
  // ControlCreated is left to the derived constructors, because during this one the object is not
  // yet a panel or a button.
  owner->adopt(this);
}

TControl::~TControl() {
  // The derived part is already destroyed at this point, so the back end can rely only on what
  // TControl itself holds.
  if (Backend) Backend->ControlDestroyed(this);
}

void TControl::changed() {
  if (Backend) Backend->ControlChanged(this);
}

void TControl::SetLeft(int v) { SetBounds(v, top_, width_, height_); }
void TControl::SetTop(int v) { SetBounds(left_, v, width_, height_); }
void TControl::SetWidth(int v) { SetBounds(left_, top_, v, height_); }
void TControl::SetHeight(int v) { SetBounds(left_, top_, width_, v); }
// The four single setters all come through here. Calling it directly moves and sizes a control
// with one notice to the back end instead of up to four.
void TControl::SetBounds(int l, int t, int w, int h) {
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  changed();
}
void TControl::SetVisible(bool v) {
  visible_ = v;
  changed();
}
void TControl::SetEnabled(bool v) {
  enabled_ = v;
  changed();
}
void TControl::SetCaption(const std::string &v) {
  caption_ = v;
  ++captionsSet_;
  changed();
}
void TControl::SetColor(TColor v) {
  color_ = v;
  changed();
}
void TControl::SetFont(const TFont &f) {
  font_ = f;
  changed();
}

TPanel::TPanel(TForm *owner) : TControl(owner, nullptr) {
  if (Backend) Backend->ControlCreated(this);
}

// The parent must not be null: its owner is read here, and Click asks it whether it is visible.
TButton::TButton(TPanel *parent) : TControl(parent->Owner(), parent) {
  if (Backend) Backend->ControlCreated(this);
}

bool TButton::Click() {
  // A refused click returns before UserInput and EventDone, so it leaves no trace on the form. A
  // hidden panel blocks its buttons even though their own visible flag stays set.
  if (!visible_ || !enabled_ || !parent_->Visible()) return false;
  owner_->UserInput();
  if (OnClick) OnClick(this);
  // The owner is read from the button after the handler returns, so OnClick must not destroy the
  // button.
  owner_->EventDone();
  return true;
}

// ---------------------------------------------------------------- menu

TMainMenu::TMainMenu(TForm *owner) : owner_(owner) {
  owner->adopt(this);
  owner->menu_ = this;
}

TMainMenu::~TMainMenu() {
  // Items are reported newest first. A parent must exist before its entries can be added, so
  // entries are always reported before the item that holds them. The items themselves are freed
  // after this body, when all_ is destroyed.
  if (Backend)
    for (auto it = all_.rbegin(); it != all_.rend(); ++it) Backend->MenuItemDestroyed(it->get());
}

TMenuItem::TMenuItem(TMainMenu *menu, TMenuItem *parent, const std::string &caption, bool list)
    : caption_(caption), menu_(menu), parent_(parent), list_(list) {}

TMenuItem *TMainMenu::Add(const std::string &caption, bool list) {
  TMenuItem *i = new TMenuItem(this, nullptr, caption, list);
  // all_ owns items of both levels, while items_ only points to those of the menu bar, in the
  // order added. The back end is told last, when the item is already in its place.
  all_.emplace_back(i);
  items_.push_back(i);
  if (Backend) Backend->MenuItemCreated(i);
  return i;
}

TMenuItem *TMainMenu::Add(TMenuItem *parent, const std::string &caption) {
  TMenuItem *i = new TMenuItem(this, parent, caption, false);
  all_.emplace_back(i);
  parent->items_.push_back(i);
  if (Backend) Backend->MenuItemCreated(i);
  return i;
}

TMenuItem *TMainMenu::Find(const std::string &caption) const {
  // Searches both levels in the order of creation. The match is exact, and the first of several
  // equal captions wins.
  for (auto &i : all_)
    if (i->Caption() == caption) return i.get();
  return nullptr;
}

void TMenuItem::SetCaption(const std::string &caption) {
  caption_ = caption;
  if (Backend) Backend->MenuItemChanged(this);
}

void TMenuItem::SetChecked(bool v) {
  checked_ = v;
  if (Backend) Backend->MenuItemChanged(this);
}

void TMenuItem::Click() {
  if (list_) return;
  TForm *form = menu_->Owner();
  form->UserInput();
  if (OnClick) OnClick(this);
  form->EventDone();
}

// ---------------------------------------------------------------- dialogs

static bool hasSuffix(const std::string &path) {
  // Only the last part of the path counts, so a.b/c has no suffix.
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // A leading or a final dot alone does not make a suffix: .txt and x. have none, a.b has one.
  return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

TDialog::TDialog(TForm *owner) { owner->adopt(this); }

TDialog::~TDialog() {
  if (Backend) Backend->DialogDestroyed(this);
}

void TDialog::Ask() {
  // Without a back end or an answer, the dialog keeps its earlier value and OnAnswer does not run.
  if (std::optional<std::string> a = Backend ? ask() : std::nullopt) Answer(*a);
}

void TDialog::Answer(std::string answer) {
  // The value is stored first so that OnAnswer can read it from the dialog.
  take(std::move(answer));
  if (OnAnswer) OnAnswer();
}

void TFileDialog::take(std::string chosen) {
  // a typed name without an extension gets the default one
  std::error_code ec;
  // With the default txt, notes becomes notes.txt, and an existing folder called notes stays as it
  // is. The error code keeps a failed lookup from throwing; such a name counts as no folder.
  if (!DefaultExt.empty() && !hasSuffix(chosen) && !std::filesystem::is_directory(chosen, ec))
    chosen += "." + DefaultExt;
  FileName = chosen;
}

// Backend is used without a test here and in the two below, because Ask calls ask only when there
// is one.
std::optional<std::string> TOpenDialog::ask() { return Backend->OpenFile(this); }

std::optional<std::string> TSaveDialog::ask() { return Backend->SaveFile(this); }

std::optional<std::string> TInputDialog::ask() { return Backend->Input(this); }

void TInputDialog::take(std::string answer) { Text = std::move(answer); }

void ShowMessage(const std::string &text) {
  // The hook takes precedence over the back end; with neither, the text is dropped.
  if (Hooks.message)
    Hooks.message(text);
  else if (Backend)
    Backend->Message(text);
}

// ---------------------------------------------------------------- help

bool WinHelp(TForm *form, const std::string &file, unsigned command, int data) {
  // Recorded before any test, so the request can be read back even when no help opens or the file
  // is missing.
  Hooks.lastHelp = THelpRequest{file, data};
  if (command != HELP_CONTEXT || !Backend || !Backend->OpensHelp()) return true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) { // the same message wherever it is missing
    ShowMessage(HelpMissing + file);
    return false;
  }
  Backend->Help(form, file, data);
  return true;
}

// ---------------------------------------------------------------- application

int TApplication::Run() { return Backend && MainForm ? Backend->Run(MainForm) : 0; }
