// Plot printing through Qt's printer support: on the default printer, or into a PDF file.
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "analyzer/Plot.h"
#include "analyzer/ui/PainterSurface.h"

namespace qelmor {

// One page on a QPrinter; a printer that is missing or fails to start gives no surface.
class PagePlotPrinter : public PlotPrinter {
 public:
  Surface* BeginDocument() override;
  bool EndDocument() override;

 protected:
  // The printer for one document, or nullptr when there is none.
  virtual std::unique_ptr<QPrinter> OpenPrinter() = 0;

 private:
  void Discard();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<PainterSurface> surface_;
};

// The system's default printer.
class DefaultPlotPrinter final : public PagePlotPrinter {
 protected:
  std::unique_ptr<QPrinter> OpenPrinter() override;
};

// A PDF file instead of paper.
class PdfPlotPrinter final : public PagePlotPrinter {
 public:
  explicit PdfPlotPrinter(QString fileName);

 protected:
  std::unique_ptr<QPrinter> OpenPrinter() override;

 private:
  QString fileName_;
};

}  // namespace qelmor
