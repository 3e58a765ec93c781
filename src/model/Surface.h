// A drawing surface with a user coordinate system: the screen picture, a printer page, an SVG
// file or a recording for tests.
#pragma once

#include <span>
#include <string>

namespace qelmor {

enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3 };

// Colour index of the standard 16-colour palette, or the surface's foreground colour.
inline constexpr int kForeground = -1;

// A straight line from (X0, Y0) to (X1, Y1) in user coordinates.
struct LineSegment {
  double X0, Y0, X1, Y1;
};

class Surface {
 public:
  virtual ~Surface() = default;
  // Map the surface so its left edge is x = left, its top y = top, and so on; y may grow up.
  virtual void SetCoordinates(double left, double top, double right, double bottom) = 0;
  virtual void Clear() = 0;
  virtual void DrawLine(double x0, double y0, double x1, double y1, int width, LineStyle style,
                        int colour) = 0;
  // The segments in order with one pen: the same picture as a DrawLine for each, in one call.
  virtual void DrawLines(std::span<const LineSegment> segments, int width, LineStyle style,
                         int colour) {
    for (const LineSegment& s : segments) DrawLine(s.X0, s.Y0, s.X1, s.Y1, width, style, colour);
  }
  // Text in the foreground colour with its top-left corner at (x, y).
  virtual void DrawText(double x, double y, const std::string& text) = 0;
  // Width and height of a text in user units, both positive.
  virtual double TextWidth(const std::string& text) = 0;
  virtual double TextHeight(const std::string& text) = 0;
  // The drawing area's width over its height, so that a picture which must keep its shape (a
  // round chart) can choose its coordinates.
  virtual double AspectRatio() const = 0;
};

}  // namespace qelmor
