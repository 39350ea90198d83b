// The Jarvis march: entry and the next-vertex step.
#include "app/Code.h"
#include "app/UnitKolmar.h"
#include "demos/GrahamJarvis.h"

#include <nlohmann/json.hpp>

// Runs the march as a loop of two presses: Veer draws the fan and finds the support vector,
// NextPoint turns it into a hull edge and moves on, until the walk is back at the base. SupportEnd
// makes the choice both for Veer and for the practice question, so the two agree. The watch, the
// focus and the hull are not stored but read back from LineRun, the current vertices and the blue
// entries of Lines.
static const StepLayout JarvisLayout{[](TForm1 &f) { f.JarvisClick(&f); },
                                     {{1, "button.first", -1, 144, [](TForm1 &f) { f.Baspoint(&f); }},
                                      {2, "button.fan", 143, 120, [](TForm1 &f) { f.Veer(&f); }},
                                      {3, "button.next", 263, 160, [](TForm1 &f) { f.NextPoint(&f); }},
                                      {4, "button.exit", 423, 114, [](TForm1 &f) { f.GrahemClose(&f); }}},
                                     4};

// One pass keeps the best vector so far in t and replaces it when a candidate beats it by
// direction or, on the same ray, by length. From (0,0), the point (2,2) replaces (1,1) because 8 >
// 2. An equal length does not replace, so the earlier number stays.
int SupportEnd(int from) {
  auto vec = [from](int i) {
    m_point v;
    Sub(Points[i], Points[from], &v);
    return v;
  };
  auto coincides = [&](int i) {
    const m_point v = vec(i);
    return v.x == 0 && v.y == 0;
  };
  // A zero vector has no direction and its cross product with any vector is 0, so coincident
  // points are skipped unless there is nothing else. With no candidate at all the result is 0.
  bool others = false;
  for (int i = 1; i <= PointCount; ++i) others = others || (i != from && !coincides(i));
  int end = 0;
  m_point t;
  for (int i = 1; i <= PointCount; ++i) {
    if (i == from || (others && coincides(i))) continue;
    const m_point v = vec(i);
    if (end == 0) {
      t = v;
      end = i;
      continue;
    }
    const long long k = Cross(&v, &t); // one orientation test a candidate
    // The squared lengths are computed in long long, so large coordinates do not overflow int.
    const bool farther = SameRay(k, &v, &t) &&
                         (long long)v.x * v.x + (long long)v.y * v.y > (long long)t.x * t.x + (long long)t.y * t.y;
    if (comp2(k, &v, &t) || farther) {
      t = v;
      end = i;
    }
  }
  return end;
}

// The hull's vertices found so far: from the first vertex along the blue
// edges the walk has laid.
static std::vector<int> walked() {
  std::vector<int> found;
  if (LineRun == 0) return found;
  int v = BaseIndex;
  found.push_back(v);
  // At most PointCount vertices are collected, so the loop ends even if the edges never lead back
  // to the base.
  for (int steps = 1; steps < PointCount; ++steps) {
    int w = 0;
    // Edges are recorded only in the direction of the walk, so row v leads onward and not back.
    // With base 3 and edges 3 to 5 and 5 to 2, the result is 3, 5, 2.
    for (int i = 1; i <= PointCount && !w; ++i)
      if (i != v && Lines[v][i].exist && Lines[v][i].color == clBlue) w = i;
    if (!w || w == BaseIndex) break;
    found.push_back(w);
    v = w;
  }
  return found;
}

static nlohmann::ordered_json jarvisWatch(int asking) {
  using json = nlohmann::ordered_json;
  json w;
  // The value being asked for is shown as "?", so the watch does not give away the answer.
  w["vertex"] = asking == 1 ? json("?") : LineRun ? json(CurVertex) : json(nullptr);
  w["candidate"] = asking == 2 ? json("?") : LineRun == 4 ? json(NextVertex) : json(nullptr);
  w["hull"] = walked();
  return w;
}

static const DemoCode JarvisCode{"code.jarvis", 7, jarvisWatch, [] { return int(walked().size()); }, false};

// The next vertex: the end of the support vector; points at its place tie,
// the nearer points on its ray do not.
static std::optional<Decision> decision(int button) {
  if (button == 1 && PointCount > 0) return BaseDecision();
  if (button != 2 || !BaseChosen || HullDone || LineRun == 7) return std::nullopt;
  Decision d;
  d.button = 2;
  d.question = "practice.next";
  for (int i = 1; i <= PointCount; ++i)
    if (i != CurVertex) d.candidates.push_back(i);
  d.chosen = SupportEnd(CurVertex);
  d.right = SamePlace(d.chosen);
  // The current vertex shares the chosen point's place only when all points coincide. It is no
  // candidate, so it cannot be a right answer.
  if (d.right.size() > 1) d.right.erase(CurVertex);
  d.why = "why.next";
  d.whyArgs = {Num(d.chosen), Num(CurVertex)};
  return d;
}

// The base point; the support vector; the vertex it found, with it.
static Focus focus() {
  Focus f;
  if (LineRun == 1) f.points = {BaseIndex};
  if (LineRun == 4) f.arrows = {{CurVertex, NextVertex}};
  // NextPoint has already moved on by these lines, so the edge just laid runs from PrevVertex to
  // CurVertex.
  if ((LineRun == 6 || LineRun == 7) && PrevVertex) {
    f.arrows = {{PrevVertex, CurVertex}};
    f.points = {CurVertex};
  }
  return f;
}

// The hull in order once it is built, else empty.
static std::vector<int> builtHull() { return LineRun == 7 ? walked() : std::vector<int>{}; }

Demonstration JarvisDemonstration() {
  // Designated initialisers must stay in the order in which Demonstration declares its fields.
  // Button 3 is the key step because each NextPoint press lays an edge.
  return {.name = "jarvis",
          .names = {"jarvis"},
          .menu = "menu.jarvis",
          .item = &TForm1::Jarvis2,
          .mode = &JarvisMode,
          .layout = &JarvisLayout,
          .helpContext = 2,
          .legend = "legend.jarvis",
          .title = "title.jarvis",
          .code = &JarvisCode,
          .reset = ResetFan,
          .save = SaveFan,
          .restore = RestoreFan,
          .under = DrawMarks,
          .over = nullptr,
          .decision = decision,
          .focus = focus,
          .hull = builtHull,
          .describe = [] { return WatchWords(JarvisCode, builtHull()); }, // what it keeps, in words
          .stateFields = [](nlohmann::json &) {},
          .marks = {HandoutMark::firstPoint, HandoutMark::vertex, HandoutMark::fan, HandoutMark::hull},
          .story = [] { return 0; },
          .keyStep = [](int button, int) { return button == 3; }};
}

void TForm1::JarvisClick(TObject *) {
  // With fewer than two points SupportEnd would have no candidate and return 0.
  if (DemonstrationRunning() || PointCount < 2) return;
  JarvisMode = true;
  ShowSteps(JarvisLayout);
  EnterFanDemonstration();
}

void TForm1::NextPoint(TObject *) {
  Points[NextVertex]->bc = clBtnFace;
  Points[NextVertex]->Show();
  Say("jarvis.next", {Num(NextVertex)});
  TMark &support = Vectors[CurVertex][NextVertex];
  // The arrow's mark is cleared here, so Veer's later erasing of this fan passes over it.
  support.exist = false;
  support.color = Color();
  VectorDraw(CurVertex, NextVertex);
  // walked() follows exactly these entries, so both the direction and the blue colour matter.
  Lines[CurVertex][NextVertex] = {true, clBlue};
  Canvas->Pen.Color = clBlue;
  Canvas->MoveTo(Points[CurVertex]->x, ScreenY(Points[CurVertex]->y));
  Canvas->LineTo(Points[NextVertex]->x, ScreenY(Points[NextVertex]->y));
  Points[CurVertex]->Show();
  Points[NextVertex]->Show();
  // The old vertex must be saved before CurVertex is overwritten: Veer needs it to erase the old
  // fan.
  PrevVertex = CurVertex;
  CurVertex = NextVertex;
  // The walk is home at the base, or at a point that coincides with it.
  const m_point *base = Points[BaseIndex], *now = Points[NextVertex];
  // The number alone is not enough: with base 5 and point 2 at the same place, SupportEnd returns
  // 2, and only the coordinates show that the walk has closed.
  if (NextVertex == BaseIndex || (now->x == base->x && now->y == base->y)) {
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Add("hull.done");
    RanLine(7);
  } else {
    Button2->SetEnabled(true);
    Button3->SetEnabled(false);
    RanLine(6);
  }
}
