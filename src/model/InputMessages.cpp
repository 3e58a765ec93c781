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

}  // namespace qelmor
