#include "parts/PassBandEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "analyzer/Simulation.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

// A completed sweep of `steps` intervals from start to stop whose |S21| is the given function.
SweepData SweepOf(double start, double stop, int steps,
                  const std::function<double(double)>& magnitude) {
  SweepData sweep;
  sweep.SweepSteps = steps;
  for (int i = 0; i <= steps; ++i) {
    const double f = start + (stop - start) * i / steps;
    sweep.SweepFrequencies[static_cast<std::size_t>(i)] = f;
    sweep.SweepResult[S21][static_cast<std::size_t>(i)].Magnitude = magnitude(f);
  }
  sweep.Completed = true;
  return sweep;
}

// |S21| of a Butterworth response of order n at the normalized frequency x, scaled by `peak`.
double Butterworth(double x, int n, double peak = 1) {
  return peak / std::sqrt(1 + std::pow(x, 2 * n));
}

// Where a Butterworth response of order n is 3 dB (not 3.0103 dB) down, normalized.
double ThreeDbPoint(int n) {
  return std::pow(std::pow(10.0, 0.3) - 1, 1.0 / (2 * n));
}

// The designed third-order 1 GHz low pass swept by the analyzer: one edge, at the cutoff within
// the interpolation of the sweep's 24 MHz steps.
TEST(PassBandEdgesTest, ButterworthLowPassEdgeIsItsCutoff) {
  Workspace workspace = testing::SweepReadyLowPass();
  RunSweep(workspace, nullptr);
  ASSERT_TRUE(workspace.Sweep.Completed);
  const std::vector<double> edges = PassBandEdges(workspace.Sweep);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_NEAR(edges[0], 1e9 * ThreeDbPoint(3), 3e6);
  EXPECT_NEAR(edges[0], 1e9, 3e6);
}

// Closed-form responses: low and high pass give one edge, a band pass both, measured from the
// largest |S21| (a mismatched 0.5 peak too) and not from 0 dB.
TEST(PassBandEdgesTest, EdgesOfClosedFormResponses) {
  struct Case {
    const char* Name;
    std::function<double(double)> Magnitude;
    std::vector<double> Expected;
    double Tolerance;
  };
  const double f0 = 1e9;
  const double bandwidth = 0.2e9;
  // The band-pass transformation x = (f^2 - f0^2) / (f B) of a fifth-order Butterworth.
  const auto bandPass = [&](double f) {
    return Butterworth((f * f - f0 * f0) / (f * bandwidth), 5);
  };
  // x = (f^2 - f0^2) / (f B) = +-t: f = (+-t B + sqrt(t^2 B^2 + 4 f0^2)) / 2.
  const double t = ThreeDbPoint(5);
  const double root = std::sqrt(t * t * bandwidth * bandwidth + 4 * f0 * f0);
  const Case cases[] = {
      {"low pass, order 5",
       [](double f) { return Butterworth(f / 1e6, 5); },
       {1e6 * ThreeDbPoint(5)},
       1e3},
      {"low pass, mismatched peak",
       [](double f) { return Butterworth(f / 1e6, 5, 0.5); },
       {1e6 * ThreeDbPoint(5)},
       1e3},
      {"high pass, order 4",
       [](double f) { return Butterworth(f > 0 ? 1e6 / f : 1e300, 4); },
       {1e6 / ThreeDbPoint(4)},
       1e3},
      {"band pass, order 5",
       bandPass,
       {(-t * bandwidth + root) / 2, (t * bandwidth + root) / 2},
       2e5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool band = c.Expected.size() == 2;
    const SweepData sweep =
        band ? SweepOf(0.5e9, 1.5e9, 300, c.Magnitude) : SweepOf(0, 3e6, 300, c.Magnitude);
    const std::vector<double> edges = PassBandEdges(sweep);
    ASSERT_EQ(edges.size(), c.Expected.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
      EXPECT_NEAR(edges[i], c.Expected[i], c.Tolerance) << i;
    }
  }
}

// Ripples inside the band that dip past the level do not count: only the outermost crossings.
TEST(PassBandEdgesTest, KeepsTheLowestAndHighestCrossing) {
  // A band from 2 to 8 (|S21| 1) with a notch to 0.5 at 5, falling to 0.1 outside.
  const SweepData sweep = SweepOf(0, 10, 10, [](double f) {
    if (f < 2 || f > 8) return 0.1;
    return f == 5 ? 0.5 : 1.0;
  });
  const std::vector<double> edges = PassBandEdges(sweep);
  ASSERT_EQ(edges.size(), 2u);
  // Between 1 (-20 dB) and 2 (0 dB) the -3 dB level lies 17/20 of the way.
  EXPECT_NEAR(edges[0], 1 + 17.0 / 20, 1e-12);
  EXPECT_NEAR(edges[1], 9 - 17.0 / 20, 1e-12);
}

// Nothing to find: a flat sweep, a sweep not completed, a response of zeros.
TEST(PassBandEdgesTest, NoEdges) {
  EXPECT_TRUE(PassBandEdges(SweepOf(1, 2, 50, [](double) { return 0.9; })).empty());
  // A slope of less than 3 dB over the sweep.
  EXPECT_TRUE(PassBandEdges(SweepOf(1, 1.3, 50, [](double f) { return 1.0 / f; })).empty());
  SweepData unfinished = SweepOf(0, 3e6, 300, [](double f) { return Butterworth(f / 1e6, 3); });
  unfinished.Completed = false;
  EXPECT_TRUE(PassBandEdges(unfinished).empty());
  EXPECT_TRUE(PassBandEdges(SweepOf(1, 2, 50, [](double) { return 0.0; })).empty());
}

// A point exactly on the level is the edge itself, and is not counted twice.
TEST(PassBandEdgesTest, PointOnTheLevel) {
  const double level = std::pow(10.0, -kPassBandEdgeDb / 20);
  const SweepData sweep =
      SweepOf(0, 4, 4, [level](double f) { return f < 1.5 ? 1.0 : (f < 2.5 ? level : 0.01); });
  const std::vector<double> edges = PassBandEdges(sweep);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_DOUBLE_EQ(edges[0], 2);
}

}  // namespace
}  // namespace qelmor
