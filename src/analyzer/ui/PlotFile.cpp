#include "analyzer/ui/PlotFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "analyzer/SvgSurface.h"
#include "analyzer/SweepExport.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"

namespace qelmor {
namespace {

// The resolution of the PNG and the PDF page, the screen picture's own.
constexpr int kFileDpi = kPictureDpi;

// The screen font grown with the picture's width: a text then spans as much of the plot as on
// the screen, so the title fits between the picture's edges as it does there.
QFont FileFont(const ScreenPicture& screen) {
  QFont font = screen.Font;
  const double scale =
      static_cast<double>(kPlotFileSize.width()) / std::max(1, screen.Size.width());
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
  } else {
    font.setPointSizeF(font.pointSizeF() * scale);
  }
  return font;
}

// The colours of the medium with the file's font.
PainterLook FileLook(const ScreenPicture& screen, PlotMedium medium) {
  if (medium == PlotMedium::Screen) return ScreenLook(FileFont(screen));
  PainterLook look = PaperLook();
  look.Font = FileFont(screen);
  return look;
}

std::string BytesOf(const QByteArray& data) {
  return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

std::optional<std::string> PngContent(const PainterLook& look,
                                      const std::function<void(Surface&)>& draw) {
  QImage image = PictureImage(kPlotFileSize, look.Background);
  {
    PainterSurface surface(image, look);
    draw(surface);
  }
  QByteArray data;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return std::nullopt;
  return BytesOf(data);
}

std::optional<std::string> PdfContent(const PainterLook& look,
                                      const std::function<void(Surface&)>& draw) {
  QByteArray data;
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kFileDpi);
    // The page is the picture, 4:3 and without margins, so the PDF shows what the PNG does.
    const QSizeF inches(static_cast<double>(kPlotFileSize.width()) / kFileDpi,
                        static_cast<double>(kPlotFileSize.height()) / kFileDpi);
    if (!pdf.setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch)) ||
        !pdf.setPageMargins(QMarginsF(0, 0, 0, 0))) {
      return std::nullopt;
    }
    PainterSurface surface(pdf, look);
    if (!surface.IsActive()) return std::nullopt;
    draw(surface);
    if (!surface.End()) return std::nullopt;
  }
  return BytesOf(data);
}

}  // namespace

std::optional<std::string> PlotFileContent(const std::filesystem::path& path,
                                           const ScreenPicture& screen, PlotMedium medium,
                                           const std::function<void(Surface&)>& draw) {
  const std::optional<PlotFileFormat> format = PlotFileFormatOf(path);
  if (!format) return std::nullopt;
  switch (*format) {
    case PlotFileFormat::Png:
      return PngContent(FileLook(screen, medium), draw);
    case PlotFileFormat::Pdf:
      return PdfContent(FileLook(screen, medium), draw);
    case PlotFileFormat::Svg:
      break;
  }
  SvgSurface picture(medium == PlotMedium::Screen ? SvgLook{} : kSvgPaperLook);
  draw(picture);
  return picture.Document();
}

}  // namespace qelmor
