// The built-in AC simulation of the designed network.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "model/Workspace.h"

namespace qelmor {

// The SIMULATE command's work on the records: ElementCount as the positions the sweep numbers,
// and DefaultFileName of the designs that prompts design. The front end then opens the
// analyzer afresh.
void PrepareSimulation(Workspace& workspace);

// Why the element list cannot be swept (a zero value, line impedance or reference frequency,
// or ZE equal to ZO), or nothing when it can.
std::optional<std::string> SweepProblem(const Workspace& workspace);
// The title of the message box that shows a SweepProblem.
std::string SweepProblemTitle();

// The port resistances a sweep uses, source side first: 1 and RL/Rs for the normalized low
// pass, Rs and RL otherwise.
std::pair<double, double> SweepPortResistances(const Workspace& workspace);

// Sweeps the element list into SweepFrequencies and SweepResult; progress gets 0..100. A list
// SweepProblem refuses is not swept, and a sweep stops at the first point with no finite
// response; the results then stay as they were and the reason is returned. Nothing when the
// sweep completed.
std::optional<std::string> RunSweep(Workspace& workspace, const std::function<void(int)>& progress);

}  // namespace qelmor
