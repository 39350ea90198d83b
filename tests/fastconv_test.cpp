// The quick hull: edge objects and the stepper.
#include "app/Code.h"
#include "demos/FastConv.h"
#include "answers.h"
#include "reference.h"

#include <algorithm>

namespace {

// Drives the quick hull twice over: through its panel buttons, as a user would, and through edge
// objects built by hand. In the stepper tests, points go into the shared table, the FastConv menu
// command starts the run, button 1 makes a ring of two edges between the extremes, and button 2
// then either raises the red edge to a new vertex or confirms it. CurEdge, Points and PointCount
// are global, so a test that makes several runs resets the session before the next one. The
// remaining tests check drawing by canvas log and pixels, whole hulls against a reference,
// operation counts, and the reading of practice answers.
struct Quick : Session {
  // The ring from CurEdge: "l>r colour" for each edge.
  std::vector<std::string> ring() const {
    std::vector<std::string> v;
    if (!CurEdge) return v;
    const edge *e = CurEdge;
    // The ring is closed, so the walk ends when next leads back to CurEdge; testing at the bottom
    // lets the first edge through.
    do {
      const char *c = e->c == clRed ? "red" : e->c == clGreen ? "green" : e->c == clBlue ? "blue" : "?";
      v.push_back(Num(e->l->num) + ">" + Num(e->r->num) + " " + c);
      e = e->next;
    } while (e != CurEdge);
    return v;
  }
  // Point numbers of an edge's outside list, head first. The order matters, because max settles
  // full ties in favour of the node nearer the head.
  std::vector<int> list(const edge *e) const {
    std::vector<int> v;
    for (const tochka *t = e->uppoint; t; t = t->next) v.push_back(t->p->num);
    return v;
  }
  // Raises until button 2 is disabled and returns the number of presses. The cap of 200 ends the
  // loop if the ring never closes.
  int presses() {
    int n = 0;
    while (n < 200 && press(2)) ++n;
    return n;
  }
};

TEST_F(Quick, EntryLaysOutThreeButtons) {
  setPoints({{100, 150}, {300, 250}});
  menu("FastConv");
  ASSERT_TRUE(FastMode);
  EXPECT_EQ(button(1)->Caption(), "Находим две вершины");
  EXPECT_EQ(button(2)->Caption(), "\"Поднимаем\" красный отрезок");
  const std::string two = button(2)->Caption(); // 27 characters, as designed
  // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped,
  // so a two-byte Cyrillic letter counts once.
  EXPECT_EQ(std::count_if(two.begin(), two.end(), [](char c) { return (c & 0xC0) != 0x80; }), 27);
  EXPECT_EQ(button(3)->Caption(), "Выход");
  // The buttons stand edge to edge: -1 + 144 = 143 and 143 + 160 = 303.
  EXPECT_EQ(button(1)->Left(), -1);
  EXPECT_EQ(button(1)->Width(), 144);
  EXPECT_EQ(button(2)->Left(), 143);
  EXPECT_EQ(button(2)->Width(), 160);
  EXPECT_EQ(button(3)->Left(), 303);
  EXPECT_EQ(button(3)->Width(), 100);
  EXPECT_TRUE(button(1)->Enabled() && !button(2)->Enabled() && button(3)->Enabled());
  EXPECT_FALSE(button(4)->Visible() || button(5)->Visible());
  EXPECT_TRUE(form->Panel1->Visible() && form->Panel2->Visible() && !form->Panel3->Visible());
  EXPECT_EQ(form->Panel2->Top(), 359);
  EXPECT_EQ(Points[1]->bc, clInfoBk); // nothing else changes
}

TEST_F(Quick, EntryGuards) {
  for (const char *running : {"Jarvis", "Grahem", "FastConv"}) {
    ResetSession();
    setPoints({{100, 150}, {300, 250}});
    menu(running);
    const std::string c1 = button(1)->Caption();
    menu("FastConv");
    EXPECT_EQ(button(1)->Caption(), c1) << running;
  }
  ResetSession();
  // Hidden by hand first, so that a visible panel afterwards would show that the command had
  // started with a single point.
  form->Panel1->Hide();
  setPoints({{100, 150}});
  menu("FastConv");
  EXPECT_FALSE(FastMode || form->Panel1->Visible());
}

// Points 1 and 3 are the extremes. Point 2 lies outside edge 3>1 and point 4 outside 1>3, while
// the centre is on the line between them and enters neither list.
TEST_F(Quick, SquareWithItsCentre) {
  setPoints({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {150, 150}});
  menu("FastConv");
  press(1);
  EXPECT_EQ(caption(), "Нашли лексикографически наименьшую и наибольшую точки.");
  EXPECT_EQ(ring(), (std::vector<std::string>{"3>1 red", "1>3 green"}));
  EXPECT_EQ(list(CurEdge), std::vector<int>{2});
  EXPECT_EQ(list(CurEdge->next), std::vector<int>{4});
  // The two first edges join the same two points; show shifts the drawing by s pixels on both
  // axes, so opposite signs keep them apart.
  EXPECT_EQ(CurEdge->s, 1);
  EXPECT_EQ(CurEdge->next->s, -1);
  const std::string edgeFound = "Отрезок не сдвинулся, значит это ребро.";
  // Raising splits the red edge: the first half stays red and the second waits in green.
  // Confirming turns it blue and moves CurEdge to the next edge, which becomes red unless the ring
  // is finished. Two raises and four confirmations make six presses.
  const struct {
    std::string caption;
    std::vector<std::string> ring;
  } steps[] = {
      {" Нашли еще одну вершину.", {"3>2 red", "2>1 green", "1>3 green"}},
      {edgeFound, {"2>1 red", "1>3 green", "3>2 blue"}},
      {edgeFound, {"1>3 red", "3>2 blue", "2>1 blue"}},
      {" Нашли еще одну вершину.", {"1>4 red", "4>3 green", "3>2 blue", "2>1 blue"}},
      {edgeFound, {"4>3 red", "3>2 blue", "2>1 blue", "1>4 blue"}},
      {edgeFound + " Выпуклая оболочка построена.", {"3>2 blue", "2>1 blue", "1>4 blue", "4>3 blue"}},
  };
  for (const auto &s : steps) {
    ASSERT_TRUE(press(2));
    EXPECT_EQ(caption(), s.caption);
    EXPECT_EQ(ring(), s.ring);
  }
  EXPECT_FALSE(button(2)->Enabled());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Points[i]->bc, clBtnFace);
  EXPECT_EQ(Points[5]->bc, clInfoBk);
  // pressing on after the end changes nothing
  form->UpEdge(form);
  // UpEdge is called directly because press(2) refuses a disabled button and would not reach the
  // handler.
  EXPECT_EQ(ring(), steps[5].ring);
}

// With two points, collinear points or mere duplicates nothing lies outside either first edge, so
// each of the two edges takes one press to confirm, even when both its ends coincide.
TEST_F(Quick, DegenerateSetsCloseInTwoPresses) {
  const std::vector<std::vector<XY>> sets = {
      {{100, 150}, {300, 250}},
      {{100, 100}, {200, 200}, {150, 150}, {300, 300}},
      {{150, 150}, {150, 150}, {150, 150}},
      {{100, 100}, {100, 100}, {200, 300}, {200, 300}},
  };
  for (const auto &pts : sets) {
    SCOPED_TRACE(reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("FastConv");
    press(1);
    EXPECT_TRUE(CurEdge->uppoint == nullptr && CurEdge->next->uppoint == nullptr);
    EXPECT_EQ(presses(), 2);
  }
}

TEST_F(Quick, ExtremesTieRulesAndOutsideLists) {
  // smallest x: (100,300) and (100,200): the lower; largest x: (400,150) and
  // (400,350): the higher; (250,...) points above, below and on the line
  setPoints({{100, 300}, {400, 150}, {100, 200}, {250, 420}, {400, 350}, {250, 275},
             {250, 150}, {300, 130}, {100, 200}});
  menu("FastConv");
  press(1);
  EXPECT_EQ(CurEdge->l->num, 5); // the largest
  EXPECT_EQ(CurEdge->r->num, 3); // the smallest, lowest index of its duplicates
  // above the line from (100,200) to (400,350): 1 and 4; below: 2, 7 and 8;
  // 6 lies on it, 9 is a duplicate of an extreme
  EXPECT_EQ(list(CurEdge->next), (std::vector<int>{4, 1}));
  // Both lists run in descending index, so a point with a higher number stands nearer the head.
  EXPECT_EQ(list(CurEdge), (std::vector<int>{8, 7, 2}));
  EXPECT_EQ(Points[5]->bc, clBtnFace);
  EXPECT_EQ(Points[3]->bc, clBtnFace);
  EXPECT_EQ(Points[9]->bc, clInfoBk);
}

TEST_F(Quick, MaxTakesTheFarthestThenTheSmallerXThenTheHead) {
  // These points only give max table entries to colour by number; their coordinates play no part
  // in the choice, which uses the separate objects in the list below.
  setPoints({{12, 0}, {9, 0}, {9, 0}, {1, 0}});
  edge f; // from (0,0) to (3,-10): side(P) = 10 x + 3 y
  f.r->x = 3;
  f.r->y = -10;
  // Hides the fixture's add. Each node goes in at the head, so the list reads 1, 3, 2, 4: point 3
  // displaces 1 by its smaller x, and 2, equal in both value and x, does not displace 3.
  auto add = [&](int num, int x, int y) {
    m_point *q = new m_point;
    q->x = x;
    q->y = y;
    q->num = num;
    f.uppoint = new tochka{q, f.uppoint};
  };
  add(4, 4, 0);  // 40, at the end of the list
  add(2, 4, 10); // 70 with x 4
  add(3, 4, 10); // 70 with x 4, nearer the head: stays chosen
  add(1, 7, 0);  // 70 with x 7, at the head: displaced by the smaller x
  std::vector<m_point *> before;
  for (tochka *t = f.uppoint; t; t = t->next) before.push_back(t->p);
  m_point *p;
  long long v;
  f.max(p, v);
  EXPECT_EQ(v, 70);
  EXPECT_EQ(p->num, 3);
  EXPECT_EQ(p, before[1]); // the node's own object, not a copy
  std::vector<m_point *> after;
  for (tochka *t = f.uppoint; t; t = t->next) after.push_back(t->p);
  EXPECT_EQ(before, after);
  EXPECT_EQ(Points[3]->bc, clBtnFace);
  EXPECT_NE(Points[2]->bc, clBtnFace);

  // With an empty list max gives back the edge's own l and its stored value and colours nothing.
  // The 5 differs from the 70 still in v, so a result left untouched would be noticed.
  edge empty;
  empty.value = 5;
  empty.l->num = 1;
  empty.max(p, v);
  EXPECT_EQ(p, empty.l);
  EXPECT_EQ(v, 5);
  EXPECT_NE(Points[1]->bc, clBtnFace);
}

TEST_F(Quick, ExitInEveryState) {
  // Steps counts presses of button 2 after the split; -1 leaves before button 1, while no edges
  // have been made.
  for (int steps = -1; steps <= 4; ++steps) {
    ResetSession();
    setPoints({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {150, 150}});
    menu("FastConv");
    if (steps >= 0) press(1);
    for (int s = 0; s < steps; ++s) press(2);
    ASSERT_TRUE(press(3));
    EXPECT_EQ(CurEdge, nullptr);
    EXPECT_FALSE(FastMode);
    EXPECT_EQ(PointCount, 0);
    EXPECT_FALSE(form->Panel1->Visible() || form->Panel2->Visible());
    EXPECT_TRUE(form->Panel3->Visible());
    EXPECT_EQ(caption(), "");
    const auto v = pixels();
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](TColor c) { return c == clAqua; }));
  }
}

TEST_F(Quick, InputWhileItRunsIsRefusedAndTheHullHoldsEveryPoint) {
  add({{100, 150}, {300, 150}, {200, 250}});
  menu("FastConv");
  press(1);
  add(200, 400); // far outside everything
  load("1 5 5");
  EXPECT_EQ(PointCount, 3);
  EXPECT_EQ(messages.size(), 1u);
  presses();
  EXPECT_FALSE(button(2)->Enabled());
  EXPECT_NE(caption().find("Выпуклая оболочка построена."), std::string::npos);
  EXPECT_EQ(ring().size(), 3u);
}

// Edge drawing, with the examples' coordinates.
struct EdgeDrawing : Session {
  std::vector<std::string> log;
  // Builds a loose edge outside any ring, with both end circles given their colours; the caller
  // deletes it.
  edge *make(XY l, XY r, int s, TColor c = clRed) {
    edge *e = new edge;
    e->l->x = l.first;
    e->l->y = l.second;
    e->r->x = r.first;
    e->r->y = r.second;
    e->l->pc = e->r->pc = clBlack;
    e->l->bc = e->r->bc = clBtnFace;
    e->l->ext = e->r->ext = true;
    e->s = s;
    e->c = c;
    return e;
  }
};

TEST_F(EdgeDrawing, Geometry) {
  // At height 450 a stored y of 100 is drawn at 350. The arrow starts at the middle M and points
  // to the outer side: on the long edges its neck is 14 from M and its tip 20. The last edge is
  // only about 11 long, and its tip, 5 left and 10 up from M, is about 11 away.
  const struct {
    XY l, r;
    int s;
    std::vector<std::string> expected;
  } cases[] = {
      {{100, 100}, {300, 100}, 0,
       {"MoveTo 100,350", "LineTo 300,350 0x000000FF", "MoveTo 200,350",
        "LineTo 200,336 0x000000FF", "LineTo 204,336 0x000000FF", "LineTo 200,330 0x000000FF",
        "LineTo 196,336 0x000000FF", "LineTo 200,336 0x000000FF"}},
      {{100, 100}, {300, 100}, 1,
       {"MoveTo 101,351", "LineTo 301,351 0x000000FF", "MoveTo 201,351",
        "LineTo 201,337 0x000000FF", "LineTo 205,337 0x000000FF", "LineTo 201,331 0x000000FF",
        "LineTo 197,337 0x000000FF", "LineTo 201,337 0x000000FF"}},
      {{100, 100}, {300, 100}, -1,
       {"MoveTo 99,349", "LineTo 299,349 0x000000FF", "MoveTo 199,349",
        "LineTo 199,335 0x000000FF", "LineTo 203,335 0x000000FF", "LineTo 199,329 0x000000FF",
        "LineTo 195,335 0x000000FF", "LineTo 199,335 0x000000FF"}},
      // k = 0: a = 2, b = 1, dx = -10, dy = -5; M = (105, 348)
      {{100, 100}, {110, 105}, 0,
       {"MoveTo 100,350", "LineTo 110,345 0x000000FF", "MoveTo 105,348",
        "LineTo 101,341 0x000000FF", "LineTo 103,340 0x000000FF", "LineTo 100,338 0x000000FF",
        "LineTo 99,342 0x000000FF", "LineTo 101,341 0x000000FF"}},
  };
  for (const auto &c : cases) {
    edge *e = make(c.l, c.r, c.s);
    log.clear();
    form->Canvas->Log = &log;
    e->show();
    form->Canvas->Log = nullptr;
    ASSERT_GE(log.size(), c.expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + long(c.expected.size())),
              c.expected);
    // Finding the word at position 0 checks only how the entry begins, so the arguments of the
    // fill and the circle are left open.
    EXPECT_EQ(log[c.expected.size()].rfind("FloodFill", 0), 0u);
    EXPECT_EQ(log[c.expected.size() + 1].rfind("Ellipse", 0), 0u); // then l and r
    delete e;
  }
}

TEST_F(EdgeDrawing, DrawingFollowsTheWindowHeight) {
  edge *e = make({100, 100}, {300, 100}, 0);
  form->SetHeight(500);
  form->Canvas->Log = &log;
  e->show();
  form->Canvas->Log = nullptr;
  // 500 - 100 = 400, where the start-up height would give 350.
  EXPECT_EQ(log[0], "MoveTo 100,400");
  delete e;
}

TEST_F(EdgeDrawing, ShowThenHideLeavesTheBackgroundAndTheCircles) {
  const std::vector<std::pair<XY, XY>> edges = {
      {{100, 100}, {300, 100}}, {{300, 300}, {120, 140}}, {{200, 150}, {212, 160}},
      {{200, 150}, {200, 150}}, {{150, 400}, {450, 130}}, {{400, 200}, {403, 201}}};
  for (auto [l, r] : edges) {
    form->Repaint();
    edge *e = make(l, r, 0, clGreen);
    e->l->Show();
    e->r->Show();
    // Taken with the circles already drawn, so hide must restore whatever the line and arrow
    // covered of them as well as the background.
    const auto before = pixels();
    e->show();
    e->hide();
    EXPECT_EQ(pixels(), before) << l.first << "," << l.second << " " << r.first << "," << r.second;
    delete e;
  }
}

TEST_F(EdgeDrawing, NoArrowFillLeaksForAnyEdge) {
  const XY l{300, 250};
  for (int len : {0, 1, 3, 5, 9, 15, 19, 20, 25, 40, 41, 80}) {
    // The step is at least 1, since len / 4 is 0 for lengths below 4 and the loop would never
    // advance.
    for (int dx = -len; dx <= len; dx += std::max(1, len / 4)) {
      for (int dy : {-len, len - std::abs(dx), std::abs(dx) - len, 0}) {
        form->Repaint();
        edge *e = make(l, {l.first + dx, l.second + dy}, 0, clGreen);
        e->show();
        // a fill that leaked would paint far beyond the edge's square
        int far = 0;
        // Every fifth pixel each way is enough, because a leaked fill spreads over a wide area.
        // For len 80 the square left out spans x 180 to 420 and y 80 to 320 in window coordinates.
        for (int y = 0; y < form->Canvas->Height(); y += 5)
          for (int x = 0; x < form->Canvas->Width(); x += 5) {
            const bool near = std::abs(x - l.first) <= len + 40 &&
                              std::abs(y - (H() - l.second)) <= len + 40;
            far += !near && pixel(x, y) != clAqua;
          }
        EXPECT_EQ(far, 0) << "edge to " << dx << "," << dy;
        delete e;
      }
    }
  }
}

} // namespace

namespace {

// The run to its end on many random sets, as its own rules say it ends,
// against Boost.Geometry's hull.
struct FastConvHulls : Session {
  XY at(int i) const { return {Points[i]->x, Points[i]->y}; }

  // Quick hull: a closed ring of blue hull edges with empty outside lists.
  std::vector<XY> run(const std::vector<XY> &) {
    // A ring of h edges closes in 2h - 2 presses: h - 2 raises each add an edge to the first two,
    // and h presses confirm. As h does not exceed n here, running past 2n + 2 means the ring is
    // not closing.
    const int n = PointCount;
    EXPECT_TRUE(press(1));
    int presses = 0;
    while (presses <= 2 * n + 2 && press(2)) ++presses;
    EXPECT_FALSE(button(2)->Enabled()) << "the ring did not close";
    std::vector<XY> vertices;
    const edge *e = CurEdge;
    // Checks the links both ways and that each edge ends where the next begins. The size limit in
    // the condition stops the walk if a broken ring never returns to CurEdge.
    do {
      EXPECT_EQ(e->next->pred, e);
      EXPECT_EQ(XY(e->r->x, e->r->y), XY(e->next->l->x, e->next->l->y));
      EXPECT_TRUE(e->edging);
      EXPECT_EQ(e->c, clBlue);
      EXPECT_EQ(e->uppoint, nullptr);
      EXPECT_EQ(Points[e->l->num]->bc, clBtnFace);
      vertices.push_back({e->l->x, e->l->y});
      e = e->next;
    } while (e != CurEdge && vertices.size() <= size_t(2 * n));
    return vertices;
  }
};

TEST_F(FastConvHulls, EndsWithTheHullAsItsRulesLeaveIt) {
  int set = 0;
  for (const auto &pts : reference::Sets(3, 320)) {
    SCOPED_TRACE("set " + std::to_string(set++) + ": " + reference::Text(pts));
    ResetSession();
    setPoints(pts);
    menu("FastConv");
    const std::vector<XY> vertices = run(pts);
    // The checks inside run do not stop the test by themselves; this ends it at the first bad set,
    // whose number and points are in the trace.
    if (HasFailure()) return;
    EXPECT_TRUE(reference::SameHull(pts, vertices));
  }
}

} // namespace


namespace {

struct FastCounts : Session {};

// Worked by hand on a triangle: n + 1 orientation tests for the first
// split, then 5 to lift the edge 1-2 to point 3.
TEST_F(FastCounts, ATriangleCostsNineOrientationTests) {
  setPoints({{100, 200}, {300, 250}, {200, 400}});
  menu("FastConv");
  while (TButton *b = form->NextStepButton()) b->Click();
  const nlohmann::json code = nlohmann::json::parse(StateJson(form))["code"];
  // Five presses: one for the split, one raise to point 3 and three confirmations.
  EXPECT_EQ(code["counts"], nlohmann::json({{"orientation", 9}, {"compare", 0}, {"presses", 5}}));
  EXPECT_EQ(code["line"], 8);
  Language = Lang::en;
  // 9 / (3 · log₂3) = 9 / 4.75, about 1.9.
  EXPECT_EQ(CodeBound(), "n = 3 points, h = 3 vertices: 9 orientation tests ≈ 1.9·n·log₂n");
  // Language is global, so it is set back for the tests that follow.
  Language = Lang::ru;
}

} // namespace

namespace {

// Practice's answers as the quick hull shows them: the highest point, then
// the point each raise made a vertex (none when it confirmed an edge).
const bool FastAnswersRead = AnswerReaders().emplace("fast", [](const PressSeen &p) {
  if (p.button == 1) {
    // The strict comparison keeps the first of equal points, as the split does, and adding 1 turns
    // the zero-based position into a number in Points.
    size_t hi = 0;
    for (size_t i = 1; i < p.before.size(); ++i)
      if (p.before[i] > p.before[hi]) hi = i;
    return int(hi) + 1;
  }
  // The new vertex is found by its fill: max colours the chosen point clBtnFace, so the point that
  // has this fill now but lacked it before the press is the answer. If none changed, 0 stands for
  // a confirmed edge.
  int filled = 0;
  for (int i = 1; i <= PointCount; ++i)
    if (Points[i]->bc == clBtnFace && p.fills[size_t(i - 1)] != clBtnFace) filled = i;
  return filled;
}).second;

} // namespace
