// Placeholder until this step is built.
#include "lumped/LowPass.h"

namespace qelmor {

void NormalizedLowPassTransform(Workspace&) {}
void LowPassTransform(Workspace&, Dialogs&) {}

}  // namespace qelmor
