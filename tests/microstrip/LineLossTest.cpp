// The single strip's losses: the copper's skin depth and surface resistance against the
// handbook values and the closed form of a thin sheet, the conductor loss against the wide-strip
// limit Rs / (Z0 W) and the sqrt(f) law, the dielectric loss against the TEM line.
#include "microstrip/LineLoss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "microstrip/MicrostripLine.h"
#include "support/CopperBoards.h"

namespace qelmor {
namespace {

using testing::Board;

constexpr double kPi = std::numbers::pi;
constexpr double kSpeedOfLight = 299792458.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Relative(double value, double target) {
  return std::fabs(value - target) / std::fabs(target);
}

double ConductorLoss(const Substrate& board, double width, double hertz) {
  const LineProperties line = DispersiveLine(board, width, hertz);
  return LineConductorLoss(board, width, line.Impedance, line.EffectivePermittivity, hertz);
}

// Copper (5.8e7 S/m) at 1 GHz: skin depth 2.09 um, surface resistance 8.25 mOhm, both as
// tabulated in the handbooks; both follow the square-root law of frequency.
TEST(LineLoss, CopperSkinDepthAndSurfaceResistance) {
  const Substrate copper = Board(4.4, 1.6e-3, 1e-3, 0, 5.8e7);
  EXPECT_NEAR(SkinDepth(copper, 1e9), 2.09e-6, 0.01e-6);
  EXPECT_NEAR(SurfaceResistance(copper, 1e9), 8.25e-3, 0.01e-3);
  EXPECT_NEAR(SkinDepth(copper, 4e9) / SkinDepth(copper, 1e9), 0.5, 1e-12);
  EXPECT_NEAR(SurfaceResistance(copper, 9e9) / SurfaceResistance(copper, 1e9), 3, 1e-12);
  EXPECT_EQ(SkinDepth(copper, 0), kInfinity);
  EXPECT_EQ(SurfaceResistance(copper, 0), 0);
}

// A sheet x skin depths thick: Re((1 + j) coth((1 + j) x)) written out as
// (sinh 2x + sin 2x) / (cosh 2x - cos 2x); to the DC sheet 1 / (sigma t) when thin and to the
// thick value when thick.
TEST(LineLoss, ThinCopperFollowsTheSheetClosedForm) {
  Substrate board = Board(4.4, 1.6e-3, 0, 0, 5.8e7);
  const double hertz = 1e9;
  const double depth = SkinDepth(board, hertz);
  const double thick = std::sqrt(kPi * hertz * 4e-7 * kPi / 5.8e7);
  for (double x : {0.05, 0.3, 1.0, 1.5, 3.0, 10.0}) {
    SCOPED_TRACE(x);
    board.ThicknessMetres = x * depth;
    const double form = (std::sinh(2 * x) + std::sin(2 * x)) / (std::cosh(2 * x) - std::cos(2 * x));
    EXPECT_LT(Relative(SurfaceResistance(board, hertz), thick * form), 1e-6);
  }
  board.ThicknessMetres = 0.01 * depth;
  EXPECT_LT(Relative(SurfaceResistance(board, hertz), 1 / (5.8e7 * board.ThicknessMetres)), 1e-3);
  board.ThicknessMetres = 100 * depth;
  EXPECT_LT(Relative(SurfaceResistance(board, hertz), thick), 1e-9);
}

// Far wider than high the strip is a parallel-plate line: alpha_c = Rs / (Z0 W), approached
// from below as the fringing share falls.
TEST(LineLoss, WideStripTendsToTheParallelPlateLoss) {
  const Substrate board = Board(4.4, 1e-3, 35e-6, 0, 5.8e7);
  const double hertz = 10e9;
  double previous = 0;
  for (double u : {100.0, 1000.0, 10000.0}) {
    SCOPED_TRACE(u);
    const double width = u * 1e-3;
    const double z0 = DispersiveLine(board, width, hertz).Impedance;
    const double ratio =
        ConductorLoss(board, width, hertz) * z0 * width / SurfaceResistance(board, hertz);
    EXPECT_LT(ratio, 1.001);
    EXPECT_GT(ratio, previous);
    previous = ratio;
  }
  EXPECT_GT(previous, 0.995);
}

// With the copper many skin depths thick, the loss of a given line grows as sqrt(f); a narrower
// strip of the same board loses more; perfect copper loses nothing; nonsense gives 0, not NaN.
TEST(LineLoss, ConductorLossFollowsTheSkinEffect) {
  const Substrate board = Board(4.4, 1.6e-3, 35e-6, 0, 5.8e7);
  const double fixedZ = 50, fixedEps = 3.3;
  for (double width : {0.3e-3, 3e-3, 10e-3}) {
    SCOPED_TRACE(width);
    const double low = LineConductorLoss(board, width, fixedZ, fixedEps, 1e9);
    const double high = LineConductorLoss(board, width, fixedZ, fixedEps, 4e9);
    EXPECT_GT(low, 0);
    EXPECT_NEAR(high / low, 2, 0.02);
  }
  EXPECT_GT(ConductorLoss(board, 0.3e-3, 2e9), ConductorLoss(board, 3e-3, 2e9));
  const Substrate perfect = Board(4.4, 1.6e-3, 35e-6, 0, kInfinity);
  EXPECT_EQ(ConductorLoss(perfect, 3e-3, 2e9), 0);
  for (double hertz : {0.0, 1.0, 1e3, 1e9}) {
    for (double width : {-1.0, 0.0, 1e-9, 3e-3}) {
      for (double thickness : {0.0, 1e-9, 35e-6}) {
        const double alpha =
            LineConductorLoss(Board(4.4, 1.6e-3, thickness, 0, 5.8e7), width, 50, 3, hertz);
        EXPECT_TRUE(std::isfinite(alpha) && alpha >= 0) << hertz << " " << width;
      }
    }
  }
}

// alpha_d = k0 er (eps - 1) tan d / (2 sqrt(eps) (er - 1)): with the whole field in the
// dielectric (eps = er) it is the TEM line's beta tan d / 2, in air k0 tan d / 2.
TEST(LineLoss, DielectricLossOfTheTemLine) {
  const double hertz = 5e9;
  const double k0 = 2 * kPi * hertz / kSpeedOfLight;
  for (double er : {2.2, 4.4, 9.9}) {
    SCOPED_TRACE(er);
    const Substrate board = Board(er, 1e-3, 0, 0.01, 5.8e7);
    EXPECT_LT(Relative(DielectricLoss(board, er, hertz), k0 * std::sqrt(er) * 0.01 / 2), 1e-12);
    EXPECT_EQ(DielectricLoss(board, 1, hertz), 0);  // no field in the dielectric
    const double eps = (er + 1) / 2;
    EXPECT_LT(Relative(DielectricLoss(board, eps, hertz),
                       k0 * er * (eps - 1) * 0.01 / (2 * std::sqrt(eps) * (er - 1))),
              1e-12);
    EXPECT_NEAR(DielectricLoss(board, eps, 2 * hertz) / DielectricLoss(board, eps, hertz), 2,
                1e-12);
  }
  EXPECT_LT(Relative(DielectricLoss(Board(1, 1e-3, 0, 0.01, 5.8e7), 1, hertz), k0 * 0.01 / 2),
            1e-12);
  EXPECT_EQ(DielectricLoss(Board(4.4, 1e-3, 0, 0, 5.8e7), 3, hertz), 0);
}

}  // namespace
}  // namespace qelmor
