// Writing an output file on this system: a file is never left half-written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/FileWriter.h"

namespace qelmor {

// As many links in a row as the system itself follows before it gives up with ELOOP.
inline constexpr int kLinkLimit = 40;

// "-" and the names under which the system offers a process its own standard output
// (/dev/stdout, /dev/fd/1, /proc/self/fd/1): each of them is written as standard output.
bool NamesStandardOutput(const std::string& path);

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

// All the outputs of a run as one transaction. First every check the system can answer (a
// target the user may not write is refused as read-only; a directory without write permission,
// a sticky directory where the target is another user's, a target that is a mount point); then
// each file is written completely to a short-named temporary file beside its target and synced;
// then devices and pipes are written into as they are (a pipe waits a few seconds for a reader),
// then standard output; only when all of that succeeded are the files renamed into place, under
// an advisory lock on each target's directory. When anything fails before the renames, no target
// changes (the temporary files are removed) and the text says which of the user's paths failed
// and the system's reason; the empty text on success. Replacing a file keeps its permissions,
// and a link (even a dangling one) writes the file it names. A replaced file is a new file:
// other hard links keep the old text.
std::string WriteOutputsTogether(const std::vector<OutputRequest>& outputs);

// Saved circuit files, written the same way.
class SystemFileWriter final : public FileWriter {
 public:
  std::string WriteWholeFile(const std::filesystem::path& path, const std::string& text) override;
};

}  // namespace qelmor
