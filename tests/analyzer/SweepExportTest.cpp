#include "analyzer/SweepExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/OutputFile.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RecordedMessage;

// Keeps what it was asked to write and answers with a set failure.
class FakeWriter final : public FileWriter {
 public:
  std::string WriteWholeFile(const fs::path& path, const std::string& text) override {
    Written.push_back({path, text});
    return Failure;
  }
  struct Write {
    fs::path Path;
    std::string Text;
  };
  std::vector<Write> Written;
  std::string Failure;
};

TEST(SweepExportTest, ProposesTheCircuitFileNameWithTheExportsExtension) {
  const struct {
    const char* DefaultFileName;
    fs::path Directory;
    const char* Extension;
    fs::path Expected;
  } cases[] = {
      {"LOWPASS.ckt", "/designs/filters", "s2p", "/designs/filters/LOWPASS.s2p"},
      {"LOWPASS.ckt", "/designs/filters", "csv", "/designs/filters/LOWPASS.csv"},
      {"Lowpass.cir", "/designs", "png", "/designs/Lowpass.png"},
      {"LOWPASS.ckt", "", "s2p", fs::current_path() / "LOWPASS.s2p"},
      {"", "/designs", "csv", "/designs/Sweep.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    EXPECT_EQ(ProposedExportPath(c.DefaultFileName, c.Directory, c.Extension), c.Expected);
  }
}

TEST(SweepExportTest, ANameWithoutAnExtensionTakesTheExports) {
  EXPECT_EQ(WithExtension("/out/filter", "s2p"), fs::path("/out/filter.s2p"));
  EXPECT_EQ(WithExtension("/out.d/filter", "csv"), fs::path("/out.d/filter.csv"));
  EXPECT_EQ(WithExtension("/out/filter.txt", "csv"), fs::path("/out/filter.txt"));
  EXPECT_EQ(WithExtension("/out/filter.PNG", "png"), fs::path("/out/filter.PNG"));
}

TEST(SweepExportTest, APlotsExtensionChoosesItsFormatInAnyCase) {
  const struct {
    const char* Path;
    std::optional<PlotFileFormat> Format;
  } cases[] = {
      {"/out/plot.png", PlotFileFormat::Png},
      {"/out/plot.PNG", PlotFileFormat::Png},
      {"/out/plot.Svg", PlotFileFormat::Svg},
      {"/out/plot.pdf", PlotFileFormat::Pdf},
      {"/out/plot.jpg", std::nullopt},
      {"/out/plot.png.txt", std::nullopt},
      {"/out/png", std::nullopt},
      {"/out/plot.", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(PlotFileFormatOf(c.Path), c.Format);
  }
}

TEST(SweepExportTest, APlotNameOfAnotherExtensionIsRefusedWithAMessage) {
  testing::ScriptedDialogs dialogs;
  EXPECT_TRUE(CheckPlotFileName("/out/plot.PDF", dialogs));
  EXPECT_TRUE(dialogs.Messages.empty());

  EXPECT_FALSE(CheckPlotFileName("/out/plot.jpg", dialogs));
  const std::vector<RecordedMessage> expected{
      {"Error in Export!",
       "The plot was not exported: \"/out/plot.jpg\" does not end in .png, .svg or .pdf, the "
       "formats a plot is written in."}};
  EXPECT_EQ(dialogs.Messages, expected);
}

TEST(SweepExportTest, TheContentGoesToTheWriterInOneWrite) {
  testing::ScriptedDialogs dialogs;
  FakeWriter writer;
  EXPECT_TRUE(WriteExport(SweepExport::Data, "/out/LOWPASS.csv", "Hz\r\n", writer, dialogs));
  ASSERT_EQ(writer.Written.size(), 1u);
  EXPECT_EQ(writer.Written[0].Path, fs::path("/out/LOWPASS.csv"));
  EXPECT_EQ(writer.Written[0].Text, "Hz\r\n");
  EXPECT_TRUE(dialogs.Messages.empty());
}

// Each export names what was not written: after the writer's failure, or when the sweep gave
// no content, which is never handed to the writer.
TEST(SweepExportTest, AFailureOrNoContentGivesTheExportsMessage) {
  const std::string failure = "cannot write \"/out/LOWPASS.x\": No space left on device";
  const struct {
    SweepExport Kind;
    std::string Failed;
    std::string NoContent;
  } cases[] = {
      {SweepExport::SParameters, "The S-parameters were not exported: " + failure,
       "The S-parameters were not exported to \"/out/LOWPASS.x\": the sweep holds a value a "
       "Touchstone file cannot hold."},
      {SweepExport::Data, "The sweep data were not exported: " + failure,
       "The sweep data were not exported to \"/out/LOWPASS.x\": the sweep holds a value a CSV "
       "file cannot hold."},
      {SweepExport::Plot, "The plot was not exported: " + failure,
       "The plot was not exported to \"/out/LOWPASS.x\": the picture could not be made in that "
       "format."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Failed);
    testing::ScriptedDialogs dialogs;
    FakeWriter writer;
    writer.Failure = failure;
    EXPECT_FALSE(WriteExport(c.Kind, "/out/LOWPASS.x", "text", writer, dialogs));
    EXPECT_FALSE(WriteExport(c.Kind, "/out/LOWPASS.x", std::nullopt, writer, dialogs));
    EXPECT_EQ(writer.Written.size(), 1u);
    const std::vector<RecordedMessage> expected{{ExportMessageTitle(), c.Failed},
                                                {ExportMessageTitle(), c.NoContent}};
    EXPECT_EQ(dialogs.Messages, expected);
  }
}

TEST(SweepExportTest, TheSystemsRefusalIsReportedAndTheOldFileStaysWhole) {
  testing::ScratchDirectory scratch;
  const fs::path target = scratch.Path() / "LOWPASS.s2p";
  std::ofstream(target, std::ios::binary) << "old\r\n";
  testing::ScriptedDialogs dialogs;
  SystemFileWriter writer;
  bool written = true;
  {
    const testing::FileSizeLimit limit(4);
    written =
        WriteExport(SweepExport::SParameters, target, std::string(4096, 'x'), writer, dialogs);
  }
  EXPECT_FALSE(written);
  const std::vector<RecordedMessage> expected{
      {"Error in Export!", "The S-parameters were not exported: cannot write \"" + target.string() +
                               "\": File too large"}};
  EXPECT_EQ(dialogs.Messages, expected);
  EXPECT_EQ(ReadFileBytes(target), "old\r\n");
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"LOWPASS.s2p"}) << "no temporary left";
}

}  // namespace
}  // namespace qelmor
