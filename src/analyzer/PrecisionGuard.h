// The last guard of a sweep: a lossless network passes or reflects all the power it is given,
// so |S11|^2 + |S21|^2 and |S22|^2 + |S12|^2 are 1 at every frequency. Sums that stray from 1
// show a simulation that lost its precision to design values too far apart, whose numbers
// must be neither drawn nor written.
#pragma once

#include <optional>
#include <string>

#include "model/SweepData.h"
#include "model/Workspace.h"

namespace qelmor {

// The title of the message box that shows a LostPrecisionProblem.
inline constexpr const char* kLostPrecisionTitle = "Error in Simulation Precision!";

// How far a power sum of a lossless network may stray from 1.
inline constexpr double kLosslessTolerance = 1e-6;

// The message for the first point of the sweep whose power sums stray, naming the sum, the
// frequency in the design's unit and the design's most extreme value (the termination or
// element whose impedance there lies the most decades from 1 ohm); nothing when every point
// keeps its power. Every element kind the designers write is lossless.
std::optional<std::string> LostPrecisionProblem(const Workspace& workspace, const SweepData& sweep);

}  // namespace qelmor
