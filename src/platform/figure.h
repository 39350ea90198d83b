// Figures drawn straight onto a picture in real coordinates (Compare's
// surface and its plot): rectangles, discs, polygons and lines of any
// width, dashed or not, pictures put in at a place, and text in the plot's
// face. Shapes are not smoothed, text is: the same pixels on every edition.
#pragma once

#include "platform/vcl.h"

#include <string>
#include <utility>
#include <vector>

using FigurePoint = std::pair<double, double>;

// What a figure of shapes and text is drawn on: a picture's pixels
// (Figure), or a page's vector paths (a handout's).
class Drawing {
public:
  virtual ~Drawing() = default;
  virtual void Rect(double x0, double y0, double x1, double y1, TColor c) = 0;
  virtual void Disc(double cx, double cy, double r, TColor c) = 0;
  virtual void Polygon(const std::vector<FigurePoint> &corners, TColor c) = 0;
  virtual void Line(double x0, double y0, double x1, double y1, double width, TColor c, double dash = 0,
                    double gap = 0) = 0;
  virtual double Text(double x, double y, double size, const std::string &text, TColor c, double align = 0) = 0;
};

class Figure : public Drawing {
public:
  explicit Figure(TCanvas::Picture &p) : p_(p) {}
  // A picture of w x h pixels filled with c.
  static TCanvas::Picture Blank(int w, int h, TColor c);
  // Each pixel whose centre lies inside the shape painted in c.
  void Rect(double x0, double y0, double x1, double y1, TColor c) override;
  void Disc(double cx, double cy, double r, TColor c) override;
  void Polygon(const std::vector<FigurePoint> &corners, TColor c) override;
  // A line `width` wide with round ends; with a dash, dashes and gaps of
  // those lengths along it.
  void Line(double x0, double y0, double x1, double y1, double width, TColor c, double dash = 0,
            double gap = 0) override;
  // Another picture with its top left corner at (x, y).
  void Put(const TCanvas::Picture &q, int x, int y);
  // Text (UTF-8) of `size` pixels to the em, its baseline at y, starting at
  // x (align 0), centred on x (0.5) or ending at x (1); a character the
  // face lacks is left out. Its width.
  double Text(double x, double y, double size, const std::string &text, TColor c, double align = 0) override;
  static double TextWidth(double size, const std::string &text);

private:
  void paint(int x, int y, TColor c);
  TCanvas::Picture &p_;
};
