// Placeholder until this step is built.
#include "lumped/HighPass.h"

namespace qelmor {

void HighPassTransform(Workspace&, Dialogs&) {}

}  // namespace qelmor
