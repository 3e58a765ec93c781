// The optimization in a batch run: the synthesized design's unlocked values moved to meet the
// --goal options, the best list found made the design, and each goal's worst margin.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "model/Transformations.h"
#include "model/Workspace.h"

namespace qelmor {

// Whether the run optimizes the design: --goal.
bool OptimizesTheDesign(const BatchOptions& options);

// An optimization option the rest of the command line leaves without use; empty when none.
std::string OptimizeMisfit(const BatchOptions& options, const Transformation& transformation);

// A --lock list: names separated by commas, blanks around them dropped; nothing when a name is
// empty.
std::optional<std::vector<std::string>> ReadLockNames(const std::string& text);

enum class OptimizeOutcome {
  GoalsMet,
  GoalUnmet,  // the optimizer stopped with a goal unmet; its best list is the design
  Refused,    // a lock name the design has not, every value locked, or a list without response
  Failed,     // the best list could not be made the design
};

// Optimizes the synthesized design to the goals and makes the best list the design, its netlist
// written again with the changed values in its comment block. Each goal's worst margin goes to
// standard error; so does a refusal (as a usage error) or a failure.
OptimizeOutcome OptimizeForBatch(Workspace& workspace, const BatchOptions& options);

}  // namespace qelmor
