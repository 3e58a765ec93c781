// The synthesis run: one click of SYNTHESIZE, from the design window's boxes to the netlist.
#pragma once

#include <string>

#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// The texts of the design window's boxes at the click.
struct DesignBoxes {
  std::string SourceText = "50";  // Sresist
  std::string LoadText = "50";    // Lresist
  std::string OrderText = "5";    // Forder
};

// The run's first steps: ErrorMarker and ReverseFlag cleared, the boxes read as terminations
// (the source as the load where the load box is hidden), order, ElementCount, ratio, parity
// and half order.
void ReadDesignBoxes(Workspace& workspace, const DesignBoxes& boxes);

void RunSynthesis(Workspace& workspace, Dialogs& dialogs, const DesignBoxes& boxes);

}  // namespace qelmor
