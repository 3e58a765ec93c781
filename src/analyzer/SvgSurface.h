// The analyzer plot as SVG text: the screen picture's look (dark blue, white foreground, the
// 16-colour palette) or the printing colours (black on white) on a fixed page, with fixed text
// metrics so the layout never depends on the fonts installed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/Palette.h"
#include "model/Surface.h"
#include "model/SurfaceMapping.h"

namespace qelmor {

// What Clear paints and the colour of kForeground.
struct SvgLook {
  RgbColour Background = kScreenBackground;
  RgbColour Foreground = kScreenForeground;
};
inline constexpr SvgLook kSvgPaperLook{kPaperBackground, kPaperForeground};

class SvgSurface final : public Surface {
 public:
  // Page size in pixels.
  static constexpr double kWidth = 825;
  static constexpr double kHeight = 675;

  explicit SvgSurface(const SvgLook& look = {}) : look_(look) {}

  void SetCoordinates(double left, double top, double right, double bottom) override;
  void Clear() override;
  void DrawLine(double x0, double y0, double x1, double y1, int width, LineStyle style,
                int colour) override;
  void DrawLines(std::span<const LineSegment> segments, int width, LineStyle style,
                 int colour) override;
  void DrawText(double x, double y, const std::string& text) override;
  double TextWidth(const std::string& text) override;
  double TextHeight(const std::string& text) override;
  double AspectRatio() const override { return kWidth / kHeight; }

  // The whole picture as an SVG document, lines ended by "\r\n".
  std::string Document();

 private:
  using Point = DevicePoint;
  // Joined line segments drawn with one pen.
  struct Polyline {
    std::string Stroke;
    std::vector<Point> Points;
  };

  // The stroke attributes of a pen.
  std::string Stroke(int width, LineStyle style, int colour) const;
  std::string BackgroundElement() const;
  void AddSegment(const std::string& stroke, Point from, Point to);
  void FlushPolyline();

  SvgLook look_;
  SurfaceMapping page_{kWidth, kHeight};
  std::vector<std::string> elements_;
  Polyline pending_;
};

}  // namespace qelmor
