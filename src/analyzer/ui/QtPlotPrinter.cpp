#include "analyzer/ui/QtPlotPrinter.h"

#include <utility>

#include "model/ui/QtPrinters.h"

namespace qelmor {

PagePlotPrinter::PagePlotPrinter(PrinterOpener open) : open_(std::move(open)) {}

Surface* PagePlotPrinter::BeginDocument() {
  Discard();
  printer_ = open_();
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

}  // namespace qelmor
