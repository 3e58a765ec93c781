#include "analyzer/NetworkSweep.h"

#include <gtest/gtest.h>

#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/Simulation.h"
#include "model/Workspace.h"
#include "support/LossyParts.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using K = ElementKind;

// Every kind of element, lumped and distributed, in two lists.
const std::vector<Network> kLists = {
    EveryLumpedKind(),
    {LineElement({1, 2}, 35, 60, 1e9), CoupledLineElement({2, 3, 0, 0}, 70, 40, 90, 1e9),
     LumpedElement(K::SeriesInductor, {3, 4}, 2e-9)},
};

// The network sweep gives the analyzer's sweep to the bit, at the sweep's own frequencies and at
// any subset of them taken alone.
TEST(NetworkSweepTest, EqualsTheAnalyzersSweepToTheBit) {
  for (const Network& list : kLists) {
    Workspace workspace = testing::SweptList(list, 0.5, 1.7, 300);
    ASSERT_EQ(RunSweep(workspace, nullptr), std::nullopt);
    const auto [r1, r2] = SweepPortResistances(workspace);
    const std::vector<double> all(workspace.Sweep.SweepFrequencies.begin(),
                                  workspace.Sweep.SweepFrequencies.begin() + 301);
    const std::vector<int> picked{300, 0, 137, 1};
    std::vector<double> subset;
    for (const int i : picked) subset.push_back(all[i]);
    const auto whole = SweepNetwork(list, all, r1, r2);
    const auto some = SweepNetwork(list, subset, r1, r2);
    ASSERT_TRUE(whole && some);
    ASSERT_EQ(whole->size(), all.size());
    const auto expectSame = [&](const Scattering& s, int i) {
      const Complex values[] = {s.S11, s.S21, s.S12, s.S22};
      for (const int n : {S11, S21, S12, S22}) {
        const Polar polar = RectToPolar(values[n]);
        const PolarValue& stored = workspace.Sweep.SweepResult[n][i];
        EXPECT_EQ(polar.Magnitude, stored.Magnitude) << "point " << i << ", parameter " << n;
        EXPECT_EQ(polar.Angle * 180 / kSimulationPi, stored.AngleDegrees)
            << "point " << i << ", parameter " << n;
      }
    };
    for (int i = 0; i <= 300; ++i) expectSame((*whole)[i], i);
    for (std::size_t k = 0; k < picked.size(); ++k) expectSame((*some)[k], picked[k]);
  }
}

TEST(NetworkSweepTest, RefusesWhatTheAnalyzerRefuses) {
  const std::vector<double> hertz{1e9, 2e9};
  // A zero value, and a point where a series capacitor is an open circuit.
  EXPECT_FALSE(SweepNetwork({LumpedElement(K::SeriesCapacitor, {1, 2}, 0)}, hertz, 50, 50));
  EXPECT_FALSE(
      SweepNetwork({LumpedElement(K::SeriesCapacitor, {1, 2}, 1e-12)}, {{0.0, 1e9}}, 50, 50));
  EXPECT_FALSE(SweepNetwork({CoupledLineElement({1, 2, 0, 0}, 50, 50, 90, 1e9)}, hertz, 50, 50));
  // An empty list is a through connection.
  const auto through = SweepNetwork({}, hertz, 50, 50);
  ASSERT_TRUE(through);
  EXPECT_DOUBLE_EQ((*through)[0].S21.Re, 1);
  EXPECT_DOUBLE_EQ((*through)[0].S11.Re, 0);
}

}  // namespace
}  // namespace qelmor
