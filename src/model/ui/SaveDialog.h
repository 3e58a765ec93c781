// Asking for the file an export writes: the one chooser type every window takes (the tests
// answer it) and Qt's save dialog behind it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qelmor {

// Asks for the file an export writes, given the dialog's caption, the proposed path and the
// name filters (";;" between them); the empty text is Cancel.
using ExportPathChooser = std::function<QString(const QString& caption, const QString& proposedPath,
                                                const QString& filters)>;

// Qt's save dialog over the parent (it asks before replacing a file); a name typed without an
// extension takes that of the filter the user chose.
ExportPathChooser SaveDialogChooser(QWidget* parent);

// The chosen name with the extension of the chosen filter ("Touchstone (*.s2p)") where the name
// has none; the empty name (Cancel) stays empty.
QString WithFilterExtension(const QString& name, const QString& chosenFilter);

}  // namespace qelmor
