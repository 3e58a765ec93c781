#include "lumped/HighPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumped/LadderWorkspace.h"

namespace qelmor {
namespace {

using testing::LadderNodes;
using testing::LadderWorkspace;
using testing::NodePair;
using testing::RecordedPrompt;
using testing::ScriptOnlyDialogs;

void RunHighPass(Workspace& workspace, const std::string& cutoff) {
  ScriptOnlyDialogs dialogs;
  dialogs.TextAnswers = {cutoff};
  HighPassTransform(workspace, dialogs);
  ASSERT_EQ(dialogs.Prompts.size(), 1u);
  EXPECT_EQ(dialogs.Prompts[0].Title, "High Pass Transformation");
}

TEST(HighPassTransform, ThirdOrderButterworthAtOneGigahertz) {
  struct LeadCase {
    int Leading;
    std::vector<double> Values;  // nH or pF
    std::vector<NodePair> Nodes;
  };
  // Series g = 1 is a 3.183101550 pF capacitor; shunt g = 2 a 3.978876938 nH inductor.
  const std::vector<LeadCase> cases = {
      {1, {3.183101550, 3.978876938, 3.183101550}, {{1, 2}, {2, 0}, {2, 3}}},
      {2, {7.957753876, 1.591550775, 7.957753876}, {{1, 0}, {1, 2}, {2, 0}}},
  };
  for (const LeadCase& lc : cases) {
    Workspace workspace = LadderWorkspace({1, 2, 1}, lc.Leading, 50, 50);
    RunHighPass(workspace, "1E9");
    const CircuitDescription& c = workspace.Circuit;
    SCOPED_TRACE(lc.Leading);

    EXPECT_EQ(c.TopologyCode, kHighPassTopology);
    EXPECT_EQ(c.FilterTitle, "High Pass Filter");
    EXPECT_EQ(c.SourceTermination, 50);
    EXPECT_EQ(c.LoadTermination, 50);
    EXPECT_EQ(c.FrequencyUnit, "GHZ");
    EXPECT_EQ(c.FrequencyScale, 1e9);
    EXPECT_EQ(c.InductanceUnit, "nH");
    EXPECT_EQ(c.InductanceScale, 1e-9);
    EXPECT_EQ(c.CapacitanceUnit, "pF");
    EXPECT_EQ(c.CapacitanceScale, 1e-12);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(c.HighPassValues[i], lc.Values[i - 1], 1e-8) << i;
    EXPECT_EQ(LadderNodes(c, 3), lc.Nodes);
    EXPECT_DOUBLE_EQ(c.SweepStart, 0.1);
    EXPECT_DOUBLE_EQ(c.SweepStop, 2);
    EXPECT_DOUBLE_EQ(c.SweepIncrement, 0.0475);
    EXPECT_DOUBLE_EQ(c.DetailStart, 1);
    EXPECT_DOUBLE_EQ(c.DetailStop, 2);
    testing::ExpectLadderList(workspace, ElementKind::SeriesCapacitor, ElementKind::ShuntInductor,
                              c.HighPassValues);
  }
}

TEST(HighPassTransform, OddOrderLeavesPositionNPlusOneAlone) {
  Workspace workspace = LadderWorkspace({1, 2, 1}, 1, 50, 50);
  workspace.Design.PrototypeValues[4] = 3;
  workspace.Circuit.HighPassValues[4] = -1;
  RunHighPass(workspace, "1E9");
  EXPECT_EQ(workspace.Circuit.HighPassValues[4], -1);
}

TEST(HighPassTransform, MicroWordDependsOnTheLeadingElement) {
  // At 1 Hz and 1 ohm a capacitor of g = 1/(6.28318 * 1e-5) is 1e-5 F.
  const double capacitorG = 1 / (6.28318 * 1e-5);
  struct MicroCase {
    int Leading;
    std::string Word;
    double Scale;
  };
  for (const MicroCase& mc : std::vector<MicroCase>{{1, "nF", 1e-9}, {2, "uF", 1e-6}}) {
    const std::vector<double> g =
        mc.Leading == 1 ? std::vector<double>{capacitorG, 1} : std::vector<double>{1, capacitorG};
    Workspace workspace = LadderWorkspace(g, mc.Leading, 1, 1);
    RunHighPass(workspace, "1");
    const CircuitDescription& c = workspace.Circuit;
    const int capacitorPosition = mc.Leading == 1 ? 1 : 2;
    SCOPED_TRACE(mc.Leading);
    EXPECT_EQ(c.CapacitanceUnit, mc.Word);
    EXPECT_EQ(c.CapacitanceScale, mc.Scale);
    EXPECT_NEAR(c.HighPassValues[capacitorPosition] * mc.Scale, 1e-5, 1e-15);
    EXPECT_EQ(c.InductanceUnit, "mH");  // 1/6.28318 H
  }
}

// With one element the absent kind keeps the previous design's unit; a stale value at
// position 2 must not pick one.
TEST(HighPassTransform, SingleElementKeepsTheAbsentKindsUnit) {
  struct SingleCase {
    int Leading;
    std::string InductanceUnit;
    double InductanceScale;
    std::string CapacitanceUnit;
    double CapacitanceScale;
  };
  const std::vector<SingleCase> cases = {{1, "mH", 1e-3, "pF", 1e-12}, {2, "nH", 1e-9, "mF", 1e-3}};
  for (const SingleCase& sc : cases) {
    Workspace workspace = LadderWorkspace({1}, sc.Leading, 50, 50);
    workspace.Design.PrototypeValues[2] = 1;
    workspace.Circuit.HighPassValues[2] = 0.5;
    workspace.Circuit.InductanceUnit = "mH";
    workspace.Circuit.InductanceScale = 1e-3;
    workspace.Circuit.CapacitanceUnit = "mF";
    workspace.Circuit.CapacitanceScale = 1e-3;
    RunHighPass(workspace, "1E9");
    const CircuitDescription& c = workspace.Circuit;
    SCOPED_TRACE(sc.Leading);
    EXPECT_EQ(c.InductanceUnit, sc.InductanceUnit);
    EXPECT_EQ(c.InductanceScale, sc.InductanceScale);
    EXPECT_EQ(c.CapacitanceUnit, sc.CapacitanceUnit);
    EXPECT_EQ(c.CapacitanceScale, sc.CapacitanceScale);
    // g = 1 alone: a 3.183 pF series capacitor or a 7.958 nH shunt inductor.
    EXPECT_NEAR(c.HighPassValues[1], sc.Leading == 1 ? 3.183101550 : 7.957753876, 1e-8);
    EXPECT_EQ(c.HighPassValues[2], 0.5);
    EXPECT_EQ(LadderNodes(c, 1),
              (std::vector<NodePair>{sc.Leading == 1 ? NodePair{1, 2} : NodePair{1, 0}}));
  }
}

TEST(HighPassTransform, SharesTheLastAnswerWithTheLowPassPrompt) {
  Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
  workspace.Design.LastFrequencyText = "3E6";
  ScriptOnlyDialogs dialogs;
  dialogs.TextAnswers = {"-1", "999999999"};
  HighPassTransform(workspace, dialogs);
  const std::string prompt = "Please enter the 3 dB cut off frequency:";
  const std::vector<RecordedPrompt> prompts = {{prompt, "High Pass Transformation", "3E6"},
                                               {prompt, "High Pass Transformation", "-1"}};
  EXPECT_EQ(dialogs.Prompts, prompts);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Title, "Error in Cutoff Frequency!");
  EXPECT_EQ(workspace.Design.LastFrequencyText, "999999999");
  EXPECT_EQ(workspace.Circuit.FrequencyUnit, "MHZ");
  EXPECT_EQ(workspace.Circuit.FrequencyScale, 1e6);
  EXPECT_NEAR(workspace.Circuit.SweepStop, 1999.999998, 1e-9);
  EXPECT_NEAR(workspace.Circuit.DetailStart, 999.999999, 1e-9);
}

}  // namespace
}  // namespace qelmor
