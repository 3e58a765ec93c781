// The open end of a microstrip line: the fringing field acts as a short extra length of line.
#pragma once

#include "model/Realization.h"

namespace qelmor {

// The extra length (metres) an open end of a strip of `width` adds, given the line's effective
// permittivity there.
double OpenEndExtension(const Substrate& board, double width, double effectivePermittivity);

}  // namespace qelmor
