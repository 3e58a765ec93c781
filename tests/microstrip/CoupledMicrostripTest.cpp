// The coupled-pair model: the even and odd modes against a field solution, their limits (wide
// gap, thin copper, 0 Hz), their order, their dispersion and finite numbers everywhere.
#include "microstrip/CoupledMicrostrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "microstrip/MicrostripLine.h"
#include "support/CopperBoards.h"

namespace qelmor {
namespace {

using testing::Board;

struct FieldCase {
  double WidthRatio;  // W/h
  double GapRatio;    // S/h
  double Er;
  double EvenImpedance;
  double OddImpedance;
  double EvenPermittivity;
  double OddPermittivity;
  double Tolerance = 0.01;
};

// Zero-thickness strips: the quasi-static mode capacitances from a finite-volume solution of
// Laplace's equation (symmetry plane between the strips, box 40 h beyond the strip and above
// the ground, grids graded to h/50, h/100 and h/200 at the strip edges, extrapolated). The
// paper's 1 % holds across its range but in its corner of wide strips, tight gap and high er,
// where the odd mode comes out 1.4 % high.
TEST(CoupledMicrostrip, StaticModesMatchFieldSolution) {
  const std::vector<FieldCase> cases = {
      {1.0, 0.5, 9.8, 59.558, 37.396, 7.138, 5.712},
      {0.5, 0.1, 10.2, 92.467, 32.085, 6.873, 5.659},
      {2.0, 1.0, 2.2, 73.796, 56.568, 1.918, 1.722},
      {0.3, 2.0, 4.4, 120.772, 106.729, 3.134, 2.842},
      {3.0, 0.2, 4.4, 43.761, 27.315, 3.708, 3.020},
      {8.0, 5.0, 12.9, 10.704, 10.417, 10.983, 10.477},
      {1.0, 1.0, 1.0, 148.428, 102.913, 1.0, 1.0},
      {10.0, 3.0, 18.0, 7.563, 7.259, 15.772, 14.675},
      {10.0, 0.1, 18.0, 7.958, 6.150, 16.153, 13.260, 0.02},
  };
  const double h = 0.635e-3;
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "W/h " << c.WidthRatio << " S/h " << c.GapRatio << " er " << c.Er);
    const CoupledProperties pair =
        StaticCoupled(Board(c.Er, h, 0), c.WidthRatio * h, c.GapRatio * h);
    EXPECT_NEAR(pair.EvenImpedance / c.EvenImpedance, 1, c.Tolerance);
    EXPECT_NEAR(pair.OddImpedance / c.OddImpedance, 1, c.Tolerance);
    EXPECT_NEAR(pair.EvenPermittivity / c.EvenPermittivity, 1, c.Tolerance);
    EXPECT_NEAR(pair.OddPermittivity / c.OddPermittivity, 1, c.Tolerance);
  }
}

// The air pair is the quasi-TEM partner of the pair on the substrate: Z sqrt(eps_eff) is the
// impedance in air, with or without copper thickness; on er = 1 the two are one pair.
TEST(CoupledMicrostrip, AirPairIsTheQuasiTemPartner) {
  for (const double t : {0.0, 17e-6, 70e-6}) {
    for (const double er : {1.0, 3.38, 9.8}) {
      SCOPED_TRACE(::testing::Message() << "t " << t << " er " << er);
      const Substrate board = Board(er, 0.8e-3, t);
      const CoupledProperties pair = StaticCoupled(board, 1.2e-3, 0.3e-3);
      const CoupledProperties air = AirCoupled(board, 1.2e-3, 0.3e-3);
      EXPECT_NEAR(pair.EvenImpedance * std::sqrt(pair.EvenPermittivity) / air.EvenImpedance, 1,
                  1e-9);
      EXPECT_NEAR(pair.OddImpedance * std::sqrt(pair.OddPermittivity) / air.OddImpedance, 1, 1e-9);
      EXPECT_EQ(air.EvenPermittivity, 1);
      EXPECT_EQ(air.OddPermittivity, 1);
    }
  }
}

// Far apart, both modes are the single strip of the same width (thickness included).
TEST(CoupledMicrostrip, WideGapTendsToTheSingleStrip) {
  for (const double er : {2.2, 4.4, 9.8}) {
    for (const double widthRatio : {0.2, 1.0, 5.0}) {
      for (const double t : {0.0, 35e-6}) {
        SCOPED_TRACE(::testing::Message() << "er " << er << " W/h " << widthRatio << " t " << t);
        const Substrate board = Board(er, 1.0e-3, t);
        const double width = widthRatio * board.HeightMetres;
        const LineProperties line = StaticLine(board, width);
        const CoupledProperties pair = StaticCoupled(board, width, 60 * board.HeightMetres);
        EXPECT_NEAR(pair.EvenImpedance / line.Impedance, 1, 0.005);
        EXPECT_NEAR(pair.OddImpedance / line.Impedance, 1, 0.005);
        EXPECT_NEAR(pair.EvenPermittivity / line.EffectivePermittivity, 1, 0.005);
        EXPECT_NEAR(pair.OddPermittivity / line.EffectivePermittivity, 1, 0.005);
      }
    }
  }
}

// Over the models' range: Ze > Z0 > Zo and eps_eff,e > eps_eff,o, static and at 10 GHz mm (the
// single strip at the same frequency).
TEST(CoupledMicrostrip, EvenModeAboveSingleStripAboveOddMode) {
  for (const double er : {1.5, 2.2, 4.4, 9.8, 18.0}) {
    for (const double widthRatio : {0.1, 0.3, 1.0, 3.0, 10.0}) {
      for (const double gapRatio : {0.1, 0.3, 1.0, 3.0}) {
        SCOPED_TRACE(::testing::Message()
                     << "er " << er << " W/h " << widthRatio << " S/h " << gapRatio);
        const Substrate board = Board(er, 1e-3, 18e-6);
        const double width = widthRatio * board.HeightMetres;
        const double gap = gapRatio * board.HeightMetres;
        for (const double hertz : {0.0, 10e9}) {
          const double single = DispersiveLine(board, width, hertz).Impedance;
          const CoupledProperties pair = DispersiveCoupled(board, width, gap, hertz);
          EXPECT_GT(pair.EvenImpedance, single);
          EXPECT_LT(pair.OddImpedance, single);
          EXPECT_GT(pair.EvenPermittivity, pair.OddPermittivity);
        }
      }
    }
  }
}

// Thicker copper lowers both impedances, the odd mode's more (the facing walls add to its gap
// capacitance); thickness going to zero gives the zero-thickness pair.
TEST(CoupledMicrostrip, ThicknessCorrection) {
  const double width = 0.6e-3;
  const double gap = 0.15e-3;
  const CoupledProperties flat = StaticCoupled(Board(4.4, 0.8e-3, 0), width, gap);
  const CoupledProperties thin = StaticCoupled(Board(4.4, 0.8e-3, 1e-12), width, gap);
  EXPECT_NEAR(thin.EvenImpedance / flat.EvenImpedance, 1, 1e-6);
  EXPECT_NEAR(thin.OddImpedance / flat.OddImpedance, 1, 1e-6);
  EXPECT_NEAR(thin.OddPermittivity / flat.OddPermittivity, 1, 1e-6);

  double even = flat.EvenImpedance;
  double odd = flat.OddImpedance;
  for (const double t : {9e-6, 18e-6, 35e-6, 70e-6}) {
    SCOPED_TRACE(::testing::Message() << "t " << t);
    const CoupledProperties thick = StaticCoupled(Board(4.4, 0.8e-3, t), width, gap);
    EXPECT_LT(thick.EvenImpedance, even);
    EXPECT_LT(thick.OddImpedance, odd);
    EXPECT_GT(1 - thick.OddImpedance / flat.OddImpedance,
              1 - thick.EvenImpedance / flat.EvenImpedance);
    // Part of the field moves from the substrate into the air between the walls.
    EXPECT_LT(thick.OddPermittivity, flat.OddPermittivity);
    even = thick.EvenImpedance;
    odd = thick.OddImpedance;
  }
}

struct DispersionCase {
  double WidthRatio;
  double GapRatio;
  double Er;
  double NormalizedHertz;  // f h, GHz mm
  double EvenImpedance;
  double OddImpedance;
  double EvenPermittivity;
  double OddPermittivity;
};

// Zero-thickness pairs at f h up to 20 GHz mm: the published dispersion formulas of both modes
// (with the corrected even-mode impedance) evaluated on their own, apart from this code.
TEST(CoupledMicrostrip, DispersiveModesMatchThePublishedFormulas) {
  const std::vector<DispersionCase> cases = {
      {1.0, 0.5, 9.8, 10.0, 62.090657, 36.817657, 7.931212, 5.963194},
      {0.6, 0.2, 4.4, 5.0, 120.261242, 51.498093, 3.310536, 2.747440},
      {2.5, 1.5, 2.2, 20.0, 66.256210, 53.777845, 2.020769, 1.847071},
      {0.3, 0.1, 12.9, 15.0, 111.335149, 32.958254, 9.647708, 7.088437},
  };
  const double h = 1e-3;
  for (const DispersionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "W/h " << c.WidthRatio << " S/h " << c.GapRatio << " er "
                                      << c.Er << " fh " << c.NormalizedHertz);
    const CoupledProperties pair = DispersiveCoupled(Board(c.Er, h, 0), c.WidthRatio * h,
                                                     c.GapRatio * h, c.NormalizedHertz * 1e9);
    EXPECT_NEAR(pair.EvenImpedance / c.EvenImpedance, 1, 1e-3);
    EXPECT_NEAR(pair.OddImpedance / c.OddImpedance, 1, 1e-3);
    EXPECT_NEAR(pair.EvenPermittivity / c.EvenPermittivity, 1, 1e-3);
    EXPECT_NEAR(pair.OddPermittivity / c.OddPermittivity, 1, 1e-3);
  }
}

// At 0 Hz the dispersive pair is the static pair; with frequency both permittivities rise
// toward er, and at low frequencies the impedances start from the static ones. The even mode
// rises steadily; the odd mode of a tight gap keeps its field in the gap and hardly disperses,
// its fitted curve may ripple by a few parts in 1e5 there.
TEST(CoupledMicrostrip, DispersionStartsAtStaticAndRisesTowardEr) {
  struct Geometry {
    double Er;
    double Height;
    double Width;
    double Gap;
  };
  const std::vector<Geometry> geometries = {
      {9.8, 0.635e-3, 0.6e-3, 0.25e-3},
      {2.2, 1.57e-3, 4.5e-3, 1.0e-3},
      {4.4, 1.6e-3, 1.0e-3, 0.2e-3},
      {12.9, 0.2e-3, 0.05e-3, 0.1e-3},
  };
  for (const Geometry& g : geometries) {
    SCOPED_TRACE(::testing::Message() << "er " << g.Er << " W " << g.Width);
    const Substrate board = Board(g.Er, g.Height, 17e-6);
    const CoupledProperties statics = StaticCoupled(board, g.Width, g.Gap);
    const CoupledProperties zero = DispersiveCoupled(board, g.Width, g.Gap, 0);
    EXPECT_EQ(zero.EvenImpedance, statics.EvenImpedance);
    EXPECT_EQ(zero.OddImpedance, statics.OddImpedance);
    EXPECT_EQ(zero.EvenPermittivity, statics.EvenPermittivity);
    EXPECT_EQ(zero.OddPermittivity, statics.OddPermittivity);

    const CoupledProperties slow = DispersiveCoupled(board, g.Width, g.Gap, 1e6);
    EXPECT_NEAR(slow.EvenImpedance / statics.EvenImpedance, 1, 1e-4);
    EXPECT_NEAR(slow.OddImpedance / statics.OddImpedance, 1, 1e-4);

    // Up to f h = 25 GHz mm, where the paper states its accuracy.
    const double top = 25e9 * 1e-3 / g.Height;
    CoupledProperties last = statics;
    for (int step = 1; step <= 50; ++step) {
      const CoupledProperties pair = DispersiveCoupled(board, g.Width, g.Gap, top * step / 50);
      EXPECT_GT(pair.EvenPermittivity, last.EvenPermittivity) << "step " << step;
      EXPECT_GT(pair.OddPermittivity, last.OddPermittivity * (1 - 1e-4)) << "step " << step;
      EXPECT_LT(pair.EvenPermittivity, g.Er);
      EXPECT_LT(pair.OddPermittivity, g.Er);
      last = pair;
    }
    // The even mode goes a clear share of the way from its static value to er.
    EXPECT_GT(last.EvenPermittivity - statics.EvenPermittivity,
              0.2 * (g.Er - statics.EvenPermittivity));
    EXPECT_GT(last.OddPermittivity, statics.OddPermittivity);
  }
}

// Finite, positive numbers for any finite positive geometry: micrometre gaps, strips from
// W/h 0.01 to 100, thick copper, air and high-er boards, frequencies to a terahertz.
TEST(CoupledMicrostrip, FiniteOutsideTheRange) {
  for (const double er : {1.0, 1.01, 4.4, 18.0, 40.0}) {
    for (const double widthRatio : {0.01, 0.1, 10.0, 100.0}) {
      for (const double gap : {1e-6, 20e-6, 1.6e-3, 1.0}) {
        for (const double t : {0.0, 35e-6, 0.5e-3}) {
          for (const double hertz : {0.0, 1e9, 50e9, 1e12}) {
            const Substrate board = Board(er, 1.6e-3, t);
            const double width = widthRatio * board.HeightMetres;
            for (const CoupledProperties& pair :
                 {StaticCoupled(board, width, gap), AirCoupled(board, width, gap),
                  DispersiveCoupled(board, width, gap, hertz)}) {
              SCOPED_TRACE(::testing::Message() << "er " << er << " W/h " << widthRatio << " S "
                                                << gap << " t " << t << " f " << hertz);
              ASSERT_TRUE(std::isfinite(pair.EvenImpedance) && pair.EvenImpedance > 0);
              ASSERT_TRUE(std::isfinite(pair.OddImpedance) && pair.OddImpedance > 0);
              ASSERT_TRUE(pair.EvenPermittivity >= 1 && pair.EvenPermittivity <= er);
              ASSERT_TRUE(pair.OddPermittivity >= 1 && pair.OddPermittivity <= er);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qelmor
