// Builds the PSPICE netlist of the circuit description and puts it into the report box.
#pragma once

#include <string>

#include "model/Workspace.h"

namespace qelmor {

void WritePspiceNetlist(Workspace& workspace, const std::string& fileName);

// How a deck writes its numbers: in the PSPICE netlist's fixed patterns, or each in the shortest
// text that reads back to the double it came from.
enum class SpicePrecision { NetlistPatterns, RoundTrip };

// The text WritePspiceNetlist publishes, its numbers written with the given precision; the
// records are not changed.
std::string PspiceNetlistText(const Workspace& workspace, const std::string& fileName,
                              SpicePrecision precision);

}  // namespace qelmor
