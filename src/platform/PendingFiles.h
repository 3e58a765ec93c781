// Temporary files that an interrupting signal removes before the process ends, and the signal
// settings of a process that writes its outputs as one transaction.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace qelmor {

// Called once at the start of a command-line program. A write into a closed pipe or past the
// file size limit then fails with EPIPE or EFBIG instead of ending the process; SIGINT, SIGTERM
// and SIGHUP (unless they are ignored already) remove the pending files and then end the process
// as the signal would; and a closed standard descriptor is held by a read-only /dev/null, so
// that no file opened later takes its number and a write to it fails with EBADF.
void PrepareProcessForOutputs();

// Creates a new file (O_EXCL) and registers its name for removal on an interruption, with those
// signals held so that no signal falls between the two. Returns the descriptor and the slot that
// holds the name, or -1 and errno.
struct PendingFile {
  int Descriptor = -1;
  int Slot = -1;
};
PendingFile CreatePendingFile(const std::string& path, mode_t mode);

// The file was renamed into place: its name is no longer removed on an interruption.
void ForgetPendingFile(int slot);

// Removes the file and forgets its name.
void RemovePendingFile(const std::string& path, int slot);

// While it lives, SIGINT, SIGTERM and SIGHUP wait: a run that has begun to rename its files into
// place finishes all of them before the signal ends it.
class InterruptionsHeld {
 public:
  InterruptionsHeld();
  ~InterruptionsHeld();
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

 private:
  sigset_t saved_{};
};

}  // namespace qelmor
