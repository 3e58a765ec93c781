#include "parts/TypedMask.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace qelmor {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A band pass of 0.9 to 1.1 GHz losing at most 1 dB, with stop bands below 700 MHz and above
// 1.4 GHz of at least 30 and 40 dB: every unit form the frequency boxes take.
TEST(TypedMaskTest, BuildsTheAreasOfEveryBand) {
  const TypedMaskReading reading =
      ReadTypedMask({"0.9GHz", "1.1 GHz", "1", "700MHz", "30dB", "1.4e9", "40"});
  ASSERT_TRUE(reading.Mask) << reading.Problem;
  const std::vector<MaskArea> expected{
      {0, 700e6, -30, false}, {0.9e9, 1.1e9, -1, true}, {1.4e9, kInfinity, -40, false}};
  EXPECT_EQ(reading.Mask->Areas, expected);
}

// Bands left out: a low pass (pass from empty), a high pass (pass to empty), stop bands alone,
// and nothing at all (no mask, so no yield).
TEST(TypedMaskTest, EmptyBoxesLeaveTheirBandOut) {
  struct Case {
    const char* Name;
    TypedMaskTexts Texts;
    std::vector<MaskArea> Expected;
  };
  const Case cases[] = {
      {"low pass",
       {"", "1MHz", "0.5", "", "", "2MHz", "20"},
       {{0, 1e6, -0.5, true}, {2e6, kInfinity, -20, false}}},
      {"low pass from 0", {"0", "1MHz", "3", "", "", "", ""}, {{0, 1e6, -3, true}}},
      {"high pass",
       {"10kHz", "", "1", "5kHz", "25", "", ""},
       {{0, 5e3, -25, false}, {1e4, kInfinity, -1, true}}},
      {"stop bands only",
       {"", "", "", "1k", "10", "3k", "12"},
       {{0, 1e3, -10, false}, {3e3, kInfinity, -12, false}}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TypedMaskReading reading = ReadTypedMask(c.Texts);
    ASSERT_TRUE(reading.Mask) << reading.Problem;
    EXPECT_EQ(reading.Mask->Areas, c.Expected);
    EXPECT_TRUE(reading.Problem.empty());
  }
}

// Each refusal names the box at fault and gives no mask.
TEST(TypedMaskTest, RefusesBadBoxesNamingThem) {
  struct Case {
    TypedMaskTexts Texts;
    std::string Message;
  };
  const std::string tail = ", please try again...";
  const Case cases[] = {
      {{"abc", "1GHz", "1", "", "", "", ""},
       "{Pass band from=abc} is outside the acceptable range (0 to 100 GHz)" + tail},
      {{"", "1 Gohm", "1", "", "", "", ""},
       "{Pass band to=1Gohm} is outside the acceptable range (>0 to 100 GHz)" + tail},
      {{"", "200GHz", "1", "", "", "", ""},
       "{Pass band to=200GHz} is outside the acceptable range (>0 to 100 GHz)" + tail},
      {{"", "1GHz", "-1", "", "", "", ""},
       "{Pass band most loss dB=-1} is outside the acceptable range (0 to 1000 dB)" + tail},
      {{"", "1GHz", "", "", "", "", ""},
       "{Pass band most loss dB=} is outside the acceptable range (empty: the pass band needs "
       "it)" +
           tail},
      {{"2GHz", "1GHz", "1", "", "", "", ""},
       "{Pass band from=2GHz} is outside the acceptable range (below Pass band to)" + tail},
      {{"1GHz", "2GHz", "1", "1.5GHz", "20", "", ""},
       "{Stop band below edge=1.5GHz} is outside the acceptable range (up to Pass band from)" +
           tail},
      {{"", "2GHz", "1", "1GHz", "20", "", ""},
       "{Stop band below edge=1GHz} is outside the acceptable range (a pass band from 0 Hz has "
       "none below)" +
           tail},
      {{"1GHz", "2GHz", "1", "", "", "1.5GHz", "20"},
       "{Stop band above edge=1.5GHz} is outside the acceptable range (from Pass band to)" + tail},
      {{"", "", "", "2k", "20", "1k", "20"},
       "{Stop band above edge=1k} is outside the acceptable range (above Stop band below edge)" +
           tail},
      {{"", "", "", "2k", "", "", ""},
       "{Stop band below least dB=} is outside the acceptable range (empty: the stop band below "
       "needs it)" +
           tail},
      {{"", "", "", "", "", "", "20"},
       "{Stop band above edge=} is outside the acceptable range (empty: the stop band above "
       "needs it)" +
           tail},
      {{"", "1MHz", "3", "", "", "2MHz", "3"},
       "{Stop band above least dB=3} is outside the acceptable range (more than Pass band most "
       "loss dB)" +
           tail},
      {{"", "1MHz", "3", "", "", "2MHz", "-40"},
       "{Stop band above least dB=-40} is outside the acceptable range (0 to 1000 dB)" + tail},
  };
  for (const Case& c : cases) {
    const TypedMaskReading reading = ReadTypedMask(c.Texts);
    EXPECT_FALSE(reading.Mask) << c.Message;
    EXPECT_EQ(reading.Problem, c.Message);
  }
}

}  // namespace
}  // namespace qelmor
