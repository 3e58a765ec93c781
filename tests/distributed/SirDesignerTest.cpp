// The stepped impedance resonator designer: the worked example, the resonator summary, the
// netlists it writes, the checks of its boxes and what a refused update leaves, and the advisory
// when Z2 detunes the resonators.
#include "distributed/SirDesigner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "distributed/CoupledSections.h"
#include "model/CircuitDescription.h"
#include "model/InputMessages.h"
#include "prototype/Butterworth.h"
#include "support/DesignFields.h"
#include "support/ElementAccess.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::DesignFields;
using testing::DistributedWorkspace;
using testing::FieldsOf;
using testing::kPassBandMessage;
using testing::LowerEdgeMessage;
using testing::RecordedMessage;
using testing::ScriptedDialogs;

Workspace SirWorkspace(const std::vector<double>& g, const std::string& format = "MMICAD") {
  return DistributedWorkspace("SIR BP", g, format);
}

SirEntries Entries(std::string lower, std::string upper, std::string z1 = "100",
                   std::string z2 = "50", std::string unit = "GHZ") {
  return {{std::move(lower), std::move(upper), std::move(unit)}, std::move(z1), std::move(z2)};
}

// An update of a freshly opened window with these entries.
bool UpdateWith(Workspace& workspace, SirDesignerView& view, const SirEntries& entries,
                ScriptedDialogs& dialogs) {
  view.Entries = entries;
  return UpdateSirDesign(workspace, view, dialogs);
}

const ResonatorSummary kInitialSummary{"0.50", "35.264419", "3.568537", "5.738826", "7.137075"};

TEST(OpenSirDesigner, NotesInitialBoxesAndTheirSummary) {
  Workspace workspace = SirWorkspace({1, 2, 1});
  workspace.Circuit.FrequencyUnit = "MHZ";
  workspace.Circuit.FrequencyScale = 1e6;
  const SirDesignerView view = OpenSirDesigner(workspace);
  EXPECT_EQ(view.Entries.Band.LowerText, "1.33");
  EXPECT_EQ(view.Entries.Band.UpperText, "1.47");
  EXPECT_EQ(view.Entries.Band.UnitText, "GHZ");
  EXPECT_EQ(view.Entries.Z1Text, "100");
  EXPECT_EQ(view.Entries.Z2Text, "50");
  EXPECT_EQ(view.Summary, kInitialSummary);
  EXPECT_FALSE(view.DetuningAdvised);
  EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.SirNotesText);
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
  // Opening designs nothing.
  EXPECT_EQ(workspace.Circuit.TopologyCode, kNoTopology);
  EXPECT_EQ(workspace.Design.DesignReport, " Ready ...!");
}

// The worked example: Butterworth N = 3 (g = 1, 2, 1), 50 ohm, the initial boxes.
TEST(UpdateSirDesign, WorkedExample) {
  Workspace workspace = SirWorkspace({1, 2, 1});
  ScriptedDialogs dialogs;
  SirDesignerView view = OpenSirDesigner(workspace);
  const SirDesignQuantities q = ComputeSirDesign(workspace, view.Entries, {1.33e9, 1.47e9});
  EXPECT_NEAR(q.F0, 1.398249e9, 5e2);
  EXPECT_NEAR(q.W, 0.100125, 5e-7);
  EXPECT_NEAR(q.Resonator.Theta, 0.6154797, 5e-8);
  const double j[] = {0.3510699, 0.0871510, 0.0871510, 0.3510699};
  for (int k = 0; k <= 3; ++k) EXPECT_NEAR(q.Inverters[k], j[k], 5e-8) << k;
  EXPECT_TRUE(q.UnrealizableSections.empty());

  ASSERT_TRUE(UpdateSirDesign(workspace, view, dialogs));
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(dialogs.StateChanges, 1);
  EXPECT_EQ(view.Summary, kInitialSummary);
  const CircuitDescription& circuit = workspace.Circuit;
  EXPECT_EQ(circuit.TopologyCode, kSirTopology);
  ASSERT_EQ(circuit.ElementCount, 7);
  const double ze[] = {114.885304, 58.820783, 58.820783, 114.885304};
  const double zo[] = {34.185751, 43.492952, 43.492952, 34.185751};
  const std::array<int, 5> sections[] = {
      {0, 1, 4, 2, 3}, {0, 5, 8, 6, 7}, {0, 9, 12, 10, 11}, {0, 13, 16, 14, 15}};
  const std::array<int, 5> lines[] = {{0, 4, 5, 0, 0}, {0, 8, 9, 0, 0}, {0, 12, 13, 0, 0}};
  for (int k = 0; k <= 3; ++k) {
    SCOPED_TRACE("section " + std::to_string(k));
    const auto& p = testing::ParamsAt(circuit, 2 * k + 1);
    EXPECT_EQ(testing::At(circuit, 2 * k + 1).Kind, ElementKind::CoupledLineSection);
    EXPECT_EQ(testing::NodeSlots(circuit, 2 * k + 1), sections[k]);
    EXPECT_NEAR(p[0], ze[k], 5e-7);
    EXPECT_NEAR(p[1], zo[k], 5e-7);
    EXPECT_NEAR(p[2], 35.264419, 5e-7);
    EXPECT_NEAR(p[3], 1.398249, 5e-7);
    if (k == 3) break;
    const auto& line = testing::ParamsAt(circuit, 2 * k + 2);
    EXPECT_EQ(testing::At(circuit, 2 * k + 2).Kind, ElementKind::Line);
    EXPECT_EQ(testing::NodeSlots(circuit, 2 * k + 2), lines[k]);
    EXPECT_EQ(line[0], 100);
    EXPECT_NEAR(line[1], 70.528839, 5e-7);
    EXPECT_EQ(line[2], p[3]);
  }
  const auto& g = workspace.Design.PrototypeValues;
  EXPECT_EQ(g[0], 1);
  EXPECT_EQ(g[4], 1);
  EXPECT_EQ(circuit.SourceTermination, 50);
  EXPECT_EQ(circuit.LoadTermination, 50);
  EXPECT_EQ(circuit.FilterTitle, "Stepped Impedance Resonator Band Pass Filter");
  EXPECT_NEAR(circuit.SweepStart, 1.118249, 5e-7);
  EXPECT_NEAR(circuit.SweepStop, 1.678249, 5e-7);
  EXPECT_NEAR(circuit.SweepIncrement, 0.014, 1e-12);
  EXPECT_DOUBLE_EQ(circuit.DetailStart, 1.33);
  EXPECT_DOUBLE_EQ(circuit.DetailStop, 1.47);
}

// Each format gets its writer with an empty file name; the window's text box gets the same text.
TEST(UpdateSirDesign, NetlistsOfTheWorkedExampleAreTheGoldenFiles) {
  const struct {
    const char* Format;
    const char* Golden;
  } cases[] = {
      {"MMICAD", "mmicad_butterworth_sir_n3.ckt"},
      {"TOUCHSTONE", "touchstone_butterworth_sir_n3.ckt"},
      {"PSPICE", "pspice_butterworth_sir_n3.cir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    Workspace workspace = SirWorkspace({1, 2, 1}, c.Format);
    ScriptedDialogs dialogs;
    SirDesignerView view = OpenSirDesigner(workspace);
    ASSERT_TRUE(UpdateSirDesign(workspace, view, dialogs));
    EXPECT_EQ(workspace.Design.DesignReport, testing::ReadTestData(c.Golden));
    EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.DesignReport);
  }
}

// Band edges and impedances typed with a prefix and unit word design the worked example: "1330MHz"
// in the GHZ box is 1.33, "0.1k" is 100 ohm.
TEST(UpdateSirDesign, PrefixedEntriesDesignTheWorkedExample) {
  const std::vector<SirEntries> cases = {
      Entries("1330MHz", "1.47 GHz", "0.1k", "50ohm"),
      Entries("1.33GHz", "1470000kHz", "100 Ohm", "0.05 k"),
  };
  for (const SirEntries& entries : cases) {
    SCOPED_TRACE(entries.Band.LowerText + " " + entries.Band.UnitText);
    Workspace workspace = SirWorkspace({1, 2, 1});
    SirDesignerView view = OpenSirDesigner(workspace);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateWith(workspace, view, entries, dialogs));
    EXPECT_TRUE(dialogs.Messages.empty()) << "Z2 equals the system impedance: no advisory";
    EXPECT_EQ(view.Summary, kInitialSummary);
    EXPECT_EQ(workspace.Design.DesignReport,
              testing::ReadTestData("mmicad_butterworth_sir_n3.ckt"));
  }
}

// The summary of the resonator types: K = 1 is the uniform half-wave resonator (theta a quarter
// of the true pi, shown in degrees of 3.14159), K > 1 moves the first spurious band below 2 f0.
TEST(UpdateSirDesign, ResonatorSummaryOfEachType) {
  const struct {
    const char* Z1;
    const char* Z2;
    const char* Theta;
    double Fs1, Fs2, Fs3;  // over f0
  } cases[] = {
      {"50", "50", "45.000038", 1.9999983, 2.9999966, 3.9999966},
      {"100", "50", "35.264419", 2.5521475, 4.1042950, 5.1042950},
      {"25", "50", "54.735657", 1.6442664, 2.2885328, 3.2885328},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Z1) + " " + c.Z2);
    Workspace workspace = SirWorkspace({1, 2, 1});
    SirDesignerView view = OpenSirDesigner(workspace);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateWith(workspace, view, Entries("1", "1.05", c.Z1, c.Z2), dialogs));
    const double f0 = std::sqrt(1.05);
    EXPECT_EQ(view.Summary.Theta, c.Theta);
    EXPECT_NEAR(std::stod(view.Summary.FirstSpurious) / f0, c.Fs1, 2e-6);
    EXPECT_NEAR(std::stod(view.Summary.SecondSpurious) / f0, c.Fs2, 2e-6);
    EXPECT_NEAR(std::stod(view.Summary.ThirdSpurious) / f0, c.Fs3, 2e-6);
    EXPECT_EQ(testing::ParamsAt(workspace.Circuit, 2)[0], std::stod(c.Z1));
  }
}

TEST(UpdateSirDesign, OrderOneIsTwoSectionsAroundOneLine) {
  Workspace workspace = SirWorkspace({2});
  SirDesignerView view = OpenSirDesigner(workspace);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(UpdateSirDesign(workspace, view, dialogs));
  const CircuitDescription& circuit = workspace.Circuit;
  ASSERT_EQ(circuit.ElementCount, 3);
  EXPECT_EQ(testing::At(circuit, 1).Kind, ElementKind::CoupledLineSection);
  EXPECT_EQ(testing::At(circuit, 2).Kind, ElementKind::Line);
  EXPECT_EQ(testing::At(circuit, 3).Kind, ElementKind::CoupledLineSection);
  EXPECT_EQ(testing::NodeSlots(circuit, 3), (std::array<int, 5>{0, 5, 8, 6, 7}));
  // Both end inverters of one resonator: equal sections.
  EXPECT_EQ(testing::ParamsAt(circuit, 1), testing::ParamsAt(circuit, 3));
}

// The three band checks, then Z1, Z2 and the prototype values, every failed check shown; labels
// and records stay but for TopologyCode and the unit.
TEST(UpdateSirDesign, RefusedEntriesLeaveLabelsAndDesign) {
  const RecordedMessage z1Zero{"Error in Resonator Impedance!", NamedEntryMessage("Z1", "0")};
  const struct {
    std::vector<double> G;
    SirEntries Entries;
    std::vector<RecordedMessage> Messages;
  } cases[] = {
      {{1, 2, 1}, Entries("1.47", "1.47"), {kPassBandMessage}},
      {{1, 2, 1}, Entries("0", "1.47", "abc"), {LowerEdgeMessage("0")}},
      {{1, 2, 1}, Entries("1.33", "1.47", "0"), {z1Zero}},
      {{1, 2, 1},
       Entries("1.33", "1.47", "-100", "abc"),
       {{"Error in Resonator Impedance!", NamedEntryMessage("Z1", "-100")},
        {"Error in Resonator Impedance!", NamedEntryMessage("Z2", "abc")}}},
      {{1, 0, 1},
       Entries("1.33", "1.47", "0"),
       {z1Zero, {kPrototypeValueTitle, PrototypeValueMessage(2, "0")}}},
      {{1, 2, 1},
       Entries("1", "2", "1000", "50"),
       {{"Error in Coupled Line Section!",
         " Coupled line sections 1 and 4 of 4 cannot be realized: J/Y0 must stay below "
         "tan(Theta)=0.223607, please choose a narrower band or a larger K=Z2/Z1..."}}},
      // Ratios K = Z2/Z1 no resonator has: at the box further from the system impedance.
      {{1, 2, 1},
       Entries("1", "1.05", "2.2250738585072014e-308", "50"),
       {{"Error in Resonator Impedance!", NamedEntryMessage("Z1", "2.2250738585072014e-308")}}},
      {{1, 2, 1},
       Entries("1", "1.05", "50", "1e-7"),
       {{"Error in Resonator Impedance!", NamedEntryMessage("Z2", "1e-7")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Entries.Band.LowerText + " " + c.Entries.Band.UpperText + " " +
                 c.Entries.Z1Text + " " + c.Entries.Z2Text);
    Workspace workspace = SirWorkspace({1, 2, 1});
    SirDesignerView view = OpenSirDesigner(workspace);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateWith(workspace, view, Entries("1", "1.05", "80", "50"), dialogs));
    for (int i = 1; i <= 3; ++i) workspace.Design.PrototypeValues[i] = c.G[i - 1];
    workspace.Circuit.TopologyCode = kLowPassTopology;
    const ResonatorSummary labels = view.Summary;
    const DesignFields before = FieldsOf(workspace);
    EXPECT_FALSE(UpdateWith(workspace, view, c.Entries, dialogs));
    EXPECT_EQ(dialogs.Messages, c.Messages);
    EXPECT_EQ(view.Summary, labels);
    EXPECT_EQ(FieldsOf(workspace), before);
    EXPECT_EQ(workspace.Circuit.TopologyCode, kSirTopology);
    EXPECT_EQ(dialogs.StateChanges, 1);
  }
}

// Z2 more than 1 % from the source resistance: the advisory once per window, and the design is
// written all the same.
TEST(UpdateSirDesign, DetuningAdvisoryOncePerWindow) {
  const RecordedMessage advisory{kDetuningTitle, DetuningMessage(40, 50)};
  EXPECT_NE(advisory.Text.find("Z2 is 40 ohm and the system impedance is 50 ohm"),
            std::string::npos);
  Workspace workspace = SirWorkspace({1, 2, 1});
  ScriptedDialogs dialogs;
  for (int window = 0; window < 2; ++window) {
    SirDesignerView view = OpenSirDesigner(workspace);
    dialogs.Messages.clear();
    for (const char* z2 : {"50.49", "40", "40", "60"}) {
      EXPECT_TRUE(UpdateWith(workspace, view, Entries("0.9", "1", "80", z2), dialogs));
    }
    EXPECT_EQ(dialogs.Messages, std::vector<RecordedMessage>{advisory});
    EXPECT_TRUE(view.DetuningAdvised);
  }
  EXPECT_EQ(dialogs.StateChanges, 8);
  EXPECT_NE(workspace.Design.DesignReport.find(" Z=80.00 "), std::string::npos);
}

// The prototype the run computes designs the same network to the netlist's digits, and repeated
// updates give the same records.
TEST(UpdateSirDesign, ButterworthPrototypeOfTheRunAndRepeatedUpdates) {
  Workspace workspace = SirWorkspace({0, 0, 0});
  ScriptedDialogs dialogs;
  ButterworthPrototype(workspace.Design, dialogs);
  SirDesignerView view = OpenSirDesigner(workspace);
  ASSERT_TRUE(UpdateSirDesign(workspace, view, dialogs));
  EXPECT_NEAR(testing::ParamsAt(workspace.Circuit, 1)[0], 114.885304, 1e-4);
  const DesignFields first = FieldsOf(workspace);
  ASSERT_TRUE(UpdateWith(workspace, view, Entries("2", "2.2", "60", "50"), dialogs));
  EXPECT_NE(FieldsOf(workspace).DesignReport, first.DesignReport);
  ASSERT_TRUE(UpdateWith(workspace, view, SirEntries{}, dialogs));
  EXPECT_EQ(FieldsOf(workspace), first);
  EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
}  // namespace qelmor
