// The group delay of swept designs against the closed forms of their prototypes' delays, and of
// made-up sweeps whose phase is known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/GroupDelay.h"
#include "analyzer/Simulation.h"
#include "support/ScriptedDesign.h"

namespace qelmor {
namespace {

// A prototype's normalized delay at the normalized frequency x, and how a sweep's hertz map to
// x (x = f * HertzToX).
struct PrototypeDelay {
  std::function<double(double)> Delay;
  double HertzToX;
};

// The designers compute with pi = 3.14159 and the simulation with 3.141592654: a designed low
// pass of cutoff fc has x = 1 where the simulation's f is fc / kDesignShift.
constexpr double kDesignShift = kSimulationPi / 3.14159;

// Sum over the left-half-plane poles -sigma + j w of sigma / (sigma^2 + (x - w)^2).
double ButterworthDelay(int n, double x) {
  double delay = 0;
  for (int k = 1; k <= n; ++k) {
    const double angle = (2 * k - 1) * std::numbers::pi / (2 * n);
    const double sigma = std::sin(angle);
    const double w = std::cos(angle);
    delay += sigma / (sigma * sigma + (x - w) * (x - w));
  }
  return delay;
}

// The reverse Bessel polynomial of order n, a[k] the coefficient of s^k: the denominator of
// the low pass with unit delay at zero frequency.
std::vector<double> ReverseBesselPolynomial(int n) {
  std::vector<double> a(n + 1);
  a[0] = 1;
  for (int k = n + 1; k <= 2 * n; ++k) a[0] *= k / 2.0;  // (2n)! / (2^n n!)
  for (int k = 0; k < n; ++k) a[k + 1] = a[k] * 2 * (n - k) / ((2 * n - k) * (k + 1.0));
  return a;
}

std::complex<double> PolynomialAt(const std::vector<double>& a, std::complex<double> s) {
  std::complex<double> value = 0;
  for (auto k = a.size(); k-- > 0;) value = value * s + a[k];
  return value;
}

// The unit-delay Bessel low pass: d/dy of the phase of a(jy), with a'(s) by its coefficients.
double UnitBesselDelay(const std::vector<double>& a, double y) {
  std::vector<double> derivative(a.size() - 1);
  for (std::size_t k = 1; k < a.size(); ++k) derivative[k - 1] = k * a[k];
  const std::complex<double> jy(0, y);
  return std::real(PolynomialAt(derivative, jy) / PolynomialAt(a, jy));
}

// Where |a(0) / a(jy)|^2 falls to one half, by bisection: it falls all the way.
double UnitBesselThreeDbFrequency(const std::vector<double>& a) {
  double low = 0, high = 2.0 * a.size();
  for (int i = 0; i < 200; ++i) {
    const double middle = (low + high) / 2;
    const double gain = std::norm(a[0] / PolynomialAt(a, {0, middle}));
    (gain > 0.5 ? low : high) = middle;
  }
  return low;
}

// The element tables' Bessel rows are 3 dB down at x = 1 (see UserDefinedPhysicsTest): the
// unit-delay network scaled by its 3 dB frequency w3, so its delay at zero frequency is w3 s
// rather than 1 s (2.4274 s for N=5).
std::function<double(double)> TableBesselDelay(int n) {
  const std::vector<double> a = ReverseBesselPolynomial(n);
  const double w3 = UnitBesselThreeDbFrequency(a);
  return [a, w3](double x) { return w3 * UnitBesselDelay(a, w3 * x); };
}

// Synthesizes the design, then SIMULATE and a sweep of `steps` steps from startHz to stopHz.
Workspace SweptDesign(const testing::ScriptedDesign& design, double startHz, double stopHz,
                      int steps) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize(design, messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Text;
  PrepareSimulation(workspace);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.SweepStart = startHz / circuit.FrequencyScale;
  circuit.SweepStop = stopHz / circuit.FrequencyScale;
  workspace.Sweep.SweepSteps = steps;
  const auto problem = RunSweep(workspace, nullptr);
  EXPECT_FALSE(problem.has_value()) << *problem;
  return workspace;
}

bool PhaseWraps(const SweepData& sweep, SParameter parameter) {
  for (int i = 1; i <= sweep.SweepSteps; ++i) {
    const auto& values = sweep.SweepResult[parameter];
    if (std::fabs(values[i].AngleDegrees - values[i - 1].AngleDegrees) > 180) return true;
  }
  return false;
}

// Every point inside the sweep against the prototype. The central difference over a step h of
// x misses h^2/6 of the delay's second derivative; twice that (from the closed form) bounds
// the sweep's error, and `floor` of the delay covers the design's element values.
void ExpectInsideFollows(const SweepData& sweep, const PrototypeDelay& prototype, double floor) {
  const std::vector<double> delay = GroupDelaySeconds(sweep, S21);
  ASSERT_EQ(delay.size(), static_cast<std::size_t>(sweep.SweepSteps) + 1);
  // dx/d(omega): the delay in x units times this is seconds.
  const double secondsPerX = prototype.HertzToX / (2 * kSimulationPi);
  const double h = (sweep.SweepFrequencies[1] - sweep.SweepFrequencies[0]) * prototype.HertzToX;
  for (int i = 1; i < sweep.SweepSteps; ++i) {
    const double x = sweep.SweepFrequencies[i] * prototype.HertzToX;
    const double d = 1e-3;
    const auto& tau = prototype.Delay;
    const double curvature = (tau(x + d) - 2 * tau(x) + tau(x - d)) / (d * d);
    const double tolerance = 2 * h * h / 6 * std::fabs(curvature) + floor * tau(x);
    EXPECT_NEAR(delay[i], tau(x) * secondsPerX, tolerance * secondsPerX) << "at x = " << x;
  }
}

TEST(GroupDelay, ButterworthLowPassFollowsThePoleSum) {
  const double fc = 1e9;
  const struct {
    int Order;
    int Leading;
  } cases[] = {{3, 1}, {5, 2}, {10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "N=" << c.Order);
    const Workspace workspace = SweptDesign(
        {.Boxes = {"50", "50", std::to_string(c.Order)}, .Prompts = {"1E9"}, .Leading = c.Leading},
        0.1e9, 3.1e9, 300);
    // From the pass band through the cutoff far into the stop band, where the phase has passed
    // -180 degrees (N=10: -900 degrees in all): unwrapping leaves no jump at a wrap.
    EXPECT_TRUE(PhaseWraps(workspace.Sweep, S21));
    // The designers' g values, with their pi, move the delay by up to 3e-6 of itself.
    ExpectInsideFollows(
        workspace.Sweep,
        {[n = c.Order](double x) { return ButterworthDelay(n, x); }, kDesignShift / fc}, 1e-5);
  }
}

TEST(GroupDelay, BesselTableLowPassFollowsItsPolynomialAndIsFlat) {
  constexpr double kOneRadian = 1 / (2 * kSimulationPi);  // in the simulator's hertz
  // The rows' four significant digits move the delay by up to 4e-5 of itself.
  constexpr double kTableAccuracy = 1e-4;
  // Up to where the closed form itself stays within that of its value at zero frequency.
  const struct {
    int Order;
    double FlatTo;  // rad/s
  } cases[] = {{3, 0.3}, {5, 0.6}, {8, 1}, {10, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "N=" << c.Order);
    const Workspace workspace = SweptDesign({.Response = "User Defined",
                                             .Transformation = "NLPF",
                                             .Boxes = {"50", "50", std::to_string(c.Order)},
                                             .Leading = c.Order % 2 == 0 ? 2 : 1,
                                             .Window = testing::UserTable("bessel")},
                                            0.01 * kOneRadian, 1.51 * kOneRadian, 150);
    // x is in rad/s, so the normalized delay is in seconds.
    const std::function<double(double)> expected = TableBesselDelay(c.Order);
    ExpectInsideFollows(workspace.Sweep, {expected, 2 * kSimulationPi}, kTableAccuracy);
    const std::vector<double> delay = GroupDelaySeconds(workspace.Sweep, S21);
    for (int i = 0; workspace.Sweep.SweepFrequencies[i] <= c.FlatTo * kOneRadian; ++i) {
      EXPECT_NEAR(delay[i] / expected(0), 1, kTableAccuracy) << "at point " << i;
    }
  }
}

// A sweep whose S21 has the phase -(a w + b w^2 / 2), wrapped into [-180, 180] degrees as the
// simulator gives it: the delay a + b w, which a central difference over equal steps gives
// exactly and a one-sided difference gives at the middle of its step.
SweepData QuadraticPhaseSweep(double a, double b, double startHz, double stopHz, int steps) {
  SweepData sweep;
  sweep.SweepSteps = steps;
  for (int i = 0; i <= steps; ++i) {
    const double f = startHz + (stopHz - startHz) * i / steps;
    const double w = 2 * kSimulationPi * f;
    sweep.SweepFrequencies[i] = f;
    const double degrees = -(a * w + b * w * w / 2) * 180 / kSimulationPi;
    sweep.SweepResult[S21][i] = {0.5, std::remainder(degrees, 360.0)};
  }
  return sweep;
}

TEST(GroupDelay, WrapsCarryNoJumpAndTheEndsAreOneSided) {
  const double a = 2e-9, b = 1e-18;
  // Two points: the one difference at both ends. A hundred steps: each turns the phase by up
  // to 100 degrees, so the sweep wraps through 180 degrees again and again.
  const struct {
    int Steps;
    double StopHz;
  } cases[] = {{1, 0.11e9}, {100, 2e9}};
  for (const auto& [steps, stopHz] : cases) {
    SCOPED_TRACE(::testing::Message() << steps << " steps");
    const SweepData sweep = QuadraticPhaseSweep(a, b, 0.1e9, stopHz, steps);
    ASSERT_EQ(PhaseWraps(sweep, S21), steps > 1);
    const std::vector<double> delay = GroupDelaySeconds(sweep, S21);
    ASSERT_EQ(delay.size(), static_cast<std::size_t>(steps) + 1);
    const auto omega = [&](int i) { return 2 * kSimulationPi * sweep.SweepFrequencies[i]; };
    for (int i = 1; i < steps; ++i) EXPECT_NEAR(delay[i], a + b * omega(i), 1e-9 * a) << i;
    EXPECT_NEAR(delay.front(), a + b * (omega(0) + omega(1)) / 2, 1e-9 * a);
    EXPECT_NEAR(delay.back(), a + b * (omega(steps - 1) + omega(steps)) / 2, 1e-9 * a);
  }
}

TEST(GroupDelay, IsEmptyWithoutTwoPointsOfIncreasingFrequency) {
  const SweepData good = QuadraticPhaseSweep(1e-9, 0, 1e9, 2e9, 50);
  ASSERT_EQ(GroupDelaySeconds(good, S21).size(), 51u);
  const struct {
    const char* Name;
    std::function<void(SweepData&)> Change;
  } cases[] = {
      {"one point", [](SweepData& s) { s.SweepSteps = 0; }},
      {"steps below zero", [](SweepData& s) { s.SweepSteps = -1; }},
      {"more points than the tables hold",
       [](SweepData& s) {
         for (int i = 0; i < kSweepSlots; ++i) s.SweepFrequencies[i] = 1e9 + i;
         s.SweepSteps = kSweepSlots;
       }},
      {"a repeated frequency",
       [](SweepData& s) { s.SweepFrequencies[20] = s.SweepFrequencies[19]; }},
      {"a falling frequency", [](SweepData& s) { s.SweepFrequencies[50] = 0.5e9; }},
      {"a frequency that is not a number",
       [](SweepData& s) { s.SweepFrequencies[0] = std::numeric_limits<double>::quiet_NaN(); }},
  };
  for (const auto& c : cases) {
    SweepData sweep = good;
    c.Change(sweep);
    EXPECT_TRUE(GroupDelaySeconds(sweep, S21).empty()) << c.Name;
  }
}

}  // namespace
}  // namespace qelmor
