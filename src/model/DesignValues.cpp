#include "model/DesignValues.h"

#include <algorithm>
#include <cmath>

namespace qelmor {
namespace {

// The element values of the designs that fill a value table, positions 1..ElementCount.
bool ElementValuesUsable(const Workspace& workspace) {
  const CircuitDescription& circuit = workspace.Circuit;
  const int last = std::clamp(circuit.ElementCount, 0, kPositionSlots - 1);
  for (int i = 1; i <= last; ++i) {
    switch (circuit.TopologyCode) {
      case kNormalizedLowPassTopology:
        if (i < kPrototypeSlots && !UsablePositive(workspace.Design.PrototypeValues[i])) {
          return false;
        }
        break;
      case kLowPassTopology:
        if (!UsablePositive(circuit.LowPassValues[i])) return false;
        break;
      case kHighPassTopology:
        if (!UsablePositive(circuit.HighPassValues[i])) return false;
        break;
      case kBandPassTopology:
        if (!UsablePositive(circuit.ResonatorValues[i][1]) ||
            !UsablePositive(circuit.ResonatorValues[i][2])) {
          return false;
        }
        break;
      case kTopCBandPassTopology:
        if (!std::isfinite(circuit.TopCValues[i])) return false;
        break;
      default:
        for (double param : circuit.ElementParams[i]) {
          if (!std::isfinite(param)) return false;
        }
    }
  }
  return true;
}

bool TerminationsUsable(const CircuitDescription& circuit) {
  const double source = circuit.SourceTermination;
  const double load = circuit.LoadTermination;
  return UsablePositive(source) && UsablePositive(load) && UsablePositive((source + load) / load);
}

bool SweepUsable(const CircuitDescription& circuit) {
  for (double value : {circuit.SweepStart, circuit.SweepStop, circuit.SweepIncrement,
                       circuit.DetailStart, circuit.DetailStop}) {
    if (!std::isfinite(value) || value < 0) return false;
  }
  return UsablePositive(circuit.SweepStop) && std::isfinite(circuit.SweepStop - circuit.SweepStart);
}

}  // namespace

bool UsablePositive(double value) {
  return std::isfinite(value) && value > 0;
}

bool DesignValuesUsable(const Workspace& workspace) {
  return ElementValuesUsable(workspace) && TerminationsUsable(workspace.Circuit) &&
         SweepUsable(workspace.Circuit);
}

}  // namespace qelmor
