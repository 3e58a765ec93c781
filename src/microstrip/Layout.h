// The copper drawn to scale: the closed outline of every strip in millimetres, the x axis along
// the filter from the input feed, y across it; and the dimension labels a drawing shows.
#pragma once

#include <string>
#include <vector>

#include "model/Realization.h"

namespace qelmor {

struct LayoutPoint {
  double X = 0;  // mm
  double Y = 0;  // mm
  bool operator==(const LayoutPoint&) const = default;
};

// One closed copper outline, counter-clockwise, the first point not repeated at the end.
struct CopperOutline {
  std::vector<LayoutPoint> Points;
  bool operator==(const CopperOutline&) const = default;
};

// A dimension line of the drawing: from A to B with its text in mm ("W 2.95", "S 0.41").
struct LayoutDimension {
  LayoutPoint A, B;
  std::string Text;
};

struct Layout {
  std::vector<CopperOutline> Copper;
  std::vector<LayoutDimension> Dimensions;
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // the bounding box of the copper, mm
};

// Every section as its outline, in cascade order: coupled pairs staggered so that each
// resonator's strip continues from one pair into the next; lines and feeds along the strip they
// join. Adjacent pieces of one strip touch edge to edge: where the width grows they share the
// lower edge, where it shrinks the upper one, so no copper comes nearer another strip than the
// gap of a pair. The input feed is centred on y = 0.
Layout LayOut(const MicrostripRealization& realization);

}  // namespace qelmor
