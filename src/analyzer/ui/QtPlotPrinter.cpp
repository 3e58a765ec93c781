#include "analyzer/ui/QtPlotPrinter.h"

#include <QPrinterInfo>
#include <utility>

namespace qelmor {

Surface* PagePlotPrinter::BeginDocument() {
  Discard();
  printer_ = OpenPrinter();
  if (!printer_) return nullptr;
  surface_ = std::make_unique<PainterSurface>(*printer_, PaperLook());
  if (!surface_->IsActive() || printer_->printerState() == QPrinter::Error) {
    Discard();
    return nullptr;
  }
  return surface_.get();
}

bool PagePlotPrinter::EndDocument() {
  if (!surface_) return false;
  const bool ended = surface_->End();
  const bool ok = ended && printer_->printerState() != QPrinter::Error;
  Discard();
  return ok;
}

void PagePlotPrinter::Discard() {
  // A document left unfinished is abandoned rather than printed half-drawn; the painter must
  // let go of the printer before the printer goes.
  if (surface_ && surface_->IsActive()) printer_->abort();
  surface_.reset();
  printer_.reset();
}

std::unique_ptr<QPrinter> DefaultPlotPrinter::OpenPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PdfPlotPrinter::PdfPlotPrinter(QString fileName) : fileName_(std::move(fileName)) {}

std::unique_ptr<QPrinter> PdfPlotPrinter::OpenPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(fileName_);
  return printer;
}

}  // namespace qelmor
