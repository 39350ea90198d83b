#include "app/UnitKolmar.h"

#include "app/PointFile.h"
#include "demos/Demos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

static std::string firstExisting(const QStringList &dirs) {
  for (const QString &d : dirs)
    if (QFileInfo(d).isDir()) return QDir(d).absolutePath().toStdString();
  return dirs.isEmpty() ? std::string() : dirs.last().toStdString();
}

// An installed program finds its files beside it in share/kolmar; one run
// from the build tree finds them in the source tree.
static QStringList installedOrSource(const char *sub) {
  const QString app = QCoreApplication::applicationDirPath();
  return {app + "/../share/kolmar/" + sub, QStringLiteral(KOLMAR_SOURCE_DIR "/") + sub};
}

std::string HelpDirectory() { return firstExisting(installedOrSource("help")); }
std::string ExamplesDirectory() { return firstExisting(installedOrSource("examples")); }
std::string IconFile() {
  const QString app = QCoreApplication::applicationDirPath();
  for (const QString &f : {app + "/../share/icons/hicolor/64x64/apps/kolmar.png",
                           QStringLiteral(KOLMAR_SOURCE_DIR "/data/kolmar.png")})
    if (QFileInfo(f).isFile()) return f.toStdString();
  return {};
}

TForm1::TForm1() : TForm("МЕТОДЫ ВЫЧИСЛИТЕЛЬНОЙ ГЕОМЕТРИИ", 628, 406) {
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

  const struct {
    TButton *TForm1::*field;
    int left, width;
    const char *caption;
    void (TForm1::*handler)(TObject *);
  } buttons[] = {
      {&TForm1::Button1, -1, 144, "Выбор базовой точки", &TForm1::Baspoint},
      {&TForm1::Button2, 143, 123, "Построение веера", &TForm1::Veer},
      {&TForm1::Button3, 266, 148, "Перенумерация точек", &TForm1::Enumerate},
      {&TForm1::Button4, 414, 114, "Обходим точки", &TForm1::Obhod},
      {&TForm1::Button5, 528, 45, "Выход", &TForm1::GrahemClose},
  };
  int tab = 0;
  for (const auto &b : buttons) {
    TButton *button = new TButton(Panel1);
    button->SetBounds(b.left, 0, b.width, 25);
    button->SetCaption(b.caption);
    button->SetFont(controls);
    button->OnClick = Bind(b.handler);
    button->TabOrder = tab++;
    this->*b.field = button;
  }
  Button1->Hint = "Находим лексикографически наменьшую точку";

  Panel2 = new TPanel(this);
  Panel2->SetBounds(-4, 150, 650, 25);
  Panel2->BevelOuter = bvNone;
  Panel2->BorderSingle = true;
  Panel2->SetColor(clInfoBk);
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

  Data1 = new TMenuItem(MainMenu1, "Points", true);
  File1 = new TMenuItem(Data1, "File");
  Keyboard1 = new TMenuItem(Data1, "Keyboard");
  ConvexHull = new TMenuItem(MainMenu1, "Convex Hull", true);
  Jarvis2 = new TMenuItem(ConvexHull, "Jarvis");
  Grahem = new TMenuItem(ConvexHull, "Grahem");
  FastConv2 = new TMenuItem(ConvexHull, "FastConv");
  Help1 = new TMenuItem(MainMenu1, "Help", false);
  File1->OnClick = Bind(&TForm1::File1Click);
  Jarvis2->OnClick = Bind(&TForm1::JarvisClick);
  Grahem->OnClick = Bind(&TForm1::CrahemClick);
  FastConv2->OnClick = Bind(&TForm1::Fastconv1Click);
  Help1->OnClick = Bind(&TForm1::Help1Click);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->DefaultExt = "txt";
  OpenDialog1->FileName = "data.txt";
  OpenDialog1->Filter = "*.txt";
  OpenDialog1->Title = "sadff";
  OpenDialog1->InitialDir = ExamplesDirectory();

  OnMouseDown = [this](TObject *s, TMouseButton b, TShiftState sh, int x, int y) {
    Pointer(s, b, sh, x, y);
  };
  OnPaint = Bind(&TForm1::FormPaint);
  TForm::OnResize = Bind(&TForm1::OnResize);
  init(this);
}

TForm1::~TForm1() {
  for (TControl *c : std::initializer_list<TControl *>{Button1, Button2, Button3, Button4,
                                                       Button5, Panel1, Panel2, Panel3})
    delete c;
  delete OpenDialog1;
  delete MainMenu1;
  if (Form1 == this) Form1 = nullptr;
}

TNotifyEvent TForm1::Bind(void (TForm1::*handler)(TObject *)) {
  return [this, handler](TObject *sender) { (this->*handler)(sender); };
}

void TForm1::Append(TPanel *panel, const std::string &sentence) {
  panel->SetCaption(panel->Caption() + sentence);
}

void TForm1::init(TObject *) {
  SetColor(clAqua);
  Canvas->Font.Color = clRed;
  Canvas->Font.Name = "Small Fonts";
  Canvas->Font.Size = 6;
  PointCount = 0;
  GrahamMode = JarvisMode = FastMode = false;
  Panel1->Hide();
  Panel2->Hide();
  SetHeight(450);
  Panel1->SetColor(clBtnFace);
  SetTop(0);
  SetLeft(0);
  Panel3->SetTop(Height() - 90);
  Panel3->SetHeight(90);
}

void TForm1::OnResize(TObject *) {
  if (Panel1->Visible()) Panel1->SetTop(Height() - 72);
  if (Panel2->Visible()) Panel2->SetTop(Height() - 97);
  if (Panel3->Visible()) Panel3->SetTop(Height() - 90);
}

void TForm1::FormPaint(TObject *) {
  if ((JarvisMode || GrahamMode) && PointCount > 0)
    for (int a = 1; a <= PointCount; ++a)
      for (int b = 1; b <= PointCount; ++b) {
        if (Lines[a][b].exist) LineDraw(a, b);
        if (Vectors[a][b].exist) VectorDraw(a, b);
      }
  for (int i = 1; i <= PointCount; ++i) Points[i]->Show();
  if (FastMode) DrawRing();
}

void TForm1::Help1Click(TObject *) {
  int context = 0;
  if (GrahamMode) context = 1;
  if (JarvisMode) context = 2;
  if (FastMode) context = 3;
  WinHelp(this, HelpDirectory() + "/Geom.hlp", HELP_CONTEXT, context);
}

// ---------------------------------------------------------------- point input

static m_point *newPoint(int x, int y, int num) {
  m_point *p = new m_point;
  p->x = x;
  p->y = y;
  p->diam = 9;
  p->num = num;
  p->pc = clBlack;
  p->bc = clInfoBk;
  p->ext = true;
  return p;
}

void TForm1::Pointer(TObject *, TMouseButton Button, TShiftState, int X, int Y) {
  const int W = Width(), H = Height();
  if (Button != mbRight) return;
  if (PointCount >= MaxPoints) return;
  if (!(9 < X && X < W - 14 && 9 < Y && Y < H - 109)) return;
  // The Graham and Jarvis tables hold objects for the points present at
  // their start only.
  if (GrahamMode || JarvisMode) return;
  ++PointCount;
  Points[PointCount] = newPoint(X, H - Y, PointCount);
  Points[PointCount]->Show();
}

void TForm1::File1Click(TObject *) {
  if (GrahamMode || JarvisMode) {
    ShowMessage("Во время демонстрации точки загружать нельзя. Сначала завершите её "
                "кнопкой «Выход».");
    return;
  }
  if (!OpenDialog1->Execute()) return;
  PointFile file = ReadPointFile(OpenDialog1->FileName);
  if (!file.error.empty()) {
    ShowMessage(file.error);
    return;
  }
  ReleasePoints();
  const int n = int(file.points.size());
  PointCount = n;
  if (n == 0) return;
  long long xmin = file.points[0].x, xmax = xmin, ymin = file.points[0].y, ymax = ymin;
  for (const FilePoint &p : file.points) {
    xmin = std::min<long long>(xmin, p.x);
    xmax = std::max<long long>(xmax, p.x);
    ymin = std::min<long long>(ymin, p.y);
    ymax = std::max<long long>(ymax, p.y);
  }
  // One whole divisor for both axes, never enlarging, chosen so that every
  // point lands where a right click could have put it: client x from 20 to
  // W - 15, client y from 20 to H - 110.
  const int W = Width(), H = Height();
  const long long spanX = std::max(1, W - 34), spanY = std::max(1, H - 129);
  const long long d = std::max((xmax - xmin) / spanX, (ymax - ymin) / spanY) + 1;
  for (int i = 1; i <= n; ++i) {
    const FilePoint &p = file.points[i - 1];
    const int x = int((p.x - xmin) / d + 20);
    const int y = int(H - (p.y - ymin) / d - 20);
    Points[i] = newPoint(x, y, i);
    Points[i]->Show();
  }
}
