// The re-centring pass: the copper's pass band lands a little off f0 (dispersion, open ends,
// the steps between strips); scale every length until the simulated centre is on f0.
#pragma once

#include "model/Realization.h"

namespace qelmor {

// The centre of the realization's pass band, hertz: the geometric mean of the frequencies where
// |S21| falls 3 dB below its peak near CentreHertz. 0 when no pass band is found.
double SimulatedCentre(const MicrostripRealization& realization, double r1, double r2);

// Scales the lengths (LengthScale kept) until SimulatedCentre is within `tolerance` (relative)
// of CentreHertz, at most a few passes; true when it got there, false with the realization left
// as it was when it did not (no pass band, or no convergence).
bool Recentre(MicrostripRealization& realization, double r1, double r2, double tolerance = 1e-4);

}  // namespace qelmor
