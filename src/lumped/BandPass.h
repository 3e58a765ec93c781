// The band-pass ladder of series and shunt LC resonators.
#pragma once

#include "app/DesignState.h"
#include "app/Dialogs.h"
#include "app/Workspace.h"

namespace qelmor {

struct BandEdges {
  double Lower = 0;  // hertz
  double Upper = 0;
};

// Asks for the lower, then the upper band edge until each is valid.
BandEdges AskBandEdges(const DesignState& state, Dialogs& dialogs);
void BandPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
