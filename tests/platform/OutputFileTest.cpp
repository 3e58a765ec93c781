// Writing the outputs of a run as one transaction: what a failure leaves behind, the order in
// which files, devices and standard output are written, permissions, links and long names.
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDirectory.h"

namespace qelmor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::ScratchDirectory;

void WriteFile(const fs::path& path, const std::string& text) {
  ASSERT_EQ(WriteOutput(path.string(), text), "") << path;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Every entry under the directory with its bytes (or where a link points), to compare the whole
// tree before and after a run.
std::map<std::string, std::string> TreeOf(const fs::path& directory) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().lexically_relative(directory).string();
    if (entry.is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      tree[name] = ReadFileBytes(entry.path());
    } else {
      tree[name] = "(directory)";
    }
  }
  return tree;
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

// A later output that cannot be written: its path relative to the scratch directory, what the
// scratch directory holds beforehand, and the system's reason.
struct FailureCase {
  const char* Name;
  const char* FailingPath;
  void (*Prepare)(const fs::path& directory);
  const char* Reason;
  bool StoppedByPermissions;
};

class LaterOutputFails : public ::testing::TestWithParam<FailureCase> {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(scratch.Path() / "locked", fs::perms::owner_all, fs::perm_options::add,
                    ignored);
  }
  ScratchDirectory scratch;
};

TEST_P(LaterOutputFails, NamesTheUsersPathAndChangesNothing) {
  const FailureCase& failing = GetParam();
  WriteFile(scratch.Path() / "kept.ckt", "old netlist\r\n");
  ::chmod(scratch.File("kept.ckt").c_str(), 0600);
  failing.Prepare(scratch.Path());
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

// The failures this user can meet: permissions do not stop a privileged user, so the read-only
// directory is a case only for the others.
std::vector<FailureCase> FailuresForThisUser() {
  const FailureCase all[] = {
      FailureCase{"PathUnderARegularFile", "file.txt/x",
                  [](const fs::path& dir) { WriteFile(dir / "file.txt", "plain"); },
                  "Not a directory", false},
      FailureCase{"ReadOnlyDirectory", "locked/c.s2p",
                  [](const fs::path& dir) {
                    fs::create_directory(dir / "locked");
                    WriteFile(dir / "locked" / "c.s2p", "old s2p");
                    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                  },
                  "Permission denied", true},
      FailureCase{"ADirectory", "folder",
                  [](const fs::path& dir) { fs::create_directory(dir / "folder"); },
                  "Is a directory", false},
      FailureCase{"DanglingLinkIntoAMissingDirectory", "link",
                  [](const fs::path& dir) { fs::create_symlink("missing/c.s2p", dir / "link"); },
                  "No such file or directory", false},
      FailureCase{"LinkLoop", "loop",
                  [](const fs::path& dir) { fs::create_symlink("loop", dir / "loop"); },
                  "Too many levels of symbolic links", false}};
  std::vector<FailureCase> cases;
  for (const FailureCase& c : all) {
    if (!c.StoppedByPermissions || ::geteuid() != 0) cases.push_back(c);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(OutputFile, LaterOutputFails, ::testing::ValuesIn(FailuresForThisUser()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.Name;
                         });

TEST(OutputFile, DevicesAndPipesAfterEveryFileAndStandardOutputLast) {
  ScratchDirectory scratch;
  WriteFile(scratch.Path() / "a.ckt", "old");
  const std::string fifo = scratch.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // More than a pipe holds, so the writer cannot go on to standard output before the reader
  // has looked.
  const std::string piped(1 << 20, 'p');
  CapturedStandardOutput captured;
  std::map<std::string, std::string> seenWhenOpened;
  std::string received;
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    seenWhenOpened = {{"a.ckt", ReadFileBytes(scratch.Path() / "a.ckt")},
                      {"b.s2p", ReadFileBytes(scratch.Path() / "b.s2p")},
                      {"stdout", ReadFileBytes(captured.File())}};
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, got);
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
  EXPECT_EQ(seenWhenOpened, (std::map<std::string, std::string>{
                                {"a.ckt", "new a"}, {"b.s2p", "new b"}, {"stdout", ""}}));
  EXPECT_EQ(received.size(), piped.size());
  EXPECT_EQ(captured.Text(), "netlist\r\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"a.ckt", "b.s2p", "pipe"}));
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

INSTANTIATE_TEST_SUITE_P(OutputFile, OutputMode,
                         ::testing::Values(ModeCase{0600, 022, 0600}, ModeCase{0640, 022, 0640},
                                           ModeCase{0444, 077, 0444}, ModeCase{-1, 022, 0644},
                                           ModeCase{-1, 027, 0640}));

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
