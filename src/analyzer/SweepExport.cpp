#include "analyzer/SweepExport.h"

namespace qelmor {

std::filesystem::path ProposedExportPath(const Workspace&, std::string_view) {
  return {};  // placeholder until the exports land
}

bool WriteExport(SweepExport, const std::filesystem::path&, const std::optional<std::string>&,
                 FileWriter&, Dialogs&) {
  return false;  // placeholder until the exports land
}

std::string ExportMessageTitle() {
  return "Error in Export!";
}

}  // namespace qelmor
