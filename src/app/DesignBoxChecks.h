// The checks of the design window's boxes that a synthesis run makes before it changes
// anything.
#pragma once

#include <string>

#include "app/SynthesisRun.h"
#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

// Checks Rs, RL (not for the designers whose load box is hidden) and N in this order and shows
// one message per bad value; true when all are acceptable.
bool DesignBoxesAcceptable(const std::string& transformationCode, const DesignBoxes& boxes,
                           Dialogs& dialogs);

// After the Butterworth or Chebyshev formulas: terminations so far apart that the formulas
// overflow leave some of g(1..N) infinite, not a number or not positive. They are refused at
// the box of the more extreme termination instead of reaching a netlist; true when every value
// is usable.
bool ComputedPrototypeUsable(const DesignState& state, const DesignBoxes& boxes, Dialogs& dialogs);

// After a prototype step that found the design not realizable: true when its report was
// written; otherwise the report's limits had no finite value and the more extreme
// termination is refused at its box.
bool NotRealizableReportWritten(const DesignState& state, const DesignBoxes& boxes,
                                Dialogs& dialogs);

// After the prototype: the terminations, their ratio and the prototype values scaled by the
// source resistance, as every transformation takes them, must be usable numbers, so that a
// frequency exists for which the design is. Refused at the more extreme termination's box.
bool ScaledPrototypeUsable(const DesignState& state, const DesignBoxes& boxes, Dialogs& dialogs);

}  // namespace qelmor
