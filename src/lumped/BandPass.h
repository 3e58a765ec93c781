// The band-pass ladder of series and shunt LC resonators.
#pragma once

#include "model/DesignState.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

struct BandEdges {
  double Lower = 0;  // hertz
  double Upper = 0;
};

// Asks for the lower, then the upper band edge until each is valid.
BandEdges AskBandEdges(const DesignState& state, Dialogs& dialogs);
void BandPassTransform(Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
