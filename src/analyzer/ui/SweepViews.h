// The views of the sweep the analyzer's View menu opens: the group delay and the Smith chart.
#pragma once

#include "analyzer/ui/SweepView.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// The group delay of S21 (and S12 when ticked) over the analyzer's X plotting range.
SweepView* NewGroupDelayView(const Workspace& workspace, Dialogs& dialogs);
// S11 and S22 (those ticked) on a Smith chart, with the frequency and the normalized impedance
// of the point under the mouse.
SweepView* NewSmithChartView(const Workspace& workspace, Dialogs& dialogs);

}  // namespace qelmor
