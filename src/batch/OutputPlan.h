// The outputs a qelmor-batch command line asks for, and whether they can be written as asked.
#pragma once

#include <string>

#include "batch/BatchOptions.h"

namespace qelmor {

// Whether the outputs asked for need SIMULATE and Sweep: --s2p, --csv or --plot.
bool SweepsTheDesign(const BatchOptions& options);

// Outputs that cannot be written as asked (a plot that is not SVG, two outputs to the same
// place, however their paths are written); the empty text when there are none.
std::string OutputsThatDoNotFit(const BatchOptions& options);

}  // namespace qelmor
