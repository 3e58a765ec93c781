#include "model/ui/SaveDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <filesystem>

namespace qelmor {

ExportPathChooser SaveDialogChooser(QWidget* parent) {
  return [parent](const QString& caption, const QString& proposedPath, const QString& filters) {
    QString chosenFilter;
    const QString name =
        QFileDialog::getSaveFileName(parent, caption, proposedPath, filters, &chosenFilter);
    return WithFilterExtension(name, chosenFilter);
  };
}

QString WithFilterExtension(const QString& name, const QString& chosenFilter) {
  static const QRegularExpression filterExtension(QStringLiteral("\\(\\*(\\.[^)\\s]+)\\)"));
  const QRegularExpressionMatch match = filterExtension.match(chosenFilter);
  if (name.isEmpty() || !match.hasMatch()) return name;
  // Whether the name has an extension, as the file system's paths tell it.
  if (std::filesystem::path(QFile::encodeName(name).toStdString()).has_extension()) return name;
  return name + match.captured(1);
}

}  // namespace qelmor
