// The copper's response: the lossless, dispersionless limit against the ideal simulator, a
// matched lossy line against exp(-gamma l), the coupled pair against its mode-impedance form,
// reciprocity and symmetry, and when the analyzer's copper sweep is filled or left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "analyzer/Simulation.h"
#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/LineLoss.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/PhysicalSweep.h"
#include "model/CircuitDescription.h"
#include "support/CopperBoards.h"

namespace qelmor {
namespace {

using Cx = std::complex<double>;
constexpr double kC0 = 299792458.0;
constexpr double kPi = std::numbers::pi;

Cx Of(Complex z) {
  return {z.Re, z.Im};
}
Cx Of(const PolarValue& p) {
  return std::polar(p.Magnitude, p.AngleDegrees * kSimulationPi / 180);
}

// The lossless, dispersionless board of 0.8 mm.
Substrate AirBoard() {
  return testing::AirBoard(0.8e-3);
}

// FR4 as the substrate entries start.
Substrate Fr4() {
  return Substrate{};
}

PhysicalSection Pair(double width, double gap, double length, double openEnd) {
  return {StripKind::CoupledPair, 0, width, gap, length, openEnd};
}
PhysicalSection Strip(double width, double length) {
  return {StripKind::Line, 0, width, 0, length, 0};
}
PhysicalSection FeedOf(double width, double length) {
  return {StripKind::Feed, -1, width, 0, length, 0};
}

// The ideal element a section on the air board stands for at `hertz`: its mode impedances
// there and its whole length (open end included) as degrees at 1 GHz, in the simulator's own
// value of pi.
NetworkElement IdealOf(const PhysicalSection& s, int node, const Substrate& board, double hertz) {
  const double reference = 1e9;
  const double degrees =
      2 * kPi * reference * (s.LengthMetres + s.OpenEndMetres) / kC0 * 180 / kSimulationPi;
  if (s.Kind == StripKind::CoupledPair) {
    const CoupledProperties p = DispersiveCoupled(board, s.WidthMetres, s.GapMetres, hertz);
    return CoupledLineElement({node, node + 1, 0, 0}, p.EvenImpedance, p.OddImpedance, degrees,
                              reference);
  }
  return LineElement({node, node + 1}, DispersiveLine(board, s.WidthMetres, hertz).Impedance,
                     degrees, reference);
}

// A workspace whose element list is the ideal one of the sections (feeds left out) with their
// impedances at `hertz`, swept by the ideal simulator from 0.05 to 3.95 GHz over 300 steps
// between 50 and 75 ohm, with the realization of those sections shown in the analyzer.
Workspace SweptWithRealization(const std::vector<PhysicalSection>& sections, const Substrate& board,
                               double hertz = 1e9) {
  Workspace workspace = MakeStartupWorkspace();
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kCoupledLineTopology;
  int node = 1;
  for (const PhysicalSection& s : sections) {
    if (s.Kind == StripKind::Feed) continue;
    circuit.Elements.push_back(IdealOf(s, node++, board, hertz));
  }
  circuit.ElementCount = static_cast<int>(circuit.Elements.size());
  circuit.SweepStart = 0.05;
  circuit.SweepStop = 3.95;
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  workspace.Design.SourceResistance = 50;
  workspace.Design.LoadResistance = 75;
  workspace.Sweep.SweepSteps = 300;
  EXPECT_EQ(RunSweep(workspace, nullptr), std::nullopt);
  MicrostripRealization& realization = workspace.Realization;
  realization.Board = board;
  realization.CentreHertz = 1e9;
  realization.Source = circuit.Elements;
  realization.Sections = sections;
  realization.ShownInAnalyzer = true;
  return workspace;
}

struct LimitCase {
  const char* Name;
  std::vector<PhysicalSection> Sections;
};

class LosslessLimit : public ::testing::TestWithParam<LimitCase> {};

// At each frequency the copper equals the ideal simulator's sweep of the same elements (their
// impedances taken there: the mode impedances' fit drifts a little with frequency even on air)
// to rounding, phases included: the sign convention of the pair, its open end added to the
// length, feeds left out of the cascade. Near 2.1 GHz the tight pair is half a wave long.
TEST_P(LosslessLimit, EqualsTheIdealSimulator) {
  const Substrate board = AirBoard();
  const std::vector<PhysicalSection>& sections = GetParam().Sections;
  MicrostripRealization realization;
  realization.Board = board;
  realization.Sections = sections;
  for (const double gigahertz : {0.05, 0.31, 0.97, 1.5, 2.06, 2.11, 2.5, 3.3, 3.95}) {
    Workspace ideal = SweptWithRealization(sections, board, gigahertz * 1e9);
    ideal.Circuit.SweepStart = gigahertz;
    ideal.Circuit.SweepStop = gigahertz * 1.5;
    ideal.Sweep.SweepSteps = 1;
    ASSERT_EQ(RunSweep(ideal, nullptr), std::nullopt);
    const double hertz = ideal.Sweep.SweepFrequencies[0];
    const Scattering s = SweepRealization(realization, {hertz}, 50, 75).front();
    const Complex copper[4] = {s.S11, s.S21, s.S12, s.S22};
    for (int n : {S11, S21, S12, S22}) {
      EXPECT_NEAR(std::abs(Of(copper[n]) - Of(ideal.Sweep.SweepResult[n][0])), 0, 1e-9)
          << "S-parameter " << n << " at " << gigahertz << " GHz";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, LosslessLimit,
    ::testing::Values(LimitCase{"tight_pair", {Pair(1.0e-3, 0.15e-3, 70e-3, 0.4e-3)}},
                      LimitCase{"loose_pair", {Pair(2.5e-3, 1.2e-3, 40e-3, 0.6e-3)}},
                      LimitCase{"line", {Strip(1.5e-3, 55e-3)}},
                      LimitCase{"pairs_and_line_between_feeds",
                                {FeedOf(3.9e-3, 20e-3), Pair(1.2e-3, 0.3e-3, 74e-3, 0.5e-3),
                                 Strip(0.6e-3, 30e-3), Pair(1.8e-3, 0.8e-3, 72e-3, 0.55e-3),
                                 FeedOf(2.0e-3, 20e-3)}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A line between its own impedance: |S21| = exp(-alpha l), its phase -beta l, no reflection.
TEST(PhysicalSweep, MatchedLossyLineFollowsItsPropagationConstant) {
  const Substrate board = Fr4();
  const double width = 3e-3;
  const double length = 47e-3;
  for (const double hertz : {0.3e9, 2e9, 7.5e9}) {
    const LineProperties line = DispersiveLine(board, width, hertz);
    const double alpha =
        LineConductorLoss(board, width, line.Impedance, line.EffectivePermittivity, hertz) +
        DielectricLoss(board, line.EffectivePermittivity, hertz);
    ASSERT_GT(alpha, 0);
    const double beta = 2 * kPi * hertz * std::sqrt(line.EffectivePermittivity) / kC0;
    MicrostripRealization realization;
    realization.Board = board;
    realization.Sections = {Strip(width, length)};
    const Scattering s =
        SweepRealization(realization, {hertz}, line.Impedance, line.Impedance).front();
    const Cx expected = std::exp(Cx(-alpha * length, -beta * length));
    // The simulator's angles take its own value of pi, a part in 1e10 from pi.
    EXPECT_NEAR(std::abs(Of(s.S21) - expected), 0, 1e-9) << hertz;
    EXPECT_NEAR(std::abs(Of(s.S21)), std::exp(-alpha * length), 1e-12) << hertz;
    EXPECT_NEAR(std::abs(Of(s.S11)), 0, 1e-12) << hertz;
    EXPECT_NEAR(std::abs(Of(s.S22)), 0, 1e-12) << hertz;
  }
}

// On a lossy, dispersive board the pair's matrix is the two-port of the brief's open-circuit
// impedances Z11 = Z22 = (Ze coth ge l + Zo coth go l)/2, Z21 = (Ze csch ge l - Zo csch go l)/2,
// computed here from coth and csch directly; reciprocal (AD - BC = 1) and symmetric (A = D).
TEST(PhysicalSweep, LossyPairIsItsModeImpedanceTwoPort) {
  const Substrate board = Fr4();
  const PhysicalSection pair = Pair(2.2e-3, 0.35e-3, 19e-3, 0.7e-3);
  const double l = pair.LengthMetres + pair.OpenEndMetres;
  for (const double hertz : {0.5e9, 2.3e9, 4.1e9, 6.6e9}) {
    const CoupledProperties modes =
        DispersiveCoupled(board, pair.WidthMetres, pair.GapMetres, hertz);
    const ModeLosses loss = CoupledLoss(board, pair.WidthMetres, pair.GapMetres, hertz);
    ASSERT_NE(modes.EvenPermittivity, modes.OddPermittivity);
    const Cx ge(loss.Even * l, 2 * kPi * hertz * std::sqrt(modes.EvenPermittivity) / kC0 * l);
    const Cx go(loss.Odd * l, 2 * kPi * hertz * std::sqrt(modes.OddPermittivity) / kC0 * l);
    const double ze = modes.EvenImpedance;
    const double zo = modes.OddImpedance;
    const Cx z11 = (ze / std::tanh(ge) + zo / std::tanh(go)) / 2.0;
    const Cx z21 = (ze / std::sinh(ge) - zo / std::sinh(go)) / 2.0;
    const ChainMatrix m = PhysicalMatrix(pair, board, hertz);
    const Cx a = Of(m.A), b = Of(m.B), c = Of(m.C), d = Of(m.D);
    EXPECT_NEAR(std::abs(1.0 / c - z21), 0, 1e-9 * std::abs(z21)) << hertz;
    EXPECT_NEAR(std::abs(a / c - z11), 0, 1e-9 * std::abs(z11)) << hertz;
    EXPECT_NEAR(std::abs(b - (z11 * z11 - z21 * z21) / z21), 0, 1e-9 * std::abs(b)) << hertz;
    EXPECT_NEAR(std::abs(a * d - b * c - 1.0), 0, 1e-9) << hertz;
    EXPECT_EQ(a, d) << hertz;
  }
}

// A mirror-symmetric cascade reflects alike from both ports; reversed, an asymmetric one swaps
// S11 and S22 and keeps S21, as reciprocity demands.
TEST(PhysicalSweep, CascadeIsReciprocalAndMirrorsWithItsSections) {
  const Substrate board = Fr4();
  const PhysicalSection outer = Pair(2.0e-3, 0.3e-3, 20e-3, 0.7e-3);
  const PhysicalSection inner = Pair(2.6e-3, 1.1e-3, 20.5e-3, 0.75e-3);
  const PhysicalSection line = Strip(1.0e-3, 11e-3);
  MicrostripRealization symmetric;
  symmetric.Board = board;
  symmetric.Sections = {outer, inner, outer};
  MicrostripRealization forward = symmetric;
  forward.Sections = {outer, line, inner};
  MicrostripRealization backward = symmetric;
  backward.Sections = {inner, line, outer};
  const std::vector<double> hertz = {1.1e9, 1.9e9, 2.05e9, 3.3e9};
  const std::vector<Scattering> sym = SweepRealization(symmetric, hertz, 50, 50);
  const std::vector<Scattering> fwd = SweepRealization(forward, hertz, 50, 50);
  const std::vector<Scattering> bwd = SweepRealization(backward, hertz, 50, 50);
  ASSERT_EQ(sym.size(), hertz.size());
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    EXPECT_NEAR(std::abs(Of(sym[i].S11) - Of(sym[i].S22)), 0, 1e-12) << hertz[i];
    EXPECT_NEAR(std::abs(Of(fwd[i].S21) - Of(bwd[i].S21)), 0, 1e-12) << hertz[i];
    EXPECT_NEAR(std::abs(Of(fwd[i].S11) - Of(bwd[i].S22)), 0, 1e-12) << hertz[i];
    EXPECT_GT(std::abs(Of(fwd[i].S11) - Of(fwd[i].S22)), 1e-6) << hertz[i];
    // A passive network: no power gained.
    EXPECT_LE(std::norm(Of(fwd[i].S11)) + std::norm(Of(fwd[i].S21)), 1) << hertz[i];
  }
}

// A long sweep is shared out between threads, each section's frequency-independent part found
// once: every point, those at the shares' edges included, is to the bit the cascade of its
// sections' own matrices (feeds left out).
TEST(PhysicalSweep, LongSweepIsTheCascadeOfItsSectionsAtEachPoint) {
  MicrostripRealization realization;
  realization.Board = Fr4();
  realization.Sections = {FeedOf(3e-3, 5e-3), Pair(2.0e-3, 0.3e-3, 20e-3, 0.7e-3),
                          Strip(1.0e-3, 11e-3), Pair(2.6e-3, 1.1e-3, 20.5e-3, 0.75e-3)};
  for (const std::size_t count :
       {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{301}}) {
    std::vector<double> hertz;
    for (std::size_t i = 0; i < count; ++i) hertz.push_back(0.5e9 + 4e9 * i / 300.0);
    const std::vector<Scattering> swept = SweepRealization(realization, hertz, 50, 75);
    ASSERT_EQ(swept.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
      ChainMatrix cascade;
      for (std::size_t n = 1; n < realization.Sections.size(); ++n) {
        cascade = ChainMultiply(
            cascade, PhysicalMatrix(realization.Sections[n], realization.Board, hertz[i]));
      }
      const Scattering alone = ChainToScattering(cascade, 50, 75);
      EXPECT_EQ(Of(swept[i].S11), Of(alone.S11)) << count << " " << i;
      EXPECT_EQ(Of(swept[i].S21), Of(alone.S21)) << count << " " << i;
      EXPECT_EQ(Of(swept[i].S12), Of(alone.S12)) << count << " " << i;
      EXPECT_EQ(Of(swept[i].S22), Of(alone.S22)) << count << " " << i;
    }
  }
}

// What leaves the analyzer's copper sweep alone but for its Completed flag.
struct LeftAloneCase {
  const char* Name;
  void (*Change)(Workspace&);
};

class CopperSweepLeftAlone : public ::testing::TestWithParam<LeftAloneCase> {};

TEST_P(CopperSweepLeftAlone, ClearsOnlyCompleted) {
  Workspace workspace = SweptWithRealization({Pair(1.0e-3, 0.15e-3, 70e-3, 0.4e-3)}, AirBoard());
  ASSERT_EQ(RunRealizationSweep(workspace), std::nullopt);
  ASSERT_TRUE(workspace.RealizationSweep.Completed);
  GetParam().Change(workspace);
  const Workspace before = workspace;
  EXPECT_EQ(RunRealizationSweep(workspace), std::nullopt);
  const SweepData& copper = workspace.RealizationSweep;
  EXPECT_FALSE(copper.Completed);
  EXPECT_EQ(copper.SweepSteps, before.RealizationSweep.SweepSteps);
  EXPECT_EQ(copper.SweepFrequencies, before.RealizationSweep.SweepFrequencies);
  EXPECT_EQ(copper.SweepResult[S21][10].Magnitude,
            before.RealizationSweep.SweepResult[S21][10].Magnitude);
  EXPECT_EQ(workspace.Realization, before.Realization);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopperSweepLeftAlone,
    ::testing::Values(
        LeftAloneCase{"not_shown", [](Workspace& w) { w.Realization.ShownInAnalyzer = false; }},
        LeftAloneCase{"stale_after_a_new_design",
                      [](Workspace& w) { w.Circuit.Elements.front().OddImpedance += 1; }},
        LeftAloneCase{"no_realization", [](Workspace& w) { w.Realization.Sections.clear(); }},
        LeftAloneCase{"ideal_sweep_not_completed",
                      [](Workspace& w) {
                        w.Sweep.Completed = false;
                        w.Sweep.SweepSteps = 100;
                      }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The ideal sweep moved to another number of points: the copper follows it.
TEST(RunRealizationSweep, FollowsTheIdealSweepsPoints) {
  Workspace workspace = SweptWithRealization({Pair(1.0e-3, 0.15e-3, 70e-3, 0.4e-3)}, AirBoard());
  ASSERT_EQ(RunRealizationSweep(workspace), std::nullopt);
  workspace.Sweep.SweepSteps = 50;
  ASSERT_EQ(RunSweep(workspace, nullptr), std::nullopt);
  ASSERT_EQ(RunRealizationSweep(workspace), std::nullopt);
  EXPECT_TRUE(workspace.RealizationSweep.Completed);
  EXPECT_EQ(workspace.RealizationSweep.SweepSteps, 50);
  const SweepData& copper = workspace.RealizationSweep;
  // Stored as the ideal sweep stores them: magnitude and degrees of each S-parameter (the
  // angles of the left half-plane off by the simulator's pi, a part in 1e10).
  const std::vector<double> hertz(copper.SweepFrequencies.begin(),
                                  copper.SweepFrequencies.begin() + 51);
  EXPECT_EQ(hertz.back(), workspace.Sweep.SweepFrequencies[50]);
  const std::vector<Scattering> points = SweepRealization(workspace.Realization, hertz, 50, 75);
  for (int i = 0; i <= 50; ++i) {
    const Complex values[4] = {points[i].S11, points[i].S21, points[i].S12, points[i].S22};
    for (int n : {S11, S21, S12, S22}) {
      EXPECT_NEAR(std::abs(Of(copper.SweepResult[n][i]) - Of(values[n])), 0, 1e-9) << i;
      EXPECT_LE(std::abs(copper.SweepResult[n][i].AngleDegrees), 180) << i;
    }
  }
}

// A pair of no length at all has no defined two-port: the message names the first point in the
// design's unit, and the tables stay as they were.
TEST(RunRealizationSweep, NoFiniteResponseIsReportedAndLeavesTheTables) {
  Workspace workspace = SweptWithRealization({Pair(1.0e-3, 0.15e-3, 70e-3, 0.4e-3)}, AirBoard());
  ASSERT_EQ(RunRealizationSweep(workspace), std::nullopt);
  const SweepData before = workspace.RealizationSweep;
  workspace.Realization.Sections.front().LengthMetres = 0;
  workspace.Realization.Sections.front().OpenEndMetres = 0;
  const std::optional<std::string> message = RunRealizationSweep(workspace);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message,
            " The microstrip realization has no finite response at 0.05 GHZ, the copper cannot be "
            "simulated...");
  EXPECT_FALSE(workspace.RealizationSweep.Completed);
  EXPECT_EQ(workspace.RealizationSweep.SweepFrequencies, before.SweepFrequencies);
  EXPECT_EQ(workspace.RealizationSweep.SweepResult[S21][3].Magnitude,
            before.SweepResult[S21][3].Magnitude);
}

}  // namespace
}  // namespace qelmor
