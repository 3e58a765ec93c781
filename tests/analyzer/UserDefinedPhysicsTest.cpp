// The built-in element tables as networks: a normalized low pass from a table row, designed
// through the user-defined window's steps and swept by the built-in simulator, is 3 dB down
// at 1 rad/s, the cutoff the tables are normalized to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "analyzer/Complex.h"
#include "analyzer/Simulation.h"
#include "lumped/LowPass.h"
#include "model/NumberText.h"
#include "prototype/ElementTables.h"
#include "prototype/UserDefinedPrototype.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::ScriptedDialogs;

// 1 rad/s in the simulator's hertz.
constexpr double kOneRadian = 1 / (2 * kSimulationPi);
constexpr int kSteps = 100;

// A normalized low pass of order n, 50 ohm at both ends, from the table chosen in the
// user-defined window, swept from 0.5 to 1.5 rad/s: point kSteps / 2 lies at 1 rad/s.
Workspace TableLowPass(std::string_view table, int n, int leading) {
  Workspace workspace =
      testing::PrototypeWorkspace({"User Defined", "NLPF", {"50", "50", PlainNumber(n)}});
  DesignState& state = workspace.Design;
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {leading};
  UserDefinedForm form = SetUpUserDefinedForm(workspace);
  ChooseUserDefinedSource(form, state, table);
  EXPECT_TRUE(ContinueUserDefined(form, state, dialogs));
  EXPECT_EQ(state.ReverseFlag, 0);
  EXPECT_EQ(state.LeadingElement, leading);
  NormalizedLowPassTransform(workspace);
  PrepareSimulation(workspace);

  CircuitDescription& circuit = workspace.Circuit;
  EXPECT_EQ(circuit.FrequencyUnit, "HZ");
  circuit.SweepStart = 0.5 * kOneRadian;
  circuit.SweepStop = 1.5 * kOneRadian;
  workspace.Sweep.SweepSteps = kSteps;
  EXPECT_FALSE(SweepProblem(workspace).has_value());
  RunSweep(workspace, nullptr);
  EXPECT_NEAR(workspace.Sweep.SweepFrequencies[kSteps / 2], kOneRadian, 1e-15);
  return workspace;
}

double PowerGain(const SweepData& sweep, int i) {
  const double s21 = sweep.SweepResult[S21][i].Magnitude;
  return s21 * s21;
}

TEST(UserDefinedPhysics, BesselAndGaussianOfOrderFiveAreThreeDbDownAtTheCutoff) {
  for (const char* table : {"Bessel", "Gaussian"}) {
    for (const int leading : {1, 2}) {
      SCOPED_TRACE(::testing::Message()
                   << table << " N=5, " << (leading == 1 ? "series" : "shunt") << " first");
      const Workspace workspace = TableLowPass(table, 5, leading);
      const SweepData& sweep = workspace.Sweep;
      const double gain = PowerGain(sweep, kSteps / 2);
      // Measured: 0.500017 (Bessel) and 0.500014 (Gaussian), for either leading element.
      EXPECT_NEAR(gain, 0.5, 1e-4);
      // Neither response ripples: the gain falls all the way through the sweep, and what is
      // not transmitted is reflected.
      for (int i = 1; i <= kSteps; ++i) {
        EXPECT_LT(PowerGain(sweep, i), PowerGain(sweep, i - 1)) << "point " << i;
        const double s11 = sweep.SweepResult[S11][i].Magnitude;
        EXPECT_NEAR(s11 * s11 + PowerGain(sweep, i), 1, 1e-9) << "point " << i;
      }
    }
  }
}

// Every row is 3 dB down at 1 rad/s. Measured: within 4e-5 of 0.5 for all rows but three
// of "Gaussian to 6dB", whose published values are less exact: N=4 gives 0.49874, N=8 0.50798
// and N=10 0.47066 (3.27 dB down). Those three are held only to a wide band.
bool LessExactRow(std::string_view table, int n) {
  return table == "Gaussian to 6dB" && (n == 4 || n == 8 || n == 10);
}

TEST(UserDefinedPhysics, EveryTableRowIsThreeDbDownAtTheCutoff) {
  for (const ElementTable& table : kElementTables) {
    for (int n = kTableLowestOrder; n <= kTableHighestOrder; ++n) {
      SCOPED_TRACE(::testing::Message() << table.Name << " N=" << n);
      const Workspace workspace = TableLowPass(table.Name, n, n % 2 == 0 ? 2 : 1);
      const double gain = PowerGain(workspace.Sweep, kSteps / 2);
      EXPECT_NEAR(gain, 0.5, LessExactRow(table.Name, n) ? 0.05 : 1e-4);
    }
  }
}

}  // namespace
}  // namespace qelmor
