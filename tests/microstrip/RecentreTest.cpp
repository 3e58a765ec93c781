// The centre of the copper's pass band and the re-centring pass, on a three-section coupled-line
// band pass realized on air (where the copper is the ideal network) and on a lossy laminate,
// with its pass-band loss.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analyzer/Simulation.h"
#include "distributed/CoupledLineDesigner.h"
#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/LineLoss.h"
#include "microstrip/PhysicalSweep.h"
#include "microstrip/RealizeNetwork.h"
#include "microstrip/Recentre.h"
#include "support/CopperBoards.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

// A Butterworth band pass of order 2 (three coupled sections), 1.9 to 2.1 GHz, 50 ohm.
Workspace ThreeSectionDesign() {
  Workspace workspace = testing::PrototypeWorkspace({"Butterworth", "PCL BP", {"50", "50", "2"}});
  testing::ScriptedDialogs dialogs;
  OpenCoupledLineDesigner(workspace);
  EXPECT_TRUE(UpdateCoupledLineDesign(workspace, {"1.9", "2.1", "GHZ"}, dialogs));
  EXPECT_TRUE(dialogs.Messages.empty());
  PrepareSimulation(workspace);
  return workspace;
}

// FR4 of 0.8 mm, and the same board with its losses taken away.
Substrate LossyBoard() {
  Substrate board;
  board.HeightMetres = 0.8e-3;
  return board;
}
Substrate LosslessBoard() {
  Substrate board = LossyBoard();
  board.LossTangent = 0;
  board.Conductivity = 1e40;
  return board;
}

MicrostripRealization Realized(const Workspace& workspace, const Substrate& board) {
  const RealizationResult result = RealizeDesign(workspace, board);
  EXPECT_TRUE(result.Realization.has_value()) << result.Refusal;
  return result.Realization.value_or(MicrostripRealization{});
}

double PeakGain(const MicrostripRealization& realization, double lo, double hi) {
  std::vector<double> hertz;
  for (int i = 0; i <= 1000; ++i) hertz.push_back(lo + (hi - lo) * i / 1000);
  double peak = 0;
  for (const Scattering& s : SweepRealization(realization, hertz, 50, 50)) {
    peak = std::max(peak, s.S21.Re * s.S21.Re + s.S21.Im * s.S21.Im);
  }
  return peak;
}

// Where the ideal simulator's |S21|^2 crosses `level` between a frequency below it and one
// above it (GHz): bisection on one-point sweeps.
double IdealCrossing(const Workspace& workspace, double level, double below, double above) {
  for (int i = 0; i < 60; ++i) {
    const double middle = (below + above) / 2;
    (testing::TransmissionAt(workspace, middle) < level ? below : above) = middle;
  }
  return (below + above) / 2;
}

// On air the copper is the ideal network but for the small drift of the mode impedances' fit
// with frequency (a few parts in 1e5 of |S21|^2): its centre is the geometric mean of the ideal
// simulator's own -3 dB frequencies (the peak is 1, |S21|^2 = 1/2 at the edges), well apart
// from their arithmetic mean.
TEST(SimulatedCentre, IsTheIdealNetworksBandCentreOnAir) {
  const Workspace workspace = ThreeSectionDesign();
  const MicrostripRealization realization = Realized(workspace, testing::AirBoard(0.5e-3));
  EXPECT_NEAR(PeakGain(realization, 1.9e9, 2.1e9), 1, 1e-6);
  const double lower = IdealCrossing(workspace, 0.5, 1.6, 2.0);
  const double upper = IdealCrossing(workspace, 0.5, 2.4, 2.0);
  ASSERT_NEAR(lower, 1.9, 0.01);
  ASSERT_NEAR(upper, 2.1, 0.01);
  const double geometric = std::sqrt(lower * upper) * 1e9;
  ASSERT_GT((lower + upper) / 2 * 1e9 - geometric, 1e-4 * geometric);
  EXPECT_NEAR(SimulatedCentre(realization, 50, 50), geometric, 2e-5 * geometric);
}

// FR4: the pass band loses power (no peak reaches 0 dB, unlike the same board without losses),
// and the open ends and the unequal mode velocities leave the centre off f0 until the pass puts
// it there; the lengths scale together, widths, gaps and open ends stay.
TEST(Recentre, PutsTheLossyBoardsCentreOnF0) {
  const Workspace workspace = ThreeSectionDesign();
  const MicrostripRealization lossless = Realized(workspace, LosslessBoard());
  const MicrostripRealization before = Realized(workspace, LossyBoard());
  ASSERT_EQ(before.Sections.size(), 5u);
  EXPECT_NEAR(PeakGain(lossless, 1.8e9, 2.2e9), 1, 1e-3);
  const double peak = PeakGain(before, 1.8e9, 2.2e9);
  EXPECT_LT(peak, 0.95);
  EXPECT_GT(peak, 0.3);

  const double f0 = before.CentreHertz;
  const double offCentre = SimulatedCentre(before, 50, 50);
  EXPECT_LT(offCentre, f0 * (1 - 1e-3));
  EXPECT_GT(offCentre, f0 * 0.9);

  MicrostripRealization after = before;
  ASSERT_TRUE(Recentre(after, 50, 50));
  EXPECT_NEAR(SimulatedCentre(after, 50, 50) / f0, 1, 1e-4);
  EXPECT_LT(after.LengthScale, 1);
  ASSERT_EQ(after.Sections.size(), before.Sections.size());
  for (std::size_t i = 0; i < after.Sections.size(); ++i) {
    const PhysicalSection& a = after.Sections[i];
    const PhysicalSection& b = before.Sections[i];
    EXPECT_NEAR(a.LengthMetres / b.LengthMetres, after.LengthScale, 1e-12) << i;
    EXPECT_EQ(a.WidthMetres, b.WidthMetres) << i;
    EXPECT_EQ(a.GapMetres, b.GapMetres) << i;
    EXPECT_EQ(a.OpenEndMetres, b.OpenEndMetres) << i;
  }
  EXPECT_EQ(after.Warnings, before.Warnings);
  EXPECT_EQ(after.Source, before.Source);

  // Already on f0: nothing to do.
  MicrostripRealization again = after;
  EXPECT_TRUE(Recentre(again, 50, 50));
  EXPECT_EQ(again, after);
}

// Cohn's dissipation loss of a band pass, 4.343 sum(g_k) / (w Q_u) dB with the Butterworth
// g1 = g2 = sqrt(2), w the fractional bandwidth and Q_u = beta / (2 alpha) of the pairs' modes
// averaged: the copper's loss at the lossless copper's peak comes within the estimate's own
// accuracy (it leaves out how the loss of each mode weighs in its section).
TEST(CopperPassBand, LossIsCohnsDissipationEstimate) {
  const Workspace workspace = ThreeSectionDesign();
  const Substrate board = LossyBoard();
  const MicrostripRealization lossy = Realized(workspace, board);
  const MicrostripRealization lossless = Realized(workspace, LosslessBoard());
  const double f0 = lossy.CentreHertz;
  double peakHertz = 0;
  double peak = 0;
  for (int i = 0; i <= 1000; ++i) {
    const double hertz = 1.9e9 + 0.2e9 * i / 1000;
    const Scattering s = SweepRealization(lossless, {hertz}, 50, 50).front();
    const double gain = s.S21.Re * s.S21.Re + s.S21.Im * s.S21.Im;
    if (gain > peak) std::tie(peak, peakHertz) = std::pair(gain, hertz);
  }
  const Scattering s = SweepRealization(lossy, {peakHertz}, 50, 50).front();
  const double lossDb = -10 * std::log10(s.S21.Re * s.S21.Re + s.S21.Im * s.S21.Im);
  double beta = 0;
  double alpha = 0;
  int modes = 0;
  for (const PhysicalSection& pair : lossy.Sections) {
    if (pair.Kind != StripKind::CoupledPair) continue;
    const CoupledProperties p = DispersiveCoupled(board, pair.WidthMetres, pair.GapMetres, f0);
    const ModeLosses loss = CoupledLoss(board, pair.WidthMetres, pair.GapMetres, f0);
    const double k0 = 2 * std::numbers::pi * f0 / 299792458.0;
    beta += k0 * (std::sqrt(p.EvenPermittivity) + std::sqrt(p.OddPermittivity));
    alpha += loss.Even + loss.Odd;
    modes += 2;
  }
  ASSERT_EQ(modes, 6);
  const double unloadedQ = beta / (2 * alpha);
  const double bandwidth = 0.2e9 / f0;
  const double cohn = 4.343 * 2 * std::sqrt(2.0) / (bandwidth * unloadedQ);
  EXPECT_GT(lossDb, 0.5);
  EXPECT_NEAR(lossDb, cohn, 0.3 * cohn);
}

// The sweep adds each pair's open end back: without it the same copper resonates higher.
TEST(SimulatedCentre, CountsTheOpenEnds) {
  const MicrostripRealization with = Realized(ThreeSectionDesign(), LosslessBoard());
  MicrostripRealization without = with;
  for (PhysicalSection& s : without.Sections) s.OpenEndMetres = 0;
  EXPECT_GT(SimulatedCentre(without, 50, 50), SimulatedCentre(with, 50, 50) * 1.005);
}

// No pass band to find: 0, and the re-centring pass refuses and changes nothing.
struct NoPassBandCase {
  const char* Name;
  void (*Spoil)(MicrostripRealization&);
};

class NoPassBand : public ::testing::TestWithParam<NoPassBandCase> {};

TEST_P(NoPassBand, GivesNoCentreAndLeavesTheRealization) {
  MicrostripRealization realization = Realized(ThreeSectionDesign(), LossyBoard());
  GetParam().Spoil(realization);
  EXPECT_EQ(SimulatedCentre(realization, 50, 50), 0);
  const MicrostripRealization before = realization;
  EXPECT_FALSE(Recentre(realization, 50, 50));
  EXPECT_EQ(realization, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoPassBand,
    ::testing::Values(
        NoPassBandCase{"no_sections", [](MicrostripRealization& r) { r.Sections.clear(); }},
        NoPassBandCase{"no_centre_frequency", [](MicrostripRealization& r) { r.CentreHertz = 0; }},
        NoPassBandCase{"pairs_of_no_length",
                       [](MicrostripRealization& r) {
                         for (PhysicalSection& s : r.Sections) {
                           s.LengthMetres = 0;
                           s.OpenEndMetres = 0;
                         }
                       }},
        // Short lines pass nearly everything: no -3 dB edges from a hundredth to twice f0.
        NoPassBandCase{"all_pass_copper",
                       [](MicrostripRealization& r) {
                         for (PhysicalSection& s : r.Sections) {
                           s.Kind = StripKind::Line;
                           s.LengthMetres = 1e-3;
                         }
                       }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qelmor
