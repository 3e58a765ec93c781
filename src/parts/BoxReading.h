// How the real-parts boxes read what the user typed: the whole text as one number with an
// optional unit, within a range, and the message naming the box when it cannot be used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/QuantityText.h"

namespace qelmor {

struct BoxRange {
  double Low = 0;
  bool LowIncluded = true;
  double High = 0;
  bool HighIncluded = true;
  bool Whole = false;      // only whole numbers
  std::string_view Words;  // the range as the message states it: ">0 to 100 GHz"
};

// A value (none for an empty box) or the message "{caption=text} is outside the acceptable
// range (words), please try again...". Blanks are ignored; a frequency may carry an SI prefix
// and "Hz" and is read in hertz, a plain number being hertz.
struct BoxReading {
  std::optional<double> Value;
  std::optional<std::string> Problem;
};
BoxReading ReadBox(std::string_view caption, std::string_view text, NumberUnit unit,
                   const BoxRange& range);

// The message of a box whose value is fine alone but not with another's.
std::string BoxMessage(std::string_view caption, std::string_view text, std::string_view words);

// The range of a frequency box in hertz, above 0 (or from 0) to the highest frequency.
BoxRange FrequencyRange(bool fromZero = false);

}  // namespace qelmor
