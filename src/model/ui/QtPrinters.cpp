#include "model/ui/QtPrinters.h"

#include <QPrinterInfo>
#include <utility>

namespace qelmor {

PrinterOpener DefaultPrinter() {
  return []() -> std::unique_ptr<QPrinter> {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  };
}

PrinterOpener PdfPrinter(QString fileName) {
  return [fileName = std::move(fileName)] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    return printer;
  };
}

}  // namespace qelmor
