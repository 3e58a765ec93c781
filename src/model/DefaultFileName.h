// The name the file dialog offers for a design.
#pragma once

#include <string>

namespace qelmor {

// "Lowpass", "Highpass" or "Bandpass" by topology, ".ckt" or ".cir" by netlist format.
std::string DefaultFileNameFor(int topologyCode, const std::string& netlistFormat);

}  // namespace qelmor
