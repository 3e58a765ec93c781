// The sweep's last guard: a lossless network whose power sums stray from 1 lost its precision,
// and the analyzer reports it instead of keeping numbers that are not physical.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/PrecisionGuard.h"
#include "analyzer/Simulation.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::ScriptedDialogs;

Workspace SweptLowPass() {
  Workspace workspace = testing::SweepReadyLowPass();
  workspace.Sweep.SweepSteps = 50;
  EXPECT_FALSE(RunSweep(workspace, nullptr).has_value());
  return workspace;
}

TEST(LostPrecisionProblem, NamesTheFirstStrayingSumItsFrequencyAndTheExtremeValue) {
  const Workspace workspace = SweptLowPass();
  EXPECT_EQ(LostPrecisionProblem(workspace, workspace.Sweep), std::nullopt);

  // Within the tolerance the sweep stands; past it the first point that strays is named.
  SweepData within = workspace.Sweep;
  within.SweepResult[S11][3].Magnitude *= 1 + 1e-7;
  EXPECT_EQ(LostPrecisionProblem(workspace, within), std::nullopt);

  SweepData forward = workspace.Sweep;
  forward.SweepResult[S21][10] = {0, 0};
  forward.SweepResult[S21][20] = {0, 0};
  const auto message = LostPrecisionProblem(workspace, forward);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->find(" The simulation lost its precision at 0.58 GHZ: |S11|^2 + |S21|^2 is "),
            0u)
      << *message;

  // The reverse sum alone, with an element far from the terminations named.
  Workspace extreme = workspace;
  extreme.Circuit.Elements[1].Farad = 1e-40;
  SweepData backward = workspace.Sweep;
  backward.SweepResult[S22][0].Magnitude = 2;
  const auto reverse = LostPrecisionProblem(extreme, backward);
  ASSERT_TRUE(reverse.has_value());
  EXPECT_NE(reverse->find("at 0.1 GHZ: |S22|^2 + |S12|^2 is "), std::string::npos) << *reverse;
  EXPECT_NE(reverse->find("The most extreme value of the design, Element 2 (ParCap) = 1E-40 F,"),
            std::string::npos)
      << *reverse;

  // Not a number at all is a strayed sum too.
  SweepData broken = workspace.Sweep;
  broken.SweepResult[S11][5].Magnitude = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(LostPrecisionProblem(workspace, broken).has_value());
  EXPECT_NE(LostPrecisionProblem(workspace, broken)->find("is not a number"), std::string::npos);
}

// The window's Sweep: a top-C filter between terminations a hundred decades below its
// resonators loses the sweep's precision; the message names the source, nothing of the sweep
// is kept, and a sweep of the same window's earlier results stays as it was.
TEST(LostPrecisionProblem, TheSweepClickReportsItAndKeepsThePreviousSweep) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace =
      testing::Synthesize({.Response = "Butterworth",
                           .Transformation = "TOP-C BP",
                           .Boxes = {"1e-100", "1e-100", "5"},
                           .Window = testing::TopC(BandEdgeBoxes{"1", "1.05", "GHZ"}, {"2"})},
                          messages);
  PrepareSimulation(workspace);
  const AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  const SweepData previous = SweptLowPass().Sweep;
  workspace.Sweep = previous;
  ScriptedDialogs dialogs;
  EXPECT_FALSE(SweepClicked(workspace, dialogs, form, nullptr));
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(dialogs.Messages[0].Title, "Error in Simulation Precision!");
  EXPECT_NE(dialogs.Messages[0].Text.find("Rs = 1E-100 ohm"), std::string::npos)
      << dialogs.Messages[0].Text;
  EXPECT_EQ(workspace.Sweep.SweepFrequencies, previous.SweepFrequencies);
  EXPECT_EQ(workspace.Sweep.SweepResult[S21][7].Magnitude, previous.SweepResult[S21][7].Magnitude);
  EXPECT_TRUE(workspace.Sweep.Completed);
}

}  // namespace
}  // namespace qelmor
