#include "parts/BoxReading.h"

#include <cmath>

#include "model/InputMessages.h"

namespace qelmor {
namespace {

std::string Packed(std::string_view text) {
  std::string packed;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed.push_back(c);
  }
  return packed;
}

bool Within(double value, const BoxRange& range) {
  if (!std::isfinite(value)) return false;
  const bool aboveLow = range.LowIncluded ? value >= range.Low : value > range.Low;
  const bool belowHigh = range.HighIncluded ? value <= range.High : value < range.High;
  return aboveLow && belowHigh && (!range.Whole || value == std::floor(value));
}

}  // namespace

std::string BoxMessage(std::string_view caption, std::string_view text, std::string_view words) {
  std::string braced(caption);
  braced += "=";
  braced += Packed(text);
  std::string range;
  if (!words.empty()) {
    range = " (";
    range += words;
    range += ")";
  }
  return OutsideRangeMessage(braced, range);
}

BoxReading ReadBox(std::string_view caption, std::string_view text, NumberUnit unit,
                   const BoxRange& range) {
  const std::string packed = Packed(text);
  if (packed.empty()) return {};
  const std::optional<QuantityNumber> number = ReadQuantity(packed, unit);
  const std::optional<double> value = number ? QuantityValue(*number, 0) : std::optional<double>();
  if (!value || !Within(*value, range)) {
    return {std::nullopt, BoxMessage(caption, packed, range.Words)};
  }
  return {*value, std::nullopt};
}

BoxRange FrequencyRange(bool fromZero) {
  return {0, fromZero, kHighestFrequency, true, false, fromZero ? "0 to 100 GHz" : ">0 to 100 GHz"};
}

}  // namespace qelmor
