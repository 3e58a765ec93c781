// A printer page for the analyzer plot; printing failures are reported, never thrown.
#pragma once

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

}  // namespace qelmor
