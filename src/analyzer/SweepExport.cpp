#include "analyzer/SweepExport.h"

#include <algorithm>
#include <cstddef>
#include <system_error>

namespace qelmor {
namespace {

constexpr std::array<ExportFileType, 1> kSParameterFileTypes{{{"s2p", "Touchstone"}}};
constexpr std::array<ExportFileType, 1> kDataFileTypes{{{"csv", "CSV"}}};

// The name a design's exports take when it has no circuit file name yet.
constexpr const char* kUnnamedStem = "Sweep";

// The caption of an export's file dialog, what its messages call what it writes, and why a
// sweep may give it nothing.
struct ExportWords {
  const char* Caption;
  const char* What;
  const char* NoContent;
};

ExportWords WordsOf(SweepExport kind) {
  switch (kind) {
    case SweepExport::SParameters:
      return {"Export S-Parameters", "The S-parameters were",
              "the sweep holds a value a Touchstone file cannot hold"};
    case SweepExport::Data:
      return {"Export Data", "The sweep data were",
              "the sweep holds a value a CSV file cannot hold"};
    case SweepExport::Plot:
      break;
  }
  return {"Export Plot", "The plot was", "the picture could not be made in that format"};
}

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return text;
}

// ".png, .svg or .pdf"
std::string PlotExtensionList() {
  std::string list;
  for (std::size_t i = 0; i < kPlotFileTypes.size(); ++i) {
    if (i > 0) list += i + 1 == kPlotFileTypes.size() ? " or " : ", ";
    list += "." + std::string(kPlotFileTypes[i].Extension);
  }
  return list;
}

}  // namespace

std::span<const ExportFileType> ExportFileTypes(SweepExport kind) {
  switch (kind) {
    case SweepExport::SParameters:
      return kSParameterFileTypes;
    case SweepExport::Data:
      return kDataFileTypes;
    case SweepExport::Plot:
      break;
  }
  return kPlotFileTypes;
}

std::string ExportDialogCaption(SweepExport kind) {
  return WordsOf(kind).Caption;
}

std::filesystem::path ProposedExportPath(const std::string& circuitFileName,
                                         const std::filesystem::path& dialogDirectory,
                                         std::string_view extension) {
  std::filesystem::path name = std::filesystem::path(circuitFileName).stem();
  if (name.empty()) name = kUnnamedStem;
  name += "." + std::string(extension);
  std::filesystem::path directory = dialogDirectory;
  if (directory.empty()) {
    std::error_code error;
    directory = std::filesystem::current_path(error);
  }
  return directory / name;
}

std::filesystem::path WithExtension(const std::filesystem::path& chosen,
                                    std::string_view extension) {
  if (chosen.has_extension()) return chosen;
  std::filesystem::path path = chosen;
  path += "." + std::string(extension);
  return path;
}

std::optional<PlotFileFormat> PlotFileFormatOf(const std::filesystem::path& path) {
  const std::string extension = LowerCase(path.extension().string());
  for (std::size_t i = 0; i < kPlotFileTypes.size(); ++i) {
    if (extension == "." + std::string(kPlotFileTypes[i].Extension)) {
      return static_cast<PlotFileFormat>(i);
    }
  }
  return std::nullopt;
}

bool CheckPlotFileName(const std::filesystem::path& path, Dialogs& dialogs) {
  if (PlotFileFormatOf(path)) return true;
  dialogs.ShowMessage(std::string(WordsOf(SweepExport::Plot).What) +
                          " not exported: " + Quoted(path) + " does not end in " +
                          PlotExtensionList() + ", the formats a plot is written in.",
                      ExportMessageTitle());
  return false;
}

bool WriteExport(SweepExport kind, const std::filesystem::path& path,
                 const std::optional<std::string>& content, FileWriter& writer, Dialogs& dialogs) {
  const ExportWords words = WordsOf(kind);
  if (!content) {
    dialogs.ShowMessage(
        std::string(words.What) + " not exported to " + Quoted(path) + ": " + words.NoContent + ".",
        ExportMessageTitle());
    return false;
  }
  const std::string failure = writer.WriteWholeFile(path, *content);
  if (failure.empty()) return true;
  dialogs.ShowMessage(std::string(words.What) + " not exported: " + failure, ExportMessageTitle());
  return false;
}

std::string ExportMessageTitle() {
  return "Error in Export!";
}

}  // namespace qelmor
