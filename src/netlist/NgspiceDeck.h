// The PSPICE deck of a design made to run as written in ngspice -b: the output node's magnitude
// in dB and phase printed instead of the PSPICE probe, and for coupled lines the subcircuit's
// parameters as ngspice reads them. The PSPICE netlist itself is not changed.
#pragma once

#include <string>

#include "model/Workspace.h"

namespace qelmor {

// The deck of the designed circuit (any NetlistFormat; the records are not changed), ending in
// CRLF lines as the PSPICE netlist does.
std::string NgspiceDeck(const Workspace& workspace);

}  // namespace qelmor
