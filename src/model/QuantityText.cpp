#include "model/QuantityText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "model/NumberText.h"
#include "model/PlainText.h"

namespace qelmor {
namespace {

struct Prefix {
  std::string_view Symbol;
  int Power;
};

// "M" is mega and "m" milli; "meg" in any case is mega as well, read before "m".
constexpr std::string_view kMeg = "meg";
constexpr Prefix kPrefixes[] = {{"T", 12},      {"G", 9},  {"M", 6},   {"k", 3},
                                {"K", 3},       {"m", -3}, {"u", -6},  {"\u00B5", -6},
                                {"\u03BC", -6}, {"n", -9}, {"p", -12}, {"f", -15}};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool SameWord(std::string_view a, std::string_view b) {
  return LowerCase(a) == LowerCase(b);
}

// The suffix after the number as the power of ten it names; nothing when it is not one of the
// unit's forms.
std::optional<QuantityNumber> ReadSuffix(std::string_view suffix, NumberUnit unit) {
  if (suffix.empty()) return QuantityNumber{};
  const std::string_view word = UnitWord(unit);
  if (word.empty()) return std::nullopt;
  // "15f" is 15 femto of the unit, as SPICE reads it, and "15F" fifteen farads.
  const bool femto = unit == NumberUnit::Farad && suffix == "f";
  if (SameWord(suffix, word) && !femto) return QuantityNumber{"", true, 0};
  if (unit == NumberUnit::Decibel) return std::nullopt;
  const auto unitFollows = [&](std::size_t prefixLength) {
    const std::string_view rest = suffix.substr(prefixLength);
    return rest.empty() || SameWord(rest, word);
  };
  if (suffix.size() >= kMeg.size() && SameWord(suffix.substr(0, kMeg.size()), kMeg) &&
      unitFollows(kMeg.size())) {
    return QuantityNumber{"", true, 6};
  }
  for (const Prefix& prefix : kPrefixes) {
    if (suffix.starts_with(prefix.Symbol) && unitFollows(prefix.Symbol.size())) {
      return QuantityNumber{"", true, prefix.Power};
    }
  }
  return std::nullopt;
}

// The typed number with its exponent raised by `shift`, as "digitsEexponent".
std::string ShiftedText(std::string_view typed, long long shift) {
  const std::size_t e = typed.find_first_of("eE");
  std::string mantissa(typed.substr(0, e));
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = typed.substr(e + 1);
    const bool negative = digits.starts_with('-');
    if (digits.starts_with('+') || negative) digits.remove_prefix(1);
    // An exponent past the range of any number is only ever refused; keep it past the range.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    (void)end;
    if (ec != std::errc()) exponent = 1'000'000;
    exponent = std::min(exponent, 1'000'000LL);
    if (negative) exponent = -exponent;
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, exponent + shift);
  (void)ec;
  return mantissa + "E" + std::string(buffer, end);
}

// The value of a number text of the leading-number grammar; nothing when no number holds it.
std::optional<double> ValueOf(std::string text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.erase(0, 1);
  }
  if (!text.empty() && text.front() == '.') text.insert(0, "0");
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

long long ShiftOf(const QuantityNumber& number, int unitPower) {
  return number.Absolute ? static_cast<long long>(number.Power) - unitPower : 0;
}

}  // namespace

std::string_view UnitWord(NumberUnit unit) {
  switch (unit) {
    case NumberUnit::Hertz:
      return "Hz";
    case NumberUnit::Ohm:
      return "ohm";
    case NumberUnit::Henry:
      return "H";
    case NumberUnit::Farad:
      return "F";
    case NumberUnit::Decibel:
      return "dB";
    case NumberUnit::Second:
      return "s";
    case NumberUnit::None:
      break;
  }
  return "";
}

std::optional<QuantityNumber> ReadQuantity(std::string_view text, NumberUnit unit) {
  if (text.empty()) return QuantityNumber{};
  const std::size_t length = LeadingNumberLength(text);
  if (length == 0) return std::nullopt;
  std::optional<QuantityNumber> number = ReadSuffix(text.substr(length), unit);
  if (number) number->Typed = std::string(text.substr(0, length));
  return number;
}

std::optional<double> QuantityValue(const QuantityNumber& number, int unitPower) {
  if (number.Typed.empty()) return std::nullopt;
  return ValueOf(ShiftedText(number.Typed, ShiftOf(number, unitPower)));
}

std::string QuantityDigits(const QuantityNumber& number, int unitPower) {
  return ShiftedText(number.Typed, ShiftOf(number, unitPower));
}

std::optional<int> ScalePower(double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
  return static_cast<int>(std::lround(std::log10(scale)));
}

double LeadingQuantity(std::string_view text, NumberUnit unit, double unitScale) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) packed.push_back(c);
  }
  const std::optional<QuantityNumber> number = ReadQuantity(packed, unit);
  const std::optional<int> unitPower = ScalePower(unitScale);
  if (!number || !number->Absolute || !unitPower) return LeadingNumber(text);
  return QuantityValue(*number, *unitPower).value_or(0);
}

}  // namespace qelmor
