// The last sweep as comma-separated values, for spreadsheets and scripts.
#pragma once

#include <optional>
#include <string>

#include "model/SweepData.h"

namespace qelmor {

// A header line, then one line per point: the frequency in hertz; for S11, S21, S12 and S22 the
// magnitude, the magnitude in dB (20 log10 |S|, an empty field for a zero magnitude) and the
// angle in degrees; and the group delay of S21 in seconds. Numbers with '.' whatever the locale,
// lines ended by "\r\n". Nothing when the sweep has fewer than two points or a value would not
// be finite.
std::optional<std::string> BuildSweepCsv(const SweepData& sweep);

}  // namespace qelmor
