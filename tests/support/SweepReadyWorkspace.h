// A small designed network ready to be swept, for the analyzer's core and window tests.
#pragma once

#include "model/Workspace.h"

namespace qelmor::testing {

// A third-order 50 ohm low pass at 1 GHz, as SIMULATE leaves it, to be swept 0.1 to 2.5 GHz.
Workspace SweepReadyLowPass();

// |S21|^2 of a designed network at one frequency in the design's unit: a one-step sweep
// starting there.
double TransmissionAt(Workspace workspace, double frequency);

}  // namespace qelmor::testing
