// Writing the outputs of a run as one transaction: what a failure leaves behind, the order in
// which files, devices and standard output are written, permissions, links and long names.
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/BindMount.h"
#include "support/ScratchDirectory.h"

namespace qelmor {
namespace {

namespace fs = std::filesystem;
using testing::BindMount;
using testing::ReadFileBytes;
using testing::ScratchDirectory;
using testing::TreeOf;

void WriteFile(const fs::path& path, const std::string& text) {
  ASSERT_EQ(WriteOutput(path.string(), text), "") << path;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Standard output goes to a file for the life of the object; Text() says what reached it.
class CapturedStandardOutput {
 public:
  CapturedStandardOutput() {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int fd = ::open(File().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  ~CapturedStandardOutput() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  CapturedStandardOutput(const CapturedStandardOutput&) = delete;
  CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;

  std::string File() const { return directory_.File("stdout"); }
  std::string Text() const {
    std::fflush(stdout);
    return ReadFileBytes(File());
  }

 private:
  ScratchDirectory directory_;
  int saved_ = -1;
};

// Who can meet a failure: anyone; only a user without privileges, since permissions do not stop
// a privileged one; or only a test that may mount.
enum class Meets { Anyone, Unprivileged, MountingTest };

// A later output that cannot be written: its path relative to the scratch directory, what the
// scratch directory holds beforehand, and the reason.
struct FailureCase {
  const char* Name;
  const char* FailingPath;
  void (*Prepare)(const fs::path& directory, std::optional<BindMount>& mount);
  const char* Reason;
  Meets Who;
};

class LaterOutputFails : public ::testing::TestWithParam<FailureCase> {
 protected:
  void TearDown() override {
    mount.reset();
    std::error_code ignored;
    fs::permissions(scratch.Path() / "locked", fs::perms::owner_all, fs::perm_options::add,
                    ignored);
  }
  ScratchDirectory scratch;
  std::optional<BindMount> mount;
};

TEST_P(LaterOutputFails, NamesTheUsersPathAndChangesNothing) {
  const FailureCase& failing = GetParam();
  WriteFile(scratch.Path() / "kept.ckt", "old netlist\r\n");
  ::chmod(scratch.File("kept.ckt").c_str(), 0600);
  failing.Prepare(scratch.Path(), mount);
  const auto before = TreeOf(scratch.Path());
  const std::string failingPath = scratch.File(failing.FailingPath);

  CapturedStandardOutput captured;
  const std::string failure = WriteOutputsTogether({{"-", "to standard output\r\n"},
                                                    {scratch.File("kept.ckt"), "new netlist\r\n"},
                                                    {scratch.File("new.s2p"), "! new\r\n"},
                                                    {failingPath, "lost\r\n"},
                                                    {scratch.File("after.svg"), "<svg/>"}});

  EXPECT_EQ(failure, "cannot write \"" + failingPath + "\": " + failing.Reason);
  EXPECT_EQ(TreeOf(scratch.Path()), before) << "no target changed, no temporary file is left";
  EXPECT_EQ(ModeOf(scratch.Path() / "kept.ckt"), 0600u);
  EXPECT_EQ(captured.Text(), "");
}

// The failures this process can meet. Each is found before any target changes: the checks come
// before anything is written, and a device is written before any file is renamed.
std::vector<FailureCase> FailuresForThisUser() {
  const FailureCase all[] = {
      FailureCase{"PathUnderARegularFile", "file.txt/x",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    WriteFile(dir / "file.txt", "plain");
                  },
                  "Not a directory", Meets::Anyone},
      FailureCase{"ReadOnlyDirectory", "locked/c.s2p",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    fs::create_directory(dir / "locked");
                    WriteFile(dir / "locked" / "c.s2p", "old s2p");
                    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                  },
                  "Permission denied", Meets::Unprivileged},
      // Refused as cp refuses it, though the rename would not need the permission.
      FailureCase{"ReadOnlyFile", "mine.s2p",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    WriteFile(dir / "mine.s2p", "old s2p");
                    fs::permissions(dir / "mine.s2p", fs::perms::owner_read);
                  },
                  "the file is read-only", Meets::Unprivileged},
      FailureCase{"ADirectory", "folder",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    fs::create_directory(dir / "folder");
                  },
                  "Is a directory", Meets::Anyone},
      FailureCase{"DanglingLinkIntoAMissingDirectory", "link",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    fs::create_symlink("missing/c.s2p", dir / "link");
                  },
                  "No such file or directory", Meets::Anyone},
      FailureCase{"LinkLoop", "loop",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    fs::create_symlink("loop", dir / "loop");
                  },
                  "Too many levels of symbolic links", Meets::Anyone},
      FailureCase{"AFullDevice", "full.s2p",
                  [](const fs::path& dir, std::optional<BindMount>&) {
                    fs::create_symlink("/dev/full", dir / "full.s2p");
                  },
                  "No space left on device", Meets::Anyone},
      FailureCase{"AMountPoint", "busy.s2p",
                  [](const fs::path& dir, std::optional<BindMount>& mount) {
                    WriteFile(dir / "busy.s2p", "old s2p");
                    WriteFile(dir / "mounted.s2p", "mounted s2p");
                    ASSERT_TRUE(
                        mount.emplace((dir / "mounted.s2p").string(), (dir / "busy.s2p").string())
                            .Made());
                  },
                  "Device or resource busy", Meets::MountingTest}};
  std::vector<FailureCase> cases;
  for (const FailureCase& c : all) {
    if ((c.Who == Meets::Unprivileged && ::geteuid() == 0) ||
        (c.Who == Meets::MountingTest && !testing::BindMountsCanBeMade())) {
      continue;
    }
    cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(OutputFile, LaterOutputFails, ::testing::ValuesIn(FailuresForThisUser()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.Name;
                         });

// Every file is written beside its target before devices and pipes are written, standard
// output comes after them, and no file is renamed into place until all of them succeeded. The
// pipe's reader comes late, as one started beside the run may.
TEST(OutputFile, FilesWaitBesideTheirTargetsUntilDevicesPipesAndStandardOutputAreWritten) {
  ScratchDirectory scratch;
  WriteFile(scratch.Path() / "a.ckt", "old");
  const std::string fifo = scratch.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // More than a pipe holds, so that the writer is still writing it when the reader looks.
  const std::string piped(1 << 20, 'p');
  CapturedStandardOutput captured;
  std::map<std::string, std::string> seenWhilePiped;
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char buffer[65536];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    for (const auto& [name, text] : TreeOf(scratch.Path())) {
      seenWhilePiped[name.starts_with(".qelmor-") ? "temporary " + text : name] = text;
    }
    seenWhilePiped["stdout"] = ReadFileBytes(captured.File());
    for (; got > 0; got = ::read(fd, buffer, sizeof buffer)) received.append(buffer, got);
    ::close(fd);
  });

  const std::string failure = WriteOutputsTogether({{"-", "netlist\r\n"},
                                                    {fifo, piped},
                                                    {scratch.File("a.ckt"), "new a"},
                                                    {scratch.File("b.s2p"), "new b"},
                                                    {"/dev/null", "discarded"}});
  // Lets the reader go if the pipe was never opened for writing.
  const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) ::close(release);
  reader.join();

  EXPECT_EQ(failure, "");
  EXPECT_EQ(seenWhilePiped, (std::map<std::string, std::string>{{"a.ckt", "old"},
                                                                {"pipe", "(device or pipe)"},
                                                                {"temporary new a", "new a"},
                                                                {"temporary new b", "new b"},
                                                                {"stdout", ""}}));
  EXPECT_EQ(received.size(), piped.size());
  EXPECT_EQ(captured.Text(), "netlist\r\n");
  EXPECT_EQ(TreeOf(scratch.Path()),
            (std::map<std::string, std::string>{
                {"a.ckt", "new a"}, {"b.s2p", "new b"}, {"pipe", "(device or pipe)"}}));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(OutputFile, AFailingDeviceIsReportedByItsPath) {
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(WriteOutput("/dev/full", "x"), "cannot write \"/dev/full\": No space left on device");
}

// The mode the target has beforehand (none: it is new), the umask, and the mode it has after.
struct ModeCase {
  int Before;
  mode_t Umask;
  mode_t After;
};

class OutputMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(OutputMode, AReplacementKeepsTheModeAndANewFileFollowsTheUmask) {
  const ModeCase& mode = GetParam();
  ScratchDirectory scratch;
  const fs::path target = scratch.Path() / "out.ckt";
  if (mode.Before >= 0) {
    WriteFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(mode.Before)), 0);
  }
  const mode_t saved = ::umask(mode.Umask);
  const std::string failure = WriteOutput(target.string(), "new");
  ::umask(saved);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(ModeOf(target), mode.After);
}

// A read-only file is replaced only by a privileged user; for the others it is refused.
std::vector<ModeCase> ModesForThisUser() {
  std::vector<ModeCase> modes{ModeCase{0600, 022, 0600}, ModeCase{0640, 022, 0640},
                              ModeCase{-1, 022, 0644}, ModeCase{-1, 027, 0640}};
  if (::geteuid() == 0) modes.push_back(ModeCase{0444, 077, 0444});
  return modes;
}

INSTANTIATE_TEST_SUITE_P(OutputFile, OutputMode, ::testing::ValuesIn(ModesForThisUser()));

// A privileged user replacing another user's file gives it back to that user; anyone else
// replaces only files that stay theirs.
TEST(OutputFile, AReplacementKeepsItsOwnerWhereThatIsAllowed) {
  ScratchDirectory scratch;
  const fs::path target = scratch.Path() / "out.ckt";
  WriteFile(target, "old");
  const bool privileged = ::geteuid() == 0;
  const uid_t owner = privileged ? 4321 : ::geteuid();
  const gid_t group = privileged ? 4322 : ::getegid();
  ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
  EXPECT_EQ(WriteOutput(target.string(), "new"), "");
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, group);
}

// Links made beforehand (name, target), the path written, and the file that gets the text.
struct LinkCase {
  const char* Name;
  std::vector<std::pair<std::string, std::string>> Links;
  std::string Written;
  std::string File;
};

class ThroughLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ThroughLinks, TheLinksStayAndTheFileTheyNameIsWritten) {
  const LinkCase& link = GetParam();
  ScratchDirectory scratch;
  fs::create_directory(scratch.Path() / "sub");
  WriteFile(scratch.Path() / "real.ckt", "old");
  for (const auto& [name, target] : link.Links) {
    const std::string resolved = target.front() == '/' ? scratch.File(target.substr(1)) : target;
    fs::create_symlink(resolved, scratch.Path() / name);
  }
  const auto before = TreeOf(scratch.Path());

  EXPECT_EQ(WriteOutput(scratch.File(link.Written), "new"), "");

  auto expected = before;
  expected[link.File] = "new";
  EXPECT_EQ(TreeOf(scratch.Path()), expected);
}

// A target starting with "/" is absolute within the scratch directory.
INSTANTIATE_TEST_SUITE_P(
    OutputFile, ThroughLinks,
    ::testing::Values(LinkCase{"ToAFile", {{"link", "real.ckt"}}, "link", "real.ckt"},
                      LinkCase{"Dangling", {{"link", "made.ckt"}}, "link", "made.ckt"},
                      LinkCase{
                          "DanglingAbsolute", {{"link", "/sub/made.ckt"}}, "link", "sub/made.ckt"},
                      LinkCase{"ChainCountsFromEachLinksDirectory",
                               {{"first", "sub/second"}, {"sub/second", "../real.ckt"}},
                               "first",
                               "real.ckt"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.Name; });

TEST(OutputFile, ANameAtTheLengthLimitIsCreatedAndReplaced) {
  ScratchDirectory scratch;
  const std::string name(255, 'n');
  for (const char* text : {"first", "second"}) {
    EXPECT_EQ(WriteOutput(scratch.File(name), text), "");
    EXPECT_EQ(ReadFileBytes(scratch.Path() / name), text);
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{name});
  }
}

}  // namespace
}  // namespace qelmor
