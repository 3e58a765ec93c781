// Export Envelope CSV, from the components window and the analyzer's File menu alike: ask for
// the file, then write the Monte Carlo envelope through the system's atomic writer.
#pragma once

#include "model/Dialogs.h"
#include "model/Workspace.h"
#include "model/ui/SaveDialog.h"

namespace qelmor {

// True while the workspace holds a Monte Carlo result of its current design.
bool HasEnvelope(const Workspace& workspace);

// Writes the envelope of the current design's Monte Carlo run to the chosen file (".csv" added
// to a name without an extension); a failure, or no run to export, shows its message.
void ExportEnvelope(const Workspace& workspace, const ExportPathChooser& choose, Dialogs& dialogs);

}  // namespace qelmor
