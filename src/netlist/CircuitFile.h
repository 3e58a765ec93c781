// SAVE CIRCUIT, PRINT CIRCUIT and Print Circuit File: the report box text as the user left it.
#pragma once

#include "model/Dialogs.h"
#include "model/FileWriter.h"
#include "model/Printing.h"
#include "model/Workspace.h"

namespace qelmor {

// Asks for a name in the file dialog and writes the report box text and one line end under
// the upper-cased name, and the status box then names the file written; Cancel writes
// nothing. A file that cannot be written is reported with the system's reason and the old one
// stays whole.
void SaveCircuit(Workspace& workspace, Dialogs& dialogs, FileWriter& writer);

// The report box text as one document; a failure shows the printer message.
void PrintCircuit(const Workspace& workspace, TextPrinter& printer, Dialogs& dialogs);
// The design state's MessageText as one document, the same way.
void PrintCircuitFile(const Workspace& workspace, TextPrinter& printer, Dialogs& dialogs);

}  // namespace qelmor
