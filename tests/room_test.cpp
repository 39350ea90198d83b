// The room view: the picture for a room, a phone or paper.
#include "app/Practice.h"
#include "reference.h"

#include <cmath>

namespace {

struct Room : Session {
  // The rows (or columns) of the picture p, between from and to, in which
  // column (row) `at` has a pixel of that colour: a mark's extent across it.
  static int extent(const TCanvas::Picture &p, TColor colour, int at, int from, int to, bool down) {
    int n = 0;
    for (int v = from; v < to; ++v) {
      const int x = down ? at : v, y = down ? v : at;
      n += (p.pixels[size_t(y) * p.w + x] & 0xFFFFFF) == ColorToRGB(colour);
    }
    return n;
  }
  static int count(const TCanvas::Picture &p, TColor colour) {
    int n = 0;
    for (std::uint32_t px : p.pixels) n += (px & 0xFFFFFF) == ColorToRGB(colour);
    return n;
  }
  // Every press of the running demonstration, with what to check after each.
  void pressThrough(const std::function<void(int)> &after) {
    for (int press = 1; press < 400; ++press) {
      TButton *b = form->NextStepButton();
      if (!b) break;
      b->Click();
      after(press);
    }
  }
  // 49 points on a circle, as a teacher's set for a room.
  static std::vector<XY> circle() {
    std::vector<XY> pts;
    for (int i = 0; i < 49; ++i)
      pts.push_back({int(std::lround(315 + 150 * std::cos(2 * M_PI * i / 49))),
                     int(std::lround(275 + 150 * std::sin(2 * M_PI * i / 49)))});
    return pts;
  }
};

// Convex Hull > Room view, right after the demonstrations and before
// Practice, ticked while on; the key V, the script's `view` and `state.view`
// agree; `reset` returns to the standard view.
TEST_F(Room, TheMenuTheKeyAndTheScriptTurnItOnAndOff) {
  TMenuItem *item = form->MainMenu1->Find("Room view");
  ASSERT_NE(item, nullptr);
  const std::vector<TMenuItem *> &hull = form->ConvexHull->Items();
  const auto at = std::find(hull.begin(), hull.end(), item) - hull.begin();
  EXPECT_EQ(size_t(at), Demonstrations.size());
  EXPECT_EQ(hull[size_t(at) + 1], form->Practice1);
  auto view = [&] { return nlohmann::json::parse(StateJson(form))["view"]; };
  std::vector<bool> chosen; // what the window remembers: the user's choices only
  form->OnViewChosen = [&](bool room) { chosen.push_back(room); };
  EXPECT_EQ(view(), "standard");
  item->Click();
  EXPECT_EQ(view(), "room");
  EXPECT_TRUE(item->Checked());
  form->KeyDown("V");
  EXPECT_EQ(view(), "standard");
  EXPECT_FALSE(item->Checked());
  form->ShowRoomView(true);
  form->ShowRoomView(false);
  EXPECT_EQ(chosen, (std::vector<bool>{true, false}));
  std::ostringstream out, err;
  std::istringstream script("view room\nstate\nreset\nstate\nview standard\nview room\nkey V\nstate\n");
  ASSERT_EQ(RunScript(form, script, ".", out, err), 0) << err.str();
  std::vector<std::string> views;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) views.push_back(nlohmann::json::parse(line)["view"]);
  EXPECT_EQ(views, (std::vector<std::string>{"room", "standard", "standard"}));
  std::istringstream bad("view large\n");
  EXPECT_EQ(RunScript(form, bad, ".", out, err), 2);
}

// Labels at least 11 pixels tall at 1x (the standard view's are 6), beside
// their points, and as much larger as the picture.
TEST_F(Room, LabelsAreElevenPixelsTallAndScaleWithThePicture) {
  setPoints({{100, 100}, {200, 100}});
  Points[2]->num = 48;
  for (bool room : {false, true}) {
    form->ShowRoomView(room);
    for (double s : {1.0, 2.5}) {
      const TCanvas::Picture p = form->Canvas->DrawAt(s);
      for (int k : {1, 2}) {
        const int x = Points[k]->x, y = H() - Points[k]->y;
        int top = 1 << 20, bottom = -1;
        for (int Y = int((y - 12) * s); Y < int((y + 12) * s); ++Y)
          for (int X = int((x - 8) * s); X < int((x + 45) * s); ++X)
            if ((p.pixels[size_t(Y) * p.w + X] & 0xFFFFFF) == (room ? clBlack : ColorToRGB(form->Canvas->Font.Color)) &&
                (!room || X >= int((x + 11) * s))) { // beside the circle's outline
              top = std::min(top, Y);
              bottom = std::max(bottom, Y);
            }
        const int tall = bottom - top + 1;
        if (room)
          EXPECT_GE(tall, std::ceil(11 * s)) << "label " << k << " at " << s;
        else
          EXPECT_LE(tall, 7 * s) << "label " << k << " at " << s;
      }
    }
  }
}

// Hull edges and new edges at least 3 pixels wide at 1x, every other line
// at least 2, each as much wider as the picture.
TEST_F(Room, LinesAreThickAndScaleWithThePicture) {
  const struct {
    TColor colour;
    int least;
  } cases[] = {{clBlue, 3}, {clGreen, 3}, {clRed, 2}, {clBlack, 2}, {0x00808080, 2}, {clFocus, 3}};
  form->ShowRoomView(true);
  setPoints({{100, 200}, {400, 200}});
  for (const auto &c : cases) {
    form->Canvas->FillAll(clAqua);
    Lines[1][2] = {true, c.colour};
    LineDraw(1, 2);
    for (double s : {1.0, 2.5}) {
      const TCanvas::Picture p = form->Canvas->DrawAt(s);
      const int y = H() - 200;
      int widest = 0; // dashed lines: the widest of the columns they cross
      for (int x = 150; x < 350; ++x)
        widest = std::max(widest, extent(p, c.colour, int(x * s), int((y - 10) * s), int((y + 10) * s), true));
      EXPECT_GE(widest, int(std::floor(c.least * s))) << ColorText(c.colour) << " at " << s;
    }
  }
}

// On every demonstration, at every press, the step's focus is drawn in
// clFocus, and nothing else is: with no focus, or in the standard view,
// there is none of that colour. The Jarvis march's support vector shows
// however short it is.
TEST_F(Room, TheFocusIsDrawnInAColourNothingElseUses) {
  EXPECT_NE(clFocus, TColor(WrongRing)); // practice's ring of a wrong answer
  const std::vector<std::vector<XY>> sets = {circle(), {{100, 150}, {100, 150}, {300, 150}, {200, 300}, {200, 200}},
                                             {{120, 150}, {180, 150}, {240, 150}, {300, 150}}};
  for (const Demonstration &d : Demonstrations)
    for (const std::vector<XY> &pts : sets) {
      SCOPED_TRACE(std::string(d.name) + ": " + reference::Text(pts));
      ResetSession();
      setPoints(pts);
      form->ShowRoomView(true);
      start(d);
      int focused = 0;
      pressThrough([&](int press) {
        const Focus f = d.focus();
        const bool some = d.hull().empty() && (!f.arrows.empty() || !f.segments.empty() || !f.points.empty() ||
                                               !f.removed.empty());
        const int n = count(form->Canvas->DrawAt(1), clFocus);
        EXPECT_EQ(n > 0, some) << "press " << press;
        focused += some;
        for (auto [a, b] : f.arrows) // along its shaft, however short
          if (d.hull().empty()) {
            const int x1 = std::min(Points[a]->x, Points[b]->x), x2 = std::max(Points[a]->x, Points[b]->x);
            const int y1 = H() - std::max(Points[a]->y, Points[b]->y), y2 = H() - std::min(Points[a]->y, Points[b]->y);
            int near = 0;
            for (int y = y1 - 3; y <= y2 + 3; ++y)
              for (int x = x1 - 3; x <= x2 + 3; ++x) near += pixel(x, y) == clFocus;
            EXPECT_GE(near, 20) << "the arrow " << a << "->" << b << " at press " << press;
          }
        if (press % 7 == 0) { // the standard view draws none of it
          form->ShowRoomView(false);
          EXPECT_EQ(count(form->Canvas->DrawAt(1), clFocus), 0) << "press " << press;
          form->ShowRoomView(true);
        }
      });
      EXPECT_GT(focused, 0);
    }
}

// Every demonstration ends with the hull alone: its edges, its vertices
// each in a thick ring, the other points faint; nothing of the
// construction (no new edge, candidate, fan or focus) is left.
TEST_F(Room, EveryDemonstrationEndsWithTheHullAlone) {
  for (const Demonstration &d : Demonstrations)
    for (const std::vector<XY> &pts : {circle(), std::vector<XY>{{100, 150}, {100, 150}, {300, 150}, {200, 300},
                                                                 {200, 200}, {150, 180}, {200, 150}}}) {
      SCOPED_TRACE(d.name);
      ResetSession();
      setPoints(pts);
      form->ShowRoomView(true);
      start(d);
      pressThrough([](int) {});
      const std::vector<int> hull = d.hull();
      ASSERT_FALSE(hull.empty());
      for (double s : {1.0, 2.5}) {
        const TCanvas::Picture p = form->Canvas->DrawAt(s);
        for (TColor construction : {clGreen, clRed, clFocus, TColor(0x00800080)})
          EXPECT_EQ(count(p, construction), 0) << ColorText(construction) << " at " << s;
        EXPECT_GT(count(p, clBlue), 0);
      }
      const std::set<int> vertices(hull.begin(), hull.end());
      int checked = 0;
      for (int k = 1; k <= PointCount; ++k) {
        const int x = Points[k]->x, y = H() - Points[k]->y;
        bool alone = true; // no other point's circle or label reaches its left side
        for (int j = 1; j <= PointCount; ++j)
          alone &= j == k || std::hypot(Points[j]->x - Points[k]->x, Points[j]->y - Points[k]->y) >= 45;
        if (!alone) continue;
        ++checked;
        if (vertices.count(k)) { // a thick ring: three pixels of outline on its left
          EXPECT_EQ(pixel(x - 8, y), clBlack) << k;
          EXPECT_EQ(pixel(x - 7, y), clBlack) << k;
        } else {
          EXPECT_EQ(pixel(x - 8, y), clFaint) << k;
        }
      }
      if (pts.size() < 10) { EXPECT_GE(checked, 5); }
    }
}

// The colours of the marks a student must tell apart, in grey: each pair
// differs by at least 20 in CIE L*, or else by its lines (width or dashes)
// or its shape.
TEST_F(Room, ThePalettesRolesStayApartInGrey) {
  auto lightness = [](TColor c) {
    const TColor w = ColorToRGB(c);
    auto linear = [](int v) {
      const double u = v / 255.0;
      return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    const double Y = 0.2126 * linear(int(w & 0xFF)) + 0.7152 * linear(int(w >> 8 & 0xFF)) +
                     0.0722 * linear(int(w >> 16 & 0xFF));
    return Y > 216.0 / 24389 ? 116 * std::cbrt(Y) - 16 : Y * 24389.0 / 27;
  };
  const TMarkStyle &style = RoomStyle();
  auto look = [&](TColor c) {
    const auto i = style.segments.find(c);
    return i != style.segments.end() ? i->second : TMarkStyle::Line{style.leastWidth, 0, 0};
  };
  const struct Role {
    const char *name;
    TColor colour;
    TMarkStyle::Line line;
    const char *shape; // what a point's mark is, for points
  } roles[] = {
      {"background", clAqua, {0, 0, 0}, "none"},
      {"label", clBlack, {0, 0, 0}, "digits"},
      {"hull edge", clBlue, look(clBlue), "line"},
      {"new edge, triple", clGreen, look(clGreen), "line"},
      {"current edge, candidate", clRed, look(clRed), "line"},
      {"other line, cross", clBlack, look(clBlack), "line"},
      {"fan", clGreen, style.shafts, "line"},
      {"focus", clFocus, look(clFocus), "line"},
      {"point", clInfoBk, {0, 0, 0}, "circle"},
      {"hull vertex", clBtnFace, {0, 0, 0}, "thick ring"},
      {"point left out", clFaint, {0, 0, 0}, "faint circle"},
  };
  for (const Role &a : roles)
    for (const Role &b : roles) {
      if (&a >= &b) continue;
      const bool lines = a.line.width != b.line.width || a.line.dash != b.line.dash || a.line.gap != b.line.gap;
      const bool shapes = std::string(a.shape) != b.shape;
      EXPECT_TRUE(std::abs(lightness(a.colour) - lightness(b.colour)) >= 20 || lines || shapes)
          << a.name << " and " << b.name << ": L* " << lightness(a.colour) << " and " << lightness(b.colour);
    }
  // the focus stands apart from the background and the hull by lightness too
  EXPECT_GE(std::abs(lightness(clFocus) - lightness(clAqua)), 20);
  EXPECT_GE(std::abs(lightness(clFocus) - lightness(clBlue)), 20);
}

// The room view turned on and off again leaves the standard picture as it
// was, pixel for pixel, in the middle of a demonstration.
TEST_F(Room, TurnedOffItLeavesTheStandardPictureAsItWas) {
  for (const Demonstration &d : Demonstrations) {
    SCOPED_TRACE(d.name);
    ResetSession();
    setPoints({{100, 150}, {300, 150}, {200, 300}, {200, 200}, {150, 180}, {260, 260}});
    form->Repaint();
    start(d);
    for (int i = 0; i < 4; ++i)
      if (TButton *b = form->NextStepButton()) b->Click();
    form->Repaint();
    const Snapshot before = snap();
    form->ShowRoomView(true);
    EXPECT_NE(snap().pixels, before.pixels);
    form->ShowRoomView(false);
    EXPECT_EQ(snap(), before);
  }
}

} // namespace

namespace {

// The room view's labels: on 49 points on a circle and on a set with
// coincident and collinear points no two overlap, none covers a point, and
// each stays near its point.
TEST_F(Room, NoTwoLabelsOverlap) {
  form->ShowRoomView(true);
  for (const std::vector<XY> &pts : {circle(), std::vector<XY>{{100, 150}, {100, 150}, {140, 150}, {180, 150},
                                                               {220, 150}, {220, 150}, {220, 150}, {160, 200},
                                                               {160, 170}, {300, 300}}}) {
    ReleasePoints();
    PointCount = 0;
    setPoints(pts);
    const std::vector<TRect> cells = RoomLabelCells();
    ASSERT_EQ(cells.size(), pts.size());
    for (int a = 1; a <= PointCount; ++a) {
      const TRect &c = cells[size_t(a - 1)];
      const int x = Points[a]->x, y = H() - Points[a]->y;
      EXPECT_LT(std::hypot(std::clamp(x, c.Left, c.Right) - x, std::clamp(y, c.Top, c.Bottom) - y), 30) << a;
      EXPECT_GE(c.Bottom - c.Top, 18);
      for (int b = 1; b <= PointCount; ++b) {
        const TRect &d = cells[size_t(b - 1)];
        const bool apart = c.Right <= d.Left || d.Right <= c.Left || c.Bottom <= d.Top || d.Bottom <= c.Top;
        if (SamePlace(a).count(b)) continue;
        EXPECT_TRUE(apart) << "labels " << a << " and " << b;
        const int px = Points[b]->x, py = H() - Points[b]->y;
        EXPECT_TRUE(c.Right <= px - 9 || px + 9 <= c.Left || c.Bottom <= py - 9 || py + 9 <= c.Top)
            << "label " << a << " over point " << b;
      }
    }
  }
}

} // namespace
