// A small designed network ready to be swept, for the analyzer's core and window tests.
#pragma once

#include "model/Workspace.h"

namespace qelmor::testing {

// A third-order 50 ohm low pass at 1 GHz, as SIMULATE leaves it, to be swept 0.1 to 2.5 GHz.
Workspace SweepReadyLowPass();

// The list as a low pass from a 50 ohm source into the load, to be swept from start to stop GHz
// in `steps` steps.
Workspace SweptList(const Network& network, double startGigahertz, double stopGigahertz, int steps,
                    double loadOhms = 75);

// |S21|^2 of a designed network at one frequency in the design's unit: a one-step sweep
// starting there.
double TransmissionAt(Workspace workspace, double frequency);

}  // namespace qelmor::testing
