// Finds the values of the unlocked parameters, within their tune range, that make the goals'
// worst (or weighted) shortfall smallest: a global first pass, then a local derivative-free
// search, on the logarithms of the values (NLopt).
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Network.h"
#include "parts/ESeries.h"
#include "tune/Goals.h"
#include "tune/TuneParameters.h"

namespace qelmor {

// A group delay goal's margin counts in parts of its level, so that it weighs as a margin in dB.
enum class ErrorForm {
  MinMax,    // the largest weighted shortfall, -margin * weight, over the goals (kept minimizing
             // past zero, so that the margins grow once every goal is met)
  Weighted,  // the sum of weight * shortfall^2 over the goals' unmet margins
};

struct OptimizeSettings {
  ErrorForm Form = ErrorForm::MinMax;
  std::vector<bool> Locked;       // per parameter; missing entries are unlocked
  bool GlobalFirst = true;        // a global pass before the local one
  std::optional<ESeries> Series;  // keep the L and C values on this series (lines are free)
  int MostEvaluations = 20000;
};

struct OptimizeProgress {
  int Evaluations = 0;
  double BestError = 0;
  Network Best;  // the best list so far
};

struct OptimizeResult {
  Network Best;                 // the start list with the best values found
  std::vector<double> Margins;  // of each goal, for Best
  bool AllMet = false;          // every margin >= 0
  bool Stopped = false;         // the stop flag ended it
  int Evaluations = 0;
  std::string Problem;  // why nothing could be optimized (no unlocked value, no response)
};

// `progress` is called from the optimizing thread at most every kProgressEvaluations
// evaluations and whenever the best improves; `stop` (may be null) ends the run at the next
// evaluation, keeping the best so far.
inline constexpr int kProgressEvaluations = 50;
OptimizeResult Optimize(const Network& start, const std::vector<TuneParameter>& parameters,
                        const GoalSet& goals, const OptimizeSettings& settings,
                        const std::function<void(const OptimizeProgress&)>& progress = nullptr,
                        const std::atomic<bool>* stop = nullptr);

}  // namespace qelmor
