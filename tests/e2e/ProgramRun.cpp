#include "e2e/ProgramRun.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace qelmor::testing {
namespace {

// In the child between fork and exec, so only calls that are safe there; any failure ends it
// with 127, as a shell does for a program it cannot start.
[[noreturn]] void StartInChild(const std::string& program, char** argv, const std::string& outPath,
                               const std::string& errPath, const ProgramSetup& setup) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int in = ::open("/dev/null", O_RDONLY);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int out = setup.StandardOutput;
  if (out == ProgramSetup::kCaptured) {
    out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (in < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  if (out == ProgramSetup::kClosed) {
    ::close(STDOUT_FILENO);
  } else if (::dup2(out, STDOUT_FILENO) < 0) {
    ::_exit(127);
  }
  if (setup.FileSizeLimit) {
    const rlimit limit{*setup.FileSizeLimit, *setup.FileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
  }
  if (setup.Group && (::setgroups(0, nullptr) != 0 || ::setgid(*setup.Group) != 0)) ::_exit(127);
  if (setup.User && ::setuid(*setup.User) != 0) ::_exit(127);
  ::execvp(program.c_str(), argv);
  ::_exit(127);
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramSetup& setup) {
  ScratchDirectory capture;
  const std::string outPath = capture.File("out");
  const std::string errPath = capture.File("err");
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ProgramResult result;
  const pid_t pid = ::fork();
  if (pid < 0) return result;
  if (pid == 0) StartInChild(program, argv.data(), outPath, errPath, setup);
  if (setup.WhileRunning) setup.WhileRunning(pid);
  int status = 0;
  pid_t waited = 0;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) return result;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 127) result.ExitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  result.Out = ReadFileBytes(outPath);
  result.Err = ReadFileBytes(errPath);
  return result;
}

ProgramResult RunBatch(const std::vector<std::string>& arguments, const ProgramSetup& setup) {
  return RunProgram(QELMOR_BATCH, arguments, setup);
}

std::vector<std::string> LowPassPlotArguments(const ScratchDirectory& dir,
                                              const std::vector<std::string>& more) {
  std::vector<std::string> options{
      "--order",           "3",      "--cutoff",          "1E9", "--netlist",
      dir.File("net.ckt"), "--plot", dir.File("plot.svg")};
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

}  // namespace qelmor::testing
