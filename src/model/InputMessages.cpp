#include "model/InputMessages.h"

#include <cmath>

#include "model/NumberText.h"

namespace qelmor {

std::string OutsideRangeMessage(std::string_view braced, std::string_view rangeWords) {
  std::string text = "{";
  text += braced;
  text += "} is outside the acceptable range";
  text += rangeWords;
  text += ", please try again...";
  return text;
}

std::string FrequencyRangeMessage(std::string_view typed, std::string_view unitWord) {
  std::string braced = " ";
  braced += typed;
  braced += "  ";
  braced += unitWord;
  braced += " ";
  return OutsideRangeMessage(braced, " (>0 to 100 GHz)");
}

std::string MessageNumber(double value) {
  if (std::isnan(value)) return "not a number";
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  return PlainNumber(value);
}

std::string NamedEntryMessage(std::string_view name, std::string_view valueText) {
  std::string braced(name);
  braced += "=";
  braced += valueText;
  return OutsideRangeMessage(braced);
}

std::string PrototypeValueMessage(int index, std::string_view valueText) {
  return NamedEntryMessage("g" + PlainNumber(index), valueText);
}

}  // namespace qelmor
