// The designed network as the designers leave it and the writers and the simulator read it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/DesignMask.h"
#include "model/Limits.h"
#include "model/Network.h"

namespace qelmor {

// The values of TopologyCode: which design filled the record.
enum TopologyCodes : int {
  kNoTopology = 0,  // before the first design
  kNormalizedLowPassTopology = 1,
  kLowPassTopology = 2,
  kHighPassTopology = 3,
  kBandPassTopology = 4,
  kTopCBandPassTopology = 5,
  kCoupledLineTopology = 6,
  kSirTopology = 7,
  kBandStopTopology = 8,  // designed from a mask only
};

struct CircuitDescription {
  int TopologyCode = kNoTopology;
  // N for the ladders' netlist text and windows; the positions a sweep numbers after SIMULATE.
  int ElementCount = 0;
  // The designed network; every designer fills it at design time.
  Network Elements;
  // Per-topology values in display units, positions 1..N (N+1 for an odd low pass).
  std::array<double, kPositionSlots> LowPassValues{};
  std::array<double, kPositionSlots> HighPassValues{};
  // [i][1] inductance and [i][2] capacitance of resonator i; slot 0 unused.
  std::array<std::array<double, 3>, kPositionSlots> ResonatorValues{};
  std::array<double, kPositionSlots> TopCValues{};
  double SourceTermination = 0;
  double LoadTermination = 0;
  double SweepStart = 0;
  double SweepStop = 0;
  double SweepIncrement = 0;
  double DetailStart = 0;
  double DetailStop = 0;
  std::string FrequencyUnit = "GHZ";
  double FrequencyScale = 1;
  std::string InductanceUnit;
  double InductanceScale = 1;
  std::string CapacitanceUnit;
  double CapacitanceScale = 1;
  std::string FilterTitle;
  double CenterFrequency = 0;
  std::string DefaultFileName;
  std::string NetlistText;
  // The mask of a design from the mask designer, which the analyzer draws over its plot.
  DesignMask Mask;
  // The file names the design was last handed to its writer with ("LOWPASS.CKT "), so that
  // the same netlist can be written again.
  std::string CktFileName;
  std::string CirFileName;
  // A design whose values were tuned after it was designed: the list as its designer left it,
  // the tuned list made the design and the comment lines naming the values that changed. The
  // writers add the lines while Elements is still that tuned list, so a new design drops them.
  Network DesignedElements;
  Network TunedElements;
  std::vector<std::string> TunedValues;
};

}  // namespace qelmor
