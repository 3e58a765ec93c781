#include "support/RecordingSurface.h"

namespace qelmor::testing {

void RecordingSurface::SetCoordinates(double left, double top, double right, double bottom) {
  SurfaceCall call;
  call.What = SurfaceCall::Kind::Coordinates;
  call.X0 = left;
  call.Y0 = top;
  call.X1 = right;
  call.Y1 = bottom;
  Calls.push_back(call);
}

void RecordingSurface::Clear() {
  Calls.push_back(SurfaceCall{});
}

void RecordingSurface::DrawLine(double x0, double y0, double x1, double y1, int width,
                                LineStyle style, int colour) {
  SurfaceCall call;
  call.What = SurfaceCall::Kind::Line;
  call.X0 = x0;
  call.Y0 = y0;
  call.X1 = x1;
  call.Y1 = y1;
  call.Width = width;
  call.Style = style;
  call.Colour = colour;
  Calls.push_back(call);
}

void RecordingSurface::DrawLines(std::span<const LineSegment> segments, int width, LineStyle style,
                                 int colour) {
  // Recorded as the DrawLine calls it stands for, so tests compare the segments drawn.
  LineBatches.push_back(segments.size());
  for (const LineSegment& s : segments) {
    RecordingSurface::DrawLine(s.X0, s.Y0, s.X1, s.Y1, width, style, colour);
  }
}

void RecordingSurface::DrawText(double x, double y, const std::string& text) {
  SurfaceCall call;
  call.What = SurfaceCall::Kind::Text;
  call.X0 = x;
  call.Y0 = y;
  call.Text = text;
  Calls.push_back(call);
}

double RecordingSurface::TextWidth(const std::string& text) {
  return CharWidth * static_cast<double>(text.size());
}

double RecordingSurface::TextHeight(const std::string&) {
  return TextHigh;
}

std::vector<SurfaceCall> RecordingSurface::Lines() const {
  std::vector<SurfaceCall> lines;
  for (const SurfaceCall& call : Calls) {
    if (call.What == SurfaceCall::Kind::Line) lines.push_back(call);
  }
  return lines;
}

std::vector<SurfaceCall> RecordingSurface::Texts() const {
  std::vector<SurfaceCall> texts;
  for (const SurfaceCall& call : Calls) {
    if (call.What == SurfaceCall::Kind::Text) texts.push_back(call);
  }
  return texts;
}

SurfaceCall RecordingSurface::TextCall(const std::string& text) const {
  for (const SurfaceCall& call : Calls) {
    if (call.What == SurfaceCall::Kind::Text && call.Text == text) return call;
  }
  return SurfaceCall{};
}

}  // namespace qelmor::testing
