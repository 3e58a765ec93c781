#include "analyzer/ui/ExportFlow.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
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

}  // namespace

ExportPathChooser SaveDialogChooser(QWidget* parent) {
  return [parent](const QString& caption, const QString& proposedPath, const QString& filters) {
    QString chosenFilter;
    const QString name =
        QFileDialog::getSaveFileName(parent, caption, proposedPath, filters, &chosenFilter);
    static const QRegularExpression filterExtension(QStringLiteral("\\(\\*\\.([^)\\s]+)\\)"));
    const QRegularExpressionMatch match = filterExtension.match(chosenFilter);
    if (name.isEmpty() || !match.hasMatch()) return name;
    return PathText(WithExtension(ToPath(name), match.captured(1).toStdString()));
  };
}

std::optional<std::filesystem::path> ChooseExportPath(const ExportPathChooser& chooser,
                                                      SweepExport kind,
                                                      const Workspace& workspace) {
  const std::string_view extension = ExportFileTypes(kind).front().Extension;
  const QString chosen =
      chooser(ToQString(ExportDialogCaption(kind)),
              PathText(ProposedExportPath(workspace.Circuit.DefaultFileName,
                                          workspace.FileDialog.Directory, extension)),
              NameFilters(ExportFileTypes(kind)));
  if (chosen.isEmpty()) return std::nullopt;
  return WithExtension(ToPath(chosen), extension);
}

void WriteExportFile(SweepExport kind, const std::filesystem::path& path,
                     const std::optional<std::string>& content, Dialogs& dialogs) {
  SystemFileWriter writer;
  WriteExport(kind, path, content, writer, dialogs);
}

void ExportPicture(const std::filesystem::path& path, const ScreenPicture& screen,
                   const std::function<void(Surface&)>& draw, Dialogs& dialogs) {
  if (!CheckPlotFileName(path, dialogs)) return;
  WriteExportFile(SweepExport::Plot, path, PlotFileContent(path, screen, draw), dialogs);
}

}  // namespace qelmor
