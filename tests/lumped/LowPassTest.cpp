#include "lumped/LowPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "lumped/LadderWorkspace.h"
#include "support/ScratchDirectory.h"

namespace qelmor {
namespace {

using testing::ExpectLadderList;
using testing::LadderNodes;
using testing::LadderWorkspace;
using testing::NodePair;
using testing::ScriptOnlyDialogs;

// Runs the low pass with one cutoff answer.
void RunLowPass(Workspace& workspace, const std::string& cutoff) {
  ScriptOnlyDialogs dialogs;
  dialogs.TextAnswers = {cutoff};
  LowPassTransform(workspace, dialogs);
  ASSERT_EQ(dialogs.Prompts.size(), 1u);
  EXPECT_EQ(dialogs.Prompts[0].Title, "Low Pass Transformation");
}

// g = 1 at 50 ohm as an inductor and as a capacitor: nH and pF at 1 GHz, uH and nF at 1 MHz.
constexpr double kInductorOfOne = 7.957753876;
constexpr double kCapacitorOfOne = 3.183101550;

TEST(LowPassTransform, ThirdOrderButterworthAtOneGigahertz) {
  struct LeadCase {
    int Leading;
    std::vector<double> Values;  // nH or pF
    std::vector<NodePair> Nodes;
  };
  // g = 2 is twice the element of g = 1: a 6.366203101 pF shunt or 15.9 nH series element.
  const std::vector<LeadCase> cases = {
      {1, {kInductorOfOne, 2 * kCapacitorOfOne, kInductorOfOne}, {{1, 2}, {2, 0}, {2, 3}}},
      {2, {kCapacitorOfOne, 2 * kInductorOfOne, kCapacitorOfOne}, {{1, 0}, {1, 2}, {2, 0}}},
  };
  for (const LeadCase& lc : cases) {
    Workspace workspace = LadderWorkspace({1, 2, 1}, lc.Leading, 50, 50);
    RunLowPass(workspace, "1E9");
    const CircuitDescription& c = workspace.Circuit;
    SCOPED_TRACE(lc.Leading);

    EXPECT_EQ(c.TopologyCode, kLowPassTopology);
    EXPECT_EQ(c.FilterTitle, "Low Pass Filter");
    EXPECT_EQ(c.SourceTermination, 50);
    EXPECT_EQ(c.LoadTermination, 50);
    EXPECT_EQ(c.FrequencyUnit, "GHZ");
    EXPECT_EQ(c.FrequencyScale, 1e9);
    EXPECT_EQ(c.InductanceUnit, "nH");
    EXPECT_EQ(c.InductanceScale, 1e-9);
    EXPECT_EQ(c.CapacitanceUnit, "pF");
    EXPECT_EQ(c.CapacitanceScale, 1e-12);
    EXPECT_DOUBLE_EQ(c.SweepStart, 0.1);
    EXPECT_DOUBLE_EQ(c.SweepStop, 2.5);
    EXPECT_DOUBLE_EQ(c.SweepIncrement, 0.06);
    EXPECT_DOUBLE_EQ(c.DetailStart, 0.1);
    EXPECT_DOUBLE_EQ(c.DetailStop, 1);
    ExpectLadderList(workspace, ElementKind::SeriesInductor, ElementKind::ShuntCapacitor,
                     c.LowPassValues);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(c.LowPassValues[i], lc.Values[i - 1], 1e-8) << i;
    EXPECT_EQ(LadderNodes(c, 3), lc.Nodes);
    EXPECT_EQ(workspace.Design.LastFrequencyText, "1E9");
  }
}

// Independent of the program's pi: values agree with the textbook ones to the sixth digit.
TEST(LowPassTransform, ElementValuesFollowTheTextbookFormulas) {
  struct ScalingCase {
    std::vector<double> G;
    double Rs;
    double Fc;
    std::string Answer;
  };
  const std::vector<ScalingCase> cases = {
      {{1, 2, 1}, 50, 1e9, "1E9"},
      {{0.7654, 1.8478, 1.8478, 0.7654}, 75, 2.5e6, "2.5E6"},
      {{1.5963, 1.0967, 1.5963}, 600, 3400, "3400"},
      {{0.618, 1.618, 2, 1.618, 0.618}, 1, 12.5, "12.5"},
  };
  constexpr double pi = std::numbers::pi;
  for (const ScalingCase& sc : cases) {
    for (int leading : {1, 2}) {
      Workspace workspace = LadderWorkspace(sc.G, leading, sc.Rs, sc.Rs);
      RunLowPass(workspace, sc.Answer);
      const CircuitDescription& c = workspace.Circuit;
      for (std::size_t k = 0; k < sc.G.size(); ++k) {
        const int position = static_cast<int>(k) + 1;
        const bool inductor = (position % 2 == 1) == (leading == 1);
        const double textbook =
            inductor ? sc.G[k] * sc.Rs / (2 * pi * sc.Fc) : sc.G[k] / (sc.Rs * 2 * pi * sc.Fc);
        const double scale = inductor ? c.InductanceScale : c.CapacitanceScale;
        EXPECT_NEAR(c.LowPassValues[position] * scale / textbook, 1, 1e-6)
            << "fc " << sc.Fc << " lead " << leading << " position " << position;
      }
    }
  }
}

TEST(LowPassTransform, UnitsFollowTheFirstPairOnly) {
  // 2 pi fc = 6.28318e9; the last values lie decades away from the first pair.
  Workspace workspace = LadderWorkspace({1, 2, 0.0063, 31.4159}, 1, 50, 50);
  RunLowPass(workspace, "1E9");
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_EQ(c.InductanceUnit, "nH");
  EXPECT_EQ(c.CapacitanceUnit, "pF");
  EXPECT_NEAR(c.LowPassValues[3], 0.0063 * 50 / 6.28318, 1e-12);        // about 0.05 nH
  EXPECT_NEAR(c.LowPassValues[4], 31.4159 / 50 / 6.28318 * 1e3, 1e-9);  // 100 pF
}

TEST(LowPassTransform, MicroWordDependsOnTheLeadingElement) {
  // At 1 Hz and 1 ohm, g = 6.28318e-5 is a capacitor of 1e-5 F, in the micro range.
  struct MicroCase {
    int Leading;
    std::string Word;
    double Scale;
  };
  for (const MicroCase& mc : std::vector<MicroCase>{{1, "nF", 1e-9}, {2, "uF", 1e-6}}) {
    const double capacitorG = 6.28318e-5;
    const std::vector<double> g =
        mc.Leading == 1 ? std::vector<double>{1, capacitorG} : std::vector<double>{capacitorG, 1};
    Workspace workspace = LadderWorkspace(g, mc.Leading, 1, 1);
    RunLowPass(workspace, "1");
    const CircuitDescription& c = workspace.Circuit;
    const int capacitorPosition = mc.Leading == 1 ? 2 : 1;
    SCOPED_TRACE(mc.Leading);
    EXPECT_EQ(c.CapacitanceUnit, mc.Word);
    EXPECT_EQ(c.CapacitanceScale, mc.Scale);
    EXPECT_NEAR(c.LowPassValues[capacitorPosition] * mc.Scale, 1e-5, 1e-15);
    EXPECT_EQ(c.FrequencyUnit, "HZ");
  }
}

TEST(LowPassTransform, FirstValueInAGapKeepsThePreviousDesignsUnit) {
  // 1 H or more has no unit of its own: a 2 H first inductor is written in the unit the
  // workspace already holds, the start-up one (no word, scale 1) unless a design left uH.
  struct GapCase {
    bool AfterAMicrohenryDesign;
    std::string Unit;
    double Scale;
    double Value;
    double Tolerance;
  };
  const std::vector<GapCase> cases = {{true, "uH", 1e-6, 2e6, 1e-6}, {false, "", 1, 2, 1e-12}};
  for (const GapCase& gc : cases) {
    Workspace workspace = LadderWorkspace({6.28318 * 2, 2}, 1, 1, 1);
    if (gc.AfterAMicrohenryDesign) {
      workspace.Circuit.InductanceUnit = "uH";
      workspace.Circuit.InductanceScale = 1e-6;
    }
    RunLowPass(workspace, "1");
    SCOPED_TRACE(gc.AfterAMicrohenryDesign ? "after uH" : "fresh");
    EXPECT_EQ(workspace.Circuit.InductanceUnit, gc.Unit);
    EXPECT_EQ(workspace.Circuit.InductanceScale, gc.Scale);
    EXPECT_NEAR(workspace.Circuit.LowPassValues[1], gc.Value, gc.Tolerance);
  }
}

TEST(LowPassTransform, OddOrderComputesPositionNPlusOneFromItsG) {
  Workspace workspace = LadderWorkspace({1, 2, 1}, 1, 50, 50);
  workspace.Design.PrototypeValues[4] = 3;
  workspace.Circuit.LowPassValues[5] = -1;
  RunLowPass(workspace, "1E9");
  EXPECT_NEAR(workspace.Circuit.LowPassValues[4], 3 * kCapacitorOfOne, 1e-8);
  EXPECT_EQ(workspace.Circuit.LowPassValues[5], -1);
}

TEST(LowPassTransform, SingleElementTakesTheOtherUnitFromPositionTwo) {
  struct SingleCase {
    int Leading;
    double G2;
    std::string InductanceUnit;
    std::string CapacitanceUnit;
  };
  // At 1 MHz and 50 ohm: g(2) = 0 gives the smallest units; g(2) = 1 is a 7.96 uH inductor
  // or a 3.18 nF capacitor.
  const std::vector<SingleCase> cases = {
      {1, 0, "uH", "pF"}, {1, 1, "uH", "nF"}, {2, 0, "nH", "nF"}, {2, 1, "uH", "nF"}};
  for (const SingleCase& sc : cases) {
    Workspace workspace = LadderWorkspace({1}, sc.Leading, 50, 50);
    workspace.Design.PrototypeValues[2] = sc.G2;
    RunLowPass(workspace, "1E6");
    const CircuitDescription& c = workspace.Circuit;
    SCOPED_TRACE(sc.Leading);
    EXPECT_EQ(c.InductanceUnit, sc.InductanceUnit);
    EXPECT_EQ(c.CapacitanceUnit, sc.CapacitanceUnit);
    EXPECT_EQ(LadderNodes(c, 1),
              (std::vector<NodePair>{sc.Leading == 1 ? NodePair{1, 2} : NodePair{1, 0}}));
    EXPECT_NEAR(c.LowPassValues[1], sc.Leading == 1 ? kInductorOfOne : kCapacitorOfOne, 1e-8);
  }
}

// The answer is read in hertz, an SI prefix or "Hz" after the number converting and any other
// letters ignored; the sweep runs from a tenth of the cutoff to 2.5 times it, in the unit of
// the cutoff's decade.
TEST(LowPassTransform, CutoffIsInHertzAndTheSweepInTheChosenUnit) {
  struct CutoffCase {
    std::string Answer;
    std::string Unit;
    double Scale;
    double Start;
    double Stop;
    double DetailStop;
  };
  const std::vector<CutoffCase> cases = {
      {"1.5G", "GHZ", 1e9, 0.15, 3.75, 1.5},
      {"1500 MHz", "GHZ", 1e9, 0.15, 3.75, 1.5},
      {"1.5Gz", "HZ", 1, 0.15, 3.75, 1.5},
      {"1.5 m", "HZ", 1, 0.00015, 0.00375, 0.0015},
      {"999999999", "MHZ", 1e6, 99.9999999, 2499.9999975, 999.999999},
  };
  for (const CutoffCase& cc : cases) {
    Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
    RunLowPass(workspace, cc.Answer);
    const CircuitDescription& c = workspace.Circuit;
    SCOPED_TRACE(cc.Answer);
    EXPECT_EQ(c.FrequencyUnit, cc.Unit);
    EXPECT_EQ(c.FrequencyScale, cc.Scale);
    EXPECT_DOUBLE_EQ(c.SweepStart, cc.Start);
    EXPECT_DOUBLE_EQ(c.SweepStop, cc.Stop);
    EXPECT_DOUBLE_EQ(c.SweepIncrement, (cc.Stop - cc.Start) / 40);
    EXPECT_DOUBLE_EQ(c.DetailStop, cc.DetailStop);
    EXPECT_EQ(workspace.Design.LastFrequencyText, cc.Answer);
  }
}

// A cutoff typed with a prefix and unit word writes the worked example's netlist byte for byte:
// DIM FREQ=1.000E9 and the 1 GHz element values.
TEST(LowPassTransform, PrefixedCutoffWritesTheWorkedExample) {
  for (const std::string cutoff : {"1GHz", "1 G", "1000MHz", "1E6kHz"}) {
    SCOPED_TRACE(cutoff);
    Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
    workspace.Design.NetlistFormat = "MMICAD";
    RunLowPass(workspace, cutoff);
    EXPECT_EQ(workspace.Design.DesignReport,
              testing::ReadTestData("mmicad_butterworth_lpf_n3.ckt"));
  }
}

TEST(NormalizedLowPassTransform, AfterAGigahertzDesignEverythingIsNormalized) {
  Workspace workspace = LadderWorkspace({1, 2, 1}, 1, 50, 100);
  RunLowPass(workspace, "1E9");
  workspace.Design.MessageText = "earlier";

  NormalizedLowPassTransform(workspace);
  const DesignState& s = workspace.Design;
  const CircuitDescription& c = workspace.Circuit;
  EXPECT_EQ(s.MessageText, "Normalized Lowpass Prototype Filter Components:\r\n");
  // No writer for this format word: the report box keeps the transformation's own text.
  EXPECT_EQ(s.DesignReport,
            "Normalized Lowpass Prototype Filter Components:\r\n"
            "Wc=1 rad/sec, Normalized Source Resistance=1\r\n");
  EXPECT_EQ(c.TopologyCode, kNormalizedLowPassTopology);
  EXPECT_EQ(c.FilterTitle, "Low Pass Filter");
  EXPECT_EQ(c.SourceTermination, 1);
  EXPECT_EQ(c.LoadTermination, 2);
  EXPECT_EQ(c.FrequencyUnit, "HZ");
  EXPECT_EQ(c.FrequencyScale, 1);
  EXPECT_EQ(c.InductanceUnit, "H");
  EXPECT_EQ(c.InductanceScale, 1);
  EXPECT_EQ(c.CapacitanceUnit, "F");
  EXPECT_EQ(c.CapacitanceScale, 1);
  EXPECT_DOUBLE_EQ(c.SweepStart, 0.0015915507752443827);
  EXPECT_DOUBLE_EQ(c.SweepStop, 0.3978876938110957);
  EXPECT_DOUBLE_EQ(c.SweepIncrement, 0.007957753876221914);
  EXPECT_DOUBLE_EQ(c.DetailStart, 0.0015915507752443827);
  EXPECT_DOUBLE_EQ(c.DetailStop, 0.15915507752443828);
  std::array<double, kPositionSlots> prototype{};
  for (int i = 1; i <= 3; ++i) prototype[i] = workspace.Design.PrototypeValues[i];
  ExpectLadderList(workspace, ElementKind::SeriesInductor, ElementKind::ShuntCapacitor, prototype);
  EXPECT_EQ(LadderNodes(c, 3), (std::vector<NodePair>{{1, 2}, {2, 0}, {2, 3}}));
}

}  // namespace
}  // namespace qelmor
