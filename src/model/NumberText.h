// Every number the user types is read here, and every number the user or a file sees is
// written here, the same way whatever the user's locale is. Only finite values reach the
// texts: a value that is not finite is refused where it arises.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qelmor {

// The longest leading decimal number of the text after blanks, tabs and line ends are removed
// wherever they stand; 0 when the text does not start with a number or the number overflows.
double LeadingNumber(std::string_view text);

// The length of the number a text without blanks starts with, in the grammar of that rule
// (sign, digits with an optional point, an optional exponent); 0 when it starts with none.
std::size_t LeadingNumberLength(std::string_view text);

// At most 15 significant digits, no trailing zeros, "0.5" for a fraction; exponent form
// ("1E-05", "1.5E+15") below 1E-4 and from 1E15 on. Every text reads back finite: where
// rounding up would pass the largest double, the digits are rounded toward zero.
std::string PlainNumber(double value);
// The same text appended to `text`, for files of many numbers built in one buffer.
void AppendPlainNumber(std::string& text, double value);

// The shortest text that reads back to the same double (up to 17 significant digits), in the
// plain number's forms: "0.30000000000000004", "2449489742.783178", "1E-05", "-2.5E+15".
std::string RoundTripNumber(double value);

// The plain number without the zero before the point of a fraction, led by one blank when the
// value is not negative: 3 gives " 3", 0.5 gives " .5", -0.5 gives "-.5".
std::string SpaceLedNumber(double value);

// The patterns round half away from zero, on the 15 significant digits of the value, and
// toward zero where rounding up would pass the largest double.
// "####0.00##": two to four decimals, rounded at the fourth.
std::string FormatTwoToFourDecimals(double value);
// "####0.00####": two to six decimals, rounded at the sixth.
std::string FormatTwoToSixDecimals(double value);
// "####0.0000": exactly four decimals.
std::string FormatFourDecimals(double value);
// The two ranged patterns for the values of a netlist: where the pattern's decimals would keep
// fewer than four significant digits of a value, as many decimals as keep five, trailing zeros
// beyond the pattern's least decimals dropped ("0.000049123" rather than "0.00"). Every other
// value is written as the pattern writes it.
std::string FormatTwoToFourDecimalsKeepingDigits(double value);
std::string FormatTwoToSixDecimalsKeepingDigits(double value);
// "####0.0": exactly one decimal.
std::string FormatOneDecimal(double value);
// "#.000E-0": one digit, three decimals, "E", exponent without "+" or leading zeros.
std::string FormatScientific(double value);

// A value rounded to six significant digits (zero and values that are not finite unchanged).
double SixDigits(double value);
// A frequency in the unit an engineer reads it in, six significant digits, the unit after
// `separator`: "2.45 GHz" with " ", "1.09545GHz" with "".
std::string FrequencyText(double hertz, std::string_view separator);

}  // namespace qelmor
