#include "model/QuantityText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr double kHertz = 1;
constexpr double kMegahertz = 1e6;
constexpr double kGigahertz = 1e9;
constexpr double kNanohenry = 1e-9;
constexpr double kMicrohenry = 1e-6;
constexpr double kPicofarad = 1e-12;

struct QuantityCase {
  std::string_view Text;
  NumberUnit Unit;
  double Scale;  // the box's unit in base units
  double Expected;
};

// A number followed by a prefix and/or the unit word converts into the box's unit, with the
// exponent moved in decimal so that no binary product rounds it ("1.1GHz" in MHz is 1100).
TEST(LeadingQuantity, ConvertsAPrefixAndUnitWordIntoTheBoxUnit) {
  const std::vector<QuantityCase> cases = {
      {"1GHz", NumberUnit::Hertz, kHertz, 1e9},
      {"1 GHz", NumberUnit::Hertz, kHertz, 1e9},
      {" 1 G H z\t", NumberUnit::Hertz, kHertz, 1e9},
      {"1G", NumberUnit::Hertz, kHertz, 1e9},
      {"1GHZ", NumberUnit::Hertz, kHertz, 1e9},
      {"1ghz", NumberUnit::Hertz, kHertz, 1},  // prefixes are case-sensitive: no prefix "g"
      {"1GHz", NumberUnit::Hertz, kMegahertz, 1000},
      {"1.1GHz", NumberUnit::Hertz, kMegahertz, 1100},
      {"0.9GHz", NumberUnit::Hertz, kMegahertz, 900},
      {"1Hz", NumberUnit::Hertz, kMegahertz, 1e-6},
      {"1000MHz", NumberUnit::Hertz, kGigahertz, 1},
      {"1MHz", NumberUnit::Hertz, kMegahertz, 1},
      {"2.5kHz", NumberUnit::Hertz, kHertz, 2500},
      {"2.5KHZ", NumberUnit::Hertz, kHertz, 2500},
      {"100meg", NumberUnit::Hertz, kHertz, 1e8},
      {"100MEG", NumberUnit::Hertz, kHertz, 1e8},
      {"12MEGHZ", NumberUnit::Hertz, kHertz, 12e6},
      {"1M", NumberUnit::Hertz, kHertz, 1e6},
      {"1m", NumberUnit::Hertz, kHertz, 1e-3},  // "m" is milli, "M" and "meg" mega
      {"1mHz", NumberUnit::Hertz, kHertz, 1e-3},
      {"1THz", NumberUnit::Hertz, kGigahertz, 1000},
      {"1E3kHz", NumberUnit::Hertz, kHertz, 1e6},
      {"1e9Hz", NumberUnit::Hertz, kMegahertz, 1000},
      {"-1GHz", NumberUnit::Hertz, kHertz, -1e9},
      {".5GHz", NumberUnit::Hertz, kHertz, 5e8},
      {"+2E-3GHz", NumberUnit::Hertz, kMegahertz, 2},
      {"1k", NumberUnit::Ohm, 1, 1000},
      {"2.2kohm", NumberUnit::Ohm, 1, 2200},
      {"1 k ohm", NumberUnit::Ohm, 1, 1000},
      {"50Ohm", NumberUnit::Ohm, 1, 50},
      {"0.1k", NumberUnit::Ohm, 1, 100},
      {"1m", NumberUnit::Ohm, 1, 1e-3},
      {"2.2nH", NumberUnit::Henry, kNanohenry, 2.2},
      {"2.2nH", NumberUnit::Henry, kMicrohenry, 0.0022},
      {"1u", NumberUnit::Henry, kNanohenry, 1000},
      {"1uH", NumberUnit::Henry, kNanohenry, 1000},
      {"1\u00B5H", NumberUnit::Henry, kNanohenry, 1000},
      {"1\u03BCH", NumberUnit::Henry, kNanohenry, 1000},
      {"2000pH", NumberUnit::Henry, kNanohenry, 2},
      {"1H", NumberUnit::Henry, kNanohenry, 1e9},
      {"1h", NumberUnit::Henry, 1, 1},
      {"1.5pF", NumberUnit::Farad, kPicofarad, 1.5},
      {"1.5pf", NumberUnit::Farad, kPicofarad, 1.5},
      {"1E-12F", NumberUnit::Farad, kPicofarad, 1},
      {"15F", NumberUnit::Farad, 1, 15},
      {"15f", NumberUnit::Farad, 1, 15e-15},  // a lone "f" is femto, not farad
      {"15fF", NumberUnit::Farad, 1, 15e-15},
  };
  for (const QuantityCase& c : cases) {
    EXPECT_EQ(LeadingQuantity(c.Text, c.Unit, c.Scale), c.Expected)
        << c.Text << " in units of " << c.Scale;
  }
}

// Anything but exactly one of the unit's forms after the number leaves the leading-number
// reading: the rest is ignored, as it always was.
TEST(LeadingQuantity, OtherTextAfterTheNumberIsIgnoredAsBefore) {
  const std::vector<QuantityCase> cases = {
      {"1GHzz", NumberUnit::Hertz, kHertz, 1},  {"1 GHz approx", NumberUnit::Hertz, kHertz, 1},
      {"10ms", NumberUnit::Hertz, kHertz, 10},  {"1Gz", NumberUnit::Hertz, kHertz, 1},
      {"1F", NumberUnit::Hertz, kHertz, 1},     {"1EHz", NumberUnit::Hertz, kHertz, 1},
      {"1E", NumberUnit::Hertz, kMegahertz, 1}, {"1kHz", NumberUnit::Ohm, 1, 1},
      {"2.2nH", NumberUnit::Ohm, 1, 2.2},       {"50ohms", NumberUnit::Ohm, 1, 50},
      {"50ohm", NumberUnit::Hertz, kHertz, 50}, {"1k", NumberUnit::None, 1, 1},
      {"GHz", NumberUnit::Hertz, kHertz, 0},    {"k1", NumberUnit::Ohm, 1, 0},
      {"", NumberUnit::Hertz, kMegahertz, 0},
  };
  for (const QuantityCase& c : cases) {
    EXPECT_EQ(LeadingQuantity(c.Text, c.Unit, c.Scale), c.Expected) << c.Text;
  }
}

// A plain number reads exactly as the leading-number rule reads it, in every unit and scale:
// the worked examples and golden files do not move.
TEST(LeadingQuantity, PlainNumbersReadAsTheLeadingNumberRule) {
  const std::vector<std::string_view> texts = {
      "1E9",     "1e9",   "1 000",  "50",     "1.05", "0.1",
      "-2.5e-3", "+3",    ".5",     "5.",     "007",  "1E",
      "1E+",     "1EE5",  "1.2.3",  "1,5",    "0x10", "abc",
      "",        "1E999", "-1E999", "1E-400", "2.0",  "123456789012345678901234567890"};
  const std::vector<double> scales = {1, 1e3, 1e6, 1e9, 1e-9, 1e-12};
  for (const NumberUnit unit : {NumberUnit::Hertz, NumberUnit::Ohm, NumberUnit::Henry}) {
    for (const double scale : scales) {
      for (const std::string_view text : texts) {
        EXPECT_EQ(LeadingQuantity(text, unit, scale), LeadingNumber(text))
            << text << " in units of " << scale;
      }
    }
  }
  EXPECT_EQ(LeadingQuantity("1E9", NumberUnit::Hertz, kMegahertz), 1e9);
  EXPECT_EQ(LeadingQuantity("1.05", NumberUnit::Hertz, kGigahertz), 1.05);
}

// A converted value no double holds reads 0, as an overflowing plain number does, so the box's
// check refuses it; a tiny one that a double holds still converts.
TEST(LeadingQuantity, ValuesPastTheRangeOfADoubleReadZero) {
  EXPECT_EQ(LeadingQuantity("1E300THz", NumberUnit::Hertz, kHertz), 0);
  EXPECT_EQ(LeadingQuantity("1E400GHz", NumberUnit::Hertz, kGigahertz), 0);
  EXPECT_EQ(LeadingQuantity("1E99999999999999999999GHz", NumberUnit::Hertz, kHertz), 0);
  EXPECT_EQ(LeadingQuantity("1E300fH", NumberUnit::Henry, 1), 1e285);
  EXPECT_EQ(LeadingQuantity("1E-290fH", NumberUnit::Henry, 1), 1e-305);
}

}  // namespace
}  // namespace qelmor
