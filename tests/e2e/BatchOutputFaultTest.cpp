// The batch tool's outputs when something goes wrong while they are written: full devices,
// closed and broken pipes, a pipe without a reader, the file size limit, signals mid-run, renames
// the system would refuse, runs writing the same targets at once, and the names of standard
// output. After each, the old targets keep their bytes and no temporary file is left.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/BindMount.h"

namespace qelmor::testing {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

constexpr const char* kTool = "qelmor-batch: ";

void WriteOld(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// "{}" in a text stands for the scratch directory.
std::string InDirectory(std::string text, const ScratchDirectory& dir) {
  if (const std::size_t at = text.find("{}"); at != std::string::npos) {
    text.replace(at, 2, dir.Path().string());
  }
  return text;
}

// A fifth-order low pass with these outputs, "{}" standing for the scratch directory.
Arguments DesignWith(const Arguments& outputs, const ScratchDirectory& dir) {
  Arguments arguments{"--order", "5"};
  for (const std::string& output : outputs) arguments.push_back(InDirectory(output, dir));
  return arguments;
}

int Temporaries(const fs::path& directory) {
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(".qelmor-")) ++count;
  }
  return count;
}

// Waits until the run has written its files beside their targets.
void AwaitTemporaries(const fs::path& directory, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Temporaries(directory) < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Old targets, a link to /dev/full and a pipe nobody reads.
void MakeOldTargets(const ScratchDirectory& dir) {
  WriteOld(dir.Path() / "n.ckt", "old netlist\r\n");
  WriteOld(dir.Path() / "o.s2p", "! old s2p\r\n");
  WriteOld(dir.Path() / "o.csv", "old,csv\r\n");
  fs::create_symlink("/dev/full", dir.Path() / "full.svg");
  ASSERT_EQ(::mkfifo(dir.File("p.csv").c_str(), 0600), 0);
}

// What standard output of the run is.
enum class Output { Captured, FullDevice, Closed, PipeWithoutReader, PipeClosedMidway };

struct FaultCase {
  const char* Name;
  Arguments Outputs;
  Output StandardOutput;
  rlim_t FileSizeLimit;
  std::string Message;  // after the tool's name
};

class BatchOutputFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BatchOutputFault, FailsWithItsReasonAndChangesNoTarget) {
  const FaultCase& fault = GetParam();
  ScratchDirectory dir;
  MakeOldTargets(dir);
  const Tree before = TreeOf(dir.Path());
  ProgramSetup setup;
  if (fault.FileSizeLimit != 0) setup.FileSizeLimit = fault.FileSizeLimit;
  int pipe[2] = {-1, -1};
  switch (fault.StandardOutput) {
    case Output::Captured:
      break;
    case Output::FullDevice:
      setup.StandardOutput = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
      break;
    case Output::Closed:
      setup.StandardOutput = ProgramSetup::kClosed;
      break;
    case Output::PipeWithoutReader:
    case Output::PipeClosedMidway:
      ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
      setup.StandardOutput = pipe[1];
      if (fault.StandardOutput == Output::PipeWithoutReader) ::close(pipe[0]);
      break;
  }
  if (fault.StandardOutput == Output::PipeClosedMidway) {
    // The reader takes the first part of the output and goes away.
    setup.WhileRunning = [&](pid_t) {
      ::close(pipe[1]);
      char first[4096];
      EXPECT_GT(::read(pipe[0], first, sizeof first), 0);
      ::close(pipe[0]);
    };
  }

  const ProgramResult run = RunBatch(DesignWith(fault.Outputs, dir), setup);
  if (fault.StandardOutput == Output::FullDevice) ::close(setup.StandardOutput);
  if (fault.StandardOutput == Output::PipeWithoutReader) ::close(pipe[1]);

  EXPECT_EQ(run.Signal, 0);
  EXPECT_EQ(run.ExitStatus, 74);
  EXPECT_EQ(run.Err, kTool + InDirectory(fault.Message, dir) + "\r\n");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(TreeOf(dir.Path()), before) << "the targets keep their bytes, no temporary is left";
}

const Arguments kTwoFiles = {"--netlist", "{}/n.ckt", "--s2p", "{}/o.s2p"};

Arguments TwoFilesAnd(const Arguments& more) {
  Arguments all = kTwoFiles;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Batch, BatchOutputFault,
    ::testing::Values(
        FaultCase{"CsvToAFullDevice", TwoFilesAnd({"--csv", "/dev/full"}), Output::Captured, 0,
                  "cannot write \"/dev/full\": No space left on device"},
        FaultCase{"PlotThroughALinkToAFullDevice", TwoFilesAnd({"--plot", "{}/full.svg"}),
                  Output::Captured, 0, "cannot write \"{}/full.svg\": No space left on device"},
        FaultCase{"StandardOutputOnAFullDevice",
                  {"--s2p", "{}/o.s2p"},
                  Output::FullDevice,
                  0,
                  "cannot write \"standard output\": No space left on device"},
        FaultCase{"StandardOutputClosed",
                  {"--s2p", "{}/o.s2p"},
                  Output::Closed,
                  0,
                  "cannot write \"standard output\": Bad file descriptor"},
        FaultCase{"StandardOutputAPipeWithoutReader",
                  {"--s2p", "{}/o.s2p"},
                  Output::PipeWithoutReader,
                  0,
                  "cannot write \"standard output\": Broken pipe"},
        // More than a pipe holds, so that the reader can leave while the run still writes.
        FaultCase{"StandardOutputAPipeItsReaderLeaves",
                  TwoFilesAnd({"--points", "301", "--csv", "-"}), Output::PipeClosedMidway, 0,
                  "cannot write \"standard output\": Broken pipe"},
        // The limit lets the netlist through and stops the S-parameter file; the signal it
        // raises is not ignored in the tool's process.
        FaultCase{"FileSizeLimit", TwoFilesAnd({"--points", "301", "--csv", "{}/o.csv"}),
                  Output::Captured, 8192, "cannot write \"{}/o.s2p\": File too large"},
        FaultCase{"NamedPipeWithoutReader", TwoFilesAnd({"--csv", "{}/p.csv"}), Output::Captured, 0,
                  "cannot write \"{}/p.csv\": no process opened the pipe for reading within 5 "
                  "seconds"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.Name; });

class BatchInterrupted : public ::testing::TestWithParam<int> {};

// The run is stopped while it waits for the pipe's reader, its files written beside their
// targets: the signal removes them and ends the run with its usual status.
TEST_P(BatchInterrupted, RemovesTheWrittenFilesAndEndsByTheSignal) {
  const int signal = GetParam();
  ScratchDirectory dir;
  MakeOldTargets(dir);
  const Tree before = TreeOf(dir.Path());
  ProgramSetup setup;
  int seen = 0;
  setup.WhileRunning = [&](pid_t pid) {
    AwaitTemporaries(dir.Path(), 2);
    seen = Temporaries(dir.Path());
    ::kill(pid, signal);
  };
  const ProgramResult run = RunBatch(DesignWith(TwoFilesAnd({"--csv", "{}/p.csv"}), dir), setup);
  EXPECT_EQ(seen, 2) << "both files are written before the pipe";
  EXPECT_EQ(run.Signal, signal);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(TreeOf(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchInterrupted, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Signals at moments spread over whole runs: every target is old, or every target is new (a
// signal that comes while the files are renamed waits until all are), and no temporary file is
// left; a run the signal did not end completed.
TEST(BatchInterrupted, AtAnyMomentLeavesEveryTargetOldOrEveryTargetNew) {
  const Arguments outputs =
      TwoFilesAnd({"--points", "301", "--csv", "{}/o.csv", "--plot", "{}/p.svg"});
  const auto prepare = [](const ScratchDirectory& dir) {
    WriteOld(dir.Path() / "n.ckt", "old netlist\r\n");
    WriteOld(dir.Path() / "o.s2p", "! old s2p\r\n");
    WriteOld(dir.Path() / "o.csv", "old,csv\r\n");
    WriteOld(dir.Path() / "p.svg", "<svg/>");
  };
  Tree completed;
  {
    ScratchDirectory dir;
    prepare(dir);
    ASSERT_EQ(RunBatch(DesignWith(outputs, dir)).ExitStatus, 0);
    completed = TreeOf(dir.Path());
  }
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int i = 0; i < 60; ++i) {
    ScratchDirectory dir;
    prepare(dir);
    const Tree old = TreeOf(dir.Path());
    ProgramSetup setup;
    const int signal = signals[i % 3];
    setup.WhileRunning = [&](pid_t pid) {
      std::this_thread::sleep_for(std::chrono::microseconds(500 * i));
      ::kill(pid, signal);
    };
    const ProgramResult run = RunBatch(DesignWith(outputs, dir), setup);
    const Tree after = TreeOf(dir.Path());
    // The trees hold relative names, so the scratch directories of two runs compare equal.
    if (run.Signal == signal) {
      EXPECT_TRUE(after == old || after == completed) << "signal after " << 500 * i << " us";
    } else {
      EXPECT_EQ(run.ExitStatus, 0) << run.Err;
      EXPECT_EQ(after, completed) << "signal after " << 500 * i << " us";
    }
  }
}

// "-" and the names the system gives standard output are one place: two of them are refused
// before anything is written.
TEST(BatchStandardOutput, EachOfItsNamesIsTheSamePlace) {
  ScratchDirectory dir;
  MakeOldTargets(dir);
  fs::create_symlink("/dev/stdout", dir.Path() / "out.s2p");
  const Tree before = TreeOf(dir.Path());
  const struct {
    Arguments Outputs;
    std::string Err;
  } cases[] = {
      {{"--s2p", "/dev/stdout"}, "--netlist and --s2p both write to standard output"},
      {{"--netlist", "/dev/fd/1", "--csv", "/proc/self/fd/1"},
       "--netlist and --csv both write to standard output"},
      {{"--netlist", "{}/n.ckt", "--s2p", "{}/out.s2p", "--plot", "/dev/stdout"},
       "--s2p and --plot both write to standard output"},
      {{"--plot", "/dev/./stdout"}, "--netlist and --plot both write to standard output"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = RunBatch(DesignWith(c.Outputs, dir));
    EXPECT_EQ(run.ExitStatus, 64) << run.Err;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_EQ(TreeOf(dir.Path()), before);

  // One of those names alone writes to standard output as "-" does, also the plot.
  const ProgramResult netlist = RunBatch({"--order", "5", "--netlist", "/dev/stdout"});
  EXPECT_EQ(netlist.ExitStatus, 0) << netlist.Err;
  EXPECT_EQ(netlist.Out, RunBatch({"--order", "5"}).Out);
  const ProgramResult plot =
      RunBatch({"--order", "5", "--netlist", dir.File("n.ckt"), "--plot", "/dev/fd/1"});
  EXPECT_EQ(plot.ExitStatus, 0) << plot.Err;
  EXPECT_NE(plot.Out.find("<svg"), std::string::npos);
}

// Someone without privileges, to own and write targets in the tests of permissions.
struct User {
  uid_t Uid;
  gid_t Gid;
};

bool Privileged() {
  return ::geteuid() == 0;
}

User Unprivileged() {
  if (!Privileged()) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  return nobody ? User{nobody->pw_uid, nobody->pw_gid} : User{65534, 65534};
}

ProgramSetup AsUnprivileged() {
  ProgramSetup setup;
  if (Privileged()) {
    setup.User = Unprivileged().Uid;
    setup.Group = Unprivileged().Gid;
  }
  return setup;
}

// The scratch directory and the targets belong to the unprivileged user.
void HandOver(const ScratchDirectory& dir) {
  if (!Privileged()) return;
  const User user = Unprivileged();
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(dir.Path().c_str(), user.Uid, user.Gid), 0);
  for (const char* name : {"n.ckt", "o.s2p"}) {
    ASSERT_EQ(::lchown(dir.File(name).c_str(), user.Uid, user.Gid), 0);
  }
}

// A rename the system would refuse, found before anything is written: how the directory is
// made, whether it can be made here, whether the run has the test's privileges, and the reason.
struct RefusedRename {
  const char* Name;
  bool (*CanBeMade)();
  void (*Prepare)(const ScratchDirectory& dir, std::optional<BindMount>& mount);
  bool AsUnprivileged;
  const char* S2p;  // the S-parameter file, which is the one refused
  const char* Reason;
};

class BatchRefusedRename : public ::testing::TestWithParam<RefusedRename> {};

TEST_P(BatchRefusedRename, IsFoundBeforeAnyTargetChanges) {
  const RefusedRename& refused = GetParam();
  ScratchDirectory dir;
  std::optional<BindMount> mount;
  WriteOld(dir.Path() / "n.ckt", "old netlist\r\n");
  WriteOld(dir.Path() / "o.s2p", "! old s2p\r\n");
  if (refused.AsUnprivileged) HandOver(dir);
  refused.Prepare(dir, mount);
  const Tree before = TreeOf(dir.Path());
  const ProgramResult run = RunBatch(
      DesignWith({"--netlist", "{}/n.ckt", "--s2p", refused.S2p, "--csv", "{}/new.csv"}, dir),
      refused.AsUnprivileged ? AsUnprivileged() : ProgramSetup{});
  EXPECT_EQ(run.ExitStatus, 74);
  EXPECT_EQ(run.Err, kTool + std::string("cannot write \"") + InDirectory(refused.S2p, dir) +
                         "\": " + refused.Reason + "\r\n");
  EXPECT_EQ(TreeOf(dir.Path()), before);
}

bool Always() {
  return true;
}

std::vector<RefusedRename> RefusalsThatCanBeMadeHere() {
  const RefusedRename all[] = {
      // A file of the user's own with no write permission, as cp refuses it; a rename would not
      // need the permission.
      {"ReadOnlyTargetOfItsOwner", Always,
       [](const ScratchDirectory& dir, std::optional<BindMount>&) {
         ::chmod(dir.File("o.s2p").c_str(), 0444);
       },
       true, "{}/o.s2p", "the file is read-only"},
      // Another user's file in a sticky directory (as in /tmp) that is not the user's either.
      {"AnotherUsersTargetInAStickyDirectory", Privileged,
       [](const ScratchDirectory& dir, std::optional<BindMount>&) {
         fs::create_directory(dir.Path() / "sticky");
         ::chmod(dir.File("sticky").c_str(), 01777);
         WriteOld(dir.Path() / "sticky" / "o.s2p", "! theirs\r\n");
         ::chown(dir.File("sticky/o.s2p").c_str(), 4321, 4321);
         ::chmod(dir.File("sticky/o.s2p").c_str(), 0666);
       },
       true, "{}/sticky/o.s2p", "Operation not permitted"},
      {"AMountPoint", BindMountsCanBeMade,
       [](const ScratchDirectory& dir, std::optional<BindMount>& mount) {
         WriteOld(dir.Path() / "mounted.s2p", "! mounted\r\n");
         ASSERT_TRUE(mount.emplace(dir.File("mounted.s2p"), dir.File("o.s2p")).Made());
       },
       false, "{}/o.s2p", "Device or resource busy"},
  };
  std::vector<RefusedRename> cases;
  for (const RefusedRename& c : all) {
    if (c.CanBeMade()) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchRefusedRename,
                         ::testing::ValuesIn(RefusalsThatCanBeMadeHere()),
                         [](const ::testing::TestParamInfo<RefusedRename>& info) {
                           return info.param.Name;
                         });

// A read-only file is replaced only by a privileged user, and keeps its mode. Without the
// privileges here, the refusal is what can be seen.
TEST(BatchReadOnlyTarget, OnlyAPrivilegedUserReplacesIt) {
  ScratchDirectory dir;
  WriteOld(dir.Path() / "n.ckt", "old netlist\r\n");
  ASSERT_EQ(::chmod(dir.File("n.ckt").c_str(), 0444), 0);
  const ProgramResult run = RunBatch({"--order", "5", "--netlist", dir.File("n.ckt")});
  struct stat status {};
  ASSERT_EQ(::stat(dir.File("n.ckt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"n.ckt"});
  if (Privileged()) {
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFileBytes(dir.File("n.ckt")), RunBatch({"--order", "5"}).Out);
  } else {
    EXPECT_EQ(run.ExitStatus, 74);
    EXPECT_EQ(run.Err, kTool + std::string("cannot write \"") + dir.File("n.ckt") +
                           "\": the file is read-only\r\n");
    EXPECT_EQ(ReadFileBytes(dir.File("n.ckt")), "old netlist\r\n");
  }
}

// Many runs writing the same four targets at once: whichever run is last, all four files are
// that run's. Each run designs its own cutoff, so that its files differ from every other run's.
TEST(BatchConcurrentRuns, OneRunsOutputsLandTogether) {
  constexpr int kRuns = 40;
  const auto outputs = [](const ScratchDirectory& dir, int run) {
    return Arguments{"--order",   "3",
                     "--cutoff",  std::to_string(run + 1) + "MHz",
                     "--netlist", dir.File("n.ckt"),
                     "--s2p",     dir.File("o.s2p"),
                     "--csv",     dir.File("o.csv"),
                     "--plot",    dir.File("p.svg")};
  };
  std::vector<Tree> alone(kRuns);
  for (int run = 0; run < kRuns; ++run) {
    ScratchDirectory dir;
    ASSERT_EQ(RunBatch(outputs(dir, run)).ExitStatus, 0);
    alone[run] = TreeOf(dir.Path());
  }
  for (int trial = 0; trial < 4; ++trial) {
    ScratchDirectory dir;
    std::vector<std::thread> runs;
    std::vector<int> statuses(kRuns, -1);
    for (int run = 0; run < kRuns; ++run) {
      runs.emplace_back([&, run] { statuses[run] = RunBatch(outputs(dir, run)).ExitStatus; });
    }
    for (std::thread& run : runs) run.join();
    EXPECT_EQ(statuses, std::vector<int>(kRuns, 0));
    const Tree landed = TreeOf(dir.Path());
    int whose = -1;
    for (int run = 0; run < kRuns; ++run) {
      if (alone[run].at("n.ckt") == landed.at("n.ckt")) whose = run;
    }
    ASSERT_GE(whose, 0) << "the netlist is one run's";
    EXPECT_EQ(landed, alone[whose]) << "trial " << trial << ": the files of run " << whose;
  }
}

}  // namespace
}  // namespace qelmor::testing
