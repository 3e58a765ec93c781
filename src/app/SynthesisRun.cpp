// Placeholder until this step is built.
#include "app/SynthesisRun.h"

namespace qelmor {

void RunSynthesis(Workspace&, Dialogs&, const DesignBoxes&) {}

}  // namespace qelmor
