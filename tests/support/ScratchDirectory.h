// A scratch directory for the files a test writes, and reading them back.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qelmor::testing {

// The whole file, bytes as they are; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Every entry under the directory by its relative name: a file's bytes, where a link points, or
// the kind of anything else; to compare a whole tree before and after a run.
std::map<std::string, std::string> TreeOf(const std::filesystem::path& directory);
// A file of tests/data (the golden files), bytes as they are but for the build's version in
// place of each @VERSION@, so a new version does not change the golden files.
std::string ReadTestData(const std::string& name);

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Names of the files in it, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

}  // namespace qelmor::testing
