#include "netlist/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace qelmor {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Fixed-point text with `minDecimals` to `maxDecimals` decimals, rounded at the last one.
std::string FormatFixed(double value, int minDecimals, int maxDecimals) {
  char buffer[400];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, maxDecimals);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  if (maxDecimals > minDecimals) {
    const std::size_t point = text.find('.');
    std::size_t keep = text.size();
    while (keep > point + 1 + static_cast<std::size_t>(minDecimals) && text[keep - 1] == '0') {
      --keep;
    }
    text.resize(keep);
    if (minDecimals == 0 && text.back() == '.') text.pop_back();
  }
  // A value that rounds to zero carries no sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) packed.push_back(c);
  }
  std::size_t pos = 0;
  bool negative = false;
  if (pos < packed.size() && (packed[pos] == '+' || packed[pos] == '-')) {
    negative = packed[pos] == '-';
    ++pos;
  }
  const std::size_t mantissaStart = pos;
  std::size_t digits = 0;
  while (pos < packed.size() && IsDigit(packed[pos])) ++pos, ++digits;
  if (pos < packed.size() && packed[pos] == '.') {
    ++pos;
    while (pos < packed.size() && IsDigit(packed[pos])) ++pos, ++digits;
  }
  if (digits == 0) return 0.0;
  std::size_t end = pos;
  if (pos < packed.size() && (packed[pos] == 'E' || packed[pos] == 'e')) {
    std::size_t exp = pos + 1;
    if (exp < packed.size() && (packed[exp] == '+' || packed[exp] == '-')) ++exp;
    if (exp < packed.size() && IsDigit(packed[exp])) {
      while (exp < packed.size() && IsDigit(packed[exp])) ++exp;
      end = exp;
    }
  }
  std::string number = packed.substr(mantissaStart, end - mantissaStart);
  if (number.front() == '.') number.insert(0, "0");
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return 0.0;
  (void)ptr;
  return negative ? -value : value;
}

std::string PlainNumber(double value) {
  if (value == 0.0 || !std::isfinite(value)) return "0";
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1e-05" becomes "1E-05": sign always, at least two exponent digits.
  std::string mantissa = text.substr(0, e);
  std::string exponent = text.substr(e + 1);
  const char sign = exponent.front() == '-' ? '-' : '+';
  if (exponent.front() == '-' || exponent.front() == '+') exponent.erase(0, 1);
  while (exponent.size() > 2 && exponent.front() == '0') exponent.erase(0, 1);
  if (exponent.size() < 2) exponent.insert(0, "0");
  return mantissa + "E" + sign + exponent;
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
std::string FormatOneDecimal(double value) {
  return FormatFixed(value, 1, 1);
}

std::string FormatScientific(double value) {
  if (!std::isfinite(value)) return "0.000E0";
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 3);
  if (ec != std::errc()) return "0.000E0";
  std::string text(buffer, end);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  int exponent = std::atoi(text.c_str() + e + 1);
  if (mantissa.find_first_not_of("-0.") == std::string::npos) {
    mantissa = "0.000";
    exponent = 0;
  }
  return mantissa + "E" + std::to_string(exponent);
}

}  // namespace qelmor
