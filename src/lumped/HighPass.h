// The high-pass ladder: series capacitors and shunt inductors.
#pragma once

#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

void HighPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
