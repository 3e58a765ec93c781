// Constants and rules the Butterworth and Chebyshev steps share.
#pragma once

#include "model/DesignState.h"

namespace qelmor {

// Half of pi as every design formula takes it (pi as 3.14159).
inline constexpr double kHalfPi = 1.570795;

// Whether a prototype step lets the user choose the leading element: equal terminations, a
// response other than "User Defined", and a transformation without its own designer window.
bool LeadingElementChoiceOffered(const DesignState& state);

}  // namespace qelmor
