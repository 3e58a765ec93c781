#include "netlist/ui/QtTextPrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <utility>

#include "model/ui/QtText.h"

namespace qelmor {

PageTextPrinter::PageTextPrinter(PrinterOpener open) : open_(std::move(open)) {}

bool PageTextPrinter::PrintDocument(const std::string& text) {
  const std::unique_ptr<QPrinter> printer = open_();
  if (!printer) return false;
  QPainter painter;
  if (!painter.begin(printer.get())) return false;
  // The painter starts in the printer's default font, its origin at the top left margin.
  const QFontMetricsF metrics(painter.font(), printer.get());
  const double pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height();
  double top = 0;
  for (const QString& line : ToWidgetText(text).split(QLatin1Char('\n'))) {
    if (top > 0 && top + metrics.height() > pageHeight) {
      if (!printer->newPage()) {
        printer->abort();
        return false;
      }
      top = 0;
    }
    painter.drawText(QPointF(0, top + metrics.ascent()), line);
    top += metrics.lineSpacing();
  }
  const bool ended = painter.end();
  return ended && printer->printerState() != QPrinter::Error;
}

}  // namespace qelmor
