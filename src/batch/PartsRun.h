// Real parts in a batch run: the design built from parts of finite Q and standard values, and the
// Monte Carlo run of boards built within the parts' tolerances, with the yield of a design from a
// mask and the envelope file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/OptionWords.h"
#include "model/Dialogs.h"
#include "model/Transformations.h"
#include "model/Workspace.h"
#include "parts/MonteCarlo.h"
#include "platform/OutputFile.h"

namespace qelmor {

inline constexpr WordPair kDistributionWords[] = {{"uniform", "uniform"}, {"gaussian", "gaussian"}};

// The values of the options, or nothing when the text is not acceptable: a Q of 0 (lossless) or
// above; a tolerance as a percentage ("5%") or a fraction (0.05), from 0 to below 100 %; a whole
// number of boards from 1 to kMostBoards; a seed of decimal digits that an unsigned 64-bit
// integer holds.
std::optional<double> ReadPartQ(const std::string& text);
std::optional<double> ReadTolerance(const std::string& text);
std::optional<int> ReadBoards(const std::string& text);
std::optional<std::uint64_t> ReadSeed(const std::string& text);

// The --e-series names, as "E6|E12|...|E192".
std::string SeriesWords();

// Whether the design is built from real parts: --q-l, --q-c or --e-series.
bool BuildsFromRealParts(const BatchOptions& options);
// Whether the run sweeps the boards: --monte-carlo.
bool RunsBoards(const BatchOptions& options);

// A real-parts option the rest of the command line leaves without use; empty when none.
std::string PartsMisfit(const BatchOptions& options, const Transformation& transformation);

// Sets the real parts into the workspace after the synthesis (its Parts, drawn by the analyzer's
// pictures beside the design). The rounding report and the line naming the parts go to standard
// error; so does a refusal, and then it returns false.
bool SetRealParts(Workspace& workspace, const BatchOptions& options);

// The workspace with the real design as its element list and its netlist written again by the
// design's writer, for the netlist and the deck.
Workspace WithRealDesign(const Workspace& workspace);

// After the ideal sweep: the real design's sweep at the same frequencies. False, with the reason
// in the sweep's message box, when the real design has no finite response.
bool SweepTheRealParts(Workspace& workspace, Dialogs& dialogs);

// The workspace with the real design and its sweep, for the files written from the sweep.
Workspace WithRealSweep(const Workspace& workspace);

// After the sweep: runs the boards of the real design (the design itself without real parts) at
// its frequencies into the workspace's Parts, says the yield of a design from a mask on standard
// error and adds the envelope file to `outputs`. False, with the reason on standard error, when
// the run stops.
bool RunBoardsForBatch(Workspace& workspace, const BatchOptions& options,
                       std::vector<OutputRequest>& outputs);

}  // namespace qelmor
