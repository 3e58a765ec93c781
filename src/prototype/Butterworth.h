// The Butterworth low-pass prototype for equal and unequal terminations.
#pragma once

#include "app/DesignState.h"
#include "app/Dialogs.h"

namespace qelmor {

void ButterworthPrototype(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
