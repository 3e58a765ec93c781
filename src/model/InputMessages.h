// The wording of input errors, shared by every place that checks what the user typed.
#pragma once

#include <string>
#include <string_view>

namespace qelmor {

// "{" + braced + "}" + " is outside the acceptable range" + rangeWords +
// ", please try again...".
std::string OutsideRangeMessage(std::string_view braced, std::string_view rangeWords = "");

}  // namespace qelmor
