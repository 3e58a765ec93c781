// Where the line models hold. A design outside a range gets a warning that names the quantity,
// its value and the range; never a silent number.
#pragma once

#include <string>
#include <vector>

#include "model/Realization.h"

namespace qelmor {

// The warnings for a single strip of `width` at frequencies up to `hertz` (W/h, er, f*h, t/h).
std::vector<std::string> LineWarnings(const Substrate& board, double width, double hertz);
// The warnings for a coupled pair (W/h, S/h, er, f*h).
std::vector<std::string> CoupledWarnings(const Substrate& board, double width, double gap,
                                         double hertz);
// The warnings for the substrate alone (er, t/h, tan delta), once per realization.
std::vector<std::string> SubstrateWarnings(const Substrate& board);

}  // namespace qelmor
