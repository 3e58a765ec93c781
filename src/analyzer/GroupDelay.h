// The group delay of a transmission over the last sweep: how long the envelope of a signal
// takes through the network at each frequency.
#pragma once

#include <vector>

#include "model/SweepData.h"

namespace qelmor {

// -d(phase)/d(omega) in seconds at each point of the sweep, from the phase unwrapped across the
// sweep: central differences inside, one-sided differences at the two ends. Empty when the
// sweep has fewer than two points or its frequencies do not increase.
std::vector<double> GroupDelaySeconds(const SweepData& sweep, SParameter parameter);

}  // namespace qelmor
