#include "prototype/LeadingElement.h"

namespace qelmor {

void ShowLeadingElementDialog(DesignState& state, Dialogs& dialogs) {
  const int choice = dialogs.ChooseLeadingElement();
  if (choice == 1 || choice == 2) state.LeadingElement = choice;
  if (state.LeadingElement == 0) state.LeadingElement = 2;
}

}  // namespace qelmor
