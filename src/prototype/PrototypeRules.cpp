#include "prototype/PrototypeRules.h"

#include "model/Transformations.h"

namespace qelmor {

bool LeadingElementChoiceOffered(const DesignState& state) {
  return state.TerminationRatio == 1 && state.ResponseType != kUserDefinedResponse &&
         !OpensDesignerWindow(state.TransformationCode);
}

void SettleUnequalTerminations(DesignState& state) {
  const double r = state.TerminationRatio;
  const bool odd = state.OrderParity == kOddOrder;
  if (r < 1) {
    state.ReverseFlag = kValuesReversed;
    state.LeadingElement = odd ? kSeriesLeading : kShuntLeading;
  }
  if (r > 1) {
    state.ReverseFlag = kValuesReversed;
    state.LeadingElement = odd ? kShuntLeading : kSeriesLeading;
  }
}

}  // namespace qelmor
