// Export ngspice Deck...: the design's deck for ngspice -b written to a .cir file, from the design
// window's File menu and the analyzer's alike.
#pragma once

#include "analyzer/ui/ExportFlow.h"
#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// Asks for the file (proposed from the design's circuit file name, ".cir" added to a name
// without an extension) and writes NgspiceDeck(workspace) there in one step; a refused write
// shows a message naming the file and the reason. Nothing happens on Cancel.
void ExportNgspiceDeck(const ExportPathChooser& chooser, const Workspace& workspace,
                       Dialogs& dialogs);

}  // namespace qelmor
