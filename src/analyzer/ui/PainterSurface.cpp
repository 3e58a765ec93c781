#include "analyzer/ui/PainterSurface.h"

#include "model/Palette.h"
#include "model/Utf8Text.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetLook.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

namespace qelmor {

namespace {

// The resolution the screen widths are given for.
constexpr double kScreenDpi = 96.0;

Qt::PenStyle PenStyleOf(LineStyle style) {
  switch (style) {
    case LineStyle::Dash:
      return Qt::DashLine;
    case LineStyle::Dot:
      return Qt::DotLine;
    case LineStyle::DashDot:
      return Qt::DashDotLine;
    case LineStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

// A drawn text holds the characters the SVG export would write, so the views and files agree.
QString ShownText(const std::string& text) {
  return ToQString(XmlSafeText(text));
}

}  // namespace

PainterLook ScreenLook(const QFont& font) {
  return {ToQColor(kScreenBackground), ToQColor(kScreenForeground), font};
}

PainterLook PaperLook() {
  return {ToQColor(kPaperBackground), ToQColor(kPaperForeground), std::nullopt};
}

PainterSurface::PainterSurface(QPaintDevice& device, const PainterLook& look)
    : painter_(&device),
      look_(look),
      deviceWidth_(std::max(1, device.width())),
      deviceHeight_(std::max(1, device.height())),
      pixelScale_(std::max(1.0, device.logicalDpiY() / kScreenDpi)),
      device_(deviceWidth_, deviceHeight_) {
  if (painter_.isActive() && look_.Font) painter_.setFont(*look_.Font);
}

bool PainterSurface::End() {
  if (!painter_.isActive()) return false;
  return painter_.end();
}

QPointF PainterSurface::ToDevice(double x, double y) const {
  const DevicePoint point = device_.ToDevice(x, y);
  return {point.X, point.Y};
}

void PainterSurface::SetCoordinates(double left, double top, double right, double bottom) {
  device_.Set(left, top, right, bottom);
}

void PainterSurface::Touch(double left, double top, double right, double bottom, double margin) {
  touched_ |=
      QRectF(QPointF(left - margin, top - margin), QPointF(right + margin, bottom + margin));
}

void PainterSurface::Clear() {
  if (!painter_.isActive()) return;
  touched_ = QRectF(0, 0, deviceWidth_, deviceHeight_);
  painter_.fillRect(QRectF(0, 0, deviceWidth_, deviceHeight_), look_.Background);
  ClearUpperVectorState();
}

double PainterSurface::LineMargin(int width) const {
  // Half the pen on each side, its square cap past each end, and a pixel of rounding.
  return PenWidth(width) + 2;
}

double PainterSurface::PenWidth(int width) const {
  return std::max(1, width) * pixelScale_;
}

void PainterSurface::SetLinePen(int width, LineStyle style, int colour) {
  QPen pen(ColourOf(colour));
  pen.setWidthF(PenWidth(width));
  pen.setStyle(PenStyleOf(style));
  painter_.setPen(pen);
}

void PainterSurface::DrawLine(double x0, double y0, double x1, double y1, int width,
                              LineStyle style, int colour) {
  if (!painter_.isActive()) return;
  SetLinePen(width, style, colour);
  const QPointF from = ToDevice(x0, y0);
  const QPointF to = ToDevice(x1, y1);
  painter_.drawLine(from, to);
  Touch(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
        std::max(from.y(), to.y()), LineMargin(width));
  ClearUpperVectorState();
}

void PainterSurface::DrawLines(std::span<const LineSegment> segments, int width, LineStyle style,
                               int colour) {
  if (!painter_.isActive() || segments.empty()) return;
  SetLinePen(width, style, colour);
  // Pixels come out the same from one call as from a call per line; a printer's engine would
  // join the lines into one path, drawn differently where they meet, so a page keeps a call
  // per line.
  if (painter_.paintEngine()->type() != QPaintEngine::Raster) {
    for (const LineSegment& s : segments) {
      painter_.drawLine(ToDevice(s.X0, s.Y0), ToDevice(s.X1, s.Y1));
    }
    ClearUpperVectorState();
    return;
  }
  lines_.clear();
  lines_.reserve(segments.size());
  double left = deviceWidth_;
  double top = deviceHeight_;
  double right = 0;
  double bottom = 0;
  for (const LineSegment& s : segments) {
    const QLineF& line = lines_.emplace_back(ToDevice(s.X0, s.Y0), ToDevice(s.X1, s.Y1));
    left = std::min({left, line.x1(), line.x2()});
    top = std::min({top, line.y1(), line.y2()});
    right = std::max({right, line.x1(), line.x2()});
    bottom = std::max({bottom, line.y1(), line.y2()});
  }
  painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  Touch(left, top, right, bottom, LineMargin(width));
  ClearUpperVectorState();
}

void PainterSurface::DrawText(double x, double y, const std::string& text) {
  if (!painter_.isActive()) return;
  const QFontMetricsF metrics(painter_.font(), painter_.device());
  const QString shown = ShownText(text);
  const QPointF corner = ToDevice(x, y);
  painter_.setPen(look_.Foreground);
  painter_.drawText(corner + QPointF(0, metrics.ascent()), shown);
  // A glyph may reach beyond its advance and its line, by less than a line's height.
  const double height = metrics.height();
  Touch(corner.x() - height, corner.y() - 2, corner.x() + metrics.horizontalAdvance(shown) + height,
        corner.y() + height + 2, 0);
  ClearUpperVectorState();
}

double PainterSurface::TextWidth(const std::string& text) {
  if (!painter_.isActive()) return 0;
  const QFontMetricsF metrics(painter_.font(), painter_.device());
  return device_.UserWidth(metrics.horizontalAdvance(ShownText(text)));
}

double PainterSurface::TextHeight(const std::string&) {
  if (!painter_.isActive()) return 0;
  const QFontMetricsF metrics(painter_.font(), painter_.device());
  return device_.UserHeight(metrics.height());
}

QColor PainterSurface::ColourOf(int colour) const {
  return colour == kForeground ? look_.Foreground : PaletteQColor(colour);
}

QColor PaletteQColor(int index) {
  return ToQColor(PaletteColour(index));
}

void ClearUpperVectorState() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool hasAvx = __builtin_cpu_supports("avx");
  if (hasAvx) asm volatile("vzeroupper");
#endif
}

}  // namespace qelmor
