// The PSPICE deck of a design made to run as written in ngspice -b: every number in the shortest
// text that reads back to the design's double, the output node's magnitude in dB and phase
// (radians) printed over the deck's own .AC sweep instead of the PSPICE probe, and for coupled
// lines the subcircuit's parameters as ngspice reads them, each instance's frequency reaching its
// subcircuit. The PSPICE netlist itself is not changed.
#pragma once

#include <string>

#include "model/Workspace.h"

namespace qelmor {

// The deck of the designed circuit (any NetlistFormat; the records are not changed), ending in
// CRLF lines as the PSPICE netlist does.
std::string NgspiceDeck(const Workspace& workspace);

}  // namespace qelmor
