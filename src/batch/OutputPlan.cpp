#include "batch/OutputPlan.h"

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "microstrip/LayoutFiles.h"
#include "model/PlainText.h"
#include "platform/OutputFile.h"

namespace qelmor {
namespace {

// The place a path names, however it is written; "-" is standard output, and so is each of its
// names. A link names the place it leads to, even one that does not exist yet.
std::filesystem::path Target(const std::string& path) {
  if (path == "-") return path;
  std::error_code error;
  std::filesystem::path target = std::filesystem::absolute(path, error);
  if (error) return std::filesystem::path(path).lexically_normal();
  // Past the system's own limit of links in a row, the place cannot be reached anyway.
  for (int links = 0; links < kLinkLimit; ++links) {
    if (NamesStandardOutput(target.string())) return "-";
    if (!std::filesystem::is_symlink(target, error)) break;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(target, error);
  return error ? target.lexically_normal() : canonical;
}

}  // namespace

std::string OutputsThatDoNotFit(const BatchOptions& o) {
  if (o.PlotPath && Target(*o.PlotPath) != "-" &&
      LowerCase(std::filesystem::path(*o.PlotPath).extension().string()) != ".svg") {
    return "--plot writes SVG: its file name must end in .svg (or be - for standard output)";
  }
  if (o.LayoutPath && !LayoutFormatOfPath(*o.LayoutPath)) {
    return "--layout writes the format its file name's extension names: .dxf, .svg or "
           ".kicad_mod";
  }
  std::vector<std::pair<std::string, std::string>> outputs = {{"--netlist", o.NetlistPath}};
  if (o.S2pPath) outputs.emplace_back("--s2p", *o.S2pPath);
  if (o.CsvPath) outputs.emplace_back("--csv", *o.CsvPath);
  if (o.PlotPath) outputs.emplace_back("--plot", *o.PlotPath);
  if (o.LayoutPath) outputs.emplace_back("--layout", *o.LayoutPath);
  if (o.Parts.YieldCsvPath) outputs.emplace_back("--yield-csv", *o.Parts.YieldCsvPath);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (Target(outputs[i].second) != Target(outputs[j].second)) continue;
      const std::string place =
          Target(outputs[i].second) == "-" ? "standard output" : "\"" + outputs[j].second + "\"";
      return outputs[i].first + " and " + outputs[j].first + " both write to " + place +
             "; give each output its own place";
    }
  }
  return "";
}

bool SweepsTheDesign(const BatchOptions& options) {
  return options.S2pPath || options.CsvPath || options.PlotPath;
}

}  // namespace qelmor
