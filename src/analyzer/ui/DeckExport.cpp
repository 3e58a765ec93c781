#include "analyzer/ui/DeckExport.h"

#include <QFile>
#include <filesystem>
#include <string>

#include "analyzer/SweepExport.h"
#include "netlist/NgspiceDeck.h"
#include "platform/OutputFile.h"

namespace qelmor {
namespace {

constexpr const char* kDeckExtension = "cir";
constexpr const char* kDeckCaption = "Export ngspice Deck";
constexpr const char* kDeckFilter = "ngspice deck (*.cir)";

}  // namespace

void ExportNgspiceDeck(const ExportPathChooser& chooser, const Workspace& workspace,
                       Dialogs& dialogs) {
  const std::filesystem::path proposed = ProposedExportPath(
      workspace.Circuit.DefaultFileName, workspace.FileDialog.Directory, kDeckExtension);
  const QString chosen =
      chooser(QString::fromLatin1(kDeckCaption), QFile::decodeName(proposed.c_str()),
              QString::fromLatin1(kDeckFilter));
  if (chosen.isEmpty()) return;
  const std::filesystem::path path =
      WithExtension(std::filesystem::path(QFile::encodeName(chosen).toStdString()), kDeckExtension);
  SystemFileWriter writer;
  const std::string failure = writer.WriteWholeFile(path, NgspiceDeck(workspace));
  if (failure.empty()) return;
  dialogs.ShowMessage("The ngspice deck was not exported: " + failure, ExportMessageTitle());
}

}  // namespace qelmor
