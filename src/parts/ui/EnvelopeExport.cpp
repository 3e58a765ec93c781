#include "parts/ui/EnvelopeExport.h"

#include <QFile>
#include <filesystem>
#include <string>

#include "analyzer/SweepExport.h"
#include "parts/EnvelopeCsv.h"
#include "platform/OutputFile.h"

namespace qelmor {
namespace {

constexpr const char* kTitle = "Export Envelope CSV";

}  // namespace

bool HasEnvelope(const Workspace& workspace) {
  return workspace.Parts.MonteCarlo.has_value() &&
         workspace.Parts.Belongs(workspace.Circuit.Elements);
}

void ExportEnvelope(const Workspace& workspace, const ExportPathChooser& choose, Dialogs& dialogs) {
  if (!HasEnvelope(workspace)) {
    dialogs.ShowMessage(
        "No Monte Carlo run of this design to export: press Run Monte Carlo in "
        "the Components window first.",
        kTitle);
    return;
  }
  std::filesystem::path proposed = workspace.FileDialog.Directory;
  std::filesystem::path stem = std::filesystem::path(workspace.Circuit.DefaultFileName).stem();
  if (stem.empty()) stem = "filter";
  proposed /= stem;
  proposed += "-envelope.csv";
  const QString chosen = choose(QString::fromLatin1(kTitle), QFile::decodeName(proposed.c_str()),
                                QStringLiteral("CSV table (*.csv)"));
  if (chosen.isEmpty()) return;
  const std::filesystem::path path =
      WithExtension(std::filesystem::path(QFile::encodeName(chosen).toStdString()), "csv");
  const std::string failure = WriteOutput(path.string(), EnvelopeCsv(*workspace.Parts.MonteCarlo));
  if (!failure.empty()) dialogs.ShowMessage(failure, kTitle);
}

}  // namespace qelmor
