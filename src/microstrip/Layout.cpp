#include "microstrip/Layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr double kMmPerMetre = 1e3;

// A dimension in mm as a board drawing shows it: to 10 um, to 1 um below 0.1 mm.
std::string LabelText(const char* letter, double mm) {
  const double step = mm < 0.1 ? 1e3 : 1e2;
  return std::string(letter) + " " + PlainNumber(std::round(mm * step) / step);
}

// The rectangle from x0 to x1 and from y0 up to y1, counter-clockwise.
CopperOutline Strip(double x0, double x1, double y0, double y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

void AddCopper(Layout& layout, CopperOutline outline) {
  if (layout.Copper.empty()) {
    layout.MinX = layout.MaxX = outline.Points.front().X;
    layout.MinY = layout.MaxY = outline.Points.front().Y;
  }
  for (const LayoutPoint& p : outline.Points) {
    layout.MinX = std::min(layout.MinX, p.X);
    layout.MaxX = std::max(layout.MaxX, p.X);
    layout.MinY = std::min(layout.MinY, p.Y);
    layout.MaxY = std::max(layout.MaxY, p.Y);
  }
  layout.Copper.push_back(std::move(outline));
}

}  // namespace

Layout LayOut(const MicrostripRealization& realization) {
  Layout layout;
  double x = 0;  // where the next piece starts
  // The edges of the strip the next piece continues. A wider piece keeps its lower edge and grows
  // up, away from the previous pair's other strip below; a narrower one keeps its upper edge and
  // stays clear of its own pair's other strip above. The input feed is centred on y = 0.
  double bottom = 0, top = 0;
  bool first = true;
  for (const PhysicalSection& section : realization.Sections) {
    const double width = section.WidthMetres * kMmPerMetre;
    const double length = section.LengthMetres * kMmPerMetre;
    const double end = x + length;
    if (first) {
      bottom = -width / 2;
    } else if (width < top - bottom) {
      bottom = top - width;
    }
    first = false;
    top = bottom + width;
    // The length along the lower edge, the width across the strip a quarter along it.
    layout.Dimensions.push_back({{x, bottom}, {end, bottom}, LabelText("L", length)});
    layout.Dimensions.push_back(
        {{x + length / 4, bottom}, {x + length / 4, top}, LabelText("W", width)});
    AddCopper(layout, Strip(x, end, bottom, top));
    if (section.Kind == StripKind::CoupledPair) {
      // The second strip shares the pair's span a gap higher and carries on to the next piece.
      const double gap = section.GapMetres * kMmPerMetre;
      AddCopper(layout, Strip(x, end, top + gap, top + gap + width));
      layout.Dimensions.push_back(
          {{x + length / 2, top}, {x + length / 2, top + gap}, LabelText("S", gap)});
      bottom = top + gap;
      top = bottom + width;
    }
    x = end;
  }
  return layout;
}

}  // namespace qelmor
