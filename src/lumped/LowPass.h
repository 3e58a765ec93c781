// The normalized and the scaled low-pass ladders.
#pragma once

#include "app/Dialogs.h"
#include "app/Workspace.h"

namespace qelmor {

void NormalizedLowPassTransform(Workspace& workspace);
void LowPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
