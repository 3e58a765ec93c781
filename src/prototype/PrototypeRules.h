// Constants and rules the prototype steps share.
#pragma once

#include "model/DesignPi.h"
#include "model/DesignState.h"

namespace qelmor {

// Whether a prototype step lets the user choose the leading element: equal terminations, a
// response other than "User Defined", and a transformation without its own designer window.
bool LeadingElementChoiceOffered(const DesignState& state);

// The Butterworth values, and the user's entries that stand in their order, come out seen from
// the load when the terminations differ: marks them for reversal and sets the element next to
// the source by the parity of the order. Equal terminations leave both as they are.
void SettleUnequalTerminations(DesignState& state);

}  // namespace qelmor
