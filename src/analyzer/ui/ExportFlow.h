// What every analyzer window does to export: ask for the file, then write it in one step.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analyzer/Plot.h"
#include "analyzer/SweepExport.h"
#include "analyzer/ui/PlotFile.h"
#include "model/Dialogs.h"
#include "model/Surface.h"
#include "model/Workspace.h"
#include "model/ui/SaveDialog.h"

class QWidget;

namespace qelmor {

// What a picture export asks: the file (the empty text is Cancel) and whether the picture is
// drawn in the printing colours.
struct PictureAnswer {
  QString Path;
  bool PrintingColours = false;
};
// Asks for a picture's file as an ExportPathChooser does, the printing colours' box ticked as
// given.
using PictureExportChooser =
    std::function<PictureAnswer(const QString& caption, const QString& proposedPath,
                                const QString& filters, bool printingColours)>;

// Qt's save dialog over the parent, as SaveDialogChooser, with the box "Printing colours (dark on
// white)" under it.
PictureExportChooser SavePictureDialogChooser(QWidget* parent);
// Asks only for the file, through the chooser; the colours stay as they were.
PictureExportChooser KeepingColours(ExportPathChooser chooser);

// The colours pictures are exported in, as last chosen in this run of the program: the screen's
// until the user ticks the box.
PlotMedium SessionExportMedium();
void SetSessionExportMedium(PlotMedium medium);

// The file of a picture export and the colours it is drawn in.
struct PictureTarget {
  std::filesystem::path Path;
  PlotMedium Medium = PlotMedium::Screen;
};

// The file the user chooses for an export, proposed from the design; a name without an
// extension takes the export's first one. Nothing on Cancel.
std::optional<std::filesystem::path> ChooseExportPath(const ExportPathChooser& chooser,
                                                      SweepExport kind, const Workspace& workspace);

// The file and colours the user chooses for Export Plot, proposed as ChooseExportPath does and
// with the session's colours; the colours chosen become the session's. Nothing on Cancel.
std::optional<PictureTarget> ChoosePictureExport(const PictureExportChooser& chooser,
                                                 const Workspace& workspace);

// Writes an export's content through the system's atomic writer; a failure shows its message.
void WriteExportFile(SweepExport kind, const std::filesystem::path& path,
                     const std::optional<std::string>& content, Dialogs& dialogs);

// Export Plot: refuses a name that chooses no plot format, else draws the picture for the
// target's medium into the format the name chooses and writes it.
void ExportPicture(const PictureTarget& target, const ScreenPicture& screen,
                   const std::function<void(Surface&, PlotMedium)>& draw, Dialogs& dialogs);

}  // namespace qelmor
