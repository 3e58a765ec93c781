// Running the batch tool (or ngspice) as a separate process.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/ScratchDirectory.h"

namespace qelmor::testing {

struct ProgramResult {
  int ExitStatus = -1;  // -1 when the program could not be started or did not exit normally
  int Signal = 0;       // the signal that ended it, if one did
  std::string Out;
  std::string Err;
};

// How the program starts beyond its arguments. Whatever this process ignores or blocks, the
// program starts with every signal at its default action and none blocked.
struct ProgramSetup {
  static constexpr int kCaptured = -1;
  static constexpr int kClosed = -2;
  // kCaptured into Out, kClosed, or this descriptor (a pipe's end, /dev/full).
  int StandardOutput = kCaptured;
  std::optional<rlim_t> FileSizeLimit;
  // Runs as this user and group; needs a privileged test.
  std::optional<uid_t> User;
  std::optional<gid_t> Group;
  // Called with the program's process id while it runs; the program is waited for afterwards.
  std::function<void(pid_t)> WhileRunning;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramSetup& setup = {});
ProgramResult RunBatch(const std::vector<std::string>& arguments, const ProgramSetup& setup = {});

// The arguments followed by `more`.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more);

// A third-order 1 GHz Butterworth low pass with its netlist and plot into the directory, then
// the further options.
std::vector<std::string> LowPassPlotArguments(const ScratchDirectory& dir,
                                              const std::vector<std::string>& more);

}  // namespace qelmor::testing
