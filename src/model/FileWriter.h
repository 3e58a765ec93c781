// Writing a whole file: the circuit files the user saves.
#pragma once

#include <filesystem>
#include <string>

namespace qelmor {

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Creates or replaces the file with the text, never leaving it half-written: on failure the
  // old file stays whole and the system's reason is returned, else the empty text.
  virtual std::string WriteWholeFile(const std::filesystem::path& path,
                                     const std::string& text) = 0;
};

}  // namespace qelmor
