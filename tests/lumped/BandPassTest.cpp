#include "lumped/BandPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lumped/LadderWorkspace.h"

namespace qelmor {
namespace {

using testing::LadderNodes;
using testing::LadderWorkspace;
using testing::NodePair;
using testing::RecordedMessage;
using testing::RecordedPrompt;
using testing::ScriptOnlyDialogs;

const std::string kTitle = "Band Pass Transformation";
const std::string kLowerPrompt = "Please enter the Lower 3 dB frequency:";
const std::string kUpperPrompt = "Please enter the Upper 3 dB frequency:";

RecordedMessage Refusal(const std::string& answer) {
  return {"Error in Cutoff Frequency!",
          "{" + answer +
              "} is outside the acceptable range of cutoff frequencies, please try again..."};
}

// The defaults are offered with seven trailing blanks; a refused answer is offered next.
TEST(AskBandEdges, ProposalsAreTheDefaultsThenTheRefusedAnswer) {
  struct EdgeCase {
    std::vector<std::string> Answers;
    double Lower;
    double Upper;
    std::vector<RecordedPrompt> Prompts;
    std::vector<RecordedMessage> Messages;
  };
  const std::vector<EdgeCase> cases = {
      // The defaults taken as they are offered.
      {{"1E9       ", "2E9       "},
       1e9,
       2e9,
       {{kLowerPrompt, kTitle, "1E9       "}, {kUpperPrompt, kTitle, "2E9       "}},
       {}},
      // Cancel, a negative and a too high lower edge; 1e12 is accepted for the upper edge
      // only, since a lower edge of 1e12 would leave no upper edge to accept.
      {{"", "-1", "1.5E12", "1E12", "999999999999", "1E12"},
       999999999999,
       1e12,
       {{kLowerPrompt, kTitle, "1E9       "},
        {kLowerPrompt, kTitle, ""},
        {kLowerPrompt, kTitle, "-1"},
        {kLowerPrompt, kTitle, "1.5E12"},
        {kLowerPrompt, kTitle, "1E12"},
        {kUpperPrompt, kTitle, "2E9       "}},
       {Refusal(""), Refusal("-1"), Refusal("1.5E12"), Refusal("1E12")}},
      // An upper edge below or equal to the lower one asks for the upper edge only.
      {{"5E8", "1E8", "5E8", "1000000000001", "1E12"},
       5e8,
       1e12,
       {{kLowerPrompt, kTitle, "1E9       "},
        {kUpperPrompt, kTitle, "2E9       "},
        {kUpperPrompt, kTitle, "1E8"},
        {kUpperPrompt, kTitle, "5E8"},
        {kUpperPrompt, kTitle, "1000000000001"}},
       {Refusal("1E8"), Refusal("5E8"), Refusal("1000000000001")}},
      // A prefix and "Hz" convert; a refused answer is repeated as typed.
      {{"-1GHz", "1.5THz", "1000 MHz", "1.5G"},
       1e9,
       1.5e9,
       {{kLowerPrompt, kTitle, "1E9       "},
        {kLowerPrompt, kTitle, "-1GHz"},
        {kLowerPrompt, kTitle, "1.5THz"},
        {kUpperPrompt, kTitle, "2E9       "}},
       {Refusal("-1GHz"), Refusal("1.5THz")}},
  };
  for (const EdgeCase& ec : cases) {
    SCOPED_TRACE("first answer {" + ec.Answers.front() + "}");
    Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
    ScriptOnlyDialogs dialogs;
    dialogs.TextAnswers.assign(ec.Answers.begin(), ec.Answers.end());
    const BandEdgeAnswers edges = AskBandEdges(workspace.Design, dialogs);
    EXPECT_EQ(edges.Lower, ec.Lower);
    EXPECT_EQ(edges.Upper, ec.Upper);
    EXPECT_EQ(dialogs.Prompts, ec.Prompts);
    EXPECT_EQ(dialogs.Messages, ec.Messages);
    EXPECT_EQ(workspace.Design.LastFrequencyText, "1E9") << "band edges are not remembered";
  }
}

// Series g = 1 and shunt g = 2 at f1 = 1 GHz, f2 = 2 GHz, 50 ohm.
constexpr double kSeriesL = 7.957753876;  // nH
constexpr double kSeriesC = 1.591550775;  // pF
constexpr double kShuntL = 1.989438469;   // nH
constexpr double kShuntC = 6.366203101;   // pF

void RunBandPass(Workspace& workspace, const std::string& f1, const std::string& f2) {
  ScriptOnlyDialogs dialogs;
  dialogs.TextAnswers = {f1, f2};
  BandPassTransform(workspace, dialogs);
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(BandPassTransform, ThirdOrderButterworthFromOneToTwoGigahertz) {
  struct LeadCase {
    int Leading;
    std::vector<std::vector<double>> Resonators;  // L in nH, C in pF
    std::vector<NodePair> Nodes;
  };
  // The shunt resonator of g = 1 has twice the inductance and half the capacitance of g = 2.
  const std::vector<LeadCase> cases = {
      {1,
       {{kSeriesL, kSeriesC}, {kShuntL, kShuntC}, {kSeriesL, kSeriesC}},
       {{1, 2}, {2, 0}, {2, 3}}},
      {2,
       {{2 * kShuntL, kShuntC / 2}, {2 * kSeriesL, kSeriesC / 2}, {2 * kShuntL, kShuntC / 2}},
       {{1, 0}, {1, 2}, {2, 0}}},
  };
  // The edges in plain hertz and with a prefix and unit word.
  const std::vector<std::vector<std::string>> answers = {{"1E9       ", "2E9       "},
                                                         {"1GHz", "2000 MHz"}};
  for (const auto& edges : answers) {
    for (const LeadCase& lc : cases) {
      Workspace workspace = LadderWorkspace({1, 2, 1}, lc.Leading, 50, 50);
      RunBandPass(workspace, edges[0], edges[1]);
      const CircuitDescription& c = workspace.Circuit;
      SCOPED_TRACE(edges[0] + " lead " + std::to_string(lc.Leading));

      EXPECT_EQ(c.TopologyCode, kBandPassTopology);
      EXPECT_EQ(c.FilterTitle, "Band Pass Filter");
      EXPECT_EQ(c.SourceTermination, 50);
      EXPECT_EQ(c.LoadTermination, 50);
      EXPECT_EQ(c.FrequencyUnit, "GHZ");
      EXPECT_EQ(c.FrequencyScale, 1e9);
      EXPECT_EQ(c.InductanceUnit, "nH");
      EXPECT_EQ(c.InductanceScale, 1e-9);
      EXPECT_EQ(c.CapacitanceUnit, "pF");
      EXPECT_EQ(c.CapacitanceScale, 1e-12);
      for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(c.ResonatorValues[i][1], lc.Resonators[i - 1][0], 1e-8) << i;
        EXPECT_NEAR(c.ResonatorValues[i][2], lc.Resonators[i - 1][1], 1e-8) << i;
        // Every resonator is tuned to f0 = sqrt(2) GHz with pi as 3.14159.
        const double w0 = 6.28318 * 1414213562.373095;
        EXPECT_NEAR(c.ResonatorValues[i][1] * 1e-9 * c.ResonatorValues[i][2] * 1e-12 * w0 * w0, 1,
                    1e-12);
      }
      EXPECT_EQ(LadderNodes(c, 3), lc.Nodes);
      // The list holds the resonators, their values the shown ones in SI units.
      for (int i = 1; i <= 3; ++i) {
        const NetworkElement& e = c.Elements.at(i - 1);
        const bool series = (i % 2 == 1) == (workspace.Design.LeadingElement == 1);
        EXPECT_EQ(e.Kind,
                  series ? ElementKind::SeriesArmSeriesLC : ElementKind::ShuntArmParallelLC);
        EXPECT_EQ(e.Henry, c.ResonatorValues[i][1] * 1e-9);
        EXPECT_EQ(e.Farad, c.ResonatorValues[i][2] * 1e-12);
      }
      EXPECT_NEAR(c.SweepStart, 0.1414213562, 1e-10);  // f0 - 2 BW is negative
      EXPECT_NEAR(c.SweepStop, 3.414213562, 1e-9);
      EXPECT_NEAR(c.SweepIncrement, 0.08181980515, 1e-11);
      EXPECT_DOUBLE_EQ(c.DetailStart, 1);
      EXPECT_DOUBLE_EQ(c.DetailStop, 2);
    }
  }
}

TEST(BandPassTransform, SweepStartsAtTheLargerOfTwoBandwidthsBelowAndATenthOfF0) {
  struct SweepCase {
    std::string F1;
    std::string F2;
    double F1Hertz;
    double F2Hertz;
    std::string Unit;
    double Start;
    double Stop;
  };
  const double narrowF0 = std::sqrt(1.1e18);
  const std::vector<SweepCase> cases = {
      {"1E9", "1.1E9", 1e9, 1.1e9, "GHZ", (narrowF0 - 0.2e9) / 1e9, (narrowF0 + 0.2e9) / 1e9},
      {"1E3", "1E5", 1e3, 1e5, "KHZ", 1, 198 + 10},
  };
  for (const SweepCase& sc : cases) {
    Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
    RunBandPass(workspace, sc.F1, sc.F2);
    const CircuitDescription& c = workspace.Circuit;
    SCOPED_TRACE(sc.F1);
    EXPECT_EQ(c.FrequencyUnit, sc.Unit);
    EXPECT_NEAR(c.SweepStart, sc.Start, 1e-9);
    EXPECT_NEAR(c.SweepStop, sc.Stop, 1e-9);
    EXPECT_NEAR(c.SweepIncrement, (sc.Stop - sc.Start) / 40, 1e-9);
    EXPECT_NEAR(c.DetailStart * c.FrequencyScale, sc.F1Hertz, 1e-3);
    EXPECT_NEAR(c.DetailStop * c.FrequencyScale, sc.F2Hertz, 1e-3);
  }
}

TEST(BandPassTransform, UnitsFollowTheFirstResonatorWithTheNanoMicroWord) {
  // Shunt first at 1 ohm, f1 = 100 kHz, f2 = 200 kHz: position 1 has L = 0.796 uH (in nH) and
  // C = 1.59 uF (in nF, not uF); position 2 has L = 1.59 uH, still written in nH.
  Workspace workspace = LadderWorkspace({1, 1}, 2, 1, 1);
  RunBandPass(workspace, "1E5", "2E5");
  const CircuitDescription& c = workspace.Circuit;
  const double bandwidth = 6.28318 * 1e5;
  const double w0 = 6.28318 * std::sqrt(2e10);
  EXPECT_EQ(c.FrequencyUnit, "KHZ");
  EXPECT_EQ(c.InductanceUnit, "nH");
  EXPECT_EQ(c.InductanceScale, 1e-9);
  EXPECT_EQ(c.CapacitanceUnit, "nF");
  EXPECT_EQ(c.CapacitanceScale, 1e-9);
  EXPECT_NEAR(c.ResonatorValues[1][1], bandwidth / (w0 * w0) * 1e9, 1e-9);
  EXPECT_NEAR(c.ResonatorValues[1][2], 1 / bandwidth * 1e9, 1e-9);
  EXPECT_NEAR(c.ResonatorValues[2][1], 1 / bandwidth * 1e9, 1e-9);
  EXPECT_NEAR(c.ResonatorValues[2][2], bandwidth / (w0 * w0) * 1e9, 1e-9);
  EXPECT_EQ(LadderNodes(c, 2), (std::vector<NodePair>{{1, 0}, {1, 2}}));
}

}  // namespace
}  // namespace qelmor
