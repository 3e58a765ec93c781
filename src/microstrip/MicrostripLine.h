// One microstrip line on a substrate: its impedance and effective permittivity, static (with the
// strip-thickness correction) and at a frequency (with dispersion).
#pragma once

#include "model/Realization.h"

namespace qelmor {

struct LineProperties {
  double Impedance = 0;              // ohm
  double EffectivePermittivity = 1;  // eps_eff
};

// The quasi-static line of strip width `width` (metres), with the thickness correction.
LineProperties StaticLine(const Substrate& board, double width);
// The same line at `hertz`: eps_eff and the impedance with their dispersion. At 0 Hz it is the
// static line.
LineProperties DispersiveLine(const Substrate& board, double width, double hertz);
// The impedance of the same strip with air for dielectric (er = 1), thickness corrected: what the
// conductor-loss rule differentiates.
double AirLineImpedance(const Substrate& board, double width);

}  // namespace qelmor
