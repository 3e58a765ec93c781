// Lowers the size of the largest file the process may write, so that a write fails with the
// system's own reason whoever runs the test (root passes every permission).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace qelmor::testing {

// While it lives: files are limited to the given size and the signal the limit raises is
// ignored, so the write returns its error instead. Both are restored at the end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

}  // namespace qelmor::testing
