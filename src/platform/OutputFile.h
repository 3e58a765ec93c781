// Writing an output file on this system: a file is never left half-written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/FileWriter.h"

namespace qelmor {

// One output, written by the same rules as WriteOutputsTogether: "-" writes to standard output.
// A regular file (or a link to one) is written to a temporary file beside it and renamed over it;
// a link stays a link. Anything else that exists, a device or a pipe such as /dev/null or
// /dev/stdout, is written into as it is. On failure returns why, else the empty text.
std::string WriteOutput(const std::string& path, const std::string& text);

// One output of a run: where it goes ("-" is standard output) and its whole text.
struct OutputRequest {
  std::string Path;
  std::string Text;
};

// All the outputs of a run as one transaction: each file is first written completely to a
// short-named temporary file beside its target; only when all of them are written are they
// renamed into place, and standard output is written last. When anything fails, no target
// changes (the temporary files are removed) and the text says which of the user's paths failed
// and the system's reason; the empty text on success. Replacing a file keeps its permissions, a
// link (even a dangling one) writes the file it names, and devices and pipes are written into as
// they are, after every file is in place.
std::string WriteOutputsTogether(const std::vector<OutputRequest>& outputs);

// Saved circuit files, written the same way.
class SystemFileWriter final : public FileWriter {
 public:
  std::string WriteWholeFile(const std::filesystem::path& path, const std::string& text) override;
};

}  // namespace qelmor
