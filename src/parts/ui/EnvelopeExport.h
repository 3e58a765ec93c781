// Export Envelope CSV, from the components window and the analyzer's File menu alike: ask for
// the file, then write the Monte Carlo envelope through the system's atomic writer.
#pragma once

#include <QString>
#include <functional>

#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// Asks for the file, given the dialog's caption, the proposed path and the name filters; the
// empty text is Cancel. The analyzer's export chooser has this type.
using EnvelopePathChooser = std::function<QString(
    const QString& caption, const QString& proposedPath, const QString& filters)>;

// True while the workspace holds a Monte Carlo result of its current design.
bool HasEnvelope(const Workspace& workspace);

// Writes the envelope of the current design's Monte Carlo run to the chosen file (".csv" added
// to a name without an extension); a failure, or no run to export, shows its message.
void ExportEnvelope(const Workspace& workspace, const EnvelopePathChooser& choose,
                    Dialogs& dialogs);

}  // namespace qelmor
