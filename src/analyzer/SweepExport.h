// Keeping what the analyzer measured: the files its File menu exports after a sweep.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Dialogs.h"
#include "model/FileWriter.h"
#include "model/Workspace.h"

namespace qelmor {

enum class SweepExport { SParameters, Data, Plot };

// A kind of file an export writes: its extension without the dot, and the words a file dialog
// names it by.
struct ExportFileType {
  std::string_view Extension;
  std::string_view Description;
};

// The formats a plot is exported in, chosen by the file's extension; in the order of
// kPlotFileTypes.
enum class PlotFileFormat { Png, Svg, Pdf };
inline constexpr std::array<ExportFileType, 3> kPlotFileTypes{{
    {"png", "PNG image"},
    {"svg", "SVG drawing"},
    {"pdf", "PDF document"},
}};

// The file types an export offers, the one it proposes first.
std::span<const ExportFileType> ExportFileTypes(SweepExport kind);

// The caption of the file dialog an export asks with: "Export Plot".
std::string ExportDialogCaption(SweepExport kind);

// The file an export proposes: the design's circuit file name with the extension (for example
// LOWPASS.s2p, the extension without its dot) in the directory where the circuit file dialog
// last was, or the current directory before the first.
std::filesystem::path ProposedExportPath(const std::string& circuitFileName,
                                         const std::filesystem::path& dialogDirectory,
                                         std::string_view extension);

// The file the user's chosen name stands for: a name without an extension takes this one.
std::filesystem::path WithExtension(const std::filesystem::path& chosen,
                                    std::string_view extension);

// The plot format a file name's extension chooses, whatever its case; nothing for another.
std::optional<PlotFileFormat> PlotFileFormatOf(const std::filesystem::path& path);

// True when the name chooses a plot format; else shows a message naming the file and the
// extensions a plot can have.
bool CheckPlotFileName(const std::filesystem::path& path, Dialogs& dialogs);

// Writes an export's whole content to the path in one step (an existing file stays whole when
// anything fails). Shows a message and returns false when there is no content (the sweep has
// values no file can hold, or the picture could not be encoded) or the system refuses; the
// message names the file and the reason.
bool WriteExport(SweepExport kind, const std::filesystem::path& path,
                 const std::optional<std::string>& content, FileWriter& writer, Dialogs& dialogs);

// The title of the messages an export shows.
std::string ExportMessageTitle();

}  // namespace qelmor
