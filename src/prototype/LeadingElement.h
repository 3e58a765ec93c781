// The leading-element choice the prototype steps offer when the terminations are equal.
#pragma once

#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

// Shows the leading-element dialog and stores the choice in LeadingElement; never leaves 0.
// Clicking "SERIES INDUCTOR" chooses 1 and "PARALLEL CAPACITOR" 2 at once; "OK" chooses 1 when
// the series option is selected and 2 otherwise, and hides the dialog, which keeps its
// selection for the next showing. Closing it by its frame keeps what the clicks of this showing
// chose, or else the earlier LeadingElement; a frame-closed dialog before any choice was ever
// made counts as OK with nothing selected (2).
void ShowLeadingElementDialog(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
