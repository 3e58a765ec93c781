// The losses of both modes of a coupled pair: each against its closed form where one holds,
// the wide-gap limit of the single strip, the sqrt(f) law of the skin effect, and finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/LineLoss.h"
#include "microstrip/MicrostripLine.h"

namespace qelmor {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSpeedOfLight = 299792458.0;
constexpr double kMu0 = 4e-7 * kPi;

Substrate Board(double er, double height, double thickness, double lossTangent,
                double conductivity) {
  Substrate board;
  board.RelativePermittivity = er;
  board.HeightMetres = height;
  board.ThicknessMetres = thickness;
  board.LossTangent = lossTangent;
  board.Conductivity = conductivity;
  return board;
}

// Pozar's dielectric attenuation of a quasi-TEM mode of eps_eff on a substrate of er.
double DielectricClosedForm(double er, double eps, double lossTangent, double hertz) {
  const double k0 = 2 * kPi * hertz / kSpeedOfLight;
  return k0 * er * (eps - 1) * lossTangent / (2 * std::sqrt(eps) * (er - 1));
}

// With lossless copper, what is left of each mode is its dielectric loss: copper of a vast
// conductivity, and perfect copper, whose skin depth is none at all.
TEST(CoupledLoss, PerfectCopperLeavesTheDielectricLossOfEachMode) {
  struct Case {
    double Er;
    double LossTangent;
    double Width;
    double Gap;
    double Hertz;
  };
  const std::vector<Case> cases = {
      {4.4, 0.02, 1.0e-3, 0.2e-3, 2e9},
      {9.8, 0.0005, 0.3e-3, 0.6e-3, 10e9},
      {2.2, 0.0009, 3.0e-3, 0.1e-3, 5e9},
  };
  for (const double conductivity : {1e30, std::numeric_limits<double>::infinity()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "sigma " << conductivity << " er " << c.Er << " f " << c.Hertz);
      const Substrate board = Board(c.Er, 0.8e-3, 35e-6, c.LossTangent, conductivity);
      const CoupledProperties modes = DispersiveCoupled(board, c.Width, c.Gap, c.Hertz);
      const ModeLosses loss = CoupledLoss(board, c.Width, c.Gap, c.Hertz);
      EXPECT_NEAR(
          loss.Even / DielectricClosedForm(c.Er, modes.EvenPermittivity, c.LossTangent, c.Hertz), 1,
          1e-3);
      EXPECT_NEAR(
          loss.Odd / DielectricClosedForm(c.Er, modes.OddPermittivity, c.LossTangent, c.Hertz), 1,
          1e-3);
      // The odd mode has more of its field in air.
      EXPECT_LT(loss.Odd, loss.Even);
    }
  }
}

// Wide strips far apart carry their current like parallel plates: alpha_c -> Rs sqrt(eps_eff) /
// (eta0 h), the thick-copper Rs = sqrt(pi f mu0 / sigma); at W = 60 h the fringe takes a couple
// of per cent off.
TEST(CoupledLoss, WideStripsTendToTheParallelPlateLoss) {
  for (const double hertz : {1e9, 5e9}) {
    SCOPED_TRACE(testing::Message() << "f " << hertz);
    const Substrate board = Board(2.2, 0.25e-3, 35e-6, 0, 5.8e7);
    const double width = 60 * board.HeightMetres;
    const double gap = 60 * board.HeightMetres;
    const double rs = std::sqrt(kPi * hertz * kMu0 / board.Conductivity);
    const CoupledProperties modes = DispersiveCoupled(board, width, gap, hertz);
    const ModeLosses loss = CoupledLoss(board, width, gap, hertz);
    const double eta0 = kMu0 * kSpeedOfLight;
    const double h = board.HeightMetres;
    EXPECT_NEAR(loss.Even / (rs * std::sqrt(modes.EvenPermittivity) / (eta0 * h)), 0.98, 0.02);
    EXPECT_NEAR(loss.Odd / (rs * std::sqrt(modes.OddPermittivity) / (eta0 * h)), 0.98, 0.02);
  }
}

// Far apart, each mode loses what the single strip of the same width loses.
TEST(CoupledLoss, WideGapTendsToTheSingleStrip) {
  for (const double width : {0.3e-3, 1.5e-3}) {
    for (const double hertz : {0.5e9, 5e9}) {
      SCOPED_TRACE(testing::Message() << "W " << width << " f " << hertz);
      const Substrate board = Board(4.4, 0.8e-3, 35e-6, 0.02, 5.8e7);
      const LineProperties line = DispersiveLine(board, width, hertz);
      const double single =
          LineConductorLoss(board, width, line.Impedance, line.EffectivePermittivity, hertz) +
          DielectricLoss(board, line.EffectivePermittivity, hertz);
      const ModeLosses loss = CoupledLoss(board, width, 60 * board.HeightMetres, hertz);
      EXPECT_NEAR(loss.Even / single, 1, 0.03);
      EXPECT_NEAR(loss.Odd / single, 1, 0.03);
    }
  }
}

// Copper many skin depths thick: the conductor loss grows as sqrt(f); tight coupling crowds the
// odd mode's current into the facing edges, so it loses more than the even mode.
TEST(CoupledLoss, SkinEffectLawAndOddModeCrowding) {
  const Substrate board = Board(9.8, 0.254e-3, 35e-6, 0, 5.8e7);
  const double width = 0.25e-3;
  const double gap = 0.05e-3;
  const ModeLosses low = CoupledLoss(board, width, gap, 1e9);
  const ModeLosses high = CoupledLoss(board, width, gap, 4e9);
  EXPECT_NEAR(high.Even / low.Even, 2, 0.04);
  EXPECT_NEAR(high.Odd / low.Odd, 2, 0.04);
  EXPECT_GT(low.Odd, 1.2 * low.Even);
}

// No loss at 0 Hz or for a pair that is not there; finite, non-negative numbers elsewhere,
// however far outside the models' range.
TEST(CoupledLoss, FiniteEverywhere) {
  const Substrate fr4 = Board(4.4, 1.6e-3, 35e-6, 0.02, 5.8e7);
  const ModeLosses still = CoupledLoss(fr4, 1e-3, 0.2e-3, 0);
  EXPECT_EQ(still.Even, 0);
  EXPECT_EQ(still.Odd, 0);
  const ModeLosses none = CoupledLoss(fr4, 0, 0.2e-3, 1e9);
  EXPECT_EQ(none.Even, 0);
  EXPECT_EQ(none.Odd, 0);

  for (const double widthRatio : {0.01, 1.0, 100.0}) {
    for (const double gap : {1e-6, 0.2e-3, 0.5}) {
      for (const double t : {0.0, 1e-6, 35e-6}) {
        for (const double hertz : {1e3, 1e9, 1e12}) {
          SCOPED_TRACE(testing::Message()
                       << "W/h " << widthRatio << " S " << gap << " t " << t << " f " << hertz);
          const Substrate board = Board(4.4, 1.6e-3, t, 0.02, 5.8e7);
          const ModeLosses loss = CoupledLoss(board, widthRatio * board.HeightMetres, gap, hertz);
          ASSERT_TRUE(std::isfinite(loss.Even) && loss.Even >= 0);
          ASSERT_TRUE(std::isfinite(loss.Odd) && loss.Odd >= 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qelmor
