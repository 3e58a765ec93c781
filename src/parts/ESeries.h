// The preferred number series of IEC 60063 (E6 to E192) and the rounding of a part's value to
// the nearest of them on a logarithmic scale.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace qelmor {

enum class ESeries { E6, E12, E24, E48, E96, E192 };

// Every series, coarsest first, as the windows and the batch tool offer them.
inline constexpr std::array<ESeries, 6> kEverySeries{ESeries::E6,  ESeries::E12, ESeries::E24,
                                                     ESeries::E48, ESeries::E96, ESeries::E192};

// The series' values of one decade, ascending from 1 (E6: 1.0, 1.5, 2.2, 3.3, 4.7, 6.8), exactly
// as the standard lists them (E6 to E24 with their historical values such as 2.7, 3.3, 3.9, 4.7
// and 8.2; E48 to E192 with three significant figures).
std::span<const double> SeriesValues(ESeries series);

// The series' name ("E24") and the series of a name (any case); nothing for another name.
std::string_view SeriesName(ESeries series);
std::optional<ESeries> SeriesOfName(std::string_view name);

// The value of the series nearest to `value` on a logarithmic scale, in the value's own decade
// or the next (9.6 rounds to 10 in E12); a value exactly between two takes the larger. Values
// that are not finite and above zero come back unchanged.
double RoundToSeries(double value, ESeries series);

}  // namespace qelmor
