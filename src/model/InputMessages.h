// The wording of input errors, shared by every place that checks what the user typed.
#pragma once

#include <string>
#include <string_view>

namespace qelmor {

// "{" + braced + "}" + " is outside the acceptable range" + rangeWords +
// ", please try again...".
std::string OutsideRangeMessage(std::string_view braced, std::string_view rangeWords = "");

// The highest frequency any box accepts, in hertz (100 GHz).
inline constexpr double kHighestFrequency = 1e11;

// "{ " + typed + "  " + unitWord + " }" + " is outside the acceptable range (>0 to 100 GHz),
// please try again...": a frequency box read in a unit, outside (0, kHighestFrequency].
std::string FrequencyRangeMessage(std::string_view typed, std::string_view unitWord);

}  // namespace qelmor
