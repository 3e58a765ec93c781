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

// A value as a message names it: its plain number text, or a word for a value that has none
// ("not a number", "infinity", "-infinity").
std::string MessageNumber(double value);

// A refused entry of a numbered box, named with its value: "{" + name + "=" + valueText + "}"
// + " is outside the acceptable range, please try again..." ("{g3=abc}", "{Ls2=0}").
std::string NamedEntryMessage(std::string_view name, std::string_view valueText);

// A prototype value g(index) that cannot make a filter (0 or less, or not finite).
inline constexpr const char* kPrototypeValueTitle = "Error in Prototype Value!";
std::string PrototypeValueMessage(int index, std::string_view valueText);

}  // namespace qelmor
