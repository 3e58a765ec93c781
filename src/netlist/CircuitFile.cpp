#include "netlist/CircuitFile.h"

#include "netlist/FileChooser.h"

namespace qelmor {

void SaveCircuit(Workspace& workspace, Dialogs& dialogs, FileWriter& writer) {
  FileDialogState& dialog = workspace.FileDialog;
  dialog.DialogMode = "File Save As";
  dialog.DialogPattern = "MMIC/EESOF   [*.ckt]";
  dialog.DefaultFileName = workspace.Circuit.DefaultFileName;
  // The existing files are listed, but a save names its file by typing.
  dialog.FileListEnabled = false;
  dialogs.ShowFileDialog(dialog);
  dialog.FileListEnabled = true;
  const std::string name = SavedFileName(dialog.NameBox);
  if (dialog.DialogCancelled) return;
  const std::string failure =
      writer.WriteWholeFile(dialog.Directory / name, workspace.Design.DesignReport + "\r\n");
  if (!failure.empty()) {
    dialogs.ShowMessage("The circuit file " + name + " could not be saved: " + failure,
                        "Error in Circuit File!");
  }
}

void PrintCircuit(const Workspace& workspace, TextPrinter& printer, Dialogs& dialogs) {
  if (!printer.PrintDocument(workspace.Design.DesignReport)) ShowPrinterFailure(dialogs);
}

void PrintCircuitFile(const Workspace& workspace, TextPrinter& printer, Dialogs& dialogs) {
  if (!printer.PrintDocument(workspace.Design.MessageText)) ShowPrinterFailure(dialogs);
}

}  // namespace qelmor
