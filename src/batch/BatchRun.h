// One batch run: the synthesis run of the design window, then SIMULATE and Sweep when an
// S-parameter file, a CSV file or a plot is asked for, then the outputs.
#pragma once

#include <vector>

#include "batch/BatchOptions.h"
#include "platform/OutputFile.h"

namespace qelmor {

// Exit statuses of qelmor-batch.
inline constexpr int kExitDone = 0;
inline constexpr int kExitInputError = 1;  // the run stopped on an input error, or no sweep
inline constexpr int kExitAskedAgain = 2;  // a prompt, a dialog or a window would ask again
inline constexpr int kExitGoalUnmet = 3;   // the optimizer stopped with a goal unmet
inline constexpr int kExitUsage = 64;      // bad command line
inline constexpr int kExitCannotWrite = 74;

// Nothing is written unless every step succeeded; then all outputs are written together.
int RunBatch(const BatchOptions& options);

// Writes the outputs together; when that fails, says why on standard error. The exit status.
int WriteBatchOutputs(const std::vector<OutputRequest>& outputs);

}  // namespace qelmor
