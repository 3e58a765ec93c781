// The microstrip realization in a batch run: the design made copper on --substrate, re-centred
// with --recentre, its layout file, and the copper's sweep that --realization microstrip writes.
#pragma once

#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"
#include "platform/OutputFile.h"

namespace qelmor {

// Whether the outputs asked for need the copper: --layout or --realization microstrip.
bool RealizesTheDesign(const BatchOptions& options);

// A realization option the rest of the command line leaves without use; empty when none.
std::string RealizationMisfit(const BatchOptions& options);

// Realizes the synthesized design into the workspace (shown in the analyzer when the copper is
// swept), re-centres it when asked and adds the layout file to `outputs`. The models' warnings
// go to standard error; so does a refusal, and then it returns false.
bool RealizeForBatch(Workspace& workspace, const BatchOptions& options,
                     std::vector<OutputRequest>& outputs);

// After the ideal sweep: the copper's sweep at the same frequencies. False, with the reason in
// the sweep's message box, when the copper has no finite response.
bool SweepTheCopper(Workspace& workspace, Dialogs& dialogs);

// The workspace with the copper's sweep as its sweep, for the files written from the sweep.
Workspace WithCopperSweep(const Workspace& workspace);

}  // namespace qelmor
