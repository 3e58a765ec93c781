#include "tune/ApplyTuned.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "lumped/DesignerRules.h"
#include "model/DesignValues.h"
#include "model/NumberText.h"
#include "parts/RoundedParts.h"
#include "tune/TuneParameters.h"

namespace qelmor {
namespace {

// A value in its unit, with as many digits as tell it from the value it is shown beside.
std::string ValueText(double value, double other, const std::string& unit) {
  if (!std::isfinite(value)) return "(no finite value)";
  const std::string prefixed = PrefixedValue(value, unit);
  if (prefixed != PrefixedValue(other, unit)) return prefixed;
  if (SixDigits(value) != SixDigits(other)) return PlainNumber(SixDigits(value)) + " " + unit;
  return RoundTripNumber(value) + " " + unit;
}

// The single inductance or capacitance of an element in its unit of the records, or nothing
// for the kinds that hold more than one value.
std::optional<double> ShownSingleValue(const CircuitDescription& circuit, const NetworkElement& e) {
  switch (e.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntInductor:
      return e.Henry / circuit.InductanceScale;
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntCapacitor:
      return e.Farad / circuit.CapacitanceScale;
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
    case ElementKind::SeriesArmParallelLC:
    case ElementKind::ShuntArmSeriesLC:
    case ElementKind::SeriesArmFourElement:
    case ElementKind::ShuntArmFourElement:
    case ElementKind::CoupledLineSection:
    case ElementKind::Line:
      break;
  }
  return std::nullopt;
}

// The records of the design's topology from its element list, position p for list index p - 1,
// as the designer writes them from the values it places.
void WriteShownValues(CircuitDescription& circuit) {
  std::array<double, kPositionSlots>* single = nullptr;
  switch (circuit.TopologyCode) {
    case kLowPassTopology:
      single = &circuit.LowPassValues;
      break;
    case kHighPassTopology:
      single = &circuit.HighPassValues;
      break;
    case kTopCBandPassTopology:
      single = &circuit.TopCValues;
      break;
    case kBandPassTopology:
      break;
    default:
      // The normalized low pass and the distributed and band-stop designs show their values
      // in the netlist alone.
      return;
  }
  for (std::size_t i = 0; i < circuit.Elements.size() && i + 1 < std::size_t{kPositionSlots}; ++i) {
    const NetworkElement& e = circuit.Elements[i];
    if (single != nullptr) {
      if (const std::optional<double> shown = ShownSingleValue(circuit, e)) {
        (*single)[i + 1] = *shown;
      }
    } else if (e.Kind == ElementKind::SeriesArmSeriesLC ||
               e.Kind == ElementKind::ShuntArmParallelLC) {
      circuit.ResonatorValues[i + 1][1] = e.Henry / circuit.InductanceScale;
      circuit.ResonatorValues[i + 1][2] = e.Farad / circuit.CapacitanceScale;
    }
  }
}

}  // namespace

std::optional<std::string> ShapeRefusal(const Network& design, const Network& tuned) {
  if (tuned.size() != design.size()) {
    return "The tuned list has " + PlainNumber(static_cast<double>(tuned.size())) +
           " elements where the design has " + PlainNumber(static_cast<double>(design.size())) +
           "; it was not applied.";
  }
  for (std::size_t i = 0; i < design.size(); ++i) {
    if (tuned[i].Kind != design[i].Kind || tuned[i].Nodes != design[i].Nodes) {
      return "Element " + PlainNumber(static_cast<double>(i + 1)) + " of the tuned list is not " +
             "the design's " + std::string(ElementKindWord(design[i].Kind)) +
             " between the same nodes; the list was not applied.";
    }
  }
  return std::nullopt;
}

std::vector<std::string> TunedValueLines(const Network& design, const Network& tuned) {
  if (ShapeRefusal(design, tuned)) return {};
  std::vector<std::string> lines;
  for (const TuneParameter& parameter : TuneParametersOf(design)) {
    const double was = ParameterValue(design, parameter);
    const double now = ParameterValue(tuned, parameter);
    if (was == now) continue;
    lines.push_back(parameter.Name + " " + ValueText(was, now, parameter.Unit) + " -> " +
                    ValueText(now, was, parameter.Unit));
  }
  return lines;
}

std::optional<std::string> ApplyTunedNetwork(Workspace& workspace, const Network& tuned) {
  return ApplyTunedNetwork(workspace, workspace.Circuit.Elements, tuned);
}

std::optional<std::string> ApplyTunedNetwork(Workspace& workspace, const Network& design,
                                             const Network& tuned) {
  const CircuitDescription& circuit = workspace.Circuit;
  if (circuit.TopologyCode == kNoTopology || circuit.Elements.empty()) {
    return std::string("There is no design to apply tuned values to.");
  }
  if (auto refusal = ShapeRefusal(circuit.Elements, design)) return refusal;
  if (auto refusal = ShapeRefusal(circuit.Elements, tuned)) return refusal;
  // A design tuned before is still compared with the values its designer chose.
  const bool tunedBefore = !circuit.DesignedElements.empty() && design == circuit.TunedElements;
  const Network designed = tunedBefore ? circuit.DesignedElements : design;

  Workspace candidate = workspace;
  CircuitDescription& c = candidate.Circuit;
  c.Elements = tuned;
  WriteShownValues(c);
  if (!DesignValuesUsable(candidate)) {
    return std::string(
        "A tuned value cannot be written into a netlist (every inductance, capacitance, "
        "impedance and length must be a finite number above zero); the list was not applied.");
  }
  c.TunedValues = TunedValueLines(designed, tuned);
  const bool changed = !c.TunedValues.empty();
  c.DesignedElements = changed ? designed : Network{};
  c.TunedElements = changed ? tuned : Network{};
  const std::string ckt = c.CktFileName;
  const std::string cir = c.CirFileName;
  HandOverToWriter(candidate, ckt, cir);
  DesignState& state = candidate.Design;
  // Values put back to the design's leave the state box as it was.
  if (changed) state.StatusBox = kTunedDesignStatus;
  state.Commands = {true, true, true};
  workspace = std::move(candidate);
  return std::nullopt;
}

}  // namespace qelmor
