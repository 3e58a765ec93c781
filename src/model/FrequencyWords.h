// The frequency unit words of the analyzer's combo boxes and the hertz they stand for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qelmor {

// The unit words in the order the combo boxes list them.
inline constexpr std::array<std::string_view, 4> kFrequencyUnitWords{"HZ", "KHZ", "MHZ", "GHZ"};

// 1, 1E3, 1E6, 1E9 for "HZ", "KHZ", "MHZ", "GHZ" (compared exactly); nothing for other words.
std::optional<double> FrequencyScaleOf(std::string_view unitWord);

}  // namespace qelmor
