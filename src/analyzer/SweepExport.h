// Keeping what the analyzer measured: the files its File menu exports after a sweep.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/Dialogs.h"
#include "model/FileWriter.h"
#include "model/Workspace.h"

namespace qelmor {

enum class SweepExport { SParameters, Data, Plot };

// The file an export proposes: the design's circuit file name with the extension (for example
// LOWPASS.s2p, the extension without its dot) in the directory where the circuit file dialog
// last was, or the current directory before the first.
std::filesystem::path ProposedExportPath(const Workspace& workspace, std::string_view extension);

// Writes an export's whole content to the path in one step (an existing file stays whole when
// anything fails). Shows a message and returns false when there is no content (the sweep has
// values no file can hold) or the system refuses; the message names the file and the reason.
bool WriteExport(SweepExport kind, const std::filesystem::path& path,
                 const std::optional<std::string>& content, FileWriter& writer, Dialogs& dialogs);

// The title of the messages an export shows.
std::string ExportMessageTitle();

}  // namespace qelmor
