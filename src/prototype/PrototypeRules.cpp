#include "prototype/PrototypeRules.h"

namespace qelmor {

bool LeadingElementChoiceOffered(const DesignState& state) {
  const std::string& code = state.TransformationCode;
  const bool designerWindow = code == "TOP-C BP" || code == "PCL BP" || code == "SIR BP";
  return state.TerminationRatio == 1 && state.ResponseType != "User Defined" && !designerWindow;
}

}  // namespace qelmor
