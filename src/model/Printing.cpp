#include "model/Printing.h"

namespace qelmor {

void ShowPrinterFailure(Dialogs& dialogs) {
  dialogs.ShowMessage("Please check your printer or printer connection", "QELMOR");
}

}  // namespace qelmor
