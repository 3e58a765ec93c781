#include "model/DesignValues.h"

#include <cmath>
#include <vector>

namespace qelmor {
namespace {

// What a design's element values must be: above zero for the ladders, whose values all come
// out positive; only finite for the top-C design, whose shunt capacitors may come out negative,
// and for the lines.
enum class ValueRule { Positive, Finite };

ValueRule ValueRuleOf(int topologyCode) {
  switch (static_cast<TopologyCodes>(topologyCode)) {
    case kNormalizedLowPassTopology:
    case kLowPassTopology:
    case kHighPassTopology:
    case kBandPassTopology:
      return ValueRule::Positive;
    case kNoTopology:
    case kTopCBandPassTopology:
    case kCoupledLineTopology:
    case kSirTopology:
      return ValueRule::Finite;
  }
  return ValueRule::Finite;
}

// The values of an element as a netlist writes them: L and C in the design's units, line
// impedances, lengths and frequencies.
std::vector<double> WrittenValues(const CircuitDescription& circuit, const NetworkElement& e) {
  const double henry = e.Henry / circuit.InductanceScale;
  const double farad = e.Farad / circuit.CapacitanceScale;
  switch (e.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntInductor:
      return {henry};
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntCapacitor:
      return {farad};
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
    case ElementKind::SeriesArmParallelLC:
    case ElementKind::ShuntArmSeriesLC:
      return {henry, farad};
    case ElementKind::Line:
      return {e.Impedance, e.Degrees, e.ReferenceHertz};
    case ElementKind::CoupledLineSection:
      return {e.Impedance, e.OddImpedance, e.Degrees, e.ReferenceHertz};
  }
  return {};
}

bool ElementValuesUsable(const CircuitDescription& circuit) {
  const ValueRule rule = ValueRuleOf(circuit.TopologyCode);
  for (const NetworkElement& element : circuit.Elements) {
    for (double value : WrittenValues(circuit, element)) {
      const bool usable =
          rule == ValueRule::Positive ? UsablePositive(value) : std::isfinite(value);
      if (!usable) return false;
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
  return ElementValuesUsable(workspace.Circuit) && TerminationsUsable(workspace.Circuit) &&
         SweepUsable(workspace.Circuit);
}

}  // namespace qelmor
