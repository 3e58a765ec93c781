// The parallel coupled line band-pass designer: N + 1 quarter-wave coupled sections from the
// low-pass prototype. The PCLF window, the batch tool and the tests call these steps.
#pragma once

#include "lumped/BandDesignerRules.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// Loading the window: its text box " " (DesignerWindowText) and the band unit taken from the
// initial boxes; the initial boxes.
BandEdgeBoxes OpenCoupledLineDesigner(Workspace& workspace);

// "&Update Filter Design". True when the netlist was written (into the report box and
// DesignerWindowText, and DesignStateChanged called); false when a box or a prototype value
// was refused with its message, the circuit then as it was but for TopologyCode and the unit.
bool UpdateCoupledLineDesign(Workspace& workspace, const BandEdgeBoxes& boxes, Dialogs& dialogs);

}  // namespace qelmor
