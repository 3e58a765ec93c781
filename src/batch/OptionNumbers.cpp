#include "batch/OptionNumbers.h"

#include <utility>

#include "lumped/TopCDesigner.h"
#include "model/FrequencyWords.h"
#include "model/NumberText.h"
#include "model/PlainText.h"

namespace qelmor {
namespace {

std::string_view Examples(NumberUnit unit) {
  switch (unit) {
    case NumberUnit::Hertz:
      return "1E9, 1GHz, 1G, 100meg, 2.5kHz";
    case NumberUnit::Ohm:
      return "50, 50ohm, 1k, 2.2kohm";
    case NumberUnit::Henry:
      return "2.2, 2.2nH, 1u";
    case NumberUnit::Farad:
      return "1.5, 1.5pF, 15f";
    case NumberUnit::Decibel:
      return "0.5, 0.5dB";
    case NumberUnit::Second:
      return "2ns, 2E-9s, 1.5us";
    case NumberUnit::None:
      break;
  }
  return "5, 0.5, -40, 1E3";
}

// The power of ten of a unit's scale, when the unit has one.
std::optional<int> PowerOf(std::optional<double> scale) {
  if (!scale) return std::nullopt;
  return ScalePower(*scale);
}

}  // namespace

std::optional<OptionNumber> ReadOptionNumber(std::string_view text, NumberUnit unit) {
  return ReadQuantity(text, unit);
}

std::optional<std::vector<OptionNumber>> ParseNumberList(std::string_view list, NumberUnit unit) {
  std::vector<OptionNumber> numbers;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view text = list.substr(0, comma);
    std::optional<OptionNumber> number = ReadOptionNumber(text, unit);
    if (text.empty() || !number) return std::nullopt;
    numbers.push_back(std::move(*number));
    if (comma == std::string_view::npos) return numbers;
    list.remove_prefix(comma + 1);
  }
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
  if (!number.Absolute || number.Power == unitPower || number.Typed.empty()) return number.Typed;
  const std::optional<double> value = QuantityValue(number, unitPower);
  return value ? PlainNumber(*value) : QuantityDigits(number, unitPower);
}

std::optional<int> FrequencyUnitPower(std::string_view unitWord) {
  return PowerOf(FrequencyScaleOf(TrimBlanks(unitWord)));
}

std::optional<int> InductanceUnitPower(std::string_view comboText) {
  return PowerOf(InductanceScaleOf(comboText));
}

std::optional<double> BaseValue(const OptionNumber& number) {
  return QuantityValue(number, 0);
}

}  // namespace qelmor
