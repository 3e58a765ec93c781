// The open end's extra length: against Hammerstad's earlier closed form where the two fits
// overlap, in metres that scale with the board, growing with the strip, finite everywhere.
#include "microstrip/OpenEnd.h"

#include <gtest/gtest.h>

#include <cmath>

#include "microstrip/MicrostripLine.h"

namespace qelmor {
namespace {

Substrate Board(double er, double height) {
  Substrate board;
  board.RelativePermittivity = er;
  board.HeightMetres = height;
  board.ThicknessMetres = 0;
  return board;
}

// Hammerstad and Bekkadal's dl/h = 0.412 (eps + 0.3)(u + 0.264) / ((eps - 0.258)(u + 0.8)).
double HammerstadExtension(double u, double eps) {
  return 0.412 * (eps + 0.3) * (u + 0.264) / ((eps - 0.258) * (u + 0.8));
}

// Kirschning, Jansen and Koster refit the open end because the older form errs for wide and
// very narrow strips; near W/h = 1 the two agree within 5 %, out to W/h = 3 within 10 %.
TEST(OpenEnd, AgreesWithHammerstadsFormWhereBothHold) {
  for (double er : {2.2, 4.4, 9.9}) {
    for (double u : {0.5, 0.7, 1.0, 1.5, 3.0}) {
      SCOPED_TRACE(testing::Message() << "er " << er << " u " << u);
      const Substrate board = Board(er, 1e-3);
      const double eps = StaticLine(board, u * 1e-3).EffectivePermittivity;
      const double ratio =
          OpenEndExtension(board, u * 1e-3, eps) / 1e-3 / HammerstadExtension(u, eps);
      EXPECT_NEAR(ratio, 1, u <= 1.5 ? 0.05 : 0.1);
    }
  }
}

// The extension is a length in metres: h times a function of W/h, er and eps_eff; within the
// fit's range it grows with the strip's width and shrinks as more of the field stays in a denser
// dielectric.
TEST(OpenEnd, ScalesWithTheBoardAndGrowsWithTheStrip) {
  for (double er : {1.0, 4.4, 9.9, 40.0}) {
    SCOPED_TRACE(er);
    const double thin = OpenEndExtension(Board(er, 0.2e-3), 0.2e-3, er);
    const double thick = OpenEndExtension(Board(er, 1.6e-3), 1.6e-3, er);
    EXPECT_NEAR(thick / thin, 8, 1e-9);
  }
  for (double er : {1.0, 2.2, 4.4, 9.9}) {
    SCOPED_TRACE(er);
    double previous = 0;
    for (double u = 0.01; u <= 10; u *= 1.5) {
      const Substrate board = Board(er, 1e-3);
      const double extension =
          OpenEndExtension(board, u * 1e-3, StaticLine(board, u * 1e-3).EffectivePermittivity);
      EXPECT_GT(extension, previous) << u;
      previous = extension;
    }
  }
  const Substrate alumina = Board(9.9, 0.635e-3);
  EXPECT_GT(OpenEndExtension(alumina, 0.6e-3, 5), OpenEndExtension(alumina, 0.6e-3, 8));
}

TEST(OpenEnd, FiniteForAnyFiniteInput) {
  for (double er : {0.5, 1.0, 4.4, 200.0}) {
    for (double height : {-1e-3, 0.0, 1e-9, 1.6e-3}) {
      for (double width : {-1.0, 0.0, 1e-12, 1e-3, 1e3}) {
        for (double eps : {0.0, 1.0, 3.0, 1e6}) {
          const double extension = OpenEndExtension(Board(er, height), width, eps);
          EXPECT_TRUE(std::isfinite(extension) && extension >= 0)
              << er << " " << height << " " << width << " " << eps;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qelmor
