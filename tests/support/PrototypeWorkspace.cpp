#include "support/PrototypeWorkspace.h"

#include "app/DesignWindowActions.h"
#include "prototype/Butterworth.h"
#include "prototype/Chebyshev.h"
#include "prototype/ResponseWording.h"
#include "support/ScriptedDialogs.h"

namespace qelmor::testing {

Workspace PrototypeWorkspace(const PrototypeSetup& setup) {
  Workspace workspace = MakeStartupWorkspace();
  DesignState& state = workspace.Design;
  SelectResponse(state, setup.Response);
  SelectTransformation(state, setup.Transformation);
  SelectNetlistFormat(state, setup.Format);
  ReadDesignBoxes(workspace, setup.Boxes);
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {setup.LeadingElement};
  if (setup.Response == "Chebyshev") {
    dialogs.RippleAnswers = {{setup.RippleDb, true}};
    ChebyshevPrototype(state, dialogs);
  } else {
    // "User Defined" starts from the Butterworth values, under its own wording.
    ButterworthPrototype(state, dialogs);
    SetResponseWording(state, setup.Response == "User Defined" ? ResponseWording::UserDefined
                                                               : ResponseWording::Butterworth);
  }
  return workspace;
}

}  // namespace qelmor::testing
