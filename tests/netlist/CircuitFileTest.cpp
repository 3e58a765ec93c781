#include "netlist/CircuitFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/SynthesisRun.h"
#include "platform/OutputFile.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RecordedMessage;

// A writer that fails as a full disk would, after the dialog has accepted the name.
class FullDisk final : public FileWriter {
 public:
  std::string WriteWholeFile(const fs::path&, const std::string&) override {
    return "cannot write: No space left on device";
  }
};

class RecordingPrinter final : public TextPrinter {
 public:
  explicit RecordingPrinter(bool works) : works_(works) {}
  bool PrintDocument(const std::string& text) override {
    Printed.push_back(text);
    return works_;
  }
  std::vector<std::string> Printed;

 private:
  bool works_;
};

// A completed low-pass design whose file dialog shows a scratch directory.
class CircuitFileTest : public ::testing::Test {
 protected:
  void Design(const char* format) {
    workspace.Design.NetlistFormat = format;
    dialogs.LeadingElementAnswers = {1};
    dialogs.TextAnswers = {"1E9"};
    RunSynthesis(workspace, dialogs, {"50", "50", "3"});
    ASSERT_TRUE(workspace.Design.Commands.SaveAndPrintEnabled);
    workspace.FileDialog.Loaded = true;
    workspace.FileDialog.Directory = scratch.Path();
  }
  void Save(std::vector<std::optional<std::string>> answers) {
    dialogs.FileDialogAnswers.assign(answers.begin(), answers.end());
    SaveCircuit(workspace, dialogs, writer);
  }

  testing::ScratchDirectory scratch;
  Workspace workspace = MakeStartupWorkspace();
  testing::ScriptedDialogs dialogs;
  SystemFileWriter writer;
};

TEST_F(CircuitFileTest, SavesTheReportBoxAsItStandsUnderTheUpperCasedName) {
  Design("PSPICE");
  workspace.Design.DesignReport += "* tuned by hand\r\n";
  Save({"filter.ckt"});
  ASSERT_EQ(dialogs.FileDialogOpenings.size(), 1u);
  const FileDialogState& opened = dialogs.FileDialogOpenings.front();
  EXPECT_EQ(opened.DialogMode, "File Save As");
  EXPECT_EQ(opened.PatternBox, "MMIC/EESOF   [*.ckt]");
  EXPECT_EQ(opened.NameBox, "Lowpass.cir");
  EXPECT_FALSE(opened.FileListEnabled);
  EXPECT_TRUE(workspace.FileDialog.FileListEnabled);

  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"FILTER.CKT"});
  const std::string saved = ReadFileBytes(scratch.Path() / "FILTER.CKT");
  EXPECT_EQ(saved, workspace.Design.DesignReport + "\r\n");
  EXPECT_EQ(saved.rfind("*=====", 0), 0u) << "the comment block comes first";
  EXPECT_NE(saved.find(".END  \r\n* tuned by hand\r\n\r\n"), std::string::npos);
  EXPECT_TRUE(dialogs.Messages.empty());
  // The status box says where the file went, under the name it has on the disk.
  EXPECT_EQ(workspace.Design.StatusBox, "SAVED AS " + (scratch.Path() / "FILTER.CKT").string());
}

TEST_F(CircuitFileTest, TheOfferedNameIsSavedWhenTheUserChangesNothing) {
  Design("MMICAD");
  Save({"Lowpass.ckt"});
  EXPECT_EQ(dialogs.FileDialogOpenings.front().NameBox, "Lowpass.ckt");
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"LOWPASS.CKT"});
}

TEST_F(CircuitFileTest, CancelWritesNothingAndTheNextSaveWrites) {
  Design("MMICAD");
  Save({std::nullopt});
  EXPECT_TRUE(scratch.Entries().empty());
  EXPECT_EQ(workspace.Design.StatusBox, "READY TO SIMULATE");
  Save({"b.ckt"});
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"B.CKT"});
  EXPECT_FALSE(workspace.FileDialog.DialogCancelled);
}

TEST_F(CircuitFileTest, AnExistingFileIsReplacedWholeOnlyAfterYes) {
  Design("TOUCHSTONE");
  std::ofstream(scratch.Path() / "KEEP.CKT", std::ios::binary) << "old\r\n";
  dialogs.YesNoAnswers = {false};
  Save({"keep.ckt", std::nullopt});
  EXPECT_EQ(ReadFileBytes(scratch.Path() / "KEEP.CKT"), "old\r\n");
  dialogs.YesNoAnswers = {true};
  Save({"keep.ckt"});
  EXPECT_EQ(ReadFileBytes(scratch.Path() / "KEEP.CKT"), workspace.Design.DesignReport + "\r\n");
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"KEEP.CKT"}) << "no temporary left";
}

// Whatever stops the write, the message names the file and the system's reason, and an old
// file of the name stays as it was. These cases stop root as well as any user.
TEST_F(CircuitFileTest, AWriteThatFailsSaysSoAndKeepsTheOldFile) {
  Design("MMICAD");
  std::ofstream(scratch.Path() / "OLD.CKT", std::ios::binary) << "old\r\n";
  std::ofstream(scratch.Path() / "plain", std::ios::binary) << "a file, not a directory\r\n";
  fs::create_directory(scratch.Path() / "gone");
  const struct {
    const char* Name;
    fs::path Directory;
    std::string Typed;
    bool FullDisk;
    std::string Reason;
  } cases[] = {
      {"directory is a file", scratch.Path() / "plain", "x.ckt", false, "Not a directory"},
      {"directory removed", scratch.Path() / "gone", "x.ckt", false, "No such file or directory"},
      {"disk full", scratch.Path(), "old.ckt", true, "No space left on device"},
  };
  fs::remove(scratch.Path() / "gone");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs.Messages.clear();
    dialogs.YesNoAnswers = {true};
    workspace.FileDialog.Directory = c.Directory;
    dialogs.FileDialogAnswers = {c.Typed};
    FullDisk full;
    FileWriter& used = c.FullDisk ? static_cast<FileWriter&>(full) : writer;
    SaveCircuit(workspace, dialogs, used);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    const RecordedMessage& message = dialogs.Messages.front();
    EXPECT_EQ(message.Title, "Error in Circuit File!");
    const std::string name = c.FullDisk ? "OLD.CKT" : "X.CKT";
    EXPECT_EQ(message.Text.rfind("The circuit file " + name + " could not be saved: ", 0), 0u)
        << message.Text;
    EXPECT_NE(message.Text.find(c.Reason), std::string::npos) << message.Text;
    EXPECT_EQ(workspace.Design.StatusBox, "READY TO SIMULATE");
  }
  EXPECT_EQ(ReadFileBytes(scratch.Path() / "OLD.CKT"), "old\r\n");
  EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"OLD.CKT", "plain"}));
}

TEST_F(CircuitFileTest, PrintsTheReportBoxOrTheMessageTextAndReportsAFailingPrinter) {
  Design("PSPICE");
  workspace.Design.MessageText = "Normalized Lowpass Prototype Filter Components:\r\n";
  RecordingPrinter printer(true);
  PrintCircuit(workspace, printer, dialogs);
  PrintCircuitFile(workspace, printer, dialogs);
  EXPECT_EQ(printer.Printed, (std::vector<std::string>{workspace.Design.DesignReport,
                                                       workspace.Design.MessageText}));
  EXPECT_TRUE(dialogs.Messages.empty());

  RecordingPrinter broken(false);
  PrintCircuit(workspace, broken, dialogs);
  PrintCircuitFile(workspace, broken, dialogs);
  const RecordedMessage failure{"QELMOR", "Please check your printer or printer connection"};
  EXPECT_EQ(dialogs.Messages, (std::vector<RecordedMessage>{failure, failure}));
}

}  // namespace
}  // namespace qelmor
