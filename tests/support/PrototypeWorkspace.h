// The records as a synthesis run leaves them when it hands over to a transformation or opens a
// designer window: the design window's choices, its boxes read as the run reads them and the
// Butterworth or Chebyshev step answered from a script.
#pragma once

#include <string>

#include "app/SynthesisRun.h"
#include "model/Workspace.h"

namespace qelmor::testing {

struct PrototypeSetup {
  std::string Response = "Butterworth";  // "Chebyshev", or "User Defined" before its window
  std::string Transformation = "LPF";
  DesignBoxes Boxes;
  std::string Format = "MMICAD";
  std::string RippleDb = "0.01";  // Chebyshev, ripple-band mode
  int LeadingElement = 1;         // the answer when the leading-element dialog is offered
};

Workspace PrototypeWorkspace(const PrototypeSetup& setup);

}  // namespace qelmor::testing
