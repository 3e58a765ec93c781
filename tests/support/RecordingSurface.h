// A drawing surface for tests: fixed text metrics, and every call recorded in order.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "model/Surface.h"

namespace qelmor::testing {

struct SurfaceCall {
  enum class Kind { Coordinates, Clear, Line, Text };
  Kind What = Kind::Clear;
  // Line: from (X0, Y0) to (X1, Y1). Text: top-left corner at (X0, Y0). Coordinates: left, top,
  // right, bottom in X0, Y0, X1, Y1.
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  int Width = 0;
  LineStyle Style = LineStyle::Solid;
  int Colour = kForeground;
  std::string Text;
};

class RecordingSurface : public Surface {
 public:
  // Every character is CharWidth wide; every text is TextHigh high.
  double CharWidth = 2;
  double TextHigh = 5;
  // The width over the height of the recorded area.
  double Aspect = 1;

  std::vector<SurfaceCall> Calls;
  // The number of segments of each DrawLines call, whose lines are in Calls as well.
  std::vector<std::size_t> LineBatches;

  void SetCoordinates(double left, double top, double right, double bottom) override;
  void Clear() override;
  void DrawLine(double x0, double y0, double x1, double y1, int width, LineStyle style,
                int colour) override;
  void DrawLines(std::span<const LineSegment> segments, int width, LineStyle style,
                 int colour) override;
  void DrawText(double x, double y, const std::string& text) override;
  double TextWidth(const std::string& text) override;
  double TextHeight(const std::string& text) override;
  double AspectRatio() const override { return Aspect; }

  std::vector<SurfaceCall> Lines() const;
  std::vector<SurfaceCall> Texts() const;
  // The call that drew this text; a Clear call when there is none.
  SurfaceCall TextCall(const std::string& text) const;
};

}  // namespace qelmor::testing
