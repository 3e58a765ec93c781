// The sweep's values, kept as magnitude and angle in degrees, in rectangular form.
#pragma once

#include "analyzer/Complex.h"
#include "model/SweepData.h"

namespace qelmor {

// magnitude (cos a, sin a), the degrees turned into the radians a through the simulator's pi,
// the pi the sweep turned its radians into degrees with.
Complex PolarValueToRect(const PolarValue& value);

}  // namespace qelmor
