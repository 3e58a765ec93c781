// The parallel coupled line designer: the worked example, the netlists it writes, the checks of
// its boxes and of the prototype values, and what a refused update leaves.
#include "distributed/CoupledLineDesigner.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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
using testing::FieldsOf;
using testing::kPassBandMessage;
using testing::LowerEdgeMessage;
using testing::RecordedMessage;
using testing::ScriptedDialogs;
using testing::UpperEdgeMessage;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A workspace as the run hands it to the window: g holds g(1..N), the load forced to the source.
Workspace CoupledLineWorkspace(const std::vector<double>& g, const std::string& format = "MMICAD",
                               double rs = 50) {
  return testing::DistributedWorkspace("PCL BP", g, format, rs);
}

BandEdgeBoxes Boxes(std::string lower, std::string upper, std::string unit = "GHZ") {
  return {std::move(lower), std::move(upper), std::move(unit)};
}

TEST(OpenCoupledLineDesigner, BlankTextBoxInitialBoxesAndTheirUnit) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  workspace.Design.DesignerWindowText = "text of an earlier designer window";
  workspace.Circuit.FrequencyUnit = "MHZ";
  workspace.Circuit.FrequencyScale = 1e6;
  const BandEdgeBoxes boxes = OpenCoupledLineDesigner(workspace);
  EXPECT_EQ(boxes.LowerText, "1");
  EXPECT_EQ(boxes.UpperText, "1.05");
  EXPECT_EQ(boxes.UnitText, "GHZ");
  EXPECT_EQ(workspace.Design.DesignerWindowText, " ");
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
  // Opening designs nothing.
  EXPECT_EQ(workspace.Circuit.TopologyCode, kNoTopology);
  EXPECT_EQ(workspace.Design.DesignReport, " Ready ...!");
}

// The worked example: Butterworth N = 3 (g = 1, 2, 1), 50 ohm, 1 to 1.05 GHz.
TEST(UpdateCoupledLineDesign, WorkedExample) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  ScriptedDialogs dialogs;
  const BandEdgeBoxes boxes = OpenCoupledLineDesigner(workspace);
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, boxes, dialogs));
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(dialogs.StateChanges, 1);

  const CircuitDescription& circuit = workspace.Circuit;
  EXPECT_EQ(circuit.TopologyCode, kCoupledLineTopology);
  EXPECT_EQ(circuit.FrequencyUnit, "GHZ");
  EXPECT_EQ(circuit.FrequencyScale, 1e9);
  EXPECT_NEAR(circuit.CenterFrequency, 1.0246951, 5e-8);
  const auto& g = workspace.Design.PrototypeValues;
  EXPECT_NEAR(g[0], 0.0766241, 5e-8) << "q";
  EXPECT_EQ(g[4], g[0]);
  EXPECT_EQ(g[1], 1);
  EXPECT_EQ(g[2], 2);
  EXPECT_EQ(g[3], 1);

  ASSERT_EQ(circuit.ElementCount, 4);
  const double j[] = {0.2768107, 0.0541815, 0.0541815, 0.2768107};
  const double ze[] = {67.671741, 52.855854, 52.855854, 67.671741};
  const double zo[] = {39.990674, 47.437709, 47.437709, 39.990674};
  const std::array<int, 5> nodes[] = {
      {0, 1, 4, 2, 3}, {0, 4, 7, 5, 6}, {0, 7, 10, 8, 9}, {0, 10, 13, 11, 12}};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("section " + std::to_string(k));
    const auto& p = testing::ParamsAt(circuit, k);
    EXPECT_EQ(testing::At(circuit, k).Kind, ElementKind::CoupledLineSection);
    EXPECT_EQ(testing::NodeSlots(circuit, k), nodes[k - 1]);
    EXPECT_NEAR(p[0], ze[k - 1], 5e-7);
    EXPECT_NEAR(p[1], zo[k - 1], 5e-7);
    // ZE - ZO = 2 Rs j.
    EXPECT_NEAR((p[0] - p[1]) / 100, j[k - 1], 5e-8);
    EXPECT_EQ(p[2], 90);
    EXPECT_EQ(p[3], circuit.CenterFrequency);
  }
  EXPECT_EQ(circuit.SourceTermination, 50);
  EXPECT_EQ(circuit.LoadTermination, 50);
  EXPECT_EQ(circuit.FilterTitle, "Parallel Transmission Line Band Pass Filter");
  EXPECT_NEAR(circuit.SweepStart, 0.924695, 5e-7);
  EXPECT_NEAR(circuit.SweepStop, 1.124695, 5e-7);
  EXPECT_NEAR(circuit.SweepIncrement, 0.005, 1e-12);
  EXPECT_DOUBLE_EQ(circuit.DetailStart, 1);
  EXPECT_DOUBLE_EQ(circuit.DetailStop, 1.05);
}

// The golden files of the worked example are the writers' text of these records; each format
// gets its writer with an empty file name, and the window's text box the same text.
TEST(UpdateCoupledLineDesign, NetlistsOfTheWorkedExampleAreTheGoldenFiles) {
  const struct {
    const char* Format;
    const char* Golden;
    const char* DefaultFileName;
  } cases[] = {
      {"MMICAD", "mmicad_butterworth_pcl_n3.ckt", "Bandpass.ckt"},
      {"TOUCHSTONE", "touchstone_butterworth_pcl_n3.ckt", "Bandpass.ckt"},
      {"PSPICE", "pspice_butterworth_pcl_n3.cir", "Bandpass.cir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    Workspace workspace = CoupledLineWorkspace({1, 2, 1}, c.Format);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateCoupledLineDesign(workspace, OpenCoupledLineDesigner(workspace), dialogs));
    EXPECT_EQ(workspace.Design.DesignReport, testing::ReadTestData(c.Golden));
    EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.DesignReport);
    EXPECT_EQ(workspace.Circuit.DefaultFileName, c.DefaultFileName);
  }
}

// Band edges typed with a prefix and unit word convert into the box's unit.
TEST(UpdateCoupledLineDesign, PrefixedBandEdgesDesignTheWorkedExample) {
  for (const BandEdgeBoxes& boxes :
       {Boxes("1000MHz", "1.05GHz"), Boxes("1 G", "1050 meg"), Boxes("1E9Hz", "1.05E6k")}) {
    SCOPED_TRACE(boxes.LowerText + " " + boxes.UnitText);
    Workspace workspace = CoupledLineWorkspace({1, 2, 1});
    OpenCoupledLineDesigner(workspace);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateCoupledLineDesign(workspace, boxes, dialogs));
    EXPECT_EQ(workspace.Design.DesignReport,
              testing::ReadTestData("mmicad_butterworth_pcl_n3.ckt"));
  }
  // Gigahertz typed into a box in MHZ: the band in megahertz, as the unit asks.
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  OpenCoupledLineDesigner(workspace);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, Boxes("1GHz", "1.05 GHz", "MHZ"), dialogs));
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "MHZ");
  EXPECT_EQ(workspace.Circuit.DetailStart, 1000);
  EXPECT_EQ(workspace.Circuit.DetailStop, 1050);
  EXPECT_NEAR(workspace.Circuit.CenterFrequency, 1024.695077, 5e-7);
}

// A format word with no writer keeps the design but writes no netlist.
TEST(UpdateCoupledLineDesign, AnUnknownFormatWritesNoNetlist) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1}, "mmicad");
  workspace.Design.DesignReport = "Call Butterworth";
  ScriptedDialogs dialogs;
  EXPECT_TRUE(UpdateCoupledLineDesign(workspace, OpenCoupledLineDesigner(workspace), dialogs));
  EXPECT_EQ(workspace.Design.DesignReport, "Call Butterworth");
  EXPECT_EQ(workspace.Design.DesignerWindowText, " ");
  EXPECT_EQ(workspace.Circuit.ElementCount, 4);
  EXPECT_TRUE(dialogs.Messages.empty());
}

// The prototype the run computes (pi as 3.14159) designs a netlist of its own digits.
TEST(UpdateCoupledLineDesign, ButterworthPrototypeOfTheRun) {
  Workspace workspace = CoupledLineWorkspace({0, 0, 0});
  ScriptedDialogs dialogs;
  ButterworthPrototype(workspace.Design, dialogs);
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, OpenCoupledLineDesigner(workspace), dialogs));
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(dialogs.LeadingElementShown, 0);
  EXPECT_NEAR(testing::At(workspace.Circuit, 1).Impedance, 67.671741, 1e-4);
  EXPECT_NEAR(testing::At(workspace.Circuit, 2).OddImpedance, 47.437709, 1e-4);
  EXPECT_NE(workspace.Design.DesignReport.find(" CLIN 10 11 13 12 ZE=67.6717"), std::string::npos)
      << workspace.Design.DesignReport;
}

TEST(UpdateCoupledLineDesign, BandEdgeChecks) {
  const struct {
    BandEdgeBoxes Boxes;
    std::vector<RecordedMessage> Messages;
  } cases[] = {
      {Boxes("1", "100"), {}},
      {Boxes("100000", "100000000", "KHZ"), {}},
      {Boxes("1", "100.0001"), {UpperEdgeMessage("100.0001")}},
      {Boxes("100.0001", "100.0002"), {LowerEdgeMessage("100.0001"), UpperEdgeMessage("100.0002")}},
      {Boxes("1.05", "1.05"), {kPassBandMessage}},
      {Boxes("1.05", "1"), {kPassBandMessage}},
      {Boxes("0", "1.05"), {LowerEdgeMessage("0")}},
      {Boxes("-1", "1.05"), {LowerEdgeMessage("-1")}},
      // Not a number reads 0, which fails the range and the order.
      {Boxes("1", "abc"), {UpperEdgeMessage("abc"), kPassBandMessage}},
      {Boxes("", ""), {LowerEdgeMessage(""), UpperEdgeMessage(""), kPassBandMessage}},
      {Boxes("1", "2", " MHZ "), {}},
      {Boxes("0", "1", "MHZ"), {LowerEdgeMessage("0", "MHZ")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("{" + c.Boxes.LowerText + "} {" + c.Boxes.UpperText + "} " + c.Boxes.UnitText);
    Workspace workspace = CoupledLineWorkspace({1, 2, 1});
    OpenCoupledLineDesigner(workspace);
    ScriptedDialogs dialogs;
    EXPECT_EQ(UpdateCoupledLineDesign(workspace, c.Boxes, dialogs), c.Messages.empty());
    EXPECT_EQ(dialogs.Messages, c.Messages);
    EXPECT_EQ(dialogs.StateChanges, c.Messages.empty() ? 1 : 0);
  }
}

// Edges 1 and 2 GHz: f0 - 2B is below 0.1 f0, so the sweep starts at 0.1 f0.
TEST(UpdateCoupledLineDesign, WideBandSweepStartsAtATenthOfTheCentre) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  OpenCoupledLineDesigner(workspace);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, Boxes("1", "2"), dialogs));
  const CircuitDescription& circuit = workspace.Circuit;
  EXPECT_NEAR(circuit.CenterFrequency, 1.4142136, 5e-8);
  EXPECT_NEAR(circuit.SweepStart, 0.1414214, 5e-8);
  EXPECT_NEAR(circuit.SweepStop, 3.4142136, 5e-8);
  EXPECT_NEAR(circuit.SweepIncrement, (3.4142136 - 0.1414214) / 40, 5e-8);
  EXPECT_DOUBLE_EQ(circuit.DetailStart, 1);
  EXPECT_DOUBLE_EQ(circuit.DetailStop, 2);
}

// Frequencies stay in the unit of the boxes.
TEST(UpdateCoupledLineDesign, DesignInMegahertz) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  OpenCoupledLineDesigner(workspace);
  ScriptedDialogs dialogs;
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, Boxes("1000", "1050", "MHZ"), dialogs));
  const CircuitDescription& circuit = workspace.Circuit;
  EXPECT_EQ(circuit.FrequencyUnit, "MHZ");
  EXPECT_EQ(circuit.FrequencyScale, 1e6);
  EXPECT_NEAR(circuit.CenterFrequency, 1024.6951, 5e-5);
  EXPECT_EQ(testing::ParamsAt(circuit, 2)[3], circuit.CenterFrequency);
  EXPECT_NEAR(testing::ParamsAt(circuit, 1)[0], 67.671741, 5e-7);
  EXPECT_NEAR(circuit.SweepStart, 924.6951, 5e-5);
  EXPECT_NE(workspace.Design.DesignReport.find("F=1024.695"), std::string::npos);
}

// A word other than the four is taken as typed and leaves the scale as it was.
TEST(UpdateCoupledLineDesign, AnotherUnitWordKeepsTheScale) {
  for (const double previousScale : {1e9, 1e6}) {
    Workspace workspace = CoupledLineWorkspace({1, 2, 1});
    OpenCoupledLineDesigner(workspace);
    workspace.Circuit.FrequencyScale = previousScale;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateCoupledLineDesign(workspace, Boxes("1", "1.05", " ghz"), dialogs));
    EXPECT_EQ(workspace.Circuit.FrequencyUnit, "ghz");
    EXPECT_EQ(workspace.Circuit.FrequencyScale, previousScale);
    EXPECT_NEAR(workspace.Circuit.CenterFrequency, 1.0246951, 5e-8);
  }
  // The range check reads the edges in the kept scale: 200 in gigahertz is refused, with the
  // word as typed.
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  OpenCoupledLineDesigner(workspace);
  ScriptedDialogs dialogs;
  EXPECT_FALSE(UpdateCoupledLineDesign(workspace, Boxes("1", "200", "ghz"), dialogs));
  EXPECT_EQ(dialogs.Messages, std::vector<RecordedMessage>{UpperEdgeMessage("200", "ghz")});
}

// g(0) and g(N+1) are rewritten from the new q each time.
TEST(UpdateCoupledLineDesign, RepeatedUpdatesGiveTheSameNetlist) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  ScriptedDialogs dialogs;
  const BandEdgeBoxes boxes = OpenCoupledLineDesigner(workspace);
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, boxes, dialogs));
  const DesignFields first = FieldsOf(workspace);
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, boxes, dialogs));
  EXPECT_EQ(FieldsOf(workspace), first);
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, Boxes("2", "2.2"), dialogs));
  EXPECT_NE(FieldsOf(workspace).DesignReport, first.DesignReport);
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, boxes, dialogs));
  EXPECT_EQ(FieldsOf(workspace), first);
  EXPECT_EQ(dialogs.StateChanges, 4);
}

// A refused band changes only TopologyCode and the unit, which are taken before the checks.
TEST(UpdateCoupledLineDesign, RefusedBandLeavesThePreviousDesign) {
  Workspace workspace = CoupledLineWorkspace({1, 2, 1});
  ScriptedDialogs dialogs;
  ASSERT_TRUE(UpdateCoupledLineDesign(workspace, OpenCoupledLineDesigner(workspace), dialogs));
  workspace.Circuit.TopologyCode = kLowPassTopology;
  const DesignFields before = FieldsOf(workspace);
  EXPECT_FALSE(UpdateCoupledLineDesign(workspace, Boxes("1500", "1400", "MHZ"), dialogs));
  EXPECT_EQ(dialogs.Messages, std::vector<RecordedMessage>{kPassBandMessage});
  EXPECT_EQ(FieldsOf(workspace), before);
  EXPECT_EQ(workspace.Circuit.TopologyCode, kCoupledLineTopology);
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "MHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e6);
  EXPECT_EQ(dialogs.StateChanges, 1);
}

// Values only a user-defined prototype could give: each is named in its own message, and the
// update changes nothing beyond TopologyCode and the unit.
TEST(UpdateCoupledLineDesign, UnusablePrototypeValuesAreRefused) {
  const struct {
    std::vector<double> G;
    std::vector<RecordedMessage> Messages;
  } cases[] = {
      {{1, 0, 1}, {{kPrototypeValueTitle, PrototypeValueMessage(2, "0")}}},
      {{1, -2.5, 1}, {{kPrototypeValueTitle, PrototypeValueMessage(2, "-2.5")}}},
      {{kNaN, 2, kInfinity},
       {{kPrototypeValueTitle, PrototypeValueMessage(1, "not a number")},
        {kPrototypeValueTitle, PrototypeValueMessage(3, "infinity")}}},
      {{1, -kInfinity}, {{kPrototypeValueTitle, PrototypeValueMessage(2, "-infinity")}}},
  };
  for (const auto& c : cases) {
    Workspace workspace = CoupledLineWorkspace(c.G);
    workspace.Circuit.FrequencyUnit = "MHZ";
    workspace.Circuit.FrequencyScale = 1e6;
    workspace.Circuit.TopologyCode = kBandPassTopology;
    const DesignFields before = FieldsOf(workspace);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(UpdateCoupledLineDesign(workspace, Boxes("1", "1.05"), dialogs));
    EXPECT_EQ(dialogs.Messages, c.Messages);
    EXPECT_EQ(FieldsOf(workspace), before);
    EXPECT_EQ(workspace.Circuit.TopologyCode, kCoupledLineTopology);
    EXPECT_EQ(workspace.Circuit.FrequencyUnit, "GHZ");
    EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e9);
    EXPECT_EQ(dialogs.StateChanges, 0);
  }
  // The checks of the boxes come first, then the prototype values, every failed check shown.
  Workspace workspace = CoupledLineWorkspace({1, 0, 1});
  ScriptedDialogs dialogs;
  EXPECT_FALSE(UpdateCoupledLineDesign(workspace, Boxes("1", "1"), dialogs));
  const std::vector<RecordedMessage> both = {kPassBandMessage,
                                             {kPrototypeValueTitle, PrototypeValueMessage(2, "0")}};
  EXPECT_EQ(dialogs.Messages, both);
}

// A design whose values could not be written is refused with its message and the records stay.
TEST(UpdateCoupledLineDesign, UnwritableDesignIsRefused) {
  const struct {
    const char* Name;
    std::vector<double> G;
    double Rs;
  } cases[] = {
      {"source of 0 ohm", {1, 2, 1}, 0},
      {"negative source", {1, 2, 1}, -50},
      {"source not a number", {1, 2, 1}, kNaN},
      {"inverter overflows", {1e-200, 1e-200, 1}, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Workspace workspace = CoupledLineWorkspace(c.G, "MMICAD", c.Rs);
    OpenCoupledLineDesigner(workspace);
    const DesignFields before = FieldsOf(workspace);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(UpdateCoupledLineDesign(workspace, Boxes("1", "1.05"), dialogs));
    const std::vector<RecordedMessage> expected = {{kUnusableDesignTitle, UnusableDesignMessage()}};
    EXPECT_EQ(dialogs.Messages, expected);
    EXPECT_EQ(FieldsOf(workspace), before);
    EXPECT_EQ(workspace.Circuit.TopologyCode, kCoupledLineTopology);
    EXPECT_EQ(dialogs.StateChanges, 0);
  }
}

// An order no table holds (the run refuses it before) designs nothing.
TEST(UpdateCoupledLineDesign, OrderOutsideTheTablesIsRefused) {
  for (const double order : {0.0, 31.0, -3.0, kNaN}) {
    Workspace workspace = CoupledLineWorkspace({1, 2, 1});
    workspace.Design.FilterOrder = order;
    OpenCoupledLineDesigner(workspace);
    const DesignFields before = FieldsOf(workspace);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(UpdateCoupledLineDesign(workspace, Boxes("1", "1.05"), dialogs)) << order;
    const std::vector<RecordedMessage> expected = {{kUnusableDesignTitle, UnusableDesignMessage()}};
    EXPECT_EQ(dialogs.Messages, expected) << order;
    EXPECT_EQ(FieldsOf(workspace), before) << order;
  }
}

// Order 1 and the largest order: N + 1 sections, the last on nodes 3N+1 .. 3N+4.
TEST(UpdateCoupledLineDesign, SmallestAndLargestOrders) {
  for (const int order : {1, 2, 30}) {
    SCOPED_TRACE(order);
    Workspace workspace = CoupledLineWorkspace(std::vector<double>(order, 1.5), "PSPICE");
    ScriptedDialogs dialogs;
    ASSERT_TRUE(UpdateCoupledLineDesign(workspace, OpenCoupledLineDesigner(workspace), dialogs));
    const CircuitDescription& circuit = workspace.Circuit;
    ASSERT_EQ(circuit.ElementCount, order + 1);
    const int b = 3 * order + 1;
    const std::array<int, 5> last = {0, b, b + 3, b + 1, b + 2};
    EXPECT_EQ(testing::NodeSlots(circuit, order + 1), last);
    EXPECT_EQ(workspace.Design.PrototypeValues[order + 1], workspace.Design.PrototypeValues[0]);
    // The end sections are the same; inverters between equal values are q / g.
    EXPECT_EQ(testing::ParamsAt(circuit, 1), testing::ParamsAt(circuit, order + 1));
    const std::string lastLine = " xCLIN" + std::to_string(order + 1) + " " + std::to_string(b) +
                                 " " + std::to_string(b + 1) + " " + std::to_string(b + 3) + " " +
                                 std::to_string(b + 2) + " CLIN PARAMS: ZOE=";
    EXPECT_NE(workspace.Design.DesignReport.find(lastLine), std::string::npos)
        << workspace.Design.DesignReport;
    EXPECT_NE(workspace.Design.DesignReport.find(" RL  " + std::to_string(b + 3) + " 0 50.00"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace qelmor
