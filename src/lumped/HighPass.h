// The high-pass ladder: series capacitors and shunt inductors.
#pragma once

#include "app/Dialogs.h"
#include "app/Workspace.h"

namespace qelmor {

void HighPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
