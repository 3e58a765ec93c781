// Where the models hold: each range's warning names the quantity, its value and the range, a
// board and strip inside every range get none, and the substrate's own warnings read the same
// wherever they appear so that a realization can list them once.
#include "microstrip/ModelValidity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "microstrip/MicrostripLine.h"
#include "support/CopperBoards.h"

namespace qelmor {
namespace {

using Texts = std::vector<std::string>;
using testing::Board;
using testing::StaticWidthFor;

TEST(ModelValidity, SingleStripOutsideEachRangeIsNamed) {
  const Substrate rogers = Board(3.5, 1e-3, 17e-6);
  const struct {
    const char* Name;
    Substrate Board;
    double Width, Hertz;
    Texts Expected;
  } cases[] = {
      {"inside every range", rogers, 2e-3, 5e9, {}},
      {"narrow",
       rogers,
       0.05e-3,
       1e9,
       {"W/h = 0.05 is below 0.1, where the dispersion model holds"}},
      {"wide",
       rogers,
       12e-3,
       0.5e9,
       {"W/h = 12 is above 10, where the impedance dispersion model holds"}},
      {"dense",
       Board(20, 1e-3, 17e-6),
       1e-3,
       1e9,
       {"er = 20 is above 18, where the line models hold"}},
      {"below air",
       Board(0.8, 1e-3, 17e-6),
       1e-3,
       1e9,
       {"er = 0.8 is below 1, where the line models hold"}},
      {"high f*h",
       rogers,
       0.5e-3,
       40e9,
       {"f*h = 40 GHz*mm is above 30 GHz*mm, where the impedance dispersion model holds"}},
      {"thick copper",
       Board(3.5, 0.2e-3, 35e-6),
       0.4e-3,
       1e9,
       {"t/h = 0.175 is above 0.1, where the thickness correction holds"}},
      {"transverse resonance",
       Board(3.5, 1.5e-3, 35e-6),
       10e-3,
       5e9,
       {"W = 10 mm is above a quarter of the guided wavelength (8.48 mm at 5 GHz), where no "
        "transverse resonance sets in"}},
      {"copper thinner than the skin",
       Board(3.5, 1e-3, 1e-6),
       1e-3,
       1e9,
       {"t = 1 um is below 2.09 um, the skin depth at 1 GHz, where the conductor-loss rule holds"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LineWarnings(c.Board, c.Width, c.Hertz), c.Expected);
  }
}

// The two FR4 extremes: a 10 ohm quarter wave is wider than the impedance dispersion's range,
// a 150 ohm strip narrower than the dispersion's, and both say so with their own W/h.
TEST(ModelValidity, FR4ExtremesWarnAboutTheirWidth) {
  const Substrate fr4 = Board(4.4, 1.6e-3, 35e-6, 0.02);
  const Texts wide = LineWarnings(fr4, StaticWidthFor(fr4, 10), 1e9);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(wide[0].rfind("W/h = 15.", 0), 0u) << wide[0];
  EXPECT_NE(wide[0].find(" is above 10, where the impedance dispersion model holds"),
            std::string::npos);
  const Texts narrow = LineWarnings(fr4, StaticWidthFor(fr4, 150), 1e9);
  ASSERT_EQ(narrow.size(), 1u);
  EXPECT_EQ(narrow[0].rfind("W/h = 0.0", 0), 0u) << narrow[0];
  EXPECT_NE(narrow[0].find(" is below 0.1, where the dispersion model holds"), std::string::npos);
  EXPECT_TRUE(SubstrateWarnings(fr4).empty());
}

TEST(ModelValidity, CoupledPairOutsideEachRangeIsNamed) {
  const Substrate board = Board(4.4, 1e-3, 17e-6);
  const struct {
    const char* Name;
    Substrate Board;
    double Width, Gap, Hertz;
    Texts Expected;
  } cases[] = {
      {"inside every range", board, 1e-3, 0.2e-3, 5e9, {}},
      {"narrow and close",
       board,
       0.08e-3,
       0.05e-3,
       1e9,
       {"W/h = 0.08 is below 0.1, where the coupled-line model holds",
        "S/h = 0.05 is below 0.1, where the coupled-line model holds"}},
      {"wide and far",
       board,
       11e-3,
       12e-3,
       1e9,
       {"W/h = 11 is above 10, where the coupled-line model holds",
        "S/h = 12 is above 10, where the coupled-line model holds"}},
      {"dense",
       Board(25, 1e-3, 17e-6),
       1e-3,
       0.2e-3,
       1e9,
       {"er = 25 is above 18, where the line models hold"}},
      {"high f*h",
       board,
       1e-3,
       0.2e-3,
       20e9,
       {"f*h = 20 GHz*mm is above 15 GHz*mm, where the coupled-line model holds"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CoupledWarnings(c.Board, c.Width, c.Gap, c.Hertz), c.Expected);
  }
}

// The board's er and t/h read the same in its own list and in every strip's, so a realization
// shows each once; tan delta beyond the low-loss rule is the board's alone.
TEST(ModelValidity, SubstrateWarningsReadTheSameInEveryList) {
  const Substrate board = Board(30, 0.1e-3, 35e-6, 0.3);
  const Texts own = SubstrateWarnings(board);
  const Texts expected = {"er = 30 is above 18, where the line models hold",
                          "t/h = 0.35 is above 0.1, where the thickness correction holds",
                          "tan delta = 0.3 is above 0.1, where the low-loss dielectric rule holds"};
  EXPECT_EQ(own, expected);
  const Texts line = LineWarnings(board, 0.1e-3, 1e9);
  const Texts pair = CoupledWarnings(board, 0.1e-3, 0.1e-3, 1e9);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NE(std::find(line.begin(), line.end(), own[i]), line.end()) << own[i];
  }
  EXPECT_NE(std::find(pair.begin(), pair.end(), own[0]), pair.end());
  EXPECT_TRUE(SubstrateWarnings(Board(9.9, 0.635e-3, 5e-6, 0.0001)).empty());
}

}  // namespace
}  // namespace qelmor
