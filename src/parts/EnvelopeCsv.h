// The Monte Carlo envelope as a CSV file: one row per frequency with the minimum, the
// percentiles and the maximum of |S21| and |S11| in dB, every number at full precision.
#pragma once

#include <string>

#include "model/PartsResponse.h"

namespace qelmor {

std::string EnvelopeCsv(const MonteCarloResult& result);

}  // namespace qelmor
