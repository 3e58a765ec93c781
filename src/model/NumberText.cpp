#include "model/NumberText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace qelmor {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The decimal digits of a magnitude as the 15 significant digits show it: value =
// 0.digits x 10^pointAt. Rounding works on these digits, so binary noise below the fifteenth
// digit cannot move a result (0.00125 computed as 0.0012499999999999999 still gives 0.0013).
struct DecimalDigits {
  std::string digits;
  int pointAt = 0;
};

// Whether the digits read back past the largest double, as rounding up next to it can carry.
bool PastLargest(const DecimalDigits& number) {
  if (number.pointAt <= std::numeric_limits<double>::max_exponent10) return false;
  char exponent[16];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, number.pointAt);
  const std::string text = "0." + number.digits + "e" + std::string(exponent, written.ptr);
  double read = 0;
  return std::from_chars(text.data(), text.data() + text.size(), read).ec ==
         std::errc::result_out_of_range;
}

// One unit of the last digit toward zero; a borrow out of the first digit moves the point.
void StepTowardZero(DecimalDigits& number) {
  int i = static_cast<int>(number.digits.size()) - 1;
  while (i >= 0 && number.digits[i] == '0') number.digits[i--] = '9';
  if (i >= 0) --number.digits[i];
  if (number.digits.size() > 1 && number.digits.front() == '0') {
    number.digits.erase(0, 1);
    --number.pointAt;
  }
}

DecimalDigits FifteenDigits(double magnitude) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  (void)ec;
  const std::string text(buffer, end);
  const std::size_t e = text.find('e');
  DecimalDigits result;
  result.digits = text.substr(0, 1) + text.substr(2, e - 2);
  result.pointAt = std::atoi(text.c_str() + e + 1) + 1;
  // Rounded up past the largest double, the value lies within half a unit below the digits:
  // one unit less is the value rounded toward zero.
  if (PastLargest(result)) StepTowardZero(result);
  return result;
}

// Keeps the first `keep` digits, rounding half away from zero, or toward zero where rounding up
// would pass the largest double; a carry out of the first digit moves the point.
void KeepDigits(DecimalDigits& number, int keep) {
  if (keep >= static_cast<int>(number.digits.size())) return;
  if (keep < 0) {
    number.digits.clear();
    return;
  }
  const bool up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!up) return;
  DecimalDigits rounded = number;
  int i = keep - 1;
  while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
  if (i >= 0) {
    ++rounded.digits[i];
  } else {
    rounded.digits.insert(0, "1");
    ++rounded.pointAt;
  }
  if (!PastLargest(rounded)) number = rounded;
}

char DigitAt(const DecimalDigits& number, int index) {
  if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
  return number.digits[index];
}

// A netlist value of which the pattern's decimals keep fewer than kFewestNetlistDigits
// significant digits is written with kNetlistDigits of them. Values from 0.1 up keep four or
// more in every pattern, as the pattern writes them.
constexpr int kFewestNetlistDigits = 4;
constexpr int kNetlistDigits = 5;

// Fixed-point text with `minDecimals` to `maxDecimals` decimals, rounded at the last one; with
// `keepDigits`, further decimals where the pattern's would lose a small value's digits.
std::string FormatFixed(double value, int minDecimals, int maxDecimals, bool keepDigits = false) {
  // The designers refuse values that are not finite before any text is built.
  assert(std::isfinite(value));
  if (!std::isfinite(value)) value = 0;
  DecimalDigits number = FifteenDigits(std::fabs(value));
  if (keepDigits && value != 0 && number.pointAt + maxDecimals < kFewestNetlistDigits) {
    maxDecimals = kNetlistDigits - number.pointAt;
  }
  KeepDigits(number, number.pointAt + maxDecimals);
  std::string text;
  for (int i = 0; i < number.pointAt; ++i) text += DigitAt(number, i);
  if (text.empty()) text = "0";
  std::string decimals;
  for (int i = 0; i < maxDecimals; ++i) decimals += DigitAt(number, number.pointAt + i);
  while (static_cast<int>(decimals.size()) > minDecimals && decimals.back() == '0') {
    decimals.pop_back();
  }
  if (!decimals.empty()) text += "." + decimals;
  // A value that rounds to zero carries no sign.
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  return value < 0 && !zero ? "-" + text : text;
}

// The plain texts' fixed-point range: exponent form below 1E-4 and from 1E15 on.
constexpr int kLowestFixedExponent = -4;
constexpr int kHighestFixedExponent = 14;

// "1e-05" becomes "1E-05": sign always, at least two exponent digits; a text without an
// exponent is appended as it is.
void AppendWithPlainExponent(std::string& out, std::string_view text) {
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) {
    out += text;
    return;
  }
  out += text.substr(0, e);
  std::string_view exponent = text.substr(e + 1);
  out += 'E';
  out += exponent.front() == '-' ? '-' : '+';
  if (exponent.front() == '-' || exponent.front() == '+') exponent.remove_prefix(1);
  while (exponent.size() > 2 && exponent.front() == '0') exponent.remove_prefix(1);
  if (exponent.size() < 2) out += '0';
  out += exponent;
}

std::string WithPlainExponent(const std::string& text) {
  std::string out;
  AppendWithPlainExponent(out, text);
  return out;
}

// The digits in the plain exponent form, without trailing zeros: "1.79769313486231E+308".
std::string ExponentText(DecimalDigits number, bool negative) {
  while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
  std::string text = negative ? "-" : "";
  text += number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  char exponent[16];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, number.pointAt - 1);
  return WithPlainExponent(text + "e" + std::string(exponent, written.ptr));
}

}  // namespace

std::size_t LeadingNumberLength(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  std::size_t digits = 0;
  while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
  }
  if (digits == 0) return 0;
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    std::size_t exponent = pos + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      pos = exponent;
    }
  }
  return pos;
}

double LeadingNumber(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) packed.push_back(c);
  }
  const std::size_t end = LeadingNumberLength(packed);
  if (end == 0) return 0.0;
  const bool hasSign = packed[0] == '+' || packed[0] == '-';
  const bool negative = packed[0] == '-';
  const std::size_t mantissaStart = hasSign ? 1 : 0;
  std::string number = packed.substr(mantissaStart, end - mantissaStart);
  if (number.front() == '.') number.insert(0, "0");
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return 0.0;
  (void)ptr;
  return negative ? -value : value;
}

void AppendPlainNumber(std::string& text, double value) {
  assert(std::isfinite(value));
  if (value == 0.0 || !std::isfinite(value)) {
    text += '0';
    return;
  }
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) {
    text += '0';
    return;
  }
  // From 1E308 on the fifteen digits may round past the largest double: those kept toward zero.
  if (std::fabs(value) >= 1e308) {
    text += ExponentText(FifteenDigits(std::fabs(value)), value < 0);
    return;
  }
  AppendWithPlainExponent(text, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::string PlainNumber(double value) {
  std::string text;
  AppendPlainNumber(text, value);
  return text;
}

std::string RoundTripNumber(double value) {
  assert(std::isfinite(value));
  if (value == 0.0 || !std::isfinite(value)) return "0";
  char buffer[64];
  // The shortest digits that read back to the value, as d.ddde+XX.
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc()) return "0";
  const std::string scientific(buffer, end);
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < kLowestFixedExponent || exponent > kHighestFixedExponent) {
    return WithPlainExponent(scientific);
  }
  const auto digits = std::count_if(scientific.begin(), scientific.begin() + e, IsDigit);
  const int decimals = std::max(0, static_cast<int>(digits) - 1 - exponent);
  // Fixed-point with as many decimals rounds to the same shortest digits.
  const auto fixed =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (fixed.ec != std::errc()) return "0";
  return std::string(buffer, fixed.ptr);
}

std::string SpaceLedNumber(double value) {
  std::string text = PlainNumber(value);
  const bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return (negative ? "-" : " ") + text;
}

std::string FormatTwoToFourDecimals(double value) {
  return FormatFixed(value, 2, 4);
}
std::string FormatTwoToSixDecimals(double value) {
  return FormatFixed(value, 2, 6);
}
std::string FormatFourDecimals(double value) {
  return FormatFixed(value, 4, 4);
}
std::string FormatTwoToFourDecimalsKeepingDigits(double value) {
  return FormatFixed(value, 2, 4, true);
}
std::string FormatTwoToSixDecimalsKeepingDigits(double value) {
  return FormatFixed(value, 2, 6, true);
}
std::string FormatOneDecimal(double value) {
  return FormatFixed(value, 1, 1);
}

std::string FormatScientific(double value) {
  assert(std::isfinite(value));
  if (!std::isfinite(value) || value == 0) return "0.000E0";
  DecimalDigits number = FifteenDigits(std::fabs(value));
  KeepDigits(number, 4);
  std::string mantissa = std::string(1, DigitAt(number, 0)) + "." + DigitAt(number, 1) +
                         DigitAt(number, 2) + DigitAt(number, 3);
  const std::string exponent = PlainNumber(number.pointAt - 1);
  return (value < 0 ? "-" : "") + mantissa + "E" + exponent;
}

double SixDigits(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  const double scale = std::pow(10.0, 5 - std::floor(std::log10(std::fabs(value))));
  return std::round(value * scale) / scale;
}

std::string FrequencyText(double hertz, std::string_view separator) {
  struct Unit {
    double Scale;
    const char* Word;
  };
  static constexpr Unit kUnits[] = {{1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1, "Hz"}};
  for (const Unit& unit : kUnits) {
    if (std::fabs(hertz) >= unit.Scale || unit.Scale == 1) {
      return PlainNumber(SixDigits(hertz / unit.Scale)) + std::string(separator) + unit.Word;
    }
  }
  return PlainNumber(hertz) + std::string(separator) + "Hz";
}

}  // namespace qelmor
