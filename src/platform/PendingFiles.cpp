#include "platform/PendingFiles.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace qelmor {
namespace {

// The names live in a table made before any signal can come, since a handler may neither
// allocate nor follow a string that the interrupted code is changing. A slot is filled while the
// signals are held, claimed first so that two threads never share it, and marked ready only once
// its name is whole. The table is the one global of the writer: a signal handler has no other
// way to reach it.
enum SlotState : int { kFree, kClaimed, kReady };

struct Slot {
  std::atomic<int> State{kFree};
  char Name[PATH_MAX] = {};
};

// A run has a handful of outputs; past the table a file is still written, only a signal would
// leave it behind.
constexpr int kSlots = 64;
Slot pendingSlots[kSlots];

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free);

sigset_t InterruptionSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kInterruptions) sigaddset(&set, signal);
  return set;
}

extern "C" void RemovePendingAndEnd(int signal) {
  for (Slot& slot : pendingSlots) {
    if (slot.State.load(std::memory_order_acquire) == kReady) ::unlink(slot.Name);
  }
  // The handler was installed with SA_RESETHAND: the signal, raised again, ends the process with
  // its usual status as soon as the handler returns.
  ::raise(signal);
}

// A standard descriptor that is closed gets a read-only /dev/null.
void HoldClosedDescriptor(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return;
  const int opened = ::open("/dev/null", O_RDONLY);
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

}  // namespace

void PrepareProcessForOutputs() {
  // In order, so that each reopened descriptor takes the lowest free number, its own.
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) HoldClosedDescriptor(fd);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
  struct sigaction cleanup {};
  cleanup.sa_handler = RemovePendingAndEnd;
  cleanup.sa_mask = InterruptionSet();
  cleanup.sa_flags = SA_RESETHAND;
  for (const int signal : kInterruptions) {
    struct sigaction before {};
    // A signal the caller chose to ignore (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &cleanup, nullptr);
  }
}

InterruptionsHeld::InterruptionsHeld() {
  const sigset_t set = InterruptionSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

InterruptionsHeld::~InterruptionsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

PendingFile CreatePendingFile(const std::string& path, mode_t mode) {
  if (path.size() >= sizeof(Slot::Name)) {
    errno = ENAMETOOLONG;
    return {};
  }
  const InterruptionsHeld held;
  PendingFile file;
  file.Descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (file.Descriptor < 0) return file;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = pendingSlots[i];
    int expected = kFree;
    if (!slot.State.compare_exchange_strong(expected, kClaimed, std::memory_order_acquire)) {
      continue;
    }
    std::memcpy(slot.Name, path.c_str(), path.size() + 1);
    slot.State.store(kReady, std::memory_order_release);
    file.Slot = i;
    break;
  }
  return file;
}

void ForgetPendingFile(int slot) {
  if (slot >= 0 && slot < kSlots) pendingSlots[slot].State.store(kFree, std::memory_order_release);
}

void RemovePendingFile(const std::string& path, int slot) {
  const InterruptionsHeld held;
  ::unlink(path.c_str());
  ForgetPendingFile(slot);
}

}  // namespace qelmor
