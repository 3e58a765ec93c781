// The designed network as the designers leave it and the writers and the simulator read it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Limits.h"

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
};

// The ElementKind words the simulator reads and its messages name.
inline constexpr std::string_view kSeriesCapacitorKind = "SerCap";
inline constexpr std::string_view kSeriesInductorKind = "SerInd";
inline constexpr std::string_view kParallelCapacitorKind = "ParCap";
inline constexpr std::string_view kParallelInductorKind = "ParInd";
inline constexpr std::string_view kLineKind = "TLIN";
inline constexpr std::string_view kCoupledLineKind = "CLIN";

struct CircuitDescription {
  int TopologyCode = kNoTopology;
  int ElementCount = 0;
  // Positions 1..ElementCount; index 0 is unused.
  std::array<std::string, kPositionSlots> ElementKind{};
  // Slots 1..4 (slot 0 unused): first node, second node (0 is ground), further coupled ports.
  std::array<std::array<int, 5>, kPositionSlots> ElementNodes{};
  // Slots 0..3: lumped value in H or F; CLIN ZE, ZO, E (deg), F; TLIN Z, E (deg), F.
  std::array<std::array<double, 4>, kPositionSlots> ElementParams{};
  // Per-topology values in display units, positions 1..N (N+1 for an odd low pass).
  std::array<double, kPositionSlots> LowPassValues{};
  std::array<double, kPositionSlots> HighPassValues{};
  // [i][1] inductance and [i][2] capacitance of resonator i; slot 0 unused.
  std::array<std::array<double, 3>, kPositionSlots> ResonatorValues{};
  std::array<double, kPositionSlots> TopCValues{};
  // [column][1] netlist keyword, [column][2] value prefix; column 0 shunt, 1 series for the
  // ladders, the position itself for the top-C design.
  std::array<std::array<std::string, 3>, kPositionSlots> ElementKeywords{};
  // PSPICE element letter by the same column or position.
  std::array<std::string, kPositionSlots> SpiceLetters{};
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
};

}  // namespace qelmor
