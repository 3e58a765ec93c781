// A design with its inductances and capacitances moved to standard values, and the account of
// what moved, for the report beside the ideal response.
#pragma once

#include <string>
#include <string_view>

#include "model/Network.h"
#include "parts/ESeries.h"

namespace qelmor {

// A copy of the list with every inductance and capacitance rounded to `series` (RoundToSeries);
// lines and coupled-line sections unchanged.
Network RoundNetwork(const Network& network, ESeries series);

// What the rounding changes, one line per changed part by its netlist name, new value, old value
// and change ("  L1 4.7 nH (was 4.617 nH, +1.80 %)"), after a head line naming the series and
// before a count of the values that were standard already. Every line ends in "\r\n".
std::string RoundingReport(const Network& network, ESeries series);

// A value of `unit` ("H", "F") with its SI prefix and at most four significant digits:
// 4.617E-9 gives "4.617 nH", 1E3 gives "1 kH".
std::string PrefixedValue(double value, std::string_view unit);

// The SI prefix of a power of ten that is a multiple of three, "a" (-18) to "T" (12); powers past
// those ends take the end's prefix.
std::string_view EngineeringPrefix(int power);

}  // namespace qelmor
