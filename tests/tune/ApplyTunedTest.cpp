#include "tune/ApplyTuned.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/SynthesisRun.h"
#include "model/DesignPi.h"
#include "netlist/CircuitFile.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::ScriptedDesign;

Workspace Designed(const ScriptedDesign& design, const std::string& format = "MMICAD") {
  ScriptedDesign withFormat = design;
  std::vector<RecordedMessage> messages;
  Workspace workspace = testing::Synthesize(withFormat, messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Text;
  EXPECT_TRUE(workspace.Design.Commands.SaveAndPrintEnabled) << workspace.Design.DesignReport;
  // The chosen format is the one Apply writes, whatever the design was written in.
  workspace.Design.NetlistFormat = format;
  return workspace;
}

// Butterworth N=3, 50 ohm, 1 GHz, series first: L1 = L3 = 7.958 nH, C2 = 6.366 pF.
const ScriptedDesign kLowPass{.Boxes = {"50", "50", "3"}, .Prompts = {"1E9"}};
// Butterworth N=3 band pass 1..2 GHz, series first: series LC, parallel LC, series LC.
const ScriptedDesign kBandPass{
    .Transformation = "BPF", .Boxes = {"50", "50", "3"}, .Prompts = {"1E9", "2E9"}};

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The low pass with L1 at 8.1 nH and C2 at 6 pF, L3 as designed.
Network TunedLowPass(const Network& design) {
  Network tuned = design;
  tuned[0].Henry = 8.1e-9;
  tuned[1].Farad = 6e-12;
  return tuned;
}

struct FormatCase {
  const char* Format;
  std::vector<std::string> Expected;  // lines of the report box, each with its CRLF
};

class ApplyTunedFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ApplyTunedFormatTest, LowPassTakesTheTunedValuesIntoListRecordsReportAndStateBox) {
  Workspace workspace = Designed(kLowPass, GetParam().Format);
  const Network design = workspace.Circuit.Elements;
  const double third = workspace.Circuit.LowPassValues[3];
  const Network tuned = TunedLowPass(design);
  ASSERT_FALSE(ApplyTunedNetwork(workspace, tuned));

  EXPECT_EQ(workspace.Circuit.Elements, tuned);
  EXPECT_DOUBLE_EQ(workspace.Circuit.LowPassValues[1], 8.1);
  EXPECT_DOUBLE_EQ(workspace.Circuit.LowPassValues[2], 6);
  EXPECT_EQ(workspace.Circuit.LowPassValues[3], third);
  EXPECT_EQ(workspace.Design.StatusBox, "TUNED DESIGN READY TO SIMULATE");
  const std::string& report = workspace.Design.DesignReport;
  for (const std::string& line : GetParam().Expected) EXPECT_TRUE(Holds(report, line)) << line;
  // The value that did not move is not named.
  EXPECT_FALSE(Holds(report, "L3 7.958"));
  EXPECT_FALSE(Holds(report, "L=7.957754\r\n CAP"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ApplyTunedFormatTest,
    ::testing::Values(
        FormatCase{"MMICAD",
                   {"! FILENAME= LOWPASS.CKT \r\n!  \r\n! TUNED VALUES (DESIGN -> TUNED):\r\n"
                    "!  L1 7.958 nH -> 8.1 nH\r\n!  C2 6.366 pF -> 6 pF\r\n!  \r\n"
                    "!=== (C)",
                    " IND 1 2 L=8.10\r\n CAP 2 0 C=6.00\r\n IND 2 3 L=7.957784\r\n"}},
        FormatCase{"TOUCHSTONE",
                   {"! TUNED VALUES (DESIGN -> TUNED):\r\n!  L1 7.958 nH -> 8.1 nH\r\n"
                    "!  C2 6.366 pF -> 6 pF\r\n",
                    " IND 1 2 L=8.10\r\n CAP 2 0 C=6.00\r\n IND 2 3 L=7.9578\r\n"}},
        FormatCase{"PSPICE",
                   {"* FILENAME= LOWPASS.CIR \r\n*  \r\n* TUNED VALUES (DESIGN -> TUNED):\r\n"
                    "*  L1 7.958 nH -> 8.1 nH\r\n*  C2 6.366 pF -> 6 pF\r\n*  \r\n*  \r\n"
                    "*  PLOT V(",
                    " L1  1  2 8.10nH\r\n", " C2  2  0 6.00pF\r\n", " L3  2  3 7.9578nH\r\n"}}),
    [](const auto& info) { return std::string(info.param.Format); });

TEST(ApplyTunedTest, BandPassResonatorsTakeTheTunedValues) {
  Workspace workspace = Designed(kBandPass, "PSPICE");
  Network tuned = workspace.Circuit.Elements;
  ASSERT_EQ(tuned[1].Kind, ElementKind::ShuntArmParallelLC);
  tuned[1].Henry = 2.5e-9;
  tuned[1].Farad = 9.5e-12;
  ASSERT_FALSE(ApplyTunedNetwork(workspace, tuned));

  const CircuitDescription& c = workspace.Circuit;
  EXPECT_EQ(c.Elements, tuned);
  EXPECT_DOUBLE_EQ(c.ResonatorValues[2][1], 2.5);
  EXPECT_DOUBLE_EQ(c.ResonatorValues[2][2], 9.5);
  // The untouched resonators keep L C = 1 / w0^2 at w0 = 2 pi sqrt(2) GHz (the designers' pi).
  const double w0 = kDesignTwoPi * std::sqrt(2.0) * 1e9;
  EXPECT_NEAR(c.ResonatorValues[1][1] * 1e-9 * c.ResonatorValues[1][2] * 1e-12 * w0 * w0, 1, 1e-9);
  const std::string& report = workspace.Design.DesignReport;
  EXPECT_TRUE(Holds(report, "*  L2 1.989 nH -> 2.5 nH\r\n*  C2 6.366 pF -> 9.5 pF\r\n")) << report;
  EXPECT_TRUE(Holds(report, " L2  2  0  2.50nH\r\n C2  2   0  9.50pF\r\n"));
  EXPECT_FALSE(Holds(report, "*  L1 "));
  EXPECT_EQ(workspace.Design.StatusBox, kTunedDesignStatus);
}

// Each topology's records show the tuned value in the design's unit.
struct RecordCase {
  const char* Name;
  ScriptedDesign Design;
  int Element;
  std::function<double&(NetworkElement&)> Value;
  std::function<double(const CircuitDescription&)> Record;
  double Factor;  // the tuned value over the design's
};

class ApplyTunedRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ApplyTunedRecordTest, RecordFollowsTheTunedValue) {
  const RecordCase& rc = GetParam();
  Workspace workspace = Designed(rc.Design);
  const double shown = rc.Record(workspace.Circuit);
  Network tuned = workspace.Circuit.Elements;
  rc.Value(tuned[rc.Element]) *= rc.Factor;
  ASSERT_FALSE(ApplyTunedNetwork(workspace, tuned));
  EXPECT_NEAR(rc.Record(workspace.Circuit), shown * rc.Factor, 1e-12 * std::fabs(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Topologies, ApplyTunedRecordTest,
    ::testing::Values(
        RecordCase{"LowPassShuntCapacitor", kLowPass, 1,
                   [](NetworkElement& e) -> double& { return e.Farad; },
                   [](const CircuitDescription& c) { return c.LowPassValues[2]; }, 1.2},
        RecordCase{"HighPassSeriesCapacitor",
                   {.Transformation = "HPF", .Boxes = {"50", "50", "3"}, .Prompts = {"1E8"}},
                   0,
                   [](NetworkElement& e) -> double& { return e.Farad; },
                   [](const CircuitDescription& c) { return c.HighPassValues[1]; },
                   0.8},
        RecordCase{"BandPassSeriesResonatorInductor", kBandPass, 2,
                   [](NetworkElement& e) -> double& { return e.Henry; },
                   [](const CircuitDescription& c) { return c.ResonatorValues[3][1]; }, 1.1},
        RecordCase{
            "TopCShuntInductor",
            {.Transformation = "TOP-C BP", .Boxes = {"50", "50", "3"}, .Window = testing::TopC()},
            2,
            [](NetworkElement& e) -> double& { return e.Henry; },
            [](const CircuitDescription& c) { return c.TopCValues[3]; },
            1.05}),
    [](const auto& info) { return std::string(info.param.Name); });

// A list that is not the design's, or a value no netlist can hold, changes nothing.
struct RefusalCase {
  const char* Name;
  std::function<void(Network&)> Spoil;
};

class ApplyTunedRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ApplyTunedRefusalTest, RefusedWithAReasonAndNothingChanged) {
  Workspace workspace = Designed(kLowPass);
  Network tuned = TunedLowPass(workspace.Circuit.Elements);
  GetParam().Spoil(tuned);
  const Workspace before = workspace;
  const std::optional<std::string> refusal = ApplyTunedNetwork(workspace, tuned);
  ASSERT_TRUE(refusal);
  EXPECT_FALSE(refusal->empty());
  EXPECT_EQ(workspace.Circuit.Elements, before.Circuit.Elements);
  EXPECT_EQ(workspace.Circuit.LowPassValues, before.Circuit.LowPassValues);
  EXPECT_EQ(workspace.Circuit.NetlistText, before.Circuit.NetlistText);
  EXPECT_EQ(workspace.Design.DesignReport, before.Design.DesignReport);
  EXPECT_EQ(workspace.Design.StatusBox, before.Design.StatusBox);
  EXPECT_TRUE(workspace.Circuit.TunedValues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ApplyTunedRefusalTest,
    ::testing::Values(
        RefusalCase{"OneElementShort", [](Network& n) { n.pop_back(); }},
        RefusalCase{"OneElementMore", [](Network& n) { n.push_back(n.back()); }},
        RefusalCase{"AnotherKind", [](Network& n) { n[1].Kind = ElementKind::ShuntInductor; }},
        RefusalCase{"AnotherNode", [](Network& n) { n[2].Nodes.Second = 4; }},
        RefusalCase{"Empty", [](Network& n) { n.clear(); }},
        RefusalCase{"ZeroInductance", [](Network& n) { n[0].Henry = 0; }},
        RefusalCase{"NotANumber",
                    [](Network& n) { n[1].Farad = std::numeric_limits<double>::quiet_NaN(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ApplyTunedTest, NothingToApplyBeforeTheFirstDesign) {
  Workspace workspace = MakeStartupWorkspace();
  EXPECT_TRUE(ApplyTunedNetwork(workspace, Network{}));
  EXPECT_EQ(workspace.Design.DesignReport, MakeStartupWorkspace().Design.DesignReport);
}

TEST(ApplyTunedTest, UntouchedValuesLeaveTheNetlistAsDesigned) {
  for (const char* format : {"MMICAD", "TOUCHSTONE", "PSPICE"}) {
    Workspace workspace = Designed(kLowPass, format);
    // Written once in the chosen format as designed, for comparison.
    ASSERT_FALSE(ApplyTunedNetwork(workspace, workspace.Circuit.Elements));
    const std::string designed = workspace.Design.DesignReport;
    const std::string status = workspace.Design.StatusBox;
    ASSERT_FALSE(ApplyTunedNetwork(workspace, workspace.Circuit.Elements));
    EXPECT_EQ(workspace.Design.DesignReport, designed) << format;
    EXPECT_FALSE(Holds(designed, "TUNED")) << format;
    EXPECT_NE(status, kTunedDesignStatus) << format;
  }
  // The design window's own netlist, untouched by the default format's rewrite.
  std::vector<RecordedMessage> messages;
  Workspace workspace = testing::Synthesize(kLowPass, messages);
  const std::string designed = workspace.Design.DesignReport;
  ASSERT_FALSE(ApplyTunedNetwork(workspace, workspace.Circuit.Elements));
  EXPECT_EQ(workspace.Design.DesignReport, designed);
}

TEST(ApplyTunedTest, LaterTunesNameTheChangesFromTheDesignersValues) {
  Workspace workspace = Designed(kLowPass);
  const Network design = workspace.Circuit.Elements;
  const Network first = TunedLowPass(design);
  ASSERT_FALSE(ApplyTunedNetwork(workspace, first));
  // L1 back to the design, C2 on to 5.5 pF: only C2 differs from the design.
  Network second = design;
  second[1].Farad = 5.5e-12;
  ASSERT_FALSE(ApplyTunedNetwork(workspace, second));
  EXPECT_EQ(workspace.Circuit.TunedValues, std::vector<std::string>{"C2 6.366 pF -> 5.5 pF"});

  // A window with its live values in the list names the list it opened on.
  Network third = design;
  third[2].Henry = 7e-9;
  workspace.Circuit.Elements = third;
  ASSERT_FALSE(ApplyTunedNetwork(workspace, second, third));
  EXPECT_EQ(workspace.Circuit.TunedValues, std::vector<std::string>{"L3 7.958 nH -> 7 nH"});
  EXPECT_TRUE(Holds(workspace.Design.DesignReport, "!  L3 7.958 nH -> 7 nH\r\n"));
}

TEST(ApplyTunedTest, ANewDesignDropsTheTunedComments) {
  Workspace workspace = Designed(kLowPass);
  ASSERT_FALSE(ApplyTunedNetwork(workspace, TunedLowPass(workspace.Circuit.Elements)));
  ASSERT_TRUE(Holds(workspace.Design.DesignReport, "TUNED VALUES"));
  testing::ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {1};
  dialogs.TextAnswers = {"2E9"};
  RunSynthesis(workspace, dialogs, {"50", "50", "3"});
  EXPECT_FALSE(Holds(workspace.Design.DesignReport, "TUNED"));
  EXPECT_TRUE(Holds(workspace.Design.DesignReport, " IND 1 2 L=3.978874\r\n"));
  EXPECT_EQ(workspace.Design.StatusBox, "READY TO SIMULATE");
}

TEST(ApplyTunedTest, SmallChangesAreWrittenWithTheDigitsThatShowThem) {
  Network design{LumpedElement(ElementKind::SeriesInductor, {1, 2}, 7.957747e-9),
                 LineElement({2, 3}, 50, 90, 1e9)};
  Network tuned = design;
  tuned[0].Henry = 7.9578e-9;  // the same at four digits
  tuned[1].Degrees = 90.0000001;
  EXPECT_EQ(TunedValueLines(design, tuned),
            (std::vector<std::string>{"L1 7.95775E-09 H -> 7.9578E-09 H",
                                      "TLIN2.E 90 deg -> 90.0000001 deg"}));
  EXPECT_TRUE(TunedValueLines(design, design).empty());
  EXPECT_TRUE(TunedValueLines(design, Network{design[0]}).empty());
}

// The parallel coupled line designer writes E=90 for its quarter waves; a tuned length is
// written as each section's own.
TEST(ApplyTunedTest, TunedCoupledLineLengthsAreWrittenPerSection) {
  const ScriptedDesign pcl{
      .Transformation = "PCL BP", .Boxes = {"50", "50", "3"}, .Window = testing::CoupledLines()};
  for (const char* format : {"MMICAD", "PSPICE"}) {
    Workspace workspace = Designed(pcl, format);
    Network impedanceOnly = workspace.Circuit.Elements;
    ASSERT_EQ(impedanceOnly[1].Kind, ElementKind::CoupledLineSection);
    impedanceOnly[1].Impedance = 53;
    ASSERT_FALSE(ApplyTunedNetwork(workspace, impedanceOnly));
    EXPECT_TRUE(Holds(workspace.Design.DesignReport, " E=90 F=")) << format;
    EXPECT_TRUE(Holds(workspace.Design.DesignReport, "CLIN2.ZE 52.86 ohm -> 53 ohm")) << format;

    Network longer = impedanceOnly;
    longer[1].Degrees = 91.8;
    ASSERT_FALSE(ApplyTunedNetwork(workspace, longer));
    const std::string& report = workspace.Design.DesignReport;
    EXPECT_FALSE(Holds(report, " E=90 F=")) << report;
    EXPECT_TRUE(Holds(report, "CLIN2.E 90 deg -> 91.8 deg")) << format;
    const bool pspice = std::string(format) == "PSPICE";
    // The second section at its tuned length, the others at their own 90 degrees.
    const std::string second = pspice ? "ZOE=53.00  ZOO=" : "ZE=53.00  ZO=";
    const std::size_t at = report.find(second);
    ASSERT_NE(at, std::string::npos) << report;
    const std::string line = report.substr(at, report.find('\r', at) - at);
    EXPECT_TRUE(Holds(line, pspice ? " E=91.80 F=1.025E9" : " E=91.80 F=1.024695")) << line;
    EXPECT_TRUE(Holds(report, pspice ? " E=90.00 F=1.025E9" : " E=90.00 F=1.024695")) << report;
  }
}

// SAVE CIRCUIT writes the report box: the tuned netlist.
TEST(ApplyTunedTest, SavedCircuitIsTheTunedNetlist) {
  class Recorder final : public FileWriter {
   public:
    std::string WriteWholeFile(const std::filesystem::path&, const std::string& bytes) override {
      Written = bytes;
      return "";
    }
    std::string Written;
  };
  Workspace workspace = Designed(kLowPass, "PSPICE");
  ASSERT_FALSE(ApplyTunedNetwork(workspace, TunedLowPass(workspace.Circuit.Elements)));
  workspace.FileDialog.Loaded = true;
  workspace.FileDialog.Directory = std::filesystem::temp_directory_path();
  testing::ScriptedDialogs dialogs;
  dialogs.FileDialogAnswers = {"tuned.cir"};
  Recorder writer;
  SaveCircuit(workspace, dialogs, writer);
  EXPECT_EQ(writer.Written, workspace.Design.DesignReport + "\r\n");
  EXPECT_TRUE(Holds(writer.Written, " L1  1  2 8.10nH\r\n C2  2  0 6.00pF\r\n"));
  EXPECT_TRUE(Holds(writer.Written, "*  L1 7.958 nH -> 8.1 nH\r\n"));
}

}  // namespace
}  // namespace qelmor
