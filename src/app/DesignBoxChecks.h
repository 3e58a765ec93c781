// The checks of the design window's boxes that a synthesis run makes before it changes
// anything.
#pragma once

#include <string>

#include "app/Dialogs.h"
#include "app/SynthesisRun.h"

namespace qelmor {

// Checks Rs, RL (not for the designers whose load box is hidden) and N in this order and shows
// one message per bad value; true when all are acceptable.
bool DesignBoxesAcceptable(const std::string& transformationCode, const DesignBoxes& boxes,
                           Dialogs& dialogs);

}  // namespace qelmor
