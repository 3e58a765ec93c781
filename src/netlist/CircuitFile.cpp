#include "netlist/CircuitFile.h"

#include <filesystem>
#include <string>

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
  const std::filesystem::path file = dialog.Directory / name;
  const std::string failure = writer.WriteWholeFile(file, workspace.Design.DesignReport + "\r\n");
  if (!failure.empty()) {
    dialogs.ShowMessage("The circuit file " + name + " could not be saved: " + failure,
                        "Error in Circuit File!");
    return;
  }
  // The name on the disk is upper-cased, so it may not be the one typed: say where it went.
  workspace.Design.StatusBox = "SAVED AS " + file.string();
}

void PrintCircuit(const Workspace& workspace, TextPrinter& printer, Dialogs& dialogs) {
  if (!printer.PrintDocument(workspace.Design.DesignReport)) ShowPrinterFailure(dialogs);
}

void PrintCircuitFile(const Workspace& workspace, TextPrinter& printer, Dialogs& dialogs) {
  if (!printer.PrintDocument(workspace.Design.MessageText)) ShowPrinterFailure(dialogs);
}

}  // namespace qelmor
