#include "prototype/PrototypeRules.h"

#include "model/Transformations.h"

namespace qelmor {

bool LeadingElementChoiceOffered(const DesignState& state) {
  return state.TerminationRatio == 1 && state.ResponseType != "User Defined" &&
         !OpensDesignerWindow(state.TransformationCode);
}

}  // namespace qelmor
