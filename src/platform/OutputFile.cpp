#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace qelmor {
namespace {

std::string Failure(const std::string& what, const std::string& path, int error = errno) {
  return what + " \"" + path + "\": " + std::strerror(error);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The permissions a newly created file gets under the current umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes into what the path names, without replacing it: devices and pipes.
std::string WriteInPlace(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) return Failure("cannot write", path);
  bool written = WriteAll(fd, text);
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  return written ? "" : Failure("cannot write", path, error);
}

// Writes a temporary file in the target's directory and renames it over the target.
std::string ReplaceWhole(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  const std::filesystem::path directory =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string pattern = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return Failure("cannot create a file next to", path);
  const std::string temporary(name.data());
  bool written = WriteAll(fd, text) && ::fchmod(fd, NewFileMode()) == 0 && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return Failure("cannot write", temporary, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure("cannot replace", path, error);
  }
  return "";
}

}  // namespace

std::string SystemFileWriter::WriteWholeFile(const std::filesystem::path& path,
                                             const std::string& text) {
  return WriteOutput(path.string(), text);
}

std::string WriteOutput(const std::string& path, const std::string& text) {
  if (path == "-") {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
      return Failure("cannot write", "standard output");
    }
    return "";
  }
  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0) return ReplaceWhole(path, text);
  // Renaming over a device or a pipe would replace it with a plain file and lose the output.
  if (!S_ISREG(existing.st_mode)) return WriteInPlace(path, text);
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  return ReplaceWhole(error ? path : file.string(), text);
}

std::string WriteOutputsTogether(const std::vector<OutputRequest>& outputs) {
  for (const OutputRequest& output : outputs) {
    std::string failure = WriteOutput(output.Path, output.Text);
    if (!failure.empty()) return failure;
  }
  return "";
}

}  // namespace qelmor
