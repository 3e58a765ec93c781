// Every number text reads back as a finite number within one unit of its last digit, the
// largest doubles too, where rounding up would pass the largest one.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

struct ReadBack {
  bool Finite = false;
  double Value = 0;
  long double LastDigitUnit = 0;  // of the text as written
};

// The text read by the standard library, and the place of its last digit.
ReadBack Read(const std::string& text) {
  ReadBack result;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result.Value);
  result.Finite =
      error == std::errc() && end == text.data() + text.size() && std::isfinite(result.Value);
  const std::size_t e = text.find('E');
  const std::size_t point = text.find('.');
  const std::size_t mantissaEnd = e == std::string::npos ? text.size() : e;
  const long decimals =
      point == std::string::npos || point > mantissaEnd ? 0 : long(mantissaEnd - point - 1);
  const long exponent = e == std::string::npos ? 0 : std::stol(text.substr(e + 1));
  result.LastDigitUnit = std::pow(10.0L, exponent - decimals);
  return result;
}

// The unit of the fifteenth significant digit, the most any text keeps.
long double FifteenthDigitUnit(double value) {
  return std::pow(10.0L, std::floor(std::log10(std::fabs(static_cast<long double>(value)))) - 14);
}

const std::vector<double> kValues = {
    kLargest,
    -kLargest,
    std::nextafter(kLargest, 0.0),
    1.797693134862315e308,  // its fifteen digits round up past the largest double
    1.7976931348623149e308,
    1e308,
    9.99999999999999e307,
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -1e-320,
    123456.789,
    1.0 / 3,
    0.00125,
};

struct Writer {
  const char* Name;
  std::function<std::string(double)> Write;
  bool FixedPoint;  // keeps decimals, not digits: within a unit of the fifteenth digit too
};

const std::vector<Writer> kWriters = {
    {"PlainNumber", PlainNumber, false},
    {"FormatScientific", FormatScientific, false},
    {"FormatTwoToFourDecimals", FormatTwoToFourDecimals, true},
    {"FormatTwoToSixDecimals", FormatTwoToSixDecimals, true},
    {"FormatFourDecimals", FormatFourDecimals, true},
    {"FormatTwoToFourDecimalsKeepingDigits", FormatTwoToFourDecimalsKeepingDigits, true},
    {"FormatTwoToSixDecimalsKeepingDigits", FormatTwoToSixDecimalsKeepingDigits, true},
    {"FormatOneDecimal", FormatOneDecimal, true},
};

TEST(NumberReadBack, EveryTextReadsBackFiniteWithinAUnitOfItsLastDigit) {
  for (const Writer& writer : kWriters) {
    for (double value : kValues) {
      const std::string text = writer.Write(value);
      const std::string where = std::string(writer.Name) + " of " + PlainNumber(value) + ": " +
                                (text.size() > 40 ? text.substr(0, 40) + "..." : text);
      const ReadBack read = Read(text);
      ASSERT_TRUE(read.Finite) << where;
      long double unit = read.LastDigitUnit;
      if (writer.FixedPoint) unit = std::max(unit, FifteenthDigitUnit(value));
      EXPECT_LE(std::fabs(static_cast<long double>(read.Value) - value), unit) << where;
    }
  }
}

TEST(NumberReadBack, TheLargestDoublesAreWrittenTowardZero) {
  EXPECT_EQ(PlainNumber(kLargest), "1.79769313486231E+308");
  EXPECT_EQ(PlainNumber(-kLargest), "-1.79769313486231E+308");
  EXPECT_EQ(SpaceLedNumber(kLargest), " 1.79769313486231E+308");
  EXPECT_EQ(FormatScientific(kLargest), "1.797E308");
  EXPECT_EQ(FormatScientific(-kLargest), "-1.797E308");
  EXPECT_TRUE(FormatOneDecimal(kLargest).starts_with("179769313486231000"))
      << FormatOneDecimal(kLargest);
  // Below them, rounding up keeps its usual way.
  EXPECT_EQ(PlainNumber(1.7976931348623149e308), "1.79769313486231E+308");
  EXPECT_EQ(PlainNumber(1.79769313486229e308), "1.79769313486229E+308");
  EXPECT_EQ(PlainNumber(9.999999999999996e307), "1E+308");
  EXPECT_EQ(PlainNumber(1e308), "1E+308");
  EXPECT_EQ(FormatScientific(1.79749e308), "1.797E308");
  EXPECT_EQ(FormatScientific(1.7965e308), "1.797E308");
}

}  // namespace
}  // namespace qelmor
