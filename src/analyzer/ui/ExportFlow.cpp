#include "analyzer/ui/ExportFlow.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QStringList>
#include <span>
#include <string_view>

#include "model/ui/QtText.h"
#include "platform/OutputFile.h"

namespace qelmor {
namespace {

// File names in the system's encoding, both ways.
std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(path.c_str());
}

// "Touchstone (*.s2p)", one filter per file type, as Qt's file dialog takes them.
QString NameFilters(std::span<const ExportFileType> types) {
  QStringList filters;
  for (const ExportFileType& type : types) {
    filters << ToQString(type.Description) + QStringLiteral(" (*.") + ToQString(type.Extension) +
                   QStringLiteral(")");
  }
  return filters.join(QStringLiteral(";;"));
}

// The caption, proposed path and filters an export's dialog opens with.
struct ExportQuestion {
  QString Caption;
  QString ProposedPath;
  QString Filters;
};

ExportQuestion QuestionOf(SweepExport kind, const Workspace& workspace) {
  const std::string_view extension = ExportFileTypes(kind).front().Extension;
  return {ToQString(ExportDialogCaption(kind)),
          PathText(ProposedExportPath(workspace.Circuit.DefaultFileName,
                                      workspace.FileDialog.Directory, extension)),
          NameFilters(ExportFileTypes(kind))};
}

// The chosen name with the export's first extension where it has none; nothing for Cancel.
std::optional<std::filesystem::path> ChosenPath(const QString& chosen, SweepExport kind) {
  if (chosen.isEmpty()) return std::nullopt;
  return WithExtension(ToPath(chosen), ExportFileTypes(kind).front().Extension);
}

PlotMedium& SessionMedium() {
  static PlotMedium medium = PlotMedium::Screen;
  return medium;
}

}  // namespace

PictureExportChooser SavePictureDialogChooser(QWidget* parent) {
  return [parent](const QString& caption, const QString& proposedPath, const QString& filters,
                  bool printingColours) -> PictureAnswer {
    // Qt's own dialog, as the only one that takes a widget of ours.
    QFileDialog dialog(parent, caption, proposedPath, filters);
    dialog.setObjectName(QStringLiteral("ExportPictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* box = new QCheckBox(QStringLiteral("Printing colours (dark on white)"), &dialog);
    box->setObjectName(QStringLiteral("PrintingColours"));
    box->setChecked(printingColours);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {WithFilterExtension(dialog.selectedFiles().front(), dialog.selectedNameFilter()),
            box->isChecked()};
  };
}

PictureExportChooser KeepingColours(ExportPathChooser chooser) {
  return [chooser = std::move(chooser)](const QString& caption, const QString& proposedPath,
                                        const QString& filters,
                                        bool printingColours) -> PictureAnswer {
    return {chooser(caption, proposedPath, filters), printingColours};
  };
}

PlotMedium SessionExportMedium() {
  return SessionMedium();
}

void SetSessionExportMedium(PlotMedium medium) {
  SessionMedium() = medium;
}

std::optional<std::filesystem::path> ChooseExportPath(const ExportPathChooser& chooser,
                                                      SweepExport kind,
                                                      const Workspace& workspace) {
  const ExportQuestion question = QuestionOf(kind, workspace);
  return ChosenPath(chooser(question.Caption, question.ProposedPath, question.Filters), kind);
}

std::optional<PictureTarget> ChoosePictureExport(const PictureExportChooser& chooser,
                                                 const Workspace& workspace) {
  const ExportQuestion question = QuestionOf(SweepExport::Plot, workspace);
  const PictureAnswer answer = chooser(question.Caption, question.ProposedPath, question.Filters,
                                       SessionExportMedium() == PlotMedium::Paper);
  const std::optional<std::filesystem::path> path = ChosenPath(answer.Path, SweepExport::Plot);
  if (!path) return std::nullopt;
  const PlotMedium medium = answer.PrintingColours ? PlotMedium::Paper : PlotMedium::Screen;
  SetSessionExportMedium(medium);
  return PictureTarget{*path, medium};
}

void WriteExportFile(SweepExport kind, const std::filesystem::path& path,
                     const std::optional<std::string>& content, Dialogs& dialogs) {
  SystemFileWriter writer;
  WriteExport(kind, path, content, writer, dialogs);
}

void ExportPicture(const PictureTarget& target, const ScreenPicture& screen,
                   const std::function<void(Surface&, PlotMedium)>& draw, Dialogs& dialogs) {
  if (!CheckPlotFileName(target.Path, dialogs)) return;
  const PlotMedium medium = target.Medium;
  WriteExportFile(SweepExport::Plot, target.Path,
                  PlotFileContent(target.Path, screen, medium,
                                  [&](Surface& surface) { draw(surface, medium); }),
                  dialogs);
}

}  // namespace qelmor
