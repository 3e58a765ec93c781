/*
 * Turns one tunable value into what its row shows and back: a slider position on a logarithmic
 * scale, the words for its kind, its unit, its digits, and the reading of typed text. Unit, digits
 * and reading share one power of ten, taken from the parameter's Design value and not from the
 * current one, so they agree and the unit stays put while the value moves.
 */
#include "tune/TuneEntry.h"

#include <algorithm>
#include <cmath>

#include "model/NumberText.h"
#include "model/QuantityText.h"
#include "parts/RoundedParts.h"

namespace qelmor {
namespace {

// A typed value at the range's ends may differ from them in the digits the box does not show.
constexpr double kRangeSlack = 1e-6;

std::string_view QuantityWord(TuneQuantity quantity) {
  switch (quantity) {
    case TuneQuantity::Henry:
    case TuneQuantity::Henry2:
      return "inductance";
    case TuneQuantity::Farad:
    case TuneQuantity::Farad2:
      return "capacitance";
    case TuneQuantity::Impedance:
      return "impedance";
    case TuneQuantity::OddImpedance:
      return "odd-mode impedance";
    case TuneQuantity::Degrees:
      break;
  }
  return "length";
}

NumberUnit UnitOf(const TuneParameter& parameter) {
  if (parameter.Unit == "H") return NumberUnit::Henry;
  if (parameter.Unit == "F") return NumberUnit::Farad;
  if (parameter.Unit == "ohm") return NumberUnit::Ohm;
  return NumberUnit::None;
}

// The box shows the value in units of 10^power.
int EntryPower(const TuneParameter& parameter) {
  const NumberUnit unit = UnitOf(parameter);
  if (unit != NumberUnit::Henry && unit != NumberUnit::Farad) return 0;
  // Floor, not truncation, picks the power of a thousand at or below the design: 47 nH has log10
  // -7.33, a third of that is -2.44, floored to -3, so the power is -9 and the box shows 47. Needs
  // a positive Design.
  const int power = static_cast<int>(std::floor(std::log10(parameter.Design) / 3)) * 3;
  return std::clamp(power, -15, 9);
}

}  // namespace

double SliderValue(double design, int position) {
  const double fraction = static_cast<double>(position) / kTuneSliderSteps;
  // Works out as design * 0.5 * 3^fraction: position 0 gives half the design value, 500 gives
  // 0.866 of it and 1000 gives 1.5 times it.
  return design * kTuneLowFactor * std::pow(kTuneHighFactor / kTuneLowFactor, fraction);
}

int SliderPosition(double design, double value) {
  const double fraction =
      std::log(value / (design * kTuneLowFactor)) / std::log(kTuneHighFactor / kTuneLowFactor);
  // The design value itself lies at ln 2 / ln 3 = 0.6309, so at position 631. Clamping puts a
  // value outside the range at the nearer end of the slider.
  const double position = std::round(fraction * kTuneSliderSteps);
  return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(kTuneSliderSteps)));
}

std::string TuneKindText(const TuneParameter& parameter, const Network& network) {
  const NetworkElement& element = network[static_cast<std::size_t>(parameter.Element)];
  std::string word(QuantityWord(parameter.Quantity));
  // A line's or section's name says what it is already ("CLIN1.ZE"); a part's says L or C only.
  if (element.Kind == ElementKind::CoupledLineSection) {
    return parameter.Quantity == TuneQuantity::Impedance ? "even-mode impedance" : word;
  }
  if (element.Kind == ElementKind::Line) return word;
  return word + " (" + std::string(ElementKindWord(element.Kind)) + ")";
}

std::string TuneEntryUnit(const TuneParameter& parameter) {
  return std::string(EngineeringPrefix(EntryPower(parameter))) + parameter.Unit;
}

std::string TuneEntryText(const TuneParameter& parameter, double value) {
  // A design of 1.2 nH tuned to 0.6 nH shows 0.6, not 600, because the power stays the design's.
  return PlainNumber(SixDigits(value / std::pow(10.0, EntryPower(parameter))));
}

TuneEntryReading ReadTuneEntry(const TuneParameter& parameter, std::string_view typed) {
  std::string text;
  for (char c : typed) {
    if (c != ' ' && c != '\t') text.push_back(c);
  }
  const int power = EntryPower(parameter);
  const double low = parameter.Design * kTuneLowFactor;
  const double high = parameter.Design * kTuneHighFactor;
  std::optional<double> value;
  // A plain number is in the box's unit, one with a prefix or the unit word converts into it.
  if (const std::optional<QuantityNumber> number = ReadQuantity(text, UnitOf(parameter))) {
    value = QuantityValue(*number, power);
    if (value) *value *= std::pow(10.0, power);
  }
  // With a design of 3.333333 nH the upper end is 4.9999995 nH, which six digits round to 5.
  // Typing that 5 is too high by one part in ten million, passes within the slack and is clamped
  // to the end.
  if (value && *value >= low * (1 - kRangeSlack) && *value <= high * (1 + kRangeSlack)) {
    return {std::clamp(*value, low, high), {}};
  }
  return {std::nullopt, "\"" + std::string(typed) + "\" is not a value for " + parameter.Name +
                            ": type a number of " + TuneEntryUnit(parameter) + " from " +
                            PrefixedValue(low, parameter.Unit) + " to " +
                            PrefixedValue(high, parameter.Unit) + "."};
}

}  // namespace qelmor
