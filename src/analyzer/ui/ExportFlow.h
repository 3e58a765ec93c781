// What every analyzer window does to export: ask for the file, then write it in one step.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analyzer/SweepExport.h"
#include "analyzer/ui/PlotFile.h"
#include "model/Dialogs.h"
#include "model/Surface.h"
#include "model/Workspace.h"

class QWidget;

namespace qelmor {

// Asks for the file an export writes, given the dialog's caption, the proposed path and the
// name filters (";;" between them); the empty text is Cancel.
using ExportPathChooser = std::function<QString(const QString& caption, const QString& proposedPath,
                                                const QString& filters)>;

// Qt's save dialog over the parent (it asks before replacing a file); a name typed without an
// extension takes that of the filter the user chose.
ExportPathChooser SaveDialogChooser(QWidget* parent);

// The file the user chooses for an export, proposed from the design; a name without an
// extension takes the export's first one. Nothing on Cancel.
std::optional<std::filesystem::path> ChooseExportPath(const ExportPathChooser& chooser,
                                                      SweepExport kind, const Workspace& workspace);

// Writes an export's content through the system's atomic writer; a failure shows its message.
void WriteExportFile(SweepExport kind, const std::filesystem::path& path,
                     const std::optional<std::string>& content, Dialogs& dialogs);

// Export Plot: refuses a name that chooses no plot format, else draws the picture into the
// format the name chooses and writes it.
void ExportPicture(const std::filesystem::path& path, const ScreenPicture& screen,
                   const std::function<void(Surface&)>& draw, Dialogs& dialogs);

}  // namespace qelmor
