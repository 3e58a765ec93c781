// The Chebyshev low-pass prototype with its ripple dialog and realizability test.
#pragma once

#include "app/DesignState.h"
#include "app/Dialogs.h"

namespace qelmor {

void ChebyshevPrototype(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
