// The losses of real inductors and capacitors from their unloaded Q at one frequency: an
// inductor L of Q at f has the series resistance 2 pi f L / Q, a capacitor C the parallel
// conductance 2 pi f C / Q, both fixed over frequency (so a part's Q grows with frequency for an
// inductor and falls for a capacitor, as the data sheets' Q curves do near f).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "model/Network.h"

namespace qelmor {

// The rule above in the words the components window shows under its Q boxes.
inline constexpr const char* kLossModelText =
    "An inductor L of Q at f has the series resistance 2 pi f L / Q, a capacitor C the parallel "
    "conductance 2 pi f C / Q, both the same at every frequency.";

struct PartQ {
  double Inductors = 0;  // the Q of every inductor; 0 is lossless
  double Capacitors = 0;
  double ReferenceHertz = 0;  // where the Qs hold
  // Per element of the list (its index), overriding its kind's Q for every part of it.
  std::map<int, double> InductorsPerElement;
  std::map<int, double> CapacitorsPerElement;
  // True when no part has a Q: the list is left as it is.
  bool Lossless() const;
};

// The Q of the inductors (or capacitors) of element `element`: its own, else its kind's.
double QOfPart(const PartQ& q, int element, bool inductance);

// Why the Qs cannot be used, as a message; nothing when they can: every Q is 0 (lossless) or
// finite and above zero, and with any Q the reference frequency is finite and above zero.
std::optional<std::string> PartQProblem(const PartQ& q);

double SeriesResistance(double henry, double q, double hertz);
double ParallelConductance(double farad, double q, double hertz);

// A copy of the list with every inductance's HenryOhm (Henry2Ohm) and every capacitance's
// FaradSiemens (Farad2Siemens) set from its Q; lines and coupled sections unchanged, and a part
// whose Q is 0 left lossless. The Qs must pass PartQProblem.
Network WithLosses(const Network& network, const PartQ& q);

}  // namespace qelmor
