// The Chebyshev low-pass prototype with its ripple dialog and realizability test.
#pragma once

#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

void ChebyshevPrototype(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
