#include "model/InputMessages.h"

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

}  // namespace qelmor
