// Numbers in the files the program writes are read back the same in every locale.
#pragma once

#include <optional>
#include <string_view>

namespace qelmor::testing {

// The whole text as a finite number with '.' before the decimals, whatever the global locale;
// nothing when it is not one: a blank, a leading '+', a decimal comma, "inf" or "nan" too.
std::optional<double> LocaleFreeNumber(std::string_view text);

}  // namespace qelmor::testing
