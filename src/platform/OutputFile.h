// Writing an output file on this system: a file is never left half-written.
#pragma once

#include <filesystem>
#include <string>

#include "model/FileWriter.h"

namespace qelmor {

// "-" writes to standard output. A regular file (or a link to one) is written to a temporary
// file beside it and renamed over it; a link stays a link. Anything else that exists, a device
// or a pipe such as /dev/null or /dev/stdout, is written into as it is. On failure returns why,
// else the empty text.
std::string WriteOutput(const std::string& path, const std::string& text);

// Saved circuit files, written the same way.
class SystemFileWriter final : public FileWriter {
 public:
  std::string WriteWholeFile(const std::filesystem::path& path, const std::string& text) override;
};

}  // namespace qelmor
