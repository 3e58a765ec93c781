// The printers Qt offers the windows: the system's default printer, or a PDF file instead of
// paper (what the tests print to).
#pragma once

#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

namespace qelmor {

// Opens the printer for one document; nullptr when there is none.
using PrinterOpener = std::function<std::unique_ptr<QPrinter>()>;

// The system's default printer at the time of each document.
PrinterOpener DefaultPrinter();

// A printer that writes a PDF file; a file that cannot be written fails when painting begins.
PrinterOpener PdfPrinter(QString fileName);

}  // namespace qelmor
