// A coupled-line or stepped-impedance design made physical: the board it is etched on and the
// width, gap and length of every strip, in metres. The analyzer sweeps it beside the ideal lines
// while it still realizes the current element list.
#pragma once

#include <string>
#include <vector>

#include "model/Network.h"

namespace qelmor {

// The laminate and its copper. SI units throughout.
struct Substrate {
  double RelativePermittivity = 4.4;  // er
  double HeightMetres = 1.6e-3;       // h, dielectric between strip and ground
  double ThicknessMetres = 35e-6;     // t, of the strip copper
  double LossTangent = 0.02;          // tan delta
  double Conductivity = 5.8e7;        // of the copper, S/m
  bool operator==(const Substrate&) const = default;
};

enum class StripKind {
  CoupledPair,  // a coupled-line section: two strips of Width, Gap apart, Length long
  Line,         // one strip of Width and Length (a stepped-impedance centre line)
  Feed,         // a feed line of the port resistance at either end (drawn, not in the ideal list)
};

// One piece of the layout in cascade order. Element is its index in Source (-1 for a feed).
// Length is what is etched: a coupled pair's is already shortened by OpenEndMetres, the open-end
// extension of its strip width, which the sweep adds back to each mode's length.
struct PhysicalSection {
  StripKind Kind = StripKind::Line;
  int Element = -1;
  double WidthMetres = 0;
  double GapMetres = 0;  // coupled pairs only
  double LengthMetres = 0;
  double OpenEndMetres = 0;
  bool operator==(const PhysicalSection&) const = default;
};

struct MicrostripRealization {
  Substrate Board;
  double CentreHertz = 0;  // the design's f0, at which the dimensions were found
  double LengthScale = 1;  // what the re-centring pass multiplied every length by
  Network Source;          // the ideal element list it realizes
  std::vector<PhysicalSection> Sections;
  std::vector<std::string> Warnings;  // a model outside its range, naming the quantity
  bool ShownInAnalyzer = false;       // the analyzer sweeps it beside the ideal lines
  bool Empty() const { return Sections.empty(); }
  // True while it realizes the given element list: a new design makes it stale.
  bool Realizes(const Network& network) const { return !Empty() && Source == network; }
  bool operator==(const MicrostripRealization&) const = default;
};

}  // namespace qelmor
