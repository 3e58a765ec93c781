// Which parts matter: how far a 1 % change of each part moves |S21| in dB at chosen frequencies
// (the pass-band edges), by central differences; and the worst-case boards those signs give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Workspace.h"
#include "parts/PartTolerances.h"

namespace qelmor {

// One part of the element list: its element's index and which of the element's values
// (0: Henry, 1: Farad, 2: Henry2, 3: Farad2), with its name as the netlists write it ("L3", "C2").
struct PartReference {
  int Element = 0;
  int Value = 0;
  std::string Name;

  // Whether it is an inductance (Henry, Henry2) and not a capacitance; its unit, "H" or "F".
  bool Inductance() const { return Value % 2 == 0; }
  std::string_view Unit() const { return Inductance() ? "H" : "F"; }
};
// The value a reference names in its element (0: Henry, 1: Farad, 2: Henry2, 3: Farad2).
double& PartValue(NetworkElement& element, int value);
double PartValue(const NetworkElement& element, int value);
// Every inductance and capacitance of the list, in cascade order.
std::vector<PartReference> PartsOf(const Network& network);

struct SensitivityRow {
  PartReference Part;
  std::vector<double> DbPerPercent;  // d|S21|dB for +1 % of the part, at each frequency
  double Largest = 0;                // the largest magnitude of those
};

// The rows ranked by Largest, largest first (equal ones in cascade order), at `hertz` between
// the workspace's sweep ports. Each part moves by +-kSensitivityStep and the difference is
// scaled to 1 %: the derivative at the design, without the curvature a +-1 % step would mix in.
// No rows when the list has no part or a varied list has no finite response at `hertz`.
std::vector<SensitivityRow> RankSensitivities(const Workspace& workspace,
                                              const std::vector<double>& hertz);
inline constexpr double kSensitivityStep = 1e-3;
// The same with another relative step (0.01 is +-1 %), to show how little the step matters.
std::vector<SensitivityRow> RankSensitivities(const Workspace& workspace,
                                              const std::vector<double>& hertz,
                                              double relativeStep);

// The two corners of the worst case at each frequency: every part at +-its tolerance with the
// sign that lowers |S21| (and the one that raises it); the |S21| dB of each corner.
struct WorstCase {
  double Hertz = 0;
  double LowestDb = 0;
  double HighestDb = 0;
};
// A part whose sensitivity there is zero stays at its value. The corners are the extremes
// where the slopes outweigh the curvature over the tolerances; on a flat pass band's 0 dB the
// slopes vanish and the raising corner falls below what the parts can reach. Nothing when a
// tolerance lies outside 0 to 100 % or a list has no finite response.
std::vector<WorstCase> WorstCases(const Workspace& workspace, const PartTolerances& tolerances,
                                  const std::vector<double>& hertz);

}  // namespace qelmor
