// Positions of the element list as the tests name them, 1 for the element next to the source.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "model/CircuitDescription.h"

namespace qelmor::testing {

inline const NetworkElement& At(const CircuitDescription& circuit, int position) {
  return circuit.Elements.at(position - 1);
}

// The simulator's word of the element's kind: "SerCap", "ParInd", "CLIN" ...
inline std::string KindWord(const CircuitDescription& circuit, int position) {
  return std::string(ElementKindWord(At(circuit, position).Kind));
}

// The henry of an inductor, the farad of a capacitor.
inline double ValueAt(const CircuitDescription& circuit, int position) {
  const NetworkElement& e = At(circuit, position);
  const bool inductor =
      e.Kind == ElementKind::SeriesInductor || e.Kind == ElementKind::ShuntInductor;
  return inductor ? e.Henry : e.Farad;
}

// First and second node.
inline std::pair<int, int> NodesAt(const CircuitDescription& circuit, int position) {
  const ElementNodes& nodes = At(circuit, position).Nodes;
  return {nodes.First, nodes.Second};
}

// The nodes as slots 1..4 (slot 0 unused): first, second, third, fourth.
inline std::array<int, 5> NodeSlots(const CircuitDescription& circuit, int position) {
  const ElementNodes& n = At(circuit, position).Nodes;
  return {0, n.First, n.Second, n.Third, n.Fourth};
}

// The values of a line or section with its frequency in FrequencyUnit: a coupled section's ZE,
// ZO, degrees and frequency; a line's Z, degrees, frequency and 0.
inline std::array<double, 4> ParamsAt(const CircuitDescription& circuit, int position) {
  const NetworkElement& e = At(circuit, position);
  const double frequency = e.ReferenceHertz / circuit.FrequencyScale;
  if (e.Kind == ElementKind::Line) return {e.Impedance, e.Degrees, frequency, 0};
  return {e.Impedance, e.OddImpedance, e.Degrees, frequency};
}

}  // namespace qelmor::testing
