// Two equal coupled microstrip lines: the even- and odd-mode impedances and effective
// permittivities, static and with dispersion.
#pragma once

#include "model/Realization.h"

namespace qelmor {

struct CoupledProperties {
  double EvenImpedance = 0;  // ohm, of one strip in the even mode
  double OddImpedance = 0;   // ohm, of one strip in the odd mode
  double EvenPermittivity = 1;
  double OddPermittivity = 1;
};

// Strips of width `width`, `gap` apart (metres), static, with the thickness correction.
CoupledProperties StaticCoupled(const Substrate& board, double width, double gap);
// The same pair at `hertz`, with the dispersion of each mode's permittivity and impedance.
CoupledProperties DispersiveCoupled(const Substrate& board, double width, double gap, double hertz);
// The pair's mode impedances with air for dielectric: what the conductor-loss rule differentiates.
CoupledProperties AirCoupled(const Substrate& board, double width, double gap);

}  // namespace qelmor
