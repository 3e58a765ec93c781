#include "parts/MonteCarlo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyzer/Simulation.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using K = ElementKind;

// A list swept over 1 to 2 GHz between 50 ohm ports, as the analyzer leaves it.
Workspace Swept(const Network& network, int steps = 100) {
  Workspace workspace = testing::SweptList(network, 1, 2, steps, 50);
  EXPECT_EQ(RunSweep(workspace, nullptr), std::nullopt);
  return workspace;
}

// A third-order 1 GHz Butterworth low pass.
const Network kLowPass = {LumpedElement(K::SeriesInductor, {1, 2}, 7.957747e-9),
                          LumpedElement(K::ShuntCapacitor, {2, 0}, 6.366198e-12),
                          LumpedElement(K::SeriesInductor, {2, 3}, 7.957747e-9)};

void ExpectSameEnvelope(const Envelope& a, const Envelope& b) {
  EXPECT_EQ(a.Minimum, b.Minimum);
  EXPECT_EQ(a.Maximum, b.Maximum);
  EXPECT_EQ(a.Percentiles, b.Percentiles);
}

TEST(MonteCarloTest, SameSeedSameResultsOnAnyThreadCount) {
  const Workspace workspace = Swept(kLowPass);
  MonteCarloSettings settings;
  settings.Boards = 301;
  settings.Seed = 99;
  const DesignMask mask{{{0, 1.2e9, -1, true}, {1.8e9, 2e9, -15, false}}};
  settings.Threads = 1;
  const MonteCarloOutcome one = RunMonteCarlo(workspace, settings, mask);
  ASSERT_TRUE(one.Result) << one.Problem;
  ASSERT_TRUE(one.Result->Yield);
  for (const int threads : {2, 7}) {
    settings.Threads = threads;
    const MonteCarloOutcome many = RunMonteCarlo(workspace, settings, mask);
    ASSERT_TRUE(many.Result);
    ExpectSameEnvelope(many.Result->S21Db, one.Result->S21Db);
    ExpectSameEnvelope(many.Result->S11Db, one.Result->S11Db);
    EXPECT_EQ(many.Result->Yield->Passing, one.Result->Yield->Passing);
  }
  settings.Seed = 100;
  const MonteCarloOutcome other = RunMonteCarlo(workspace, settings, mask);
  ASSERT_TRUE(other.Result);
  EXPECT_NE(other.Result->S21Db.Maximum, one.Result->S21Db.Maximum);
  // The envelope holds the design's own trace, and the percentiles are in order within it.
  const MonteCarloResult& r = *one.Result;
  for (int i = 0; i <= 100; ++i) {
    const double nominal = 20 * std::log10(workspace.Sweep.SweepResult[S21][i].Magnitude);
    EXPECT_LE(r.S21Db.Minimum[i], nominal);
    EXPECT_GE(r.S21Db.Maximum[i], nominal);
    EXPECT_LE(r.S21Db.Minimum[i], r.S21Db.Percentiles[0][i]);
    EXPECT_LE(r.S21Db.Percentiles[0][i], r.S21Db.Percentiles[1][i]);
    EXPECT_LE(r.S21Db.Percentiles[1][i], r.S21Db.Percentiles[2][i]);
    EXPECT_LE(r.S21Db.Percentiles[2][i], r.S21Db.Maximum[i]);
  }
  EXPECT_LT(r.S21Db.Minimum[100], r.S21Db.Maximum[100]);
}

TEST(MonteCarloTest, ZeroToleranceGivesTheNominalTrace) {
  const Workspace workspace = Swept(kLowPass);
  MonteCarloSettings settings;
  settings.Boards = 9;
  settings.Tolerances.Inductors = 0;
  settings.Tolerances.Capacitors = 0;
  settings.Tolerances.Distribution = ToleranceDistribution::Gaussian;
  settings.Percentiles = {0, 12.5, 50, 100};
  const MonteCarloOutcome outcome = RunMonteCarlo(workspace, settings, {});
  ASSERT_TRUE(outcome.Result) << outcome.Problem;
  const MonteCarloResult& r = *outcome.Result;
  EXPECT_FALSE(r.Yield);
  for (int i = 0; i <= 100; ++i) {
    EXPECT_EQ(r.Hertz[i], workspace.Sweep.SweepFrequencies[i]);
    const struct {
      const Envelope& Db;
      SParameter Parameter;
    } traces[] = {{r.S21Db, S21}, {r.S11Db, S11}};
    for (const auto& [db, parameter] : traces) {
      const double nominal = 20 * std::log10(workspace.Sweep.SweepResult[parameter][i].Magnitude);
      EXPECT_EQ(db.Minimum[i], nominal);
      EXPECT_EQ(db.Maximum[i], nominal);
      for (const std::vector<double>& p : db.Percentiles) EXPECT_EQ(p[i], nominal);
    }
  }
}

// One series inductor L between 50 ohm: |S21|^2 = 1 / (1 + (omega L / 100)^2) falls through the
// edge at one frequency exactly when L passes Lc = 1.02 L0. With L uniform within +-5 % of L0, a
// pass band (the response at or above the edge) passes (1.02 - 0.95) / 0.10 = 70 % of the boards
// and a stop band the other 30 %.
TEST(MonteCarloTest, YieldOfAPartCrossingTheEdgeIsTheExactFraction) {
  const double l0 = 5e-9;
  const Workspace workspace = Swept({LumpedElement(K::SeriesInductor, {1, 2}, l0)});
  const double f = workspace.Sweep.SweepFrequencies[40];
  const double x = 2 * M_PI * f * 1.02 * l0 / 100;
  const double edge = -10 * std::log10(1 + x * x);
  struct Case {
    bool Below;
    double Fraction;
  };
  for (const Case c : {Case{true, 0.7}, Case{false, 0.3}}) {
    MonteCarloSettings settings;
    settings.Boards = 4000;
    settings.Seed = 7;
    const DesignMask mask{{{f, f, edge, c.Below}}};
    const MonteCarloOutcome outcome = RunMonteCarlo(workspace, settings, mask);
    ASSERT_TRUE(outcome.Result && outcome.Result->Yield) << outcome.Problem;
    const YieldEstimate& y = *outcome.Result->Yield;
    EXPECT_EQ(y.Boards, 4000);
    EXPECT_DOUBLE_EQ(y.Fraction, y.Passing / 4000.0);
    EXPECT_LE(y.Low, c.Fraction) << "below " << c.Below;
    EXPECT_GE(y.High, c.Fraction) << "below " << c.Below;
    EXPECT_LT(y.High - y.Low, 0.03);
  }
}

// Hand-worked from the Wilson score formula with z = 1.959964.
TEST(WilsonYieldTest, MatchesTheScoreInterval) {
  struct Case {
    int Passing, Boards;
    double Low, High;
  };
  const Case cases[] = {{8, 10, 0.490162, 0.943318},
                        {0, 10, 0, 0.277533},
                        {10, 10, 0.722467, 1},
                        {700, 1000, 0.670876, 0.727593}};
  for (const Case& c : cases) {
    const YieldEstimate y = WilsonYield(c.Passing, c.Boards);
    EXPECT_DOUBLE_EQ(y.Fraction, static_cast<double>(c.Passing) / c.Boards);
    EXPECT_NEAR(y.Low, c.Low, 1e-6) << c.Passing << " of " << c.Boards;
    EXPECT_NEAR(y.High, c.High, 1e-6) << c.Passing << " of " << c.Boards;
  }
}

// The linear definition between order statistics, as common statistics packages give it by
// default.
TEST(PercentileOfTest, InterpolatesBetweenOrderStatistics) {
  struct Case {
    std::vector<double> Values;
    double Percent, Expected;
  };
  const Case cases[] = {{{4, 1, 3, 2}, 50, 2.5},        {{4, 1, 3, 2}, 25, 1.75},
                        {{4, 1, 3, 2}, 0, 1},           {{4, 1, 3, 2}, 100, 4},
                        {{50, 10, 40, 20, 30}, 90, 46}, {{7}, 95, 7}};
  for (Case c : cases) EXPECT_DOUBLE_EQ(PercentileOf(c.Values, c.Percent), c.Expected) << c.Percent;
}

TEST(MonteCarloTest, RefusesWhatItCannotRun) {
  MonteCarloSettings settings;
  settings.Boards = 10;
  Workspace unswept = Swept(kLowPass);
  unswept.Sweep.Completed = false;
  EXPECT_FALSE(RunMonteCarlo(unswept, settings, {}).Result);
  const Workspace lines = Swept({LineElement({1, 2}, 35, 60, 1e9)});
  EXPECT_FALSE(RunMonteCarlo(lines, settings, {}).Result);
  const Workspace swept = Swept(kLowPass);
  struct Case {
    double Inductors;
    int Boards;
    double Percentile;
  };
  for (const Case c :
       {Case{1.0, 10, 50}, Case{-0.1, 10, 50}, Case{0.05, 0, 50}, Case{0.05, 10, 101}}) {
    MonteCarloSettings bad = settings;
    bad.Tolerances.Inductors = c.Inductors;
    bad.Boards = c.Boards;
    bad.Percentiles = {c.Percentile};
    const MonteCarloOutcome outcome = RunMonteCarlo(swept, bad, {});
    EXPECT_FALSE(outcome.Result);
    EXPECT_FALSE(outcome.Problem.empty());
  }
}

}  // namespace
}  // namespace qelmor
