#include "analyzer/SvgSurface.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/NumberText.h"
#include "model/Palette.h"
#include "model/Utf8Text.h"

namespace qelmor {
namespace {

constexpr const char* kLineEnd = "\r\n";

// Fixed text metrics in pixels: a 14 px monospaced face in a line of 25 px, the glyphs
// centred in it; tall enough that the title, whose top sits above the picture's top edge in
// the plot layout, stays on the page.
constexpr double kFontSize = 14;
constexpr double kCharWidth = 8.4;
constexpr double kLineHeight = 25;
constexpr double kBaseline = 17;

// Pixel numbers to the hundredth, so a file does not change with the last bits of a double.
std::string Pixels(double value) {
  return PlainNumber(std::round(value * 100) / 100);
}

std::string HexColour(const RgbColour& rgb) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int part : {rgb.Red, rgb.Green, rgb.Blue}) {
    text += kHex[part / 16];
    text += kHex[part % 16];
  }
  return text;
}

// Dash patterns in multiples of the line width, like the toolkit's pen styles.
std::string DashArray(LineStyle style, int width) {
  auto times = [width](std::initializer_list<int> pattern) {
    std::string text;
    for (int length : pattern) {
      if (!text.empty()) text += " ";
      text += PlainNumber(length * width);
    }
    return text;
  };
  switch (style) {
    case LineStyle::Dash:
      return times({4, 2});
    case LineStyle::Dot:
      return times({1, 2});
    case LineStyle::DashDot:
      return times({4, 2, 1, 2});
    case LineStyle::Solid:
      break;
  }
  return "";
}

// The text as XML character data: only the characters XML allows, markup characters escaped.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : XmlSafeText(text)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Characters, not bytes, of a UTF-8 text as the document holds it.
double CharacterCount(const std::string& text) {
  const std::string written = XmlSafeText(text);
  return static_cast<double>(std::count_if(written.begin(), written.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::string SvgSurface::BackgroundElement() const {
  return "<rect x=\"0\" y=\"0\" width=\"" + Pixels(kWidth) + "\" height=\"" + Pixels(kHeight) +
         "\" fill=\"" + HexColour(look_.Background) + "\"/>";
}

void SvgSurface::SetCoordinates(double left, double top, double right, double bottom) {
  page_.Set(left, top, right, bottom);
}

void SvgSurface::Clear() {
  pending_ = {};
  elements_.clear();
  elements_.push_back(BackgroundElement());
}

std::string SvgSurface::Stroke(int width, LineStyle style, int colour) const {
  const RgbColour rgb = colour == kForeground ? look_.Foreground : PaletteColour(colour);
  std::string stroke =
      "stroke=\"" + HexColour(rgb) + "\" stroke-width=\"" + PlainNumber(std::max(1, width)) + "\"";
  const std::string dashes = DashArray(style, std::max(1, width));
  if (!dashes.empty()) stroke += " stroke-dasharray=\"" + dashes + "\"";
  return stroke;
}

void SvgSurface::AddSegment(const std::string& stroke, Point from, Point to) {
  // A segment that starts where the last one ended, with the same pen, continues it.
  const bool continues = !pending_.Points.empty() && pending_.Stroke == stroke &&
                         Pixels(pending_.Points.back().X) == Pixels(from.X) &&
                         Pixels(pending_.Points.back().Y) == Pixels(from.Y);
  if (!continues) {
    FlushPolyline();
    pending_.Stroke = stroke;
    pending_.Points.push_back(from);
  }
  pending_.Points.push_back(to);
}

void SvgSurface::DrawLine(double x0, double y0, double x1, double y1, int width, LineStyle style,
                          int colour) {
  AddSegment(Stroke(width, style, colour), page_.ToDevice(x0, y0), page_.ToDevice(x1, y1));
}

void SvgSurface::DrawLines(std::span<const LineSegment> segments, int width, LineStyle style,
                           int colour) {
  const std::string stroke = Stroke(width, style, colour);
  for (const LineSegment& s : segments)
    AddSegment(stroke, page_.ToDevice(s.X0, s.Y0), page_.ToDevice(s.X1, s.Y1));
}

void SvgSurface::FlushPolyline() {
  if (pending_.Points.empty()) return;
  std::string points;
  for (const Point& p : pending_.Points) {
    if (!points.empty()) points += " ";
    points += Pixels(p.X) + "," + Pixels(p.Y);
  }
  elements_.push_back("<polyline points=\"" + points + "\" fill=\"none\" " + pending_.Stroke +
                      "/>");
  pending_ = {};
}

void SvgSurface::DrawText(double x, double y, const std::string& text) {
  FlushPolyline();
  const Point at = page_.ToDevice(x, y);
  elements_.push_back("<text x=\"" + Pixels(at.X) + "\" y=\"" + Pixels(at.Y + kBaseline) +
                      "\" font-family=\"monospace\" font-size=\"" + Pixels(kFontSize) +
                      "\" fill=\"" + HexColour(look_.Foreground) + "\">" + Escaped(text) +
                      "</text>");
}

double SvgSurface::TextWidth(const std::string& text) {
  return page_.UserWidth(CharacterCount(text) * kCharWidth);
}

double SvgSurface::TextHeight(const std::string&) {
  return page_.UserHeight(kLineHeight);
}

std::string SvgSurface::Document() {
  FlushPolyline();
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(kLineEnd);
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Pixels(kWidth) + "\" height=\"" +
         Pixels(kHeight) + "\" viewBox=\"0 0 " + Pixels(kWidth) + " " + Pixels(kHeight) + "\">" +
         kLineEnd;
  // A picture that was never cleared still has its background.
  if (elements_.empty() || elements_.front() != BackgroundElement()) {
    svg += BackgroundElement() + kLineEnd;
  }
  for (const std::string& element : elements_) svg += element + kLineEnd;
  svg += "</svg>" + std::string(kLineEnd);
  return svg;
}

}  // namespace qelmor
