// Placeholder until this step is built.
#include "app/LeadingElement.h"

namespace qelmor {

void ShowLeadingElementDialog(DesignState&, Dialogs&) {}

}  // namespace qelmor
