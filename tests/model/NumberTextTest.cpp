#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/DecimalCommaLocale.h"

namespace qelmor {
namespace {

struct ParseCase {
  std::string_view text;
  double expected;
};

const std::vector<ParseCase> kParseCases = {
    {"1 000", 1000},
    {" 1\t0\r\n0 ", 100},
    {"- 2 E 3", -2000},
    {"1E9", 1e9},
    {"1e9", 1e9},
    {"1.5G", 1.5},
    {"1.5GHZ", 1.5},
    {"50 ohm", 50},
    {"abc", 0},
    {"", 0},
    {"   ", 0},
    {"G1", 0},
    {"+3", 3},
    {"-3", -3},
    {".5", 0.5},
    {"-.5", -0.5},
    {"5.", 5},
    {".", 0},
    {"-", 0},
    {"--5", 0},
    {"+-5", 0},
    {"1E", 1},
    {"1E+", 1},
    {"1E-", 1},
    {"1EE5", 1},
    {"-2.5e-3", -0.0025},
    {"2.5E+2x", 250},
    {"1.2.3", 1.2},
    {"1,5", 1},
    {"0x10", 0},
    {"inf", 0},
    {"007", 7},
    {"1E999", 0},
    {"-1E999", 0},
    {"123456789012345678901234567890", 1.2345678901234568e29},
};

TEST(LeadingNumber, ReadsTheLongestLeadingNumberAfterRemovingBlanks) {
  for (const ParseCase& c : kParseCases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

struct TextCase {
  double value;
  std::string_view expected;
};

struct Rendering {
  const char* name;
  std::string (*render)(double);
  std::vector<TextCase> cases;
};

// Every rendering with the examples of the design documents and the cases around them.
std::vector<Rendering> AllRenderings() {
  return {
      {"plain number",
       PlainNumber,
       {
           {0.6180334840071, "0.6180334840071"},
           {1, "1"},
           {50, "50"},
           {-3, "-3"},
           {0, "0"},
           {-0.0, "0"},
           {0.5, "0.5"},
           {-0.25, "-0.25"},
           {1.0 / 3, "0.333333333333333"},
           {2.0 / 3, "0.666666666666667"},
           {0.1 + 0.2, "0.3"},
           {12.8766872227324, "12.8766872227324"},
           {999999999999999, "999999999999999"},
           {1e15, "1E+15"},
           {1.5e15, "1.5E+15"},
           {1.23456789012345678e17, "1.23456789012346E+17"},
           {1e100, "1E+100"},
           {0.0001, "0.0001"},
           {1e-5, "1E-05"},
           {-2.5e-7, "-2.5E-07"},
           {1e-100, "1E-100"},
       }},
      {"shortest round trip",
       RoundTripNumber,
       {
           {0.1 + 0.2, "0.30000000000000004"},
           {1.0 / 3, "0.3333333333333333"},
           {2449489742.783178, "2449489742.783178"},
           {1e9, "1000000000"},
           {50, "50"},
           {-0.28093, "-0.28093"},
           {0, "0"},
           {-0.0, "0"},
           {0.0001, "0.0001"},
           {0.00012345678901234567, "0.00012345678901234567"},
           {9.999999999999999e-5, "9.999999999999999E-05"},
           {4.2e-5, "4.2E-05"},
           {123456789012345.67, "123456789012345.67"},
           {999999999999999.9, "999999999999999.9"},
           {1e15, "1E+15"},
           {-2.5e15, "-2.5E+15"},
           {5e-324, "5E-324"},
           {1.7976931348623157e308, "1.7976931348623157E+308"},
       }},
      {"space-led number",
       SpaceLedNumber,
       {
           {3, " 3"},
           {0.5, " .5"},
           {24.9488961880876, " 24.9488961880876"},
           {100.194813476099, " 100.194813476099"},
           {50, " 50"},
           {50.5, " 50.5"},
           {75.25, " 75.25"},
           {102, " 102"},
           {0, " 0"},
           {-3, "-3"},
           {-0.5, "-.5"},
           {-12.75, "-12.75"},
           {1e-5, " 1E-05"},
           {2e15, " 2E+15"},
       }},
      {"####0.00##",
       FormatTwoToFourDecimals,
       {
           {7.9577538762, "7.9578"},
           {6.3662031, "6.3662"},
           {2.5, "2.50"},
           {2, "2.00"},
           {50, "50.00"},
           {12, "12.00"},
           {0.5, "0.50"},
           {0.123456, "0.1235"},
           {1.5916, "1.5916"},
           {1.501, "1.501"},
           {0, "0.00"},
           {-1.23456, "-1.2346"},
           {-0.00001, "0.00"},
           {0.99996, "1.00"},
           {1234567.891, "1234567.891"},
           {2.00005, "2.0001"},
           {1e20, "100000000000000000000.00"},
       }},
      {"####0.00####",
       FormatTwoToSixDecimals,
       {
           {7.9577538762, "7.957754"},
           {67.6717413, "67.671741"},
           {90, "90.00"},
           {0.5, "0.50"},
           {123456.5, "123456.50"},
           {1.0246950766, "1.024695"},
           {35.26441, "35.26441"},
           {-2.809e-1, "-0.2809"},
           {0.0000004, "0.00"},
       }},
      {"####0.0000",
       FormatFourDecimals,
       {
           {0.015, "0.0150"},
           {2.5, "2.5000"},
           {0.1, "0.1000"},
           {0, "0.0000"},
           {0.9246950766, "0.9247"},
           {-0.00004, "0.0000"},
           {-1.5, "-1.5000"},
           {123456.78, "123456.7800"},
           // Ties round away from zero on the 15 significant digits, whatever binary noise
           // lies below them.
           {0.00125, "0.0013"},
           {0.001249999999999999, "0.0013"},
           {0.0012499, "0.0012"},
           {1.00005, "1.0001"},
           {-0.00125, "-0.0013"},
       }},
      // Values that the pattern keeps to four or more digits are written as the pattern
      // writes them; smaller ones keep five significant digits.
      {"####0.00## keeping digits",
       FormatTwoToFourDecimalsKeepingDigits,
       {
           {7.9577538762, "7.9578"},
           {0.4161764, "0.4162"},
           {0.5, "0.50"},
           {2, "2.00"},
           {0, "0.00"},
           {0.0795775, "0.079578"},
           {0.05, "0.05"},
           {0.0000010005, "0.0000010005"},
           {0.000050637913, "0.000050638"},
           {-0.00001, "-0.00001"},
           {0.099999996, "0.10"},
       }},
      {"####0.00#### keeping digits",
       FormatTwoToSixDecimalsKeepingDigits,
       {
           {67.6717413, "67.671741"},
           {0.0012345678, "0.001235"},
           {0.00012345678, "0.00012346"},
           {0.0000004, "0.0000004"},
           {-0.000049, "-0.000049"},
       }},
      {"####0.0",
       FormatOneDecimal,
       {
           {-20, "-20.0"},
           {0, "0.0"},
           {3.14159, "3.1"},
           {2.96, "3.0"},
           {-0.04, "0.0"},
           {1000, "1000.0"},
           {0.25, "0.3"},
           {0.35, "0.4"},
           {-0.25, "-0.3"},
           {0.05, "0.1"},
           {9.96, "10.0"},
       }},
      {"#.000E-0",
       FormatScientific,
       {
           {1e-12, "1.000E-12"},
           {1e-9, "1.000E-9"},
           {1e9, "1.000E9"},
           {1, "1.000E0"},
           {1024695076.6, "1.025E9"},
           {3.789406608e-10, "3.789E-10"},
           {999960, "1.000E6"},
           {0.5, "5.000E-1"},
           {-1500, "-1.500E3"},
           {0, "0.000E0"},
           {1e100, "1.000E100"},
           {1.0245e9, "1.025E9"},
           {9.9995, "1.000E1"},
           {9.9994, "9.999E0"},
       }},
  };
}

void ExpectEveryRendering() {
  for (const Rendering& rendering : AllRenderings()) {
    for (const TextCase& c : rendering.cases) {
      EXPECT_EQ(rendering.render(c.value), c.expected) << rendering.name << " of " << c.value;
    }
  }
}

TEST(NumberText, RendersEveryPattern) {
  ExpectEveryRendering();
}

// Doubles over the whole range read back from their shortest text; one that fifteen digits hold
// is written as the plain number writes it, in the same form.
TEST(NumberText, ShortestTextReadsBackToTheSameDouble) {
  std::mt19937_64 bits(25);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(bits());
    if (!std::isfinite(value)) continue;
    const std::string text = RoundTripNumber(value);
    double read = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
    ASSERT_EQ(read, value) << text;
    // Subnormal values hold fewer digits than fifteen.
    const double fifteen = LeadingNumber(PlainNumber(value));
    if (std::isnormal(fifteen)) {
      EXPECT_EQ(RoundTripNumber(fifteen), PlainNumber(fifteen));
    }
  }
}

TEST(NumberText, NodeImpedanceOfTheTopCDefaultsHasFifteenDigits) {
  const double w0 = std::sqrt(6.28318 * 1e9 * (6.28318 * 1.05e9));
  EXPECT_EQ(PlainNumber(2e-9 * w0), "12.8766872227324");
}

// A user whose locale writes a decimal comma must read and get the same texts.
TEST(NumberText, GivesTheSameTextsUnderADecimalCommaLocale) {
  const testing::DecimalCommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << testing::DecimalCommaLocale::kMissing;
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  ExpectEveryRendering();
  for (const ParseCase& c : kParseCases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace qelmor
