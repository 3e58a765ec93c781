// The Butterworth low-pass prototype for equal and unequal terminations.
#pragma once

#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

void ButterworthPrototype(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
