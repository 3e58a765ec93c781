// The normalized and the scaled low-pass ladders.
#pragma once

#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

void NormalizedLowPassTransform(Workspace& workspace);
void LowPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
