// An analyzer picture as the bytes of a PNG, SVG or PDF file: what Export Plot writes, for any
// window that draws its picture through a Surface.
#pragma once

#include <QFont>
#include <QSize>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analyzer/Plot.h"
#include "model/Surface.h"

namespace qelmor {

// The pixels of an exported PNG, and the size of an exported PDF page at 96 dots per inch.
inline constexpr QSize kPlotFileSize(1200, 900);

// The screen picture a file copies: its size and the font its texts are drawn in.
struct ScreenPicture {
  QSize Size;
  QFont Font;
};

// The file the path's extension chooses (any case): a PNG of kPlotFileSize pixels, an SVG
// drawing or a one-page vector PDF, each drawn by `draw` in the medium's colours (the screen's
// white on blue, or the printing colours, black on white). The PNG and PDF scale the screen font
// with the picture's width, so texts fit as they do on the screen. Nothing for another extension
// or when the picture cannot be encoded.
std::optional<std::string> PlotFileContent(const std::filesystem::path& path,
                                           const ScreenPicture& screen, PlotMedium medium,
                                           const std::function<void(Surface&)>& draw);

}  // namespace qelmor
