// Whether a design's values can be shown: every element value, termination and sweep value a
// netlist or the analyzer would show is a finite number, and positive where it must be.
#pragma once

#include "model/Workspace.h"

namespace qelmor {

// A finite value above zero.
bool UsablePositive(double value);

// The values of the circuit description's TopologyCode, the terminations with the PSPICE
// source (RS + RL) / RL, and the sweep and grid ranges.
bool DesignValuesUsable(const Workspace& workspace);

}  // namespace qelmor
