// Plot printing through Qt's printer support: on the default printer, or into a PDF file.
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "analyzer/Plot.h"
#include "analyzer/ui/PainterSurface.h"
#include "model/ui/QtPrinters.h"

namespace qelmor {

// One page on a QPrinter; a printer that is missing or fails to start gives no surface.
class PagePlotPrinter final : public PlotPrinter {
 public:
  explicit PagePlotPrinter(PrinterOpener open = DefaultPrinter());
  Surface* BeginDocument() override;
  bool EndDocument() override;

 private:
  void Discard();

  PrinterOpener open_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<PainterSurface> surface_;
};

}  // namespace qelmor
