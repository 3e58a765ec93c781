#include "batch/OptionNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "lumped/TopCDesigner.h"
#include "model/FrequencyWords.h"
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

std::string_view UnitWord(NumberUnit unit) {
  switch (unit) {
    case NumberUnit::Hertz:
      return "Hz";
    case NumberUnit::Ohm:
      return "ohm";
    case NumberUnit::Henry:
      return "H";
    case NumberUnit::Decibel:
      return "dB";
    case NumberUnit::None:
      break;
  }
  return "";
}

std::string_view Examples(NumberUnit unit) {
  switch (unit) {
    case NumberUnit::Hertz:
      return "1E9, 1GHz, 1G, 100meg, 2.5kHz";
    case NumberUnit::Ohm:
      return "50, 50ohm, 1k, 2.2kohm";
    case NumberUnit::Henry:
      return "2.2, 2.2nH, 1u";
    case NumberUnit::Decibel:
      return "0.5, 0.5dB";
    case NumberUnit::None:
      break;
  }
  return "5, 0.5, -40, 1E3";
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool SameWord(std::string_view a, std::string_view b) {
  return LowerCase(a) == LowerCase(b);
}

// The length of the number the text starts with, in the grammar of the boxes' leading-number
// rule (sign, digits with an optional point, optional exponent); 0 when it starts with none.
std::size_t NumberLength(std::string_view text) {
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

// The suffix after the number as the power of ten it names; nothing when it is not one of the
// unit's forms.
std::optional<OptionNumber> ReadSuffix(std::string_view suffix, NumberUnit unit) {
  if (suffix.empty()) return OptionNumber{};
  const std::string_view word = UnitWord(unit);
  if (word.empty()) return std::nullopt;
  if (SameWord(suffix, word)) return OptionNumber{"", true, 0};
  if (unit == NumberUnit::Decibel) return std::nullopt;
  const auto unitFollows = [&](std::size_t prefixLength) {
    const std::string_view rest = suffix.substr(prefixLength);
    return rest.empty() || SameWord(rest, word);
  };
  if (suffix.size() >= kMeg.size() && SameWord(suffix.substr(0, kMeg.size()), kMeg) &&
      unitFollows(kMeg.size())) {
    return OptionNumber{"", true, 6};
  }
  for (const Prefix& prefix : kPrefixes) {
    if (suffix.starts_with(prefix.Symbol) && unitFollows(prefix.Symbol.size())) {
      return OptionNumber{"", true, prefix.Power};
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

}  // namespace

std::optional<OptionNumber> ReadOptionNumber(std::string_view text, NumberUnit unit) {
  if (text.empty()) return OptionNumber{};
  const std::size_t length = NumberLength(text);
  if (length == 0) return std::nullopt;
  std::optional<OptionNumber> number = ReadSuffix(text.substr(length), unit);
  if (number) number->Typed = std::string(text.substr(0, length));
  return number;
}

std::string NumberForms(NumberUnit unit) {
  const std::string examples = std::string(Examples(unit));
  const std::string_view word = UnitWord(unit);
  if (word.empty()) return "a number without a unit, as in " + examples;
  if (unit == NumberUnit::Decibel) return "a number, optionally followed by dB, as in " + examples;
  return "a number, optionally followed by an SI prefix (T, G, M or meg, k, m, u, n, p, f) and " +
         std::string(word) + ", as in " + examples;
}

std::string BoxText(const OptionNumber& number, int unitPower) {
  const int shift = number.Power - unitPower;
  if (!number.Absolute || shift == 0 || number.Typed.empty()) return number.Typed;
  const std::string shifted = ShiftedText(number.Typed, shift);
  const std::optional<double> value = ValueOf(shifted);
  return value ? PlainNumber(*value) : shifted;
}

namespace {

// The power of ten of a unit's scale (1e6 is 6).
std::optional<int> PowerOf(std::optional<double> scale) {
  if (!scale) return std::nullopt;
  return static_cast<int>(std::lround(std::log10(*scale)));
}

}  // namespace

std::optional<int> FrequencyUnitPower(std::string_view unitWord) {
  return PowerOf(FrequencyScaleOf(TrimBlanks(unitWord)));
}

std::optional<int> InductanceUnitPower(std::string_view comboText) {
  return PowerOf(InductanceScaleOf(comboText));
}

std::optional<double> BaseValue(const OptionNumber& number) {
  if (number.Typed.empty()) return std::nullopt;
  return ValueOf(ShiftedText(number.Typed, number.Absolute ? number.Power : 0));
}

}  // namespace qelmor
