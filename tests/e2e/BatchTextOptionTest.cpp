// The batch tool's free text: a --title that is not UTF-8 is refused before anything is
// written, and any UTF-8 title leaves a plot that an XML parser reads, in every view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/XmlCheck.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

struct NotUtf8 {
  std::string Name;
  std::string Title;
  std::string Byte;  // where it breaks, counted from 1, and the byte
};

const std::vector<NotUtf8> kNotUtf8 = {
    {"a byte that starts nothing", "\xFF", "byte 1 of its value (0xFF)"},
    {"a lone lead byte at the end", "a\xC3", "byte 2 of its value (0xC3)"},
    {"a surrogate", "\xED\xA0\x80", "byte 1 of its value (0xED)"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "byte 1 of its value (0xF4)"},
    {"an overlong form after good text", "ok \xC0\xAF", "byte 4 of its value (0xC0)"},
    {"a character cut short", "\xE2\x82", "byte 1 of its value (0xE2)"},
};

TEST(BatchTextOption, ATitleThatIsNotUtf8IsRefusedAndNothingIsWritten) {
  for (const NotUtf8& c : kNotUtf8) {
    for (const Arguments& title :
         {Arguments{"--title", c.Title}, Arguments{"--title=" + c.Title}}) {
      ScratchDirectory dir;
      const ProgramResult run = RunBatch(LowPassPlotArguments(dir, title));
      EXPECT_EQ(run.ExitStatus, 64) << c.Name;
      EXPECT_NE(run.Err.find("qelmor-batch: option --title takes UTF-8 text; " + c.Byte +
                             " starts no valid character\r\n"),
                std::string::npos)
          << c.Name << ": " << run.Err;
      EXPECT_TRUE(run.Out.empty()) << c.Name;
      EXPECT_TRUE(dir.Entries().empty()) << c.Name;
    }
  }
}

struct KeptTitle {
  std::string Name;
  std::string Title;
  std::string Written;  // the title element's content
};

const std::vector<KeptTitle> kKeptTitles = {
    {"characters past ASCII", "Filtre passe-bas \xC3\xA9\xE2\x82\xAC",
     "Filtre passe-bas \xC3\xA9\xE2\x82\xAC"},
    {"markup characters", "R&D <1 GHz>", "R&amp;D &lt;1 GHz&gt;"},
    {"a control character",
     "a\x01"
     "b",
     "ab"},
    {"an escape sequence", "\x1B[1mBold", "[1mBold"},
    {"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBF", "xy"},
};

TEST(BatchTextOption, EveryViewsPlotOfAUtf8TitleIsWellFormedXml) {
  for (const std::string view : {"db", "delay", "smith"}) {
    for (const KeptTitle& c : kKeptTitles) {
      const std::string where = view + ", " + c.Name;
      ScratchDirectory dir;
      const ProgramResult run =
          RunBatch(LowPassPlotArguments(dir, {"--plot-format", view, "--title", c.Title}));
      ASSERT_EQ(run.ExitStatus, 0) << where << ": " << run.Err;
      const std::string svg = ReadFileBytes(dir.File("plot.svg"));
      std::string problem;
      EXPECT_TRUE(WellFormedXml(svg, problem)) << where << ": " << problem;
      EXPECT_NE(svg.find(">" + c.Written + "</text>"), std::string::npos) << where;
    }
  }
}

}  // namespace
}  // namespace qelmor::testing
