// The top-C coupled resonator designer: the worked example to the digit, its netlist against the
// golden files, the edge cases of the update and the refusals of values it cannot design with.
#include "lumped/TopCDesigner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lumped/DesignerRules.h"
#include "lumped/LadderWorkspace.h"
#include "model/NumberText.h"
#include "netlist/DesignRecords.h"
#include "support/ElementAccess.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::ScriptedDialogs;

// A workspace as the synthesis run hands it to the top-C window: g holds g(1..N).
Workspace TopCWorkspace(const std::vector<double>& g, double rs = 50, double rl = 50,
                        const std::string& format = "MMICAD") {
  Workspace workspace = testing::LadderWorkspace(g, 0, rs, rl);
  workspace.Design.TransformationCode = "TOP-C BP";
  workspace.Design.NetlistFormat = format;
  return workspace;
}

Workspace DefaultWorkspace(const std::string& format = "MMICAD") {
  return TopCWorkspace({1, 2, 1}, 50, 50, format);
}

TopCEntries Equated(const std::string& ls, const std::string& f1 = "1",
                    const std::string& f2 = "1.05") {
  TopCEntries entries;
  entries.Band.LowerText = f1;
  entries.Band.UpperText = f2;
  entries.InductorTexts[0] = ls;
  FollowInductorOption(entries, kTopCInductorBoxes);
  return entries;
}

TopCEntries Individual(const std::vector<std::string>& boxes) {
  TopCEntries entries;
  entries.EquateInductors = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) entries.InductorTexts[i] = boxes[i];
  return entries;
}

// A worked value given to ten significant digits.
void ExpectWorked(double actual, double worked, const std::string& what) {
  EXPECT_NEAR(actual, worked, std::fabs(worked) * 1e-9) << what;
}

std::string Limits(const std::string& first, const std::string& last) {
  return "Network not realizable with current nodal \r\ninductor values  Please choose Ls1>" +
         first + "\r\nand LsN>" + last + "     then update the filter design";
}

// Opens the window over the workspace and runs one update with the entries.
struct Updated {
  bool Realizable;
  TopCUpdateResult Result;
  ScriptedDialogs Dialogs;
};

Updated OpenAndUpdate(Workspace& workspace, const TopCEntries& entries) {
  OpenTopCDesigner(workspace);
  Updated updated;
  updated.Result = UpdateTopCDesignForWindow(workspace, entries, updated.Dialogs);
  updated.Realizable = updated.Result.Realizable;
  return updated;
}

// What a refused or not realizable update must leave as it was.
struct Kept {
  int ElementCount;
  Network Elements;
  std::vector<double> Values;
  std::string Report, InductanceUnit, CapacitanceUnit;
  double InductanceScale, CapacitanceScale, SweepStart, SweepStop, Source, Load;
};

Kept KeptOf(const Workspace& workspace) {
  const CircuitDescription& c = workspace.Circuit;
  Kept kept{c.ElementCount,
            {},
            {},
            workspace.Design.DesignReport,
            c.InductanceUnit,
            c.CapacitanceUnit,
            c.InductanceScale,
            c.CapacitanceScale,
            c.SweepStart,
            c.SweepStop,
            c.SourceTermination,
            c.LoadTermination};
  kept.Elements = c.Elements;
  for (int p = 1; p < kPositionSlots; ++p) kept.Values.push_back(c.TopCValues[p]);
  return kept;
}

void ExpectElementListKept(const Kept& before, const Workspace& workspace) {
  const Kept after = KeptOf(workspace);
  EXPECT_EQ(after.ElementCount, before.ElementCount);
  EXPECT_EQ(after.Elements, before.Elements);
  EXPECT_EQ(after.Values, before.Values);
  EXPECT_EQ(after.Report, before.Report);
  EXPECT_EQ(after.CapacitanceUnit, before.CapacitanceUnit);
  EXPECT_EQ(after.CapacitanceScale, before.CapacitanceScale);
  EXPECT_EQ(after.SweepStart, before.SweepStart);
  EXPECT_EQ(after.SweepStop, before.SweepStop);
  EXPECT_EQ(after.Source, before.Source);
  EXPECT_EQ(after.Load, before.Load);
}

void ExpectAllKept(const Kept& before, const Workspace& workspace) {
  ExpectElementListKept(before, workspace);
  const Kept after = KeptOf(workspace);
  EXPECT_EQ(after.InductanceUnit, before.InductanceUnit);
  EXPECT_EQ(after.InductanceScale, before.InductanceScale);
}

// --- Opening -------------------------------------------------------------------------------

TEST(OpenTopCDesigner, ShowsTheNotesAndTakesTheBandUnit) {
  Workspace workspace = DefaultWorkspace();
  workspace.Circuit.FrequencyUnit = "MHZ";
  workspace.Circuit.FrequencyScale = 1e6;
  workspace.Circuit.InductanceUnit = "uH";
  workspace.Circuit.InductanceScale = 1e-6;
  const TopCEntries entries = OpenTopCDesigner(workspace);
  EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.TopCNotesText);
  EXPECT_FALSE(workspace.Design.TopCNotesText.empty());
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
  // The inductance unit is set by an update only, and with it its scale.
  EXPECT_EQ(workspace.Circuit.InductanceUnit, "uH");
  EXPECT_EQ(workspace.Circuit.InductanceScale, 1e-6);

  EXPECT_EQ(entries.Band.LowerText, "1");
  EXPECT_EQ(entries.Band.UpperText, "1.05");
  EXPECT_EQ(entries.Band.UnitText, "GHZ");
  EXPECT_EQ(entries.InductanceText, "Inductance in nH");
  for (const std::string& text : entries.InductorTexts) EXPECT_EQ(text, "2.0");
  EXPECT_TRUE(entries.EquateInductors);
  EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                              workspace.Circuit.InductanceScale),
            "12.8766872227324");
}

TEST(OpenTopCDesigner, TakesTheOrderAsAWholeNumber) {
  Workspace workspace = DefaultWorkspace();
  workspace.Design.FilterOrder = 3.0000000001;
  OpenTopCDesigner(workspace);
  EXPECT_EQ(workspace.Design.FilterOrder, 3);
  EXPECT_EQ(DesignerOrder(workspace.Design), 3);
}

TEST(NodeImpedanceText, FollowsTheBandTheUnitsAndLs1) {
  const Workspace workspace = DefaultWorkspace();
  TopCEntries entries;
  entries.Band = {"1000", "1050", "MHZ"};
  EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                              workspace.Circuit.InductanceScale),
            "12.8766872227324");
  entries.InductanceText = "  Inductance in pH ";
  entries.InductorTexts[0] = "2000";
  EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                              workspace.Circuit.InductanceScale),
            "12.8766872227324");
  entries.InductorTexts[0] = "0";
  EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                              workspace.Circuit.InductanceScale),
            "0");
  // A value that is not finite is never written.
  entries.InductanceText = "Inductance in H";
  entries.InductorTexts[0] = "1E308";
  EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                              workspace.Circuit.InductanceScale),
            "");
  // Unit texts outside their lists read the boxes in the kept scales.
  entries.Band = {"1", "1.05", "GIGA"};
  entries.InductanceText = "Inductance";
  entries.InductorTexts[0] = "2";
  EXPECT_EQ(NodeImpedanceText(entries, 1e9, 1e-9), "12.8766872227324");
  EXPECT_EQ(NodeImpedanceText(entries, 1e6, 1e-9), "0.0128766872227324");
}

// --- The worked example --------------------------------------------------------------------

TEST(TopCWorkedExample, DesignQuantitiesToTheDigit) {
  const Workspace workspace = DefaultWorkspace();
  const TopCDesignQuantities q = ComputeTopCDesign(workspace, TopCEntries{}, {1e9, 1.05e9});
  ASSERT_TRUE(q.Realizable());
  EXPECT_EQ(q.Order, 3);
  ExpectWorked(q.W, 0.04879500365, "w");
  ExpectWorked(q.Lmin1, 3.789406608e-10, "Lmin1");
  ExpectWorked(q.LminN, 3.789406608e-10, "LminN");
  ExpectWorked(q.NodeImpedance(), 12.8766872227324, "w0 Ls1");
  for (int i = 1; i <= 3; ++i) {
    ExpectWorked(q.Cn[i], 1.206206605e-11, "Cn");
    ExpectWorked(q.Ls[i], 2e-9, "Ls");
  }
  ExpectWorked(q.J[0], 0.008705637952, "J(0,1)");
  ExpectWorked(q.J[3], 0.008705637952, "J(3,4)");
  ExpectWorked(q.J[1], 0.002679515109, "J(1,2)");
  ExpectWorked(q.J[2], 0.002679515109, "J(2,3)");
  ExpectWorked(q.C[0], 1.501903372e-12, "C(0,1)");
  ExpectWorked(q.C[3], 1.501903372e-12, "C(3,4)");
  ExpectWorked(q.C[1], 4.161808177e-13, "C(1,2)");
  ExpectWorked(q.C[2], 4.161808177e-13, "C(2,3)");
  ExpectWorked(q.EndShunt01, 1.217337244e-12, "C'(0,1)");
  ExpectWorked(q.EndShuntN, 1.217337244e-12, "C'(3,4)");
  ExpectWorked(q.Cp[1], 1.042854799e-11, "Cp(1)");
  ExpectWorked(q.Cp[2], 1.122970441e-11, "Cp(2)");
  ExpectWorked(q.Cp[3], 1.042854799e-11, "Cp(3)");
  EXPECT_EQ(q.G[0], 1);
  EXPECT_EQ(q.G[4], 1);
}

TEST(TopCWorkedExample, UpdateFillsTheCircuitDescription) {
  Workspace workspace = DefaultWorkspace();
  workspace.Design.PrototypeValues[0] = 7;  // overwritten with 1 by every update
  workspace.Design.PrototypeValues[4] = 7;
  Updated updated = OpenAndUpdate(workspace, TopCEntries{});
  ASSERT_TRUE(updated.Realizable);
  EXPECT_TRUE(updated.Dialogs.Messages.empty());
  EXPECT_EQ(updated.Dialogs.StateChanges, 1);
  EXPECT_EQ(updated.Result.NodeImpedance, "12.8766872227324");

  const CircuitDescription& c = workspace.Circuit;
  const CircuitDescription expected = testing::TopCDesign().Circuit;
  EXPECT_EQ(c.TopologyCode, kTopCBandPassTopology);
  EXPECT_EQ(c.ElementCount, 10);
  for (int p = 1; p <= 10; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(testing::KindWord(c, p), testing::KindWord(expected, p));
    EXPECT_EQ(testing::At(c, p).Nodes.First, testing::At(expected, p).Nodes.First);
    EXPECT_EQ(testing::At(c, p).Nodes.Second, testing::At(expected, p).Nodes.Second);
    ExpectWorked(c.TopCValues[p], expected.TopCValues[p], "TopCValues");
    ExpectWorked(testing::ValueAt(c, p), testing::ValueAt(expected, p), "ElementParams");
  }
  // Nodes 1 to 5: the source at 1, the resonators at 2 to 4, the load at 5.
  const std::vector<testing::NodePair> nodes = {{1, 2}, {2, 0}, {2, 0}, {2, 3}, {3, 0},
                                                {3, 0}, {3, 4}, {4, 0}, {4, 0}, {4, 5}};
  for (int p = 1; p <= 10; ++p) {
    EXPECT_EQ(testing::NodesAt(c, p), nodes[p - 1]) << p;
  }
  EXPECT_EQ(testing::KindWord(c, 1), "SerCap");
  EXPECT_EQ(testing::KindWord(c, 2), "ParCap");
  EXPECT_EQ(testing::KindWord(c, 3), "ParInd");
  EXPECT_EQ(testing::KindWord(c, 10), "SerCap");

  EXPECT_EQ(c.FrequencyUnit, "GHZ");
  EXPECT_EQ(c.FrequencyScale, 1e9);
  EXPECT_EQ(c.InductanceUnit, "nH");
  EXPECT_EQ(c.InductanceScale, 1e-9);
  EXPECT_EQ(c.CapacitanceUnit, "pF");
  EXPECT_EQ(c.CapacitanceScale, 1e-12);
  EXPECT_EQ(c.SourceTermination, 50);
  EXPECT_EQ(c.LoadTermination, 50);
  EXPECT_EQ(c.FilterTitle, "Top Coupled C Band Pass Filter");
  ExpectWorked(c.SweepStart, 0.9246950766, "SweepStart");
  ExpectWorked(c.SweepStop, 1.124695077, "SweepStop");
  ExpectWorked(c.SweepIncrement, 0.005, "SweepIncrement");
  EXPECT_DOUBLE_EQ(c.DetailStart, 1);
  EXPECT_DOUBLE_EQ(c.DetailStop, 1.05);
  EXPECT_EQ(workspace.Design.PrototypeValues[0], 1);
  EXPECT_EQ(workspace.Design.PrototypeValues[4], 1);
}

// The writers' golden files of tests/data were built from the worked values; the designer's
// own values give them byte for byte, in the report box and in the window's text box.
TEST(TopCWorkedExample, NetlistIsTheGoldenFileOfEachFormat) {
  struct FormatCase {
    std::string Format, Golden, DefaultFileName;
  };
  const std::vector<FormatCase> cases = {
      {"MMICAD", "mmicad_butterworth_topc_n3.ckt", "Bandpass.ckt"},
      {"TOUCHSTONE", "touchstone_butterworth_topc_n3.ckt", "Bandpass.ckt"},
      {"PSPICE", "pspice_butterworth_topc_n3.cir", "Bandpass.cir"},
  };
  for (const FormatCase& fc : cases) {
    SCOPED_TRACE(fc.Format);
    Workspace workspace = DefaultWorkspace(fc.Format);
    Updated updated = OpenAndUpdate(workspace, TopCEntries{});
    ASSERT_TRUE(updated.Realizable);
    EXPECT_EQ(workspace.Design.DesignReport, testing::ReadTestData(fc.Golden));
    EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.DesignReport);
    EXPECT_EQ(workspace.Circuit.DefaultFileName, fc.DefaultFileName);
  }
}

TEST(TopCWorkedExample, NetlistLinesOfTheMmicadFile) {
  Workspace workspace = DefaultWorkspace();
  ASSERT_TRUE(OpenAndUpdate(workspace, TopCEntries{}).Realizable);
  const std::string& report = workspace.Design.DesignReport;
  for (const char* line :
       {"! FILENAME= BANDPASS.CKT \r\n", " CAP 1 2 C=1.501903\r\n", " CAP 2 0 C=10.428548\r\n",
        " IND 2 0 L=2.00\r\n", " CAP 2 3 C=0.416181\r\n", " CAP 3 0 C=11.229704\r\n",
        " CAP 4 5 C=1.501903\r\n", "DEF2P 1 5 FILTER\r\n", " SWEEP 0.9247 1.1247 0.0013\r\n",
        " RANGE 1.0000 1.0500 0.0500\r\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line;
  }
}

// Band and inductance boxes typed with a prefix and unit word convert into their combos' units
// and design the worked example; a refused box repeats the text as typed.
TEST(TopCWorkedExample, PrefixedBoxesDesignTheWorkedExample) {
  TopCEntries inGigahertz = Equated("2000pH", "1000MHz", "1.05GHz");
  TopCEntries inMegahertz = Individual({"2nH", "0.002 uH", "2E-9H"});
  inMegahertz.Band = {"1GHz", "1050", "MHZ"};
  inMegahertz.InductanceText = "Inductance in nH";
  for (const TopCEntries& entries : {inGigahertz, inMegahertz}) {
    SCOPED_TRACE(entries.Band.UnitText);
    Workspace workspace = DefaultWorkspace();
    Updated updated = OpenAndUpdate(workspace, entries);
    ASSERT_TRUE(updated.Realizable);
    EXPECT_EQ(workspace.Design.DesignReport,
              testing::ReadTestData("mmicad_butterworth_topc_n3.ckt"));
    EXPECT_EQ(updated.Result.NodeImpedance, "12.8766872227324");
    EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                                workspace.Circuit.InductanceScale),
              "12.8766872227324");
  }

  Workspace workspace = DefaultWorkspace();
  Updated refused = OpenAndUpdate(workspace, Individual({"2nH", "-2nH", "2nH"}));
  EXPECT_FALSE(refused.Realizable);
  const std::vector<RecordedMessage> expected = {
      {"Error in Nodal Inductance!",
       "{Ls2=-2nH} is outside the acceptable range, please try again..."}};
  EXPECT_EQ(refused.Dialogs.Messages, expected);
}

TEST(TopCWorkedExample, PspiceAndTouchstoneFileNames) {
  for (const auto& [format, line] : std::vector<std::pair<std::string, std::string>>{
           {"PSPICE", "* FILENAME= BANDPASS.CIR \r\n"},
           {"TOUCHSTONE", "! FILENAME= BANDPASS.CKT \r\n"}}) {
    Workspace workspace = DefaultWorkspace(format);
    ASSERT_TRUE(OpenAndUpdate(workspace, TopCEntries{}).Realizable);
    EXPECT_NE(workspace.Design.DesignReport.find(line), std::string::npos) << format;
  }
}

TEST(TopCWorkedExample, AnotherFormatWordCallsNoWriter) {
  Workspace workspace = DefaultWorkspace("NO WRITER");
  const std::string report = workspace.Design.DesignReport;
  Updated updated = OpenAndUpdate(workspace, TopCEntries{});
  EXPECT_TRUE(updated.Realizable);
  EXPECT_EQ(workspace.Design.DesignReport, report);
  EXPECT_EQ(workspace.Circuit.ElementCount, 10);
}

TEST(TopCWorkedExample, ASecondUpdateGivesTheSameNetlist) {
  Workspace workspace = DefaultWorkspace();
  ScriptedDialogs dialogs;
  OpenTopCDesigner(workspace);
  ASSERT_TRUE(UpdateTopCDesign(workspace, TopCEntries{}, dialogs));
  const std::string first = workspace.Design.DesignReport;
  workspace.Design.DesignReport = "edited by the user";
  ASSERT_TRUE(UpdateTopCDesign(workspace, TopCEntries{}, dialogs));
  EXPECT_EQ(workspace.Design.DesignReport, first);
  EXPECT_EQ(dialogs.StateChanges, 2);
}

// --- Realizability -------------------------------------------------------------------------

TEST(TopCRealizability, ThreeTenthsOfANanohenryIsNotRealizable) {
  Workspace workspace = DefaultWorkspace();
  // An earlier realizable design stays in the records.
  ScriptedDialogs first;
  OpenTopCDesigner(workspace);
  ASSERT_TRUE(UpdateTopCDesign(workspace, TopCEntries{}, first));
  const Kept before = KeptOf(workspace);

  ScriptedDialogs dialogs;
  const TopCUpdateResult result = UpdateTopCDesignForWindow(workspace, Equated("0.3"), dialogs);
  EXPECT_FALSE(result.Realizable);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(dialogs.StateChanges, 0);
  EXPECT_EQ(workspace.Design.DesignerWindowText, Limits("3.789E-10", "3.789E-10"));
  // NodeImpedTxt is refreshed before the realizability test.
  EXPECT_EQ(result.NodeImpedance, PlainNumber(0.3e-9 * 6438343611.366203));
  ExpectElementListKept(before, workspace);
}

TEST(TopCRealizability, TheMarginSeparatesPoint38FromPoint39) {
  for (const auto& [ls, realizable] :
       std::vector<std::pair<std::string, bool>>{{"0.38", false}, {"0.39", true}}) {
    SCOPED_TRACE(ls);
    Workspace workspace = DefaultWorkspace();
    Updated updated = OpenAndUpdate(workspace, Equated(ls));
    EXPECT_EQ(updated.Realizable, realizable);
    EXPECT_TRUE(updated.Dialogs.Messages.empty());
    if (realizable) {
      EXPECT_EQ(workspace.Circuit.ElementCount, 10);
      EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.DesignReport);
    } else {
      EXPECT_EQ(workspace.Design.DesignerWindowText, Limits("3.789E-10", "3.789E-10"));
      EXPECT_EQ(workspace.Circuit.ElementCount, 3);  // as the run left it
    }
  }
}

TEST(TopCRealizability, EachEndShowsItsOwnLimit) {
  Workspace workspace = TopCWorkspace({1.2, 1.8, 0.9});
  Updated updated = OpenAndUpdate(workspace, Equated("0.3"));
  EXPECT_FALSE(updated.Realizable);
  EXPECT_EQ(workspace.Design.DesignerWindowText, Limits("3.158E-10", "4.210E-10"));
  // Rs different from RL moves the load end's limit.
  Workspace unequal = TopCWorkspace({1, 2, 1}, 50, 100);
  OpenAndUpdate(unequal, Equated("0.3"));
  // LminN = RL w / (w0 g(3) g(4)) with g(4) = RL/Rs = 2: the same as Lmin1 here.
  EXPECT_EQ(unequal.Design.DesignerWindowText, Limits("3.789E-10", "3.789E-10"));
  EXPECT_EQ(unequal.Design.PrototypeValues[4], 2);
  Workspace source = TopCWorkspace({1, 2, 2}, 100, 50);
  OpenAndUpdate(source, Equated("0.3"));
  // Lmin1 = 100 w / w0 = 7.579E-10; LminN = 50 w / (w0 2 0.5) = 3.789E-10.
  EXPECT_EQ(source.Design.DesignerWindowText, Limits("7.579E-10", "3.789E-10"));
}

TEST(TopCRealizability, ANotRealizableUpdateSetsUnitsAndTerminationsOfThePrototype) {
  Workspace workspace = TopCWorkspace({1, 2, 1}, 50, 75);
  workspace.Circuit.InductanceUnit = "uH";
  workspace.Circuit.InductanceScale = 1e-6;
  workspace.Circuit.CapacitanceUnit = "nF";
  workspace.Circuit.CapacitanceScale = 1e-9;
  TopCEntries entries = Equated("100", "1000", "1050");
  entries.Band.UnitText = "MHZ";
  entries.InductanceText = "Inductance in pH";
  Updated updated = OpenAndUpdate(workspace, entries);
  EXPECT_FALSE(updated.Realizable);
  EXPECT_EQ(workspace.Circuit.InductanceUnit, "pH");
  EXPECT_EQ(workspace.Circuit.InductanceScale, 1e-12);
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");  // the automatic unit of f0
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
  EXPECT_EQ(workspace.Circuit.CapacitanceUnit, "nF");  // no capacitor unit is chosen
  EXPECT_EQ(workspace.Design.PrototypeValues[0], 1);
  EXPECT_EQ(workspace.Design.PrototypeValues[4], 1.5);
  EXPECT_EQ(workspace.Circuit.TopologyCode, kTopCBandPassTopology);
}

TEST(TopCRealizability, AnEquatedInductanceOfZeroIsNotRealizable) {
  Workspace workspace = DefaultWorkspace();
  Updated updated = OpenAndUpdate(workspace, Equated("0"));
  EXPECT_FALSE(updated.Realizable);
  EXPECT_TRUE(updated.Dialogs.Messages.empty());
  EXPECT_EQ(updated.Result.NodeImpedance, "0");
  EXPECT_EQ(workspace.Design.DesignerWindowText, Limits("3.789E-10", "3.789E-10"));
}

// --- Units ---------------------------------------------------------------------------------

TEST(TopCUnits, InductanceComboSetsWordAndScale) {
  struct UnitCase {
    std::string Combo, Ls, Unit;
    double Scale;
  };
  const std::vector<UnitCase> cases = {
      {"Inductance in H", "2E-9", "", 1},        {"Inductance in mH", "2E-6", "mH", 1e-3},
      {"Inductance in uH", "0.002", "uH", 1e-6}, {"Inductance in nH", "2", "nH", 1e-9},
      {"Inductance in pH", "2000", "pH", 1e-12}, {" Inductance in pH  ", "2000", "pH", 1e-12},
  };
  for (const UnitCase& uc : cases) {
    SCOPED_TRACE(uc.Combo);
    Workspace workspace = DefaultWorkspace();
    TopCEntries entries = Equated(uc.Ls);
    entries.InductanceText = uc.Combo;
    Updated updated = OpenAndUpdate(workspace, entries);
    ASSERT_TRUE(updated.Realizable);
    const CircuitDescription& c = workspace.Circuit;
    EXPECT_EQ(c.InductanceUnit, uc.Unit);
    EXPECT_EQ(c.InductanceScale, uc.Scale);
    ExpectWorked(testing::ValueAt(c, 3), 2e-9, "Ls(1)");
    ExpectWorked(c.TopCValues[3], 2e-9 / uc.Scale, "Ls(1) in the unit");
    ExpectWorked(testing::ValueAt(c, 2), 1.042854799e-11, "Cp(1)");
    EXPECT_EQ(updated.Result.NodeImpedance, "12.8766872227324");
  }
}

TEST(TopCUnits, PicohenryAndHenryWordsInTheNetlist) {
  Workspace pico = DefaultWorkspace();
  TopCEntries entries = Equated("2000");
  entries.InductanceText = "Inductance in pH";
  ASSERT_TRUE(OpenAndUpdate(pico, entries).Realizable);
  EXPECT_NE(pico.Design.DesignReport.find(" IND 2 0 L=2000.00\r\n"), std::string::npos)
      << pico.Design.DesignReport;
  EXPECT_NE(pico.Design.DesignReport.find("IND=1.000E-12"), std::string::npos);

  Workspace henry = DefaultWorkspace();
  entries = Equated("2E-9");
  entries.InductanceText = "Inductance in H";
  ASSERT_TRUE(OpenAndUpdate(henry, entries).Realizable);
  EXPECT_NE(henry.Design.DesignReport.find("IND=1.000E0"), std::string::npos)
      << henry.Design.DesignReport;
}

TEST(TopCUnits, AnUnknownInductanceTextKeepsTheUnitAndScale) {
  Workspace workspace = DefaultWorkspace();
  workspace.Circuit.InductanceUnit = "uH";
  workspace.Circuit.InductanceScale = 1e-6;
  TopCEntries entries = Equated("0.002");
  entries.InductanceText = "Inductance in kH";
  Updated updated = OpenAndUpdate(workspace, entries);
  ASSERT_TRUE(updated.Realizable);
  EXPECT_EQ(workspace.Circuit.InductanceUnit, "uH");
  EXPECT_EQ(workspace.Circuit.InductanceScale, 1e-6);
  ExpectWorked(testing::ValueAt(workspace.Circuit, 3), 2e-9, "read in the kept scale");
  EXPECT_EQ(NodeImpedanceText(entries, workspace.Circuit.FrequencyScale,
                              workspace.Circuit.InductanceScale),
            "12.8766872227324");
}

TEST(TopCUnits, CapacitanceUnitFollowsCnOfTheFirstResonatorWithMicroFarads) {
  struct CapacitanceCase {
    std::string Band, F1, F2, Combo, Ls, Unit;
    double Scale;
  };
  const std::vector<CapacitanceCase> cases = {
      // Cn = 1.2e-11 F.
      {"GHZ", "1", "1.05", "Inductance in nH", "2", "pF", 1e-12},
      // Cn = 1.2e-8 F.
      {"MHZ", "1", "1.05", "Inductance in uH", "2", "nF", 1e-9},
      // Cn = 1.2e-5 F: the micro word is "uF".
      {"KHZ", "1", "1.05", "Inductance in mH", "2", "uF", 1e-6},
  };
  for (const CapacitanceCase& cc : cases) {
    SCOPED_TRACE(cc.Unit);
    Workspace workspace = DefaultWorkspace();
    TopCEntries entries = Equated(cc.Ls, cc.F1, cc.F2);
    entries.Band.UnitText = cc.Band;
    entries.InductanceText = cc.Combo;
    ASSERT_TRUE(OpenAndUpdate(workspace, entries).Realizable);
    EXPECT_EQ(workspace.Circuit.CapacitanceUnit, cc.Unit);
    EXPECT_EQ(workspace.Circuit.CapacitanceScale, cc.Scale);
    EXPECT_EQ(workspace.Circuit.FrequencyUnit, cc.Band);
    ExpectWorked(workspace.Circuit.TopCValues[2] * cc.Scale, testing::ValueAt(workspace.Circuit, 2),
                 "Cp(1) in the unit");
  }
}

TEST(TopCUnits, TheAutomaticFrequencyUnitReplacesTheTypedOne) {
  Workspace workspace = DefaultWorkspace();
  TopCEntries entries = Equated("2", "1000", "1050");
  entries.Band.UnitText = "MHZ";
  ASSERT_TRUE(OpenAndUpdate(workspace, entries).Realizable);
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
  ExpectWorked(workspace.Circuit.SweepStart, 0.9246950766, "SweepStart in GHz");
  ExpectWorked(workspace.Circuit.DetailStop, 1.05, "DetailStop in GHz");
  ExpectWorked(testing::ValueAt(workspace.Circuit, 2), 1.042854799e-11, "Cp(1)");

  // 999 MHz to 1 GHz has its centre below 1 GHz.
  Workspace below = DefaultWorkspace();
  entries = Equated("20", "999", "1000");
  entries.Band.UnitText = "MHZ";
  ASSERT_TRUE(OpenAndUpdate(below, entries).Realizable);
  EXPECT_EQ(below.Circuit.FrequencyUnit, "MHZ");
  EXPECT_EQ(below.Circuit.FrequencyScale, 1e6);
}

// --- Inductor options ----------------------------------------------------------------------

TEST(TopCInductorOptions, SetIndividuallyTakesEachBox) {
  Workspace workspace = DefaultWorkspace();
  Updated updated = OpenAndUpdate(workspace, Individual({"2.0", "3.0", "2.5"}));
  ASSERT_TRUE(updated.Realizable);
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_DOUBLE_EQ(c.TopCValues[3], 2.0);
  EXPECT_DOUBLE_EQ(c.TopCValues[6], 3.0);
  EXPECT_DOUBLE_EQ(c.TopCValues[9], 2.5);
  // Cn(i) follows each resonator: the middle shunt capacitor tunes 3 nH.
  const double w0 = 6438343611.366203;
  const double cn2 = 1 / (w0 * w0 * 3e-9);
  EXPECT_NEAR(testing::ValueAt(c, 5) + testing::ValueAt(c, 4) + testing::ValueAt(c, 7), cn2,
              cn2 * 1e-12);
}

TEST(TopCInductorOptions, EquatedIgnoresTheOtherBoxes) {
  Workspace workspace = DefaultWorkspace();
  TopCEntries entries = Individual({"2.0", "3.0", "abc"});
  entries.EquateInductors = true;  // the boxes 2 and 3 keep their texts but are not read
  Updated updated = OpenAndUpdate(workspace, entries);
  ASSERT_TRUE(updated.Realizable);
  EXPECT_TRUE(updated.Dialogs.Messages.empty());
  for (int p : {3, 6, 9}) EXPECT_DOUBLE_EQ(workspace.Circuit.TopCValues[p], 2.0) << p;
}

TEST(TopCInductorOptions, BoxesShownAndEnabledByOrderAndOption) {
  TopCEntries entries;
  auto boxes = TopCInductorBoxStates(entries, 3);
  for (int k = 1; k <= kTopCInductorBoxes; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(boxes[k - 1].Shown, k <= 3);
    EXPECT_EQ(boxes[k - 1].Enabled, k == 1);
  }
  entries.EquateInductors = false;
  boxes = TopCInductorBoxStates(entries, 3);
  for (int k = 1; k <= kTopCInductorBoxes; ++k) {
    EXPECT_EQ(boxes[k - 1].Shown, k <= 3) << k;
    EXPECT_EQ(boxes[k - 1].Enabled, k <= 3) << k;
  }
  boxes = TopCInductorBoxStates(entries, 1);
  EXPECT_TRUE(boxes[0].Shown && boxes[0].Enabled);
  EXPECT_FALSE(boxes[1].Shown || boxes[1].Enabled);
  boxes = TopCInductorBoxStates(entries, 12);
  for (const TopCInductorBox& box : boxes) EXPECT_TRUE(box.Shown && box.Enabled);
}

TEST(TopCInductorOptions, EquatedBoxesFollowLs1UpToTheOrder) {
  TopCEntries entries = Individual({"2.0", "3.0", "4.0", "5.0"});
  FollowInductorOption(entries, 3);  // set individually: every box keeps its text
  EXPECT_EQ(entries.InductorTexts[1], "3.0");
  entries.EquateInductors = true;
  entries.InductorTexts[0] = "7.5";
  FollowInductorOption(entries, 3);
  EXPECT_EQ(entries.InductorTexts[1], "7.5");
  EXPECT_EQ(entries.InductorTexts[2], "7.5");
  EXPECT_EQ(entries.InductorTexts[3], "5.0");  // box 4 is past N = 3
  FollowInductorOption(entries, 30);
  for (const std::string& text : entries.InductorTexts) EXPECT_EQ(text, "7.5");
}

TEST(TopCInductorOptions, TheLineForMoreThanTenResonators) {
  TopCEntries entries;
  EXPECT_EQ(ExtraResonatorsText(entries, 10), "");
  EXPECT_EQ(ExtraResonatorsText(entries, 12), "All 12 resonators take Ls1.");
  entries.EquateInductors = false;
  EXPECT_EQ(ExtraResonatorsText(entries, 3), "");
  EXPECT_EQ(ExtraResonatorsText(entries, 11), "Resonator 11 takes Ls10.");
  EXPECT_EQ(ExtraResonatorsText(entries, 12), "Resonators 11 to 12 take Ls10.");
  EXPECT_EQ(ExtraResonatorsText(entries, 30), "Resonators 11 to 30 take Ls10.");
}

TEST(TopCInductorOptions, ResonatorsPastTheTenthTakeLs10) {
  const std::vector<double> g(12, 1.0);
  Workspace workspace = TopCWorkspace(g);
  TopCEntries entries =
      Individual({"2.0", "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9"});
  Updated updated = OpenAndUpdate(workspace, entries);
  ASSERT_TRUE(updated.Realizable);
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_EQ(c.ElementCount, 37);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_NEAR(c.TopCValues[3 * i], 2.0 + 0.1 * (i - 1), 1e-12) << i;
  }
  EXPECT_DOUBLE_EQ(c.TopCValues[33], 2.9);
  EXPECT_DOUBLE_EQ(c.TopCValues[36], 2.9);
  EXPECT_EQ(testing::KindWord(c, 37), "SerCap");
  EXPECT_EQ(testing::At(c, 37).Nodes.First, 13);
  EXPECT_EQ(testing::At(c, 37).Nodes.Second, 14);

  Workspace equated = TopCWorkspace(g);
  entries.EquateInductors = true;
  ASSERT_TRUE(OpenAndUpdate(equated, entries).Realizable);
  for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(equated.Circuit.TopCValues[3 * i], 2.0) << i;
}

// --- Band checks ---------------------------------------------------------------------------

TEST(TopCBandChecks, EachFailedCheckShowsItsMessageAndNothingElseChanges) {
  const RecordedMessage lowerZero{
      "Error in Lower Band Edge Frequency!",
      "{ 0  GHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."};
  const RecordedMessage upperHigh{
      "Error in Upper Band Edge Frequency!",
      "{ 101  GHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."};
  const RecordedMessage order{"Error in Pass Band Frequencies!",
                              " Upper band frequency must be greater than lower band frequency..."};
  struct BandCase {
    std::string F1, F2;
    std::vector<RecordedMessage> Messages;
  };
  const std::vector<BandCase> cases = {
      {"1", "1", {order}},
      {"1.05", "1", {order}},
      {"0", "1.05", {lowerZero}},
      {"1", "101", {upperHigh}},
      {"0", "101", {lowerZero, upperHigh}},
      {"0",
       "0",
       {lowerZero,
        {"Error in Upper Band Edge Frequency!",
         "{ 0  GHZ } is outside the acceptable range (>0 to 100 GHz), please try "
         "again..."},
        order}},
  };
  for (const BandCase& bc : cases) {
    SCOPED_TRACE(bc.F1 + " to " + bc.F2);
    Workspace workspace = DefaultWorkspace();
    workspace.Circuit.FrequencyUnit = "MHZ";
    workspace.Circuit.FrequencyScale = 1e6;
    workspace.Circuit.TopologyCode = kLowPassTopology;
    workspace.Design.DesignerWindowText = "the notes";
    const Kept before = KeptOf(workspace);
    ScriptedDialogs dialogs;
    const TopCUpdateResult result =
        UpdateTopCDesignForWindow(workspace, Equated("2.0", bc.F1, bc.F2), dialogs);
    EXPECT_FALSE(result.Realizable);
    EXPECT_FALSE(result.NodeImpedance.has_value());
    EXPECT_EQ(dialogs.Messages, bc.Messages);
    EXPECT_EQ(dialogs.StateChanges, 0);
    // Only the topology and the unit of the band boxes are taken over.
    EXPECT_EQ(workspace.Circuit.TopologyCode, kTopCBandPassTopology);
    EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
    EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
    EXPECT_EQ(workspace.Design.DesignerWindowText, "the notes");
    EXPECT_EQ(workspace.Design.PrototypeValues[0], 0);
    ExpectAllKept(before, workspace);
  }
}

TEST(TopCBandChecks, TheRangeMessageRepeatsTheTypedTextAndTheUnit) {
  Workspace workspace = DefaultWorkspace();
  TopCEntries entries = Equated("2.0", "abc", "200000");
  entries.Band.UnitText = " MHZ ";
  ScriptedDialogs dialogs;
  EXPECT_FALSE(UpdateTopCDesign(workspace, entries, dialogs));
  const std::vector<RecordedMessage> expected = {
      {"Error in Lower Band Edge Frequency!",
       "{ abc  MHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."},
      {"Error in Upper Band Edge Frequency!",
       "{ 200000  MHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."}};
  EXPECT_EQ(dialogs.Messages, expected);
  // 100 GHz itself is accepted.
  ScriptedDialogs accepted;
  EXPECT_TRUE(UpdateTopCDesign(workspace, Equated("0.01", "99", "100"), accepted));
  EXPECT_TRUE(accepted.Messages.empty());
}

TEST(TopCBandChecks, AnUnknownUnitWordKeepsTheScale) {
  Workspace workspace = DefaultWorkspace();
  OpenTopCDesigner(workspace);  // GHZ, 1e9
  TopCEntries entries = Equated("2.0");
  entries.Band.UnitText = "ghz";
  ScriptedDialogs dialogs;
  const TopCUpdateResult result = UpdateTopCDesignForWindow(workspace, entries, dialogs);
  EXPECT_TRUE(result.Realizable);
  EXPECT_EQ(result.NodeImpedance, "12.8766872227324");
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");  // the automatic unit
}

// --- Values of the network -----------------------------------------------------------------

TEST(TopCNetworkValues, AWideBandGivesANegativeShuntCapacitorThatIsWritten) {
  Workspace workspace = DefaultWorkspace();
  Updated updated = OpenAndUpdate(workspace, Equated("20", "1", "1.5"));
  ASSERT_TRUE(updated.Realizable);
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_NEAR(testing::ValueAt(c, 2), -2.809e-13, 0.0005e-13);
  EXPECT_NEAR(testing::ValueAt(c, 8), -2.809e-13, 0.0005e-13);
  EXPECT_GT(testing::ValueAt(c, 5), 0);
  EXPECT_NEAR(c.TopCValues[2], -0.2809059404, 1e-9);
  EXPECT_NE(workspace.Design.DesignReport.find(" CAP 2 0 C=-0.280906\r\n"), std::string::npos)
      << workspace.Design.DesignReport;
  // Written as asked, with one notice per update that names the resonators and the remedy.
  ASSERT_EQ(updated.Dialogs.Messages.size(), 1u);
  EXPECT_EQ(updated.Dialogs.Messages[0].Title, "Negative Shunt Capacitor");
  EXPECT_EQ(updated.Dialogs.Messages[0].Text,
            " The shunt capacitors of resonators 1 and 3 are negative: the coupling capacitors "
            "take more than the capacitance that tunes the node. The design is written as asked; "
            "choose a smaller nodal inductance or a narrower band for positive shunt "
            "capacitors...");
  ScriptedDialogs again;
  ASSERT_TRUE(UpdateTopCDesign(workspace, Equated("20", "1", "1.5"), again));
  EXPECT_EQ(again.Messages.size(), 1u);
  ScriptedDialogs positive;
  ASSERT_TRUE(UpdateTopCDesign(workspace, Equated("2.0"), positive));
  EXPECT_TRUE(positive.Messages.empty());
}

TEST(TopCNetworkValues, TheNegativeShuntNoticeNamesOneResonatorInTheSingular) {
  EXPECT_EQ(NegativeShuntMessage({2}).substr(0, 50),
            " The shunt capacitor of resonator 2 is negative: t");
}

TEST(TopCNetworkValues, OneResonatorHasFourPositions) {
  Workspace workspace = TopCWorkspace({2});
  Updated updated = OpenAndUpdate(workspace, TopCEntries{});
  ASSERT_TRUE(updated.Realizable);
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_EQ(c.ElementCount, 4);
  const std::vector<std::string> kinds = {"SerCap", "ParCap", "ParInd", "SerCap"};
  const std::vector<testing::NodePair> nodes = {{1, 2}, {2, 0}, {2, 0}, {2, 3}};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(testing::KindWord(c, p), kinds[p - 1]) << p;
    EXPECT_EQ(testing::NodesAt(c, p), nodes[p - 1]) << p;
  }
  // The single resonator is loaded at both ends: Cp(1) = Cn(1) - C'(0,1) - C'(1,2).
  const TopCDesignQuantities q = ComputeTopCDesign(workspace, TopCEntries{}, {1e9, 1.05e9});
  EXPECT_DOUBLE_EQ(q.Cp[1], q.Cn[1] - q.EndShunt01 - q.EndShuntN);
  ExpectWorked(testing::ValueAt(c, 2), 1.0242661509390248e-11, "Cp(1)");
  ExpectWorked(testing::ValueAt(c, 1), 1.0049018083635217e-12, "C(0,1)");
  ExpectWorked(testing::ValueAt(c, 4), 1.0049018083635217e-12, "C(1,2)");
  EXPECT_EQ(workspace.Design.PrototypeValues[2], 1);
  EXPECT_NE(workspace.Design.DesignReport.find("DEF2P 1 3 FILTER\r\n"), std::string::npos);
}

TEST(TopCNetworkValues, TwoResonatorsHaveSevenPositions) {
  Workspace workspace = TopCWorkspace({1.414214, 1.414214});
  ASSERT_TRUE(OpenAndUpdate(workspace, TopCEntries{}).Realizable);
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_EQ(c.ElementCount, 7);
  const std::vector<std::string> kinds = {"SerCap", "ParCap", "ParInd", "SerCap",
                                          "ParCap", "ParInd", "SerCap"};
  const std::vector<testing::NodePair> nodes = {{1, 2}, {2, 0}, {2, 0}, {2, 3},
                                                {3, 0}, {3, 0}, {3, 4}};
  for (int p = 1; p <= 7; ++p) {
    EXPECT_EQ(testing::KindWord(c, p), kinds[p - 1]) << p;
    EXPECT_EQ(testing::NodesAt(c, p), nodes[p - 1]) << p;
  }
}

// --- Refusals the implementation adds ------------------------------------------------------

TEST(TopCRefusals, TerminationsAreCheckedAfterTheBand) {
  struct TerminationCase {
    double Rs, Rl;
    std::vector<RecordedMessage> Messages;
  };
  const std::vector<TerminationCase> cases = {
      {0,
       50,
       {{"Error in Source Resistance!",
         "{0} is outside the acceptable range, please try again..."}}},
      {50,
       -5,
       {{"Error in Load Resistance!",
         "{-5} is outside the acceptable range, please try again..."}}},
      {-1,
       0,
       {{"Error in Source Resistance!",
         "{-1} is outside the acceptable range, please try again..."},
        {"Error in Load Resistance!", "{0} is outside the acceptable range, please try again..."}}},
  };
  for (const TerminationCase& tc : cases) {
    Workspace workspace = DefaultWorkspace();
    workspace.Design.SourceResistance = tc.Rs;
    workspace.Design.LoadResistance = tc.Rl;
    OpenTopCDesigner(workspace);
    const Kept before = KeptOf(workspace);
    ScriptedDialogs dialogs;
    const TopCUpdateResult result = UpdateTopCDesignForWindow(workspace, TopCEntries{}, dialogs);
    EXPECT_FALSE(result.Realizable);
    EXPECT_FALSE(result.NodeImpedance.has_value());
    EXPECT_EQ(dialogs.Messages, tc.Messages);
    EXPECT_EQ(workspace.Design.PrototypeValues[0], 0);
    EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.TopCNotesText);
    ExpectAllKept(before, workspace);
  }
  // A band error stops the update before the terminations are looked at.
  Workspace workspace = DefaultWorkspace();
  workspace.Design.SourceResistance = 0;
  ScriptedDialogs dialogs;
  UpdateTopCDesign(workspace, Equated("2.0", "1", "1"), dialogs);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Title, "Error in Pass Band Frequencies!");
}

TEST(TopCRefusals, EachBadIndividualBoxShowsItsOwnMessage) {
  Workspace workspace = TopCWorkspace({1, 1, 1, 1});
  OpenTopCDesigner(workspace);
  workspace.Circuit.InductanceUnit = "uH";
  workspace.Circuit.InductanceScale = 1e-6;
  const Kept before = KeptOf(workspace);
  ScriptedDialogs dialogs;
  // Box 5 lies past N = 4 and is not read.
  const TopCUpdateResult result =
      UpdateTopCDesignForWindow(workspace, Individual({"2", "abc", "0", "-1", "0"}), dialogs);
  EXPECT_FALSE(result.Realizable);
  EXPECT_FALSE(result.NodeImpedance.has_value());
  const std::vector<RecordedMessage> expected = {
      {"Error in Nodal Inductance!",
       "{Ls2=abc} is outside the acceptable range, please try again..."},
      {"Error in Nodal Inductance!",
       "{Ls3=0} is outside the acceptable range, please try again..."},
      {"Error in Nodal Inductance!",
       "{Ls4=-1} is outside the acceptable range, please try again..."},
  };
  EXPECT_EQ(dialogs.Messages, expected);
  EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.TopCNotesText);
  EXPECT_EQ(workspace.Design.PrototypeValues[0], 0);
  ExpectAllKept(before, workspace);

  ScriptedDialogs first;
  UpdateTopCDesign(workspace, Individual({"", "2", "2", "2"}), first);
  ASSERT_EQ(first.Messages.size(), 1u);
  EXPECT_EQ(first.Messages[0].Text, "{Ls1=} is outside the acceptable range, please try again...");
}

TEST(TopCRefusals, ValuesThatCannotBeWrittenAreRefused) {
  const RecordedMessage refusal{
      "Error in Nodal Inductance!",
      " The nodal inductances give element values that cannot be written for this band, please "
      "choose other inductances..."};
  struct UnusableCase {
    std::string Name;
    TopCEntries Entries;
  };
  TopCEntries huge = Equated("1E308");
  huge.InductanceText = "Inductance in H";
  // A middle inductance that nearly vanishes makes Cn(2) infinite in a band of 1 Hz.
  TopCEntries tiny = Individual({"1E12", "1E-298", "1E12"});
  tiny.InductanceText = "Inductance in pH";
  tiny.Band.UnitText = "HZ";
  // A middle inductance so large that its coupling capacitors vanish.
  TopCEntries vanishing = Individual({"2E-9", "1E300", "2E-9"});
  vanishing.InductanceText = "Inductance in H";
  const std::vector<UnusableCase> cases = {
      {"overflowing impedance", huge}, {"vanishing middle", tiny}, {"huge middle", vanishing}};
  for (const UnusableCase& uc : cases) {
    SCOPED_TRACE(uc.Name);
    Workspace workspace = DefaultWorkspace();
    ScriptedDialogs first;
    OpenTopCDesigner(workspace);
    ASSERT_TRUE(UpdateTopCDesign(workspace, TopCEntries{}, first));
    const Kept before = KeptOf(workspace);
    const std::string window = workspace.Design.DesignerWindowText;
    ScriptedDialogs dialogs;
    const TopCUpdateResult result = UpdateTopCDesignForWindow(workspace, uc.Entries, dialogs);
    EXPECT_FALSE(result.Realizable);
    EXPECT_FALSE(result.NodeImpedance.has_value());
    EXPECT_EQ(dialogs.Messages, std::vector<RecordedMessage>{refusal});
    EXPECT_EQ(dialogs.StateChanges, 0);
    EXPECT_EQ(workspace.Design.DesignerWindowText, window);
    ExpectAllKept(before, workspace);
    EXPECT_EQ(workspace.Design.DesignReport.find("inf"), std::string::npos);
    EXPECT_EQ(workspace.Design.DesignReport.find("nan"), std::string::npos);
  }
}

TEST(TopCRefusals, AnOrderOutsideTheTablesIsRefused) {
  Workspace workspace = DefaultWorkspace();
  workspace.Design.FilterOrder = 31;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(UpdateTopCDesign(workspace, TopCEntries{}, dialogs));
  EXPECT_EQ(dialogs.Messages, (std::vector<RecordedMessage>{
                                  {"Error in Filter Order!",
                                   "{31} is outside the acceptable range, please try again..."}}));
}

TEST(TopCRefusals, ThirtyResonatorsFitTheTables) {
  const std::vector<double> g(30, 1.0);
  Workspace workspace = TopCWorkspace(g);
  Updated updated = OpenAndUpdate(workspace, TopCEntries{});
  ASSERT_TRUE(updated.Realizable);
  EXPECT_EQ(workspace.Circuit.ElementCount, 91);
  EXPECT_EQ(testing::At(workspace.Circuit, 91).Nodes.Second, 32);
  EXPECT_EQ(workspace.Design.PrototypeValues[31], 1);
}

}  // namespace
}  // namespace qelmor
