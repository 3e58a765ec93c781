#include "netlist/FileChooser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "model/PlainText.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

namespace fs = std::filesystem;
using testing::RecordedMessage;

void MakeFile(const fs::path& path, const std::string& text = "old\r\n") {
  std::ofstream(path, std::ios::binary) << text;
}

// A tree of directories and files, with a dialog opened in its top directory.
class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(top() / "sub");
    fs::create_directories(top() / "Designs");
    MakeFile(top() / "EXIST.CKT");
    MakeFile(top() / "other.ckt");
    MakeFile(top() / "sub" / "y.cir");
    state.Loaded = true;
    state.Directory = fs::canonical(top());
    state.DefaultFileName = "Lowpass.ckt";
    state.DialogPattern = "MMIC/EESOF   [*.ckt]";
    OpenFileDialog(state);
  }
  fs::path top() const { return scratch.Path(); }
  fs::path in(const std::string& relative) const { return fs::canonical(top() / relative); }

  testing::ScratchDirectory scratch;
  FileDialogState state;
  testing::ScriptedDialogs dialogs;
};

// The refusal of a name, with the reason it gives on its second line.
RecordedMessage InvalidFilename(const std::string& name, const std::string& why) {
  return {"QELMOR", "Invalid Filename: '" + name + "'\r\n" + why};
}
const std::string kTooLong =
    "A file name has at most 8 characters, then a dot and an extension of at most 3 characters.";
const std::string kNoBase = "A file name needs a character before its first dot.";
const std::string kControl = "A file name cannot hold tabs or other control characters.";

RecordedMessage InvalidFilename(const std::string& name) {
  return InvalidFilename(name, kTooLong);
}

TEST_F(FileChooserTest, AcceptNameNavigatesRefusesOrAcceptsInTheDirectoryItNames) {
  struct Case {
    std::string Start;  // directory under the top one, "" for the top
    std::string Typed;
    bool Accepted;
    std::string NameBox;    // after the OK
    std::string Directory;  // under the top one
    std::vector<RecordedMessage> Messages;
  };
  const std::vector<Case> cases = {
      {"", "Lowpass.ckt", true, "lowpass.ckt", "", {}},
      {"", "  Filter  ", true, "filter", "", {}},
      {"", "filters12.ckt", false, "filters12.ckt", "", {InvalidFilename("filters12.ckt")}},
      {"", "a.ckts", false, "a.ckts", "", {InvalidFilename("a.ckts")}},
      {"", "", false, "", "", {}},
      {"", "*.cir", false, "*.cir", "", {}},
      {"", "sub/*.cir", false, "sub/*.cir", "sub", {}},
      {"", "sub\\*.cir", false, "sub\\*.cir", "sub", {}},
      {"", "sub", false, "sub", "sub", {}},
      {"sub", "..", false, "..", "", {}},
      {"sub", "../name.ckt", true, "name.ckt", "", {}},
      {"sub", "..\\name.ckt", true, "name.ckt", "", {}},
      // Only the file name is lower-cased: the directory keeps the case it has on the disk.
      {"", "Designs/Filter.CKT", true, "filter.ckt", "Designs", {}},
      {"", "nodir/x.ckt", false, "nodir/x.ckt", "", {{"Cardfile", "Invalid path: 'nodir/'"}}},
      {"",
       "sub/toolongname.ckt",
       false,
       "sub/toolongname.ckt",
       "",
       {InvalidFilename("toolongname.ckt")}},
      // A lower-case file is not the one a save writes: nothing to ask, nothing deleted.
      {"", "other.ckt", true, "other.ckt", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed \"" + c.Typed + "\" in \"" + c.Start + "\"");
    state.Directory = in(c.Start);
    dialogs.Messages.clear();
    NameBoxEdited(state);
    EXPECT_EQ(FileDialogOk(state, c.Typed, {}, dialogs), c.Accepted);
    EXPECT_EQ(state.NameBox, c.NameBox);
    EXPECT_EQ(state.Directory, in(c.Directory));
    EXPECT_EQ(dialogs.Messages, c.Messages);
    EXPECT_TRUE(dialogs.Questions.empty());
    EXPECT_EQ(state.PendingAction, kNothingPending);
  }
  EXPECT_TRUE(fs::exists(top() / "other.ckt"));
}

// The rule counts characters, not bytes; a name that would be a hidden file or a directory,
// or holds a control character, is refused with its reason; none of them asks to replace.
TEST_F(FileChooserTest, NamesAreCheckedAsTheSaveWillWriteThem) {
  fs::create_directory(top() / "LOWPASS.CKT");
  const std::string e = "\xc3\xa9";  // é, two bytes
  const struct {
    std::string Typed;
    std::optional<std::string> Why;  // nothing: accepted
  } cases[] = {
      {e + e + e + e + e + e + e + e + ".ckt", std::nullopt},
      {"a." + e + e + e, std::nullopt},
      {e + e + e + e + e + e + e + e + e + ".ckt", kTooLong},
      {"a." + e + e + e + e, kTooLong},
      {".ckt", kNoBase},
      {"...", kNoBase},
      {". ", kNoBase},
      {" .", kNoBase},
      {"a\tb.ckt", kControl},
      {"\tname.ckt", kControl},
      {"name.ckt\r", kControl},
      {"es\x1b.ckt", kControl},
      {"del\x7f.ckt", kControl},
      {"nel\xc2\x85.ckt", kControl},
      {"lowpass.ckt", "LOWPASS.CKT is a directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("typed \"" + c.Typed + "\"");
    dialogs.Messages.clear();
    NameBoxEdited(state);
    EXPECT_EQ(FileDialogOk(state, c.Typed, {}, dialogs), !c.Why);
    std::vector<RecordedMessage> expected;
    if (c.Why) expected.push_back(InvalidFilename(TrimBlanks(c.Typed), *c.Why));
    EXPECT_EQ(dialogs.Messages, expected);
    EXPECT_TRUE(dialogs.Questions.empty());
    EXPECT_EQ(state.Directory, in(""));
  }
}

TEST_F(FileChooserTest, AnAbsolutePathIsCheckedWhereItPoints) {
  const std::string typed = (top() / "sub" / "Abs.ckt").string();
  EXPECT_TRUE(AcceptName(state, typed, dialogs));
  EXPECT_EQ(state.NameBox, "abs.ckt");
  EXPECT_EQ(state.Directory, in("sub"));
}

// The question names the upper-cased file the save replaces; Yes accepts without deleting it,
// so the old file is still whole until the new one is written.
TEST_F(FileChooserTest, ReplaceQuestionAsksAboutTheFileASaveWrites) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    dialogs.Questions.clear();
    dialogs.YesNoAnswers = {yes};
    EXPECT_EQ(AcceptName(state, "exist.ckt", dialogs), yes);
    EXPECT_EQ(dialogs.Questions,
              (std::vector<RecordedMessage>{{"Cardfile", "Replace existing EXIST.CKT?"}}));
    EXPECT_EQ(testing::ReadFileBytes(top() / "EXIST.CKT"), "old\r\n");
  }
}

TEST_F(FileChooserTest, ClickedDirectoryIsOpenedByOkInsteadOfCheckingTheName) {
  DirectoryClicked(state);
  EXPECT_FALSE(FileDialogOk(state, "exist.ckt", top() / "Designs", dialogs));
  EXPECT_EQ(state.Directory, in("Designs"));
  EXPECT_EQ(state.PendingAction, kNothingPending);
  EXPECT_TRUE(dialogs.Questions.empty());
  // The next OK checks the name box again.
  EXPECT_TRUE(FileDialogOk(state, "new.ckt", top() / "Designs", dialogs));
}

TEST_F(FileChooserTest, EveryShowingStartsFromTheCallersValuesAndKeepsTheDirectory) {
  PatternEntryChosen(state, "PSPICE       [*.cir]");
  EXPECT_EQ(state.FilePattern, "*.cir");
  PatternEntryChosen(state, "typed into the box");
  EXPECT_EQ(state.FilePattern, "*.cir");
  DirectoryChanged(state, top() / "sub");
  FileDialogCancel(state);
  EXPECT_TRUE(state.DialogCancelled);

  state.DefaultFileName = "Bandpass.cir";
  OpenFileDialog(state);
  EXPECT_FALSE(state.DialogCancelled);
  EXPECT_EQ(state.NameBox, "Bandpass.cir");
  EXPECT_EQ(state.PatternBox, "MMIC/EESOF   [*.ckt]");
  EXPECT_EQ(state.FilePattern, "*.ckt");
  EXPECT_EQ(state.Directory, in("sub"));
}

TEST(FileChooser, FirstLoadStartsInTheWorkingDirectory) {
  FileDialogState state;
  OpenFileDialog(state);
  EXPECT_TRUE(state.Loaded);
  EXPECT_EQ(state.Directory, fs::current_path());
}

TEST(FileChooser, PatternsMatchAsTheDialogsUsersKnowThem) {
  const struct {
    const char* Name;
    const char* Pattern;
    bool Matches;
  } cases[] = {
      {"lowpass.ckt", "*.ckt", true},  {"LOWPASS.CKT", "*.ckt", true},
      {"lowpass.cir", "*.ckt", false}, {"a.ckt.bak", "*.ckt", false},
      {"README", "*.*", true},         {"f1.cir", "f?.cir", true},
      {"f12.cir", "f?.cir", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " " << c.Pattern;
  }
}

}  // namespace
}  // namespace qelmor
