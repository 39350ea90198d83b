// Compare's plot: the orientation tests of every demonstration against the
// number of points n, from 4 to 50, on three families of sets drawn from a
// fixed seed, each figure from a real run of the demonstration to its end.
#pragma once

#include "app/Code.h"
#include "app/Lesson.h"
#include "platform/vcl.h"

#include <optional>
#include <string>
#include <vector>

constexpr int PlotFirstN = 4, PlotLastN = 50;
// Points in a disc (few on the hull), on a circle (all on it), and in a
// triangle with its three corners (three on it).
enum PlotFamily { plotDisc, plotCircle, plotTriangle, PlotFamilies };
// "disc", "circle", "triangle": the CSV's names.
const char *PlotFamilyName(int family);
// The family's set of n points, in stored coordinates inside the drawing
// area at the start-up height; n distinct points, the same on every edition.
std::vector<Lesson::XY> PlotSet(int family, int n);

// Each demonstration of the table run alone on these points, from its menu
// command to the hull built, on a blind window of that height: its counts,
// in table order (all 0 where it does not start).
std::vector<CodeCounts> RunEachAlone(const std::vector<Lesson::XY> &points, int height);
// The same in a blind side session of the caller's, which many sets share.
class SideSession;
std::vector<CodeCounts> RunEachAlone(SideSession &side, const std::vector<Lesson::XY> &points);

struct PlotRow {
  int family, n;
  size_t demonstration; // its place in the table
  CodeCounts counts;
  int hull; // the set's hull vertices
};
// Every family, n and demonstration, in that order: MakePlotRows runs them,
// PlotRows once, at its first call.
std::vector<PlotRow> MakePlotRows();
const std::vector<PlotRow> &PlotRows();
// The rows as CSV: family,n,mode,orientation,compare,presses.
std::string PlotCsv();

// The set on the screen where it falls: its size and each demonstration's
// counts on it, in table order.
struct PlotMark {
  int n;
  std::vector<CodeCounts> counts;
};
// The plot on a w x h picture of 1x pixels, drawn at scale s: a panel a
// family, each demonstration in its colour and mark, n·h and n·log₂n dashed,
// axes, ticks and a legend in the interface's language.
TCanvas::Picture DrawPlot(int w, int h, double s, const std::optional<PlotMark> &mark);
// The same plot on any drawing: a handout's page takes it as vector paths.
class Drawing;
void DrawPlotOn(Drawing &d, int w, int h, double s, const std::optional<PlotMark> &mark);
// Each demonstration's colour on the plot and on Compare's pictures.
TColor PlotColor(size_t demonstration);
