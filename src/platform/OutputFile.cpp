#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace qelmor {
namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kLinkLimit = 40;
constexpr int kTemporaryNameAttempts = 100;

std::string Failure(const std::string& what, const std::string& path, int error) {
  return what + " \"" + path + "\": " + std::strerror(error);
}

std::string CannotWrite(const std::string& path, int error) {
  return Failure("cannot write", path, error);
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

// Closes the descriptor; a failure of the close counts when nothing failed before it.
int CloseKeepingFirstError(int fd, int error) {
  if (::close(fd) != 0 && error == 0) return errno;
  return error;
}

// The directory a file name lies in, as the system resolves it.
std::string DirectoryOf(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

// A short name, so that a target whose name is at the length limit still has a neighbour.
std::string TemporaryName() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = ".qelmor-";
  for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
  return name;
}

// Where a name ends after following the links of its last part: the file itself, which need not
// exist yet (a dangling link names the file to create). A relative link counts from the link's
// own directory.
struct LinkEnd {
  int Error = 0;
  std::string File;
  std::optional<struct stat> Existing;
};

LinkEnd FollowLinks(const std::string& path) {
  LinkEnd end;
  end.File = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(end.File.c_str(), &status) != 0) {
      if (errno != ENOENT) end.Error = errno;
      return end;
    }
    if (!S_ISLNK(status.st_mode)) {
      end.Existing = status;
      return end;
    }
    if (links == kLinkLimit) {
      end.Error = ELOOP;
      return end;
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(end.File, error);
    if (error) {
      end.Error = error.value();
      return end;
    }
    end.File =
        target.is_absolute() ? target.string() : DirectoryOf(end.File) + "/" + target.string();
  }
}

enum class Destination { StandardOutput, InPlace, Replace };

struct PlannedOutput {
  const OutputRequest* Request = nullptr;
  Destination Kind = Destination::Replace;
  // InPlace: the user's path; Replace: the file the links end at.
  std::string File;
  std::optional<struct stat> Existing;
  // Replace: the written temporary file beside File, until it is renamed or removed, and its
  // descriptor until it is safe on the disk.
  std::string Temporary;
  int Descriptor = -1;
};

// Decides how an output is written and checks, before anything is written, what can be checked.
std::string Plan(const OutputRequest& output, PlannedOutput& planned) {
  planned.Request = &output;
  const std::string& path = output.Path;
  if (path == "-") {
    planned.Kind = Destination::StandardOutput;
    return "";
  }
  if (path.empty()) return CannotWrite(path, ENOENT);
  // The system follows every link here, also those under /proc that name a pipe or terminal.
  struct stat seen {};
  if (::stat(path.c_str(), &seen) != 0) {
    if (errno != ENOENT) return CannotWrite(path, errno);
  } else if (S_ISDIR(seen.st_mode)) {
    return CannotWrite(path, EISDIR);
  } else if (!S_ISREG(seen.st_mode)) {
    // Renaming over a device or a pipe would put a plain file in its place and lose the output.
    planned.Kind = Destination::InPlace;
    planned.File = path;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      return CannotWrite(path, errno);
    }
    return "";
  }
  if (path.back() == '/') return CannotWrite(path, EISDIR);
  const LinkEnd end = FollowLinks(path);
  if (end.Error != 0) return CannotWrite(path, end.Error);
  planned.Kind = Destination::Replace;
  planned.File = end.File;
  planned.Existing = end.Existing;
  return "";
}

// Writes the whole text to a new file beside the target, left open for SyncTemporary. A
// replacement gets the old file's permissions (and its owner and group where the system allows);
// a new file gets what the umask leaves of 0666, applied by the system itself.
std::string WriteTemporary(PlannedOutput& planned) {
  const std::string& path = planned.Request->Path;
  const std::string directory = DirectoryOf(planned.File);
  // Only the owner may read a replacement until it has the old file's permissions.
  const mode_t creation = planned.Existing ? 0600 : 0666;
  int fd = -1;
  std::string temporary;
  for (int attempt = 0; fd < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = directory + "/" + TemporaryName();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creation);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return CannotWrite(path, errno);
  planned.Temporary = temporary;
  int error = WriteAll(fd, planned.Request->Text) ? 0 : errno;
  if (error == 0 && planned.Existing) {
    // Keeping another owner needs privileges; without them the file is the writer's own.
    static_cast<void>(::fchown(fd, planned.Existing->st_uid, planned.Existing->st_gid) == 0);
    if (::fchmod(fd, planned.Existing->st_mode & 07777) != 0) error = errno;
  }
  if (error != 0) {
    ::close(fd);
    return CannotWrite(path, error);
  }
  planned.Descriptor = fd;
  return "";
}

// Makes a written temporary file safe on the disk and closes it. Done for all of them after all
// are written, so that the file system commits them together.
std::string SyncTemporary(PlannedOutput& planned) {
  const int fd = std::exchange(planned.Descriptor, -1);
  const int error = CloseKeepingFirstError(fd, ::fsync(fd) == 0 ? 0 : errno);
  return error == 0 ? "" : CannotWrite(planned.Request->Path, error);
}

void RemoveTemporaries(std::vector<PlannedOutput>& planned) {
  for (PlannedOutput& output : planned) {
    if (output.Descriptor >= 0) ::close(std::exchange(output.Descriptor, -1));
    if (output.Temporary.empty()) continue;
    ::unlink(output.Temporary.c_str());
    output.Temporary.clear();
  }
}

// Writes into what the path names, without replacing it: devices and pipes.
std::string WriteInPlace(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return CannotWrite(path, errno);
  const int error = CloseKeepingFirstError(fd, WriteAll(fd, text) ? 0 : errno);
  return error == 0 ? "" : CannotWrite(path, error);
}

std::string WriteStandardOutput(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return CannotWrite("standard output", errno);
  }
  return "";
}

}  // namespace

std::string SystemFileWriter::WriteWholeFile(const std::filesystem::path& path,
                                             const std::string& text) {
  return WriteOutput(path.string(), text);
}

std::string WriteOutput(const std::string& path, const std::string& text) {
  return WriteOutputsTogether({{path, text}});
}

std::string WriteOutputsTogether(const std::vector<OutputRequest>& outputs) {
  std::vector<PlannedOutput> planned(outputs.size());
  // Everything that can fail in the ordinary way happens here, while every target is untouched.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    std::string failure = Plan(outputs[i], planned[i]);
    if (failure.empty() && planned[i].Kind == Destination::Replace) {
      failure = WriteTemporary(planned[i]);
    }
    if (!failure.empty()) {
      RemoveTemporaries(planned);
      return failure;
    }
  }
  for (PlannedOutput& output : planned) {
    if (output.Kind != Destination::Replace) continue;
    if (std::string failure = SyncTemporary(output); !failure.empty()) {
      RemoveTemporaries(planned);
      return failure;
    }
  }
  // A rename that fails after others succeeded cannot be undone; the rest are left untouched.
  for (PlannedOutput& output : planned) {
    if (output.Kind != Destination::Replace) continue;
    if (::rename(output.Temporary.c_str(), output.File.c_str()) != 0) {
      const int error = errno;
      RemoveTemporaries(planned);
      return Failure("cannot replace", output.Request->Path, error);
    }
    output.Temporary.clear();
  }
  for (const Destination kind : {Destination::InPlace, Destination::StandardOutput}) {
    for (const PlannedOutput& output : planned) {
      if (output.Kind != kind) continue;
      const std::string failure = kind == Destination::InPlace
                                      ? WriteInPlace(output.File, output.Request->Text)
                                      : WriteStandardOutput(output.Request->Text);
      if (!failure.empty()) return failure;
    }
  }
  return "";
}

}  // namespace qelmor
