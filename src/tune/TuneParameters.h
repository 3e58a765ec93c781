// The values a tune or an optimization may change: every inductance and capacitance of an LC
// design, and the impedances and lengths of a coupled-line or stepped-impedance one, each named
// as the netlists name it.
#pragma once

#include <string>
#include <vector>

#include "model/Network.h"

namespace qelmor {

enum class TuneQuantity { Henry, Farad, Henry2, Farad2, Impedance, OddImpedance, Degrees };

struct TuneParameter {
  int Element = 0;  // index in the element list
  TuneQuantity Quantity = TuneQuantity::Henry;
  // The part's netlist name ("L1", "C2", "L5B"); a line's or a coupled section's value as its
  // netlist word, position and quantity: "TLIN3.Z", "TLIN3.E", "CLIN1.ZE", "CLIN1.ZO", "CLIN1.E".
  std::string Name;
  std::string Unit;   // "H", "F", "ohm", "deg"
  double Design = 0;  // the value in the list it was found in
};

// Every tunable value of the list, in cascade order (a coupled section: ZE, ZO, E; a line: Z, E).
std::vector<TuneParameter> TuneParametersOf(const Network& network);

double ParameterValue(const Network& network, const TuneParameter& parameter);
void SetParameterValue(Network& network, const TuneParameter& parameter, double value);

// The range a slider spans and an optimization keeps to: from kTuneLowFactor to kTuneHighFactor
// times the design value (+-50 %), on a logarithmic scale.
inline constexpr double kTuneLowFactor = 0.5;
inline constexpr double kTuneHighFactor = 1.5;

}  // namespace qelmor
