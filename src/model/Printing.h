// Printer pages for the analyzer plot and the circuit text; printing failures are reported,
// never thrown.
#pragma once

#include <functional>
#include <string>

#include "model/Dialogs.h"
#include "model/Surface.h"

namespace qelmor {

class PlotPrinter {
 public:
  virtual ~PlotPrinter() = default;
  // The page to draw on, or nullptr when there is no printer.
  virtual Surface* BeginDocument() = 0;
  // Ends the document so the page is printed; false on any failure.
  virtual bool EndDocument() = 0;
};

class TextPrinter {
 public:
  virtual ~TextPrinter() = default;
  // Prints the text as one document in the printer's own font and margins, each "\r\n"
  // starting a line; false when there is no printer or it failed.
  virtual bool PrintDocument(const std::string& text) = 0;
};

// The message box of every printing failure.
void ShowPrinterFailure(Dialogs& dialogs);

// One page drawn by the procedure; a missing printer or a failure shows the printer message.
void PrintPicture(PlotPrinter& printer, Dialogs& dialogs,
                  const std::function<void(Surface&)>& draw);

}  // namespace qelmor
