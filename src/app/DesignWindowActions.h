// What the design window's option buttons and boxes do to the design state.
#pragma once

#include <string>

#include "model/DesignState.h"

namespace qelmor {

// Response option buttons: "Butterworth", "Chebyshev", "User Defined".
void SelectResponse(DesignState& state, const std::string& responseType);
// Transformation option buttons: the codes of kTransformations.
void SelectTransformation(DesignState& state, const std::string& transformationCode);
// Format option buttons: "MMICAD", "TOUCHSTONE", "PSPICE".
void SelectNetlistFormat(DesignState& state, const std::string& netlistFormat);
// A text change in Sresist, Lresist or Forder.
void DesignBoxEdited(DesignState& state);

// "Source Resistance", or "System Impedance" for the distributed designers.
std::string SourceResistanceCaption(const std::string& transformationCode);

// The advisory shown whenever the focus moves into the report box.
std::string NetListAdvisoryTitle();
std::string NetListAdvisoryText();

}  // namespace qelmor
