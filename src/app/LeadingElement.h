// The leading-element choice the prototype steps offer when the terminations are equal.
#pragma once

#include "app/DesignState.h"
#include "app/Dialogs.h"

namespace qelmor {

// Shows the leading-element dialog and stores the choice in LeadingElement; never leaves 0.
void ShowLeadingElementDialog(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
