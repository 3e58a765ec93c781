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

// Equal-ripple ladder for a 1 ohm source and a load of TerminationRatio. An even order that
// cannot be realized between the terminations ends with ErrorMarker "ERROR" and the report
// naming the loads that can; with an empty MessageText when those loads have no finite value,
// and the run then refuses the source resistance.
void ChebyshevPrototype(DesignState& state, Dialogs& dialogs);

}  // namespace qelmor
