/*
 * Takes a picture through one print job and turns either failing step into the same message box.
 */
#include "model/Printing.h"

namespace qelmor {

void ShowPrinterFailure(Dialogs& dialogs) {
  dialogs.ShowMessage("Please check your printer or printer connection", "QELMOR");
}

void PrintPicture(PlotPrinter& printer, Dialogs& dialogs,
                  const std::function<void(Surface&)>& draw) {
  Surface* page = printer.BeginDocument();
  if (page == nullptr) {
    // Without a page, neither draw nor EndDocument runs.
    ShowPrinterFailure(dialogs);
    return;
  }
  draw(*page);
  if (!printer.EndDocument()) ShowPrinterFailure(dialogs);
}

}  // namespace qelmor
