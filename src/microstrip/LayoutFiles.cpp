#include "microstrip/LayoutFiles.h"

#include <algorithm>
#include <cctype>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kEnd = "\r\n";
constexpr const char* kCopperLayer = "COPPER";

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// One DXF group: its code line and its value line.
void Group(std::string& text, int code, std::string_view value) {
  text += PlainNumber(code);
  text += kEnd;
  text += value;
  text += kEnd;
}
void NumberGroup(std::string& text, int code, double value) {
  Group(text, code, RoundTripNumber(value));
}

void DxfTables(std::string& text) {
  Group(text, 0, "SECTION");
  Group(text, 2, "TABLES");
  Group(text, 0, "TABLE");
  Group(text, 2, "LTYPE");
  Group(text, 70, "1");
  Group(text, 0, "LTYPE");
  Group(text, 2, "CONTINUOUS");
  Group(text, 70, "0");
  Group(text, 3, "Solid line");
  Group(text, 72, "65");
  Group(text, 73, "0");
  Group(text, 40, "0");
  Group(text, 0, "ENDTAB");
  Group(text, 0, "TABLE");
  Group(text, 2, "LAYER");
  Group(text, 70, "1");
  Group(text, 0, "LAYER");
  Group(text, 2, kCopperLayer);
  Group(text, 70, "0");
  Group(text, 62, "1");
  Group(text, 6, "CONTINUOUS");
  Group(text, 0, "ENDTAB");
  Group(text, 0, "ENDSEC");
}

// A closed R12 polyline: the POLYLINE header, a VERTEX per corner, SEQEND.
void DxfOutline(std::string& text, const CopperOutline& outline) {
  Group(text, 0, "POLYLINE");
  Group(text, 8, kCopperLayer);
  Group(text, 66, "1");
  NumberGroup(text, 10, 0);
  NumberGroup(text, 20, 0);
  NumberGroup(text, 30, 0);
  Group(text, 70, "1");
  for (const LayoutPoint& p : outline.Points) {
    Group(text, 0, "VERTEX");
    Group(text, 8, kCopperLayer);
    NumberGroup(text, 10, p.X);
    NumberGroup(text, 20, p.Y);
    NumberGroup(text, 30, 0);
  }
  Group(text, 0, "SEQEND");
  Group(text, 8, kCopperLayer);
}

// The footprint's name: letters, digits, '_', '-' and '.', anything else as '_'.
std::string FootprintName(std::string_view name) {
  std::string safe(name.empty() ? std::string_view("layout") : name);
  for (char& c : safe) {
    const bool kept =
        std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    if (!kept) c = '_';
  }
  return safe;
}

// A KiCad point: its y grows down.
std::string KicadXy(double x, double y) {
  return "(xy " + RoundTripNumber(x) + " " + RoundTripNumber(-y) + ")";
}

// A pad at one outer end of a feed: the feed's width across, as long as wide but within the feed.
std::string KicadPad(const char* number, const CopperOutline& feed, bool atStart) {
  double x0 = feed.Points.front().X, x1 = x0, y0 = feed.Points.front().Y, y1 = y0;
  for (const LayoutPoint& p : feed.Points) {
    x0 = std::min(x0, p.X);
    x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y);
    y1 = std::max(y1, p.Y);
  }
  const double width = y1 - y0;
  const double length = std::min(width, x1 - x0);
  const double centreX = atStart ? x0 + length / 2 : x1 - length / 2;
  return std::string("  (pad \"") + number + "\" smd rect (at " + RoundTripNumber(centreX) + " " +
         RoundTripNumber(-(y0 + y1) / 2) + ") (size " + RoundTripNumber(length) + " " +
         RoundTripNumber(width) + ") (layers \"F.Cu\" \"F.Mask\"))" + kEnd;
}

}  // namespace

std::optional<LayoutFormat> LayoutFormatOfPath(std::string_view path) {
  const std::string lower = LowerCase(path);
  if (EndsWith(lower, ".dxf")) return LayoutFormat::Dxf;
  if (EndsWith(lower, ".svg")) return LayoutFormat::Svg;
  if (EndsWith(lower, ".kicad_mod")) return LayoutFormat::KicadFootprint;
  return std::nullopt;
}

std::string LayoutDxf(const Layout& layout) {
  std::string text;
  Group(text, 0, "SECTION");
  Group(text, 2, "HEADER");
  Group(text, 9, "$ACADVER");
  Group(text, 1, "AC1009");
  Group(text, 9, "$INSUNITS");
  Group(text, 70, "4");
  Group(text, 9, "$EXTMIN");
  NumberGroup(text, 10, layout.MinX);
  NumberGroup(text, 20, layout.MinY);
  NumberGroup(text, 30, 0);
  Group(text, 9, "$EXTMAX");
  NumberGroup(text, 10, layout.MaxX);
  NumberGroup(text, 20, layout.MaxY);
  NumberGroup(text, 30, 0);
  Group(text, 0, "ENDSEC");
  DxfTables(text);
  Group(text, 0, "SECTION");
  Group(text, 2, "ENTITIES");
  for (const CopperOutline& outline : layout.Copper) DxfOutline(text, outline);
  Group(text, 0, "ENDSEC");
  Group(text, 0, "EOF");
  return text;
}

std::string LayoutSvg(const Layout& layout) {
  const double width = layout.MaxX - layout.MinX;
  const double height = layout.MaxY - layout.MinY;
  std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kEnd;
  // The view box is in mm with y flipped: a point (x, y) is drawn at (x, -y).
  text += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
          RoundTripNumber(width) + "mm\" height=\"" + RoundTripNumber(height) + "mm\" viewBox=\"" +
          RoundTripNumber(layout.MinX) + " " + RoundTripNumber(-layout.MaxY) + " " +
          RoundTripNumber(width) + " " + RoundTripNumber(height) + "\">" + kEnd;
  for (const CopperOutline& outline : layout.Copper) {
    text += "<path fill=\"#b87333\" stroke=\"none\" d=\"";
    for (std::size_t i = 0; i < outline.Points.size(); ++i) {
      text += i == 0 ? "M " : " L ";
      text += RoundTripNumber(outline.Points[i].X) + " " + RoundTripNumber(-outline.Points[i].Y);
    }
    text += std::string(" Z\"/>") + kEnd;
  }
  text += std::string("</svg>") + kEnd;
  return text;
}

std::string LayoutKicadFootprint(const Layout& layout, std::string_view name) {
  const std::string footprint = FootprintName(name);
  std::string text = "(footprint \"" + footprint + "\" (version 20211014) (generator qelmor)" +
                     kEnd + "  (layer \"F.Cu\")" + kEnd + "  (attr smd)" + kEnd;
  const auto label = [&](const char* kind, const std::string& value, double y, const char* on) {
    text += std::string("  (fp_text ") + kind + " \"" + value + "\" (at " +
            RoundTripNumber((layout.MinX + layout.MaxX) / 2) + " " + RoundTripNumber(y) +
            ") (layer \"" + on + "\") (effects (font (size 1 1) (thickness 0.15))))" + kEnd;
  };
  label("reference", "REF**", -layout.MaxY - 1.5, "F.SilkS");
  label("value", footprint, -layout.MinY + 1.5, "F.Fab");
  for (const CopperOutline& outline : layout.Copper) {
    text += "  (fp_poly (pts";
    for (const LayoutPoint& p : outline.Points) text += " " + KicadXy(p.X, p.Y);
    text += std::string(") (layer \"F.Cu\") (width 0) (fill solid))") + kEnd;
  }
  // The feeds are the first and the last piece: the pads where the board's lines connect.
  if (!layout.Copper.empty()) {
    text += KicadPad("1", layout.Copper.front(), true);
    text += KicadPad("2", layout.Copper.back(), false);
  }
  text += std::string(")") + kEnd;
  return text;
}

std::string LayoutText(const Layout& layout, LayoutFormat format, std::string_view name) {
  switch (format) {
    case LayoutFormat::Dxf:
      return LayoutDxf(layout);
    case LayoutFormat::Svg:
      return LayoutSvg(layout);
    case LayoutFormat::KicadFootprint:
      return LayoutKicadFootprint(layout, name);
  }
  return {};
}

}  // namespace qelmor
