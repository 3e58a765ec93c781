// The strip width of a line impedance and the width and gap of an even/odd pair: solved values
// give back their targets, a textbook design lands where the book puts it, and impossible or
// unetchable requests are refused with a message, never a NaN.
#include "microstrip/LineSynthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/SubstrateEntries.h"

namespace qelmor {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const Substrate kFr4{};
const Substrate kRo4003{3.55, 0.813e-3, 35e-6, 0.0027, 5.8e7};
const Substrate kPtfe{2.2, 0.787e-3, 35e-6, 0.0009, 5.8e7};
const Substrate kAlumina{9.8, 0.635e-3, 3e-6, 0.0001, 4.1e7};

double Relative(double value, double target) {
  return std::fabs(value - target) / std::fabs(target);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(WidthForImpedance, SolvedWidthGivesTheImpedanceBack) {
  const struct {
    const char* Name;
    Substrate Board;
  } boards[] = {{"FR4", kFr4}, {"RO4003C", kRo4003}, {"PTFE", kPtfe}, {"alumina", kAlumina}};
  for (const auto& b : boards) {
    for (double ohms : {12.0, 25.0, 50.0, 75.0, 110.0, 150.0}) {
      for (double hertz : {0.0, 1e9, 10e9}) {
        SCOPED_TRACE(std::string(b.Name) + " " + std::to_string(ohms) + " ohm at " +
                     std::to_string(hertz) + " Hz");
        const WidthResult result = WidthForImpedance(b.Board, ohms, hertz);
        ASSERT_TRUE(result.Width) << result.Refusal;
        EXPECT_TRUE(result.Refusal.empty());
        EXPECT_LT(Relative(DispersiveLine(b.Board, *result.Width, hertz).Impedance, ohms), 1e-9);
      }
    }
  }
}

// Lower impedances need wider strips, on every board.
TEST(WidthForImpedance, WidthFallsAsTheImpedanceRises) {
  for (const Substrate& board : {kFr4, kAlumina}) {
    double previous = kInfinity;
    for (double ohms = 10; ohms <= 140; ohms += 10) {
      const WidthResult result = WidthForImpedance(board, ohms, 2e9);
      ASSERT_TRUE(result.Width) << ohms;
      EXPECT_LT(*result.Width, previous) << ohms;
      previous = *result.Width;
    }
  }
}

// Pozar, Microwave Engineering, the worked 50 ohm line on a 1.27 mm substrate of er 2.2 at
// 2.5 GHz: W/d = 3.081 (W = 3.91 mm), eps_eff = 1.87 and 21.9 mm for 90 degrees, from the
// quasi-static closed forms of a thin strip (the book's eps_eff formula lies some 0.6 % below the
// 1980 one). The dispersion at 2.5 GHz adds about 1 % to eps_eff.
TEST(WidthForImpedance, TextbookFiftyOhmLine) {
  const Substrate board{2.2, 1.27e-3, 0, 0, 5.8e7};
  const WidthResult result = WidthForImpedance(board, 50, 0);
  ASSERT_TRUE(result.Width) << result.Refusal;
  EXPECT_NEAR(*result.Width / board.HeightMetres, 3.081, 0.03);
  const double eps = StaticLine(board, *result.Width).EffectivePermittivity;
  EXPECT_NEAR(eps, 1.87, 0.015);
  EXPECT_NEAR(LengthForDegrees(90, 2.5e9, eps), 21.9e-3, 0.1e-3);
  const WidthResult dispersive = WidthForImpedance(board, 50, 2.5e9);
  ASSERT_TRUE(dispersive.Width) << dispersive.Refusal;
  const double atFrequency = DispersiveLine(board, *dispersive.Width, 2.5e9).EffectivePermittivity;
  EXPECT_GT(atFrequency, eps);
  EXPECT_LT(atFrequency, 1.02 * eps);
}

// A 50 ohm line on 1.6 mm FR4: Wheeler's closed-form synthesis puts a thin strip at
// W/h = 8 e^A / (e^2A - 2), A = Z/60 sqrt((er+1)/2) + (er-1)/(er+1) (0.23 + 0.11/er), about
// 3.06 mm; 35 um of copper widens the strip electrically, so the etched strip is narrower.
TEST(WidthForImpedance, FiftyOhmLineOnFr4) {
  const double er = 4.4;
  const double a = 50.0 / 60 * std::sqrt((er + 1) / 2) + (er - 1) / (er + 1) * (0.23 + 0.11 / er);
  const double closedForm = 8 * std::exp(a) / (std::exp(2 * a) - 2) * 1.6e-3;
  Substrate thin = kFr4;
  thin.ThicknessMetres = 0;
  const WidthResult bare = WidthForImpedance(thin, 50, 1e6);
  ASSERT_TRUE(bare.Width) << bare.Refusal;
  EXPECT_LT(Relative(*bare.Width, closedForm), 0.01) << *bare.Width;
  const WidthResult copper = WidthForImpedance(kFr4, 50, 1e9);
  ASSERT_TRUE(copper.Width) << copper.Refusal;
  EXPECT_LT(*copper.Width, *bare.Width);
  EXPECT_GT(*copper.Width, 2.8e-3);
}

TEST(WidthForImpedance, ImpossibleImpedancesAreRefusedByName) {
  const struct {
    double Ohms;
    const char* Start;
  } cases[] = {
      {1,
       "No strip width gives 1 ohm on this substrate (h = 1.6 mm, er = 4.4): even a strip of "
       "160 mm (100 h) has "},
      {1000,
       "No strip width gives 1000 ohm on this substrate (h = 1.6 mm, er = 4.4): the narrowest "
       "strip searched, 1 um, has "},
      {0, "A line impedance must be a positive number of ohms."},
      {-50, "A line impedance must be a positive number of ohms."},
      {kNaN, "A line impedance must be a positive number of ohms."},
      {kInfinity, "A line impedance must be a positive number of ohms."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ohms);
    const WidthResult result = WidthForImpedance(kFr4, c.Ohms, 1e9);
    EXPECT_FALSE(result.Width);
    EXPECT_EQ(result.Refusal.rfind(c.Start, 0), 0u) << result.Refusal;
  }
  const WidthResult badFrequency = WidthForImpedance(kFr4, 50, kNaN);
  EXPECT_FALSE(badFrequency.Width);
  EXPECT_FALSE(badFrequency.Refusal.empty());
}

TEST(DimensionsForImpedances, SolvedPairGivesBothImpedancesBack) {
  const struct {
    const char* Name;
    Substrate Board;
    double Even, Odd, Hertz;
  } cases[] = {
      // Coupled-line band-pass end and middle sections, weak and strong.
      {"FR4 end", kFr4, 67.67, 39.99, 1.02e9},
      {"FR4 middle", kFr4, 52.86, 47.44, 1.02e9},
      {"FR4 strong", kFr4, 80, 35, 2.4e9},
      // Tight enough that the single strip of the mean needs a gap the models do not reach.
      {"FR4 tight", kFr4, 95, 30, 1e9},
      {"RO4003C end", kRo4003, 77.7, 38.0, 2.45e9},
      {"RO4003C middle", kRo4003, 55.4, 45.6, 2.45e9},
      {"RO4003C 5 GHz", kRo4003, 70, 38, 5e9},
      {"PTFE", kPtfe, 65, 40, 10e9},
      {"alumina", kAlumina, 60, 42, 8e9},
      {"alumina static", kAlumina, 70, 36, 0},
      {"barely coupled", kFr4, 50.5, 49.5, 1e9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const CoupledResult result = DimensionsForImpedances(c.Board, c.Even, c.Odd, c.Hertz);
    ASSERT_TRUE(result.Dimensions) << result.Refusal;
    EXPECT_TRUE(result.Refusal.empty());
    const CoupledDimensions d = *result.Dimensions;
    EXPECT_GE(d.Gap, kNarrowestGapMetres);
    EXPECT_GE(d.Width, kNarrowestWidthMetres);
    const CoupledProperties p = DispersiveCoupled(c.Board, d.Width, d.Gap, c.Hertz);
    EXPECT_LT(Relative(p.EvenImpedance, c.Even), 1e-9) << p.EvenImpedance;
    EXPECT_LT(Relative(p.OddImpedance, c.Odd), 1e-9) << p.OddImpedance;
  }
}

// Tighter coupling (a larger ZE/ZO at the same mean) needs a narrower gap.
TEST(DimensionsForImpedances, GapClosesAsTheCouplingGrows) {
  double previous = kInfinity;
  for (double k : {0.05, 0.1, 0.2, 0.3, 0.4}) {
    // ZE = 50 sqrt((1+k)/(1-k)), ZO = 50 sqrt((1-k)/(1+k)): a mean of 50 ohm, coupling k.
    const double even = 50 * std::sqrt((1 + k) / (1 - k));
    const double odd = 50 * std::sqrt((1 - k) / (1 + k));
    const CoupledResult result = DimensionsForImpedances(kRo4003, even, odd, 2e9);
    ASSERT_TRUE(result.Dimensions) << k << ": " << result.Refusal;
    EXPECT_LT(result.Dimensions->Gap, previous) << k;
    previous = result.Dimensions->Gap;
  }
}

TEST(DimensionsForImpedances, UnbuildablePairsAreRefused) {
  const struct {
    const char* Name;
    Substrate Board;
    double Even, Odd;
    const char* Start;
  } cases[] = {
      {"gap too tight", kFr4, 130, 30, "ZE = 130 ohm, ZO = 30 ohm need a gap of "},
      {"gap too tight on a thinner board", kRo4003, 95, 30,
       "ZE = 95 ohm, ZO = 30 ohm need a gap of "},
      {"odd above even", kFr4, 40, 60,
       "ZO = 60 ohm is not below ZE = 40 ohm: the odd-mode impedance of a coupled pair is "
       "always the lower."},
      {"odd equal to even", kFr4, 50, 50, "ZO = 50 ohm is not below ZE = 50 ohm"},
      {"not a number", kFr4, kNaN, 40, "Even- and odd-mode impedances must be positive"},
      {"infinite", kFr4, 60, kInfinity, "Even- and odd-mode impedances must be positive"},
      {"zero", kFr4, 60, 0, "Even- and odd-mode impedances must be positive"},
      {"pair too high for the board", kFr4, 2000, 1500,
       "No width and gap give ZE = 2000 ohm, ZO = 1500 ohm on this substrate (h = 1.6 mm, "
       "er = 4.4): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const CoupledResult result = DimensionsForImpedances(c.Board, c.Even, c.Odd, 1e9);
    EXPECT_FALSE(result.Dimensions);
    EXPECT_EQ(result.Refusal.rfind(c.Start, 0), 0u) << result.Refusal;
  }
  const CoupledResult tight = DimensionsForImpedances(kFr4, 130, 30, 1e9);
  EXPECT_TRUE(Contains(tight.Refusal, "narrower than the 50 um a board house etches."))
      << tight.Refusal;
}

// Whatever is asked, the answer is finite dimensions or a message.
TEST(DimensionsForImpedances, NeverANumberThatIsNotFinite) {
  for (const Substrate& board : {kFr4, kAlumina}) {
    for (double even : {1.0, 10.0, 40.0, 90.0, 200.0, 600.0}) {
      for (double ratio : {0.01, 0.3, 0.7, 0.95, 0.9999}) {
        const CoupledResult result = DimensionsForImpedances(board, even, even * ratio, 3e9);
        if (result.Dimensions) {
          EXPECT_TRUE(std::isfinite(result.Dimensions->Width) && result.Dimensions->Width > 0);
          EXPECT_TRUE(std::isfinite(result.Dimensions->Gap) && result.Dimensions->Gap > 0);
        } else {
          EXPECT_FALSE(result.Refusal.empty()) << even << " " << ratio;
        }
      }
    }
  }
}

TEST(LengthForDegrees, FractionOfTheGuidedWavelength) {
  const struct {
    double Degrees, Hertz, Permittivity, Metres;
  } cases[] = {
      {360, 299792458, 1, 1},
      {90, 1e9, 1, 0.0749481145},
      {90, 1e9, 4, 0.03747405725},
      {35.264419, 1.398249e9, 2.25, 0.0140016481089},
      {0, 1e9, 3, 0},
      // No length for a frequency or permittivity that is not positive.
      {90, 0, 3, 0},
      {90, 1e9, 0, 0},
      {90, kNaN, 3, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LengthForDegrees(c.Degrees, c.Hertz, c.Permittivity), c.Metres,
                1e-9 * std::fmax(c.Metres, 1e-3))
        << c.Degrees << " deg at " << c.Hertz;
  }
}

}  // namespace
}  // namespace qelmor
