// Compare: every demonstration of the table on the points on the screen,
// side by side, each a copy of the drawing area with its name and counts,
// all moved on by one clock; first a guess which makes the fewest
// orientation tests, and at the end the ranking. A second view plots their
// costs against n (app/Plot.h).
#pragma once

#include "platform/vcl.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class TForm1;

// True from Compare's start to its exit.
bool CompareRunning();
// True while the guess is asked: from the start to the first tick.
bool CompareAsking();
// True while the plot is shown instead of the copies.
bool ComparePlotShown();
// True when a step back has a tick to take back.
bool CompareCanBack();
// The copies in rows of n (3; 2 for a narrow page).
void SetCompareColumns(int n);
// Releases the copies, as at a fresh start (the window's picture is the caller's).
void ResetCompare();
// `state.compare`: null outside Compare.
nlohmann::json CompareJson();
// The copies side by side at scale s (or the plot, while it is shown): the
// surface the window shows fitted. Its size at 1x: CompareSize.
const TCanvas::Picture &CompareSurface(double s);
// The plot as Compare shows it, at scale s, the set on the screen marked.
TCanvas::Picture ComparePlot(double s);
// For a handout: the copies side by side with each copy at scale s (not
// fitted to the window), and the plot as Compare shows it on a drawing, at
// w x h units.
TCanvas::Picture CompareCopies(double s);
class Drawing;
void ComparePlotOn(Drawing &d, int w, int h);
