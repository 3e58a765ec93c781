// The single strip: 50 ohm lines where the textbooks put them, the thin and wide limits of the
// impedance in air against their own closed forms, the thickness correction against the
// Bahl-Garg width increase, dispersion that starts at the static line, climbs toward er and
// follows an independent fit, and finite numbers for any finite input.
#include "microstrip/MicrostripLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "support/CopperBoards.h"

namespace qelmor {
namespace {

using testing::Board;
using testing::StaticWidthFor;

constexpr double kPi = std::numbers::pi;
constexpr double kEta0 = 376.730313668;

double Relative(double value, double target) {
  return std::fabs(value - target) / std::fabs(target);
}

// Pozar's design closed form (Microwave Engineering, eqs. 3.195 and 3.197): W/h of a line of
// `ohms` on er, and its eps_eff.
struct Design {
  double WidthRatio;
  double Permittivity;
};
Design PozarDesign(double er, double ohms) {
  const double a = ohms / 60 * std::sqrt((er + 1) / 2) + (er - 1) / (er + 1) * (0.23 + 0.11 / er);
  const double b = 377 * kPi / (2 * ohms * std::sqrt(er));
  const double u = a > 1.52 ? 8 * std::exp(a) / (std::exp(2 * a) - 2)
                            : 2 / kPi *
                                  (b - 1 - std::log(2 * b - 1) +
                                   (er - 1) / (2 * er) * (std::log(b - 1) + 0.39 - 0.61 / er));
  return {u, (er + 1) / 2 + (er - 1) / 2 / std::sqrt(1 + 12 / u)};
}

// Pozar's Example 3.7 (er 2.2, h 1.27 mm, 50 ohm: W/h = 3.081, eps_eff = 1.87) and his design
// formulas on FR4 and alumina. Those formulas are good to about 1 %; Hammerstad and Jensen's to
// 0.2 %, so the two agree within 1 % on W/h and eps_eff (zero thickness, as in the book).
TEST(MicrostripLine, FiftyOhmLinesLandWhereTheTextbookPutsThem) {
  const struct {
    const char* Name;
    double Er, Height, WidthRatio, Permittivity;
  } cases[] = {
      {"Pozar example 3.7", 2.2, 1.27e-3, 3.081, 1.87},
      {"FR4", 4.4, 1.6e-3, PozarDesign(4.4, 50).WidthRatio, PozarDesign(4.4, 50).Permittivity},
      {"alumina", 9.9, 0.635e-3, PozarDesign(9.9, 50).WidthRatio,
       PozarDesign(9.9, 50).Permittivity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Substrate board = Board(c.Er, c.Height, 0);
    const double width = StaticWidthFor(board, 50);
    EXPECT_LT(Relative(width / c.Height, c.WidthRatio), 0.01);
    EXPECT_LT(Relative(StaticLine(board, width).EffectivePermittivity, c.Permittivity), 0.01);
    // The example's 2.5 GHz moves these lines little: f*h is at most 4 GHz*mm.
    const LineProperties line = DispersiveLine(board, width, 2.5e9);
    EXPECT_LT(Relative(line.EffectivePermittivity, StaticLine(board, width).EffectivePermittivity),
              0.02);
    EXPECT_LT(Relative(line.Impedance, 50), 0.005);
  }
}

// In air the strip has eps_eff = 1 and its impedance follows the narrow-strip form
// 60 ln(8/u + u/4) and, far wider than high, the parallel plate eta0 h / W.
TEST(MicrostripLine, AirLineMeetsItsNarrowAndWideClosedForms) {
  const Substrate air = Board(1, 1e-3, 0);
  for (double u : {0.01, 0.03, 0.1}) {
    SCOPED_TRACE(u);
    const LineProperties line = StaticLine(air, u * 1e-3);
    EXPECT_DOUBLE_EQ(line.EffectivePermittivity, 1);
    EXPECT_DOUBLE_EQ(line.Impedance, AirLineImpedance(air, u * 1e-3));
    EXPECT_LT(Relative(line.Impedance, 60 * std::log(8 / u + u / 4)), 0.005);
  }
  double previous = 0;
  for (double u : {100.0, 1000.0, 10000.0}) {
    SCOPED_TRACE(u);
    const double ratio = AirLineImpedance(air, u * 1e-3) * u / kEta0;
    EXPECT_LT(ratio, 1);  // fringing only adds capacitance
    EXPECT_GT(ratio, previous);
    previous = ratio;
  }
  EXPECT_GT(previous, 0.999);
}

// Thickness widens the strip: to zero thickness it goes smoothly back to the zero-thickness
// formula, it lowers Z0 and eps_eff, and in air the width it adds is the Bahl-Garg increase
// (1.25 t / pi)(1 + ln(2h/t)) within the spread of the two fits (0.5 % of Z0).
TEST(MicrostripLine, ThicknessCorrectionVanishesWithTheThickness) {
  for (double er : {1.0, 4.4, 9.9}) {
    for (double u : {0.2, 1.0, 5.0}) {
      SCOPED_TRACE(::testing::Message() << "er " << er << " u " << u);
      const double h = 1e-3, width = u * h;
      const LineProperties flat = StaticLine(Board(er, h, 0), width);
      const LineProperties hair = StaticLine(Board(er, h, 1e-12 * h), width);
      EXPECT_LT(Relative(hair.Impedance, flat.Impedance), 1e-9);
      EXPECT_LT(Relative(hair.EffectivePermittivity, flat.EffectivePermittivity), 1e-9);
      double previous = flat.Impedance, previousEps = flat.EffectivePermittivity;
      for (double t : {0.005, 0.02, 0.05}) {
        const LineProperties thick = StaticLine(Board(er, h, t * h), width);
        EXPECT_LT(thick.Impedance, previous);
        EXPECT_LE(thick.EffectivePermittivity, previousEps);
        previous = thick.Impedance;
        previousEps = thick.EffectivePermittivity;
      }
    }
  }
  for (double u : {0.5, 1.0, 3.0}) {
    SCOPED_TRACE(u);
    const double h = 1e-3, t = 0.02;
    const double increase = 1.25 * t / kPi * (1 + std::log(2 / t));
    EXPECT_LT(Relative(AirLineImpedance(Board(1, h, t * h), u * h),
                       AirLineImpedance(Board(1, h, 0), (u + increase) * h)),
              0.005);
  }
}

// eps_eff(f) is the static value at 0 Hz and rises monotonically toward er, never reaching it;
// the impedance starts at the static one too and stays finite and positive.
TEST(MicrostripLine, DispersionStartsStaticAndClimbsTowardEr) {
  const struct {
    double Er, Height, Thickness, WidthRatio;
  } cases[] = {{2.2, 1.27e-3, 35e-6, 3.08},
               {4.4, 1.6e-3, 35e-6, 1.9},
               {9.9, 0.635e-3, 5e-6, 0.1},
               {9.9, 0.635e-3, 5e-6, 10},
               {18, 0.2e-3, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "er " << c.Er << " u " << c.WidthRatio);
    const Substrate board = Board(c.Er, c.Height, c.Thickness);
    const double width = c.WidthRatio * c.Height;
    const LineProperties still = StaticLine(board, width);
    const LineProperties zero = DispersiveLine(board, width, 0);
    EXPECT_EQ(zero.Impedance, still.Impedance);
    EXPECT_EQ(zero.EffectivePermittivity, still.EffectivePermittivity);
    double previous = still.EffectivePermittivity;
    for (double fn = 0.5; fn <= 200; fn *= 1.25) {  // f*h in GHz*mm
      const LineProperties line = DispersiveLine(board, width, fn * 1e6 / c.Height);
      EXPECT_GE(line.EffectivePermittivity, previous) << fn;
      EXPECT_LT(line.EffectivePermittivity, c.Er) << fn;
      EXPECT_TRUE(std::isfinite(line.Impedance) && line.Impedance > 0) << fn;
      previous = line.EffectivePermittivity;
    }
    EXPECT_GT(DispersiveLine(board, width, 1000 * 1e6 / c.Height).EffectivePermittivity,
              0.98 * c.Er);
  }
}

// Kobayashi's dispersion (IEEE MTT-36, 1988), an independent fit to full-wave results that
// claims 0.6 % as Kirschning and Jansen do: the two agree within 1.5 % over 0.1 <= W/h <= 10,
// 2.2 <= er <= 18 up to f*h = 30 GHz*mm, and from 5 GHz*mm on, where the rise is large enough to
// compare, on the rise eps_eff(f) - eps_eff(0) itself within 20 %.
double KobayashiPermittivity(double er, double still, double u, double height, double hertz) {
  constexpr double c0 = 299792458.0;
  const double fTm0 = c0 * std::atan(er * std::sqrt((still - 1) / (er - still))) /
                      (2 * kPi * height * std::sqrt(er - still));
  const double f50 = fTm0 / (0.75 + (0.75 - 0.332 / std::pow(er, 1.73)) * u);
  const double s = 1 / (1 + std::sqrt(u));
  const double m0 = 1 + s + 0.32 * s * s * s;
  const double mc =
      u <= 0.7 ? 1 + 1.4 / (1 + u) * (0.15 - 0.235 * std::exp(-0.45 * hertz / f50)) : 1;
  return er - (er - still) / (1 + std::pow(hertz / f50, m0 * mc));
}

TEST(MicrostripLine, DispersionAgreesWithKobayashisFit) {
  for (double er : {2.2, 4.4, 9.9, 18.0}) {
    for (double u : {0.1, 0.3, 1.0, 3.0, 10.0}) {
      const double h = 1e-3;
      const Substrate board = Board(er, h, 0);
      const double still = StaticLine(board, u * h).EffectivePermittivity;
      for (double fn : {2.0, 5.0, 10.0, 20.0, 30.0}) {  // GHz*mm
        SCOPED_TRACE(::testing::Message() << "er " << er << " u " << u << " fh " << fn);
        const double hertz = fn * 1e9;
        const double eps = DispersiveLine(board, u * h, hertz).EffectivePermittivity;
        const double reference = KobayashiPermittivity(er, still, u, h, hertz);
        EXPECT_LT(Relative(eps, reference), 0.015);
        if (fn >= 5) {
          EXPECT_LT(Relative(eps - still, reference - still), 0.2);
        }
      }
    }
  }
}

// The power-current impedance rises with frequency much as Hammerstad and Jensen's simpler
// Z0(0) sqrt(e0 / ef) (ef - 1) / (e0 - 1) does: up to f*h = 10 GHz*mm within 5 %.
TEST(MicrostripLine, ImpedanceDispersionStaysNearHammerstadJensens) {
  for (double er : {2.2, 4.4, 9.9, 18.0}) {
    for (double u : {0.1, 0.3, 1.0, 3.0, 10.0}) {
      const Substrate board = Board(er, 1e-3, 0);
      const LineProperties still = StaticLine(board, u * 1e-3);
      for (double fn : {2.0, 5.0, 10.0}) {
        SCOPED_TRACE(::testing::Message() << "er " << er << " u " << u << " fh " << fn);
        const LineProperties line = DispersiveLine(board, u * 1e-3, fn * 1e9);
        const double e0 = still.EffectivePermittivity, ef = line.EffectivePermittivity;
        const double simple = still.Impedance * std::sqrt(e0 / ef) * (ef - 1) / (e0 - 1);
        EXPECT_LT(Relative(line.Impedance, simple), 0.05);
      }
      EXPECT_GT(DispersiveLine(board, u * 1e-3, 20e9).Impedance, still.Impedance);
    }
  }
}

// A 10 ohm quarter wave and a very narrow 150 ohm strip on FR4 at 1 GHz, and inputs far outside
// every range: numbers, never NaN or infinity.
TEST(MicrostripLine, AnyFiniteInputGivesFiniteNumbers) {
  const Substrate fr4 = Board(4.4, 1.6e-3, 35e-6);
  for (double ohms : {10.0, 150.0}) {
    SCOPED_TRACE(ohms);
    const double width = StaticWidthFor(fr4, ohms);
    EXPECT_LT(Relative(StaticLine(fr4, width).Impedance, ohms), 1e-9);
    const LineProperties line = DispersiveLine(fr4, width, 1e9);
    EXPECT_LT(Relative(line.Impedance, ohms), 0.01);
    EXPECT_GT(line.EffectivePermittivity, 1);
    EXPECT_LT(line.EffectivePermittivity, 4.4);
  }
  const Substrate boards[] = {Board(4.4, 1.6e-3, 35e-6), Board(1, 1e-3, 0),
                              Board(1.02, 1e-3, 1e-5),   Board(0.5, 1e-3, 1e-5),
                              Board(100, 1e-3, 1e-2),    Board(4.4, 1e-9, 1),
                              Board(4.4, 0, 35e-6),      Board(4.4, -1e-3, 35e-6)};
  for (const Substrate& board : boards) {
    for (double width : {0.0, -1e-3, 1e-15, 1e-4, 1e-2, 1e3}) {
      for (double hertz : {0.0, 1e6, 1e9, 1e11, 1e15}) {
        SCOPED_TRACE(::testing::Message()
                     << "er " << board.RelativePermittivity << " h " << board.HeightMetres << " W "
                     << width << " f " << hertz);
        const LineProperties line = DispersiveLine(board, width, hertz);
        EXPECT_TRUE(std::isfinite(line.Impedance) && line.Impedance > 0);
        EXPECT_TRUE(std::isfinite(line.EffectivePermittivity) && line.EffectivePermittivity >= 1);
        const double air = AirLineImpedance(board, width);
        EXPECT_TRUE(std::isfinite(air) && air > 0);
      }
    }
  }
}

}  // namespace
}  // namespace qelmor
