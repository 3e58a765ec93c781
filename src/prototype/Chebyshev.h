// The Chebyshev low-pass prototype with its ripple dialog and realizability test.
#pragma once

#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

// The ripples the dialog accepts, in dB; in 3 dB mode at most MaxThreeDbRippleShown().
inline constexpr double kMinRipple = 0.0001;
inline constexpr double kMaxRipple = 10;
// The largest ripple that keeps eps at most 1 is 10·log10(2) = 3.01029996 dB, cut down to four
// decimals, so that the value a refusal names is accepted.
double MaxThreeDbRippleShown();

void ChebyshevPrototype(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
