// Writing an output of the batch tool: a file is never left half-written.
#pragma once

#include <string>

namespace qelmor {

// Writes the text to a temporary file in the target's directory and renames it over the
// target; "-" writes to standard output. On failure returns why, else the empty text.
std::string WriteOutput(const std::string& path, const std::string& text);

}  // namespace qelmor
