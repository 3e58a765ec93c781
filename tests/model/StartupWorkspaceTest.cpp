#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "model/Version.h"
#include "model/Workspace.h"

namespace qelmor {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

TEST(StartupWorkspace, DefaultsOfTheFrameAndTheDesignWindow) {
  const Workspace workspace = MakeStartupWorkspace();
  const DesignState& design = workspace.Design;
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1);
  EXPECT_EQ(workspace.Circuit.InductanceScale, 1);
  EXPECT_EQ(workspace.Circuit.CapacitanceScale, 1);
  EXPECT_EQ(design.ResponseType, "Butterworth");
  EXPECT_EQ(design.TransformationCode, "LPF");
  EXPECT_EQ(design.NetlistFormat, "MMICAD");
  EXPECT_EQ(design.ReverseFlag, 0);
  EXPECT_EQ(design.LeadingElement, 0);
  EXPECT_EQ(design.ErrorMarker, " ");
  EXPECT_EQ(design.LastFrequencyText, "1E9");
  EXPECT_EQ(design.StatusBox, "READY");
  EXPECT_EQ(design.DesignReport, " Ready ...!");
  EXPECT_FALSE(design.Commands.SimulateEnabled || design.Commands.SaveAndPrintEnabled ||
               design.Commands.MenuEntriesEnabled);
  const std::string version(kVersion);
  EXPECT_EQ(design.TitleBanner,
            "========= QELMOR AUTOMATIC FILTER SYNTHESIZER ==== V " + version + " ====");
  EXPECT_EQ(design.PlotTitle, "QELMOR Filter Program V" + version + " - " + NoticeText());
  EXPECT_NE(design.NoticeBanner.find(NoticeText()), std::string::npos);
}

// Line counts, the blank lines and the blanks at line ends, which the designer windows show as
// they are; the last line has no line end.
TEST(StartupWorkspace, DesignerNotesKeepTheirLines) {
  const DesignState design = MakeStartupWorkspace().Design;
  const std::vector<std::string> topC = SplitLines(design.TopCNotesText);
  const std::vector<std::string> sir = SplitLines(design.SirNotesText);
  ASSERT_EQ(topC.size(), 25u);
  ASSERT_EQ(sir.size(), 41u);
  const struct {
    const std::vector<std::string>& Lines;
    std::size_t Line;  // counted from 1
    const char* Text;
  } cases[] = {
      {topC, 1, "== Top-C Coupled Band Pass Filter Design =="},
      {topC, 3, "Welcome to the Top-C coupled band pass "},
      {topC, 17, ""},
      {topC, 19, ""},
      {topC, 20, "Design Tip: "},
      {topC, 21, "Use the impedance level for the nodal  "},
      {topC, 25, "for 50 to 75 ohm systems."},
      {sir, 1, "== Stepped Impedance Resonator Band Pass Filter Design =="},
      {sir, 9, "   settings Z1 & Z2"},
      {sir, 18, ""},
      {sir, 19, "Design Tip: "},
      {sir, 26, "For instance, systems that are sensitive to  "},
      {sir, 28, "may be proorly served by a standard"},
      {sir, 33, "frequency may be placed away from 3*fo,   "},
      {sir, 41, "in selecting these values."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Lines[c.Line - 1], c.Text) << "line " << c.Line;
  for (std::size_t line = 12; line <= 16; ++line) {
    EXPECT_EQ(sir[line - 1], topC[line - 1]) << "line " << line;
  }
}

}  // namespace
}  // namespace qelmor
