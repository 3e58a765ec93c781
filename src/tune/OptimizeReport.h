// The words of an optimization as it runs and when it ends: the evaluations, the worst margin so
// far, and each goal's margin, met or unmet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tune/Goals.h"
#include "tune/Optimizer.h"

namespace qelmor {

// "1 evaluation", "412 evaluations".
std::string EvaluationsText(int evaluations);

// "412 evaluations, worst margin -0.83 dB": the least margin of the level goals, and of the
// delay goals in seconds beside it ("worst margin -0.83 dB and 120 ps"); the count alone
// without margins for these goals.
std::string OptimizeProgressText(int evaluations, const std::vector<Goal>& goals,
                                 const std::optional<std::vector<double>>& margins);

// The account of a finished run: a head line ("Ended after 412 evaluations: every goal met"),
// then each goal with its margin, every line ending in "\r\n".
std::string OptimizeMarginsReport(const OptimizeResult& result, const std::vector<Goal>& goals);

}  // namespace qelmor
