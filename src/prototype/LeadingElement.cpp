#include "prototype/LeadingElement.h"

namespace qelmor {

void ShowLeadingElementDialog(DesignState& state, Dialogs& dialogs) {
  const int choice = dialogs.ChooseLeadingElement();
  if (choice == kSeriesLeading || choice == kShuntLeading) state.LeadingElement = choice;
  if (state.LeadingElement == kNoLeadingChoice) state.LeadingElement = kShuntLeading;
}

}  // namespace qelmor
