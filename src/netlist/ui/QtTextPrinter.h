// Circuit text printing through Qt's printer support: on the default printer, or into a PDF
// file.
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>
#include <string>

#include "model/Printing.h"
#include "model/ui/QtPrinters.h"

namespace qelmor {

// The text line by line in the printer's default font, inside its default margins, going on
// to a new page when one is full.
class PageTextPrinter final : public TextPrinter {
 public:
  explicit PageTextPrinter(PrinterOpener open = DefaultPrinter());
  bool PrintDocument(const std::string& text) override;

 private:
  PrinterOpener open_;
};

}  // namespace qelmor
