// A Monte Carlo run: many boards of the design with parts drawn within their tolerances, swept
// at the analyzer's frequencies; the envelope of |S21| and |S11| in dB over the boards, and the
// yield against a mask with its confidence interval.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/DesignMask.h"
#include "model/PartsResponse.h"
#include "model/Workspace.h"
#include "parts/PartTolerances.h"

namespace qelmor {

// The most boards one run takes (the envelope keeps every board's response until it is sorted).
inline constexpr int kMostBoards = 1000000;

struct MonteCarloSettings {
  PartTolerances Tolerances;
  int Boards = 1000;
  std::uint64_t Seed = 1;
  std::vector<double> Percentiles{5, 50, 95};  // in percent
  int Threads = 2;                             // results are the same for any count
};

// Runs over the workspace's element list at its completed sweep's frequencies and ports (the
// design and its sweep are not changed). With a non-empty `mask`, each board passes when its
// |S21| in dB stays out of every area at every frequency of the sweep that lies in an area.
// The reason when a board has no finite response, or nothing to vary.
struct MonteCarloOutcome {
  std::optional<MonteCarloResult> Result;
  std::string Problem;
};
MonteCarloOutcome RunMonteCarlo(const Workspace& workspace, const MonteCarloSettings& settings,
                                const DesignMask& mask,
                                const std::function<void(int)>& progress = nullptr);

// The percent-th percentile of `values` by linear interpolation between the order statistics
// x(0) <= ... <= x(n-1): x at rank h = (n - 1) * percent / 100 (the common "linear" definition,
// R's type 7); `values` is reordered, and must not be empty.
double PercentileOf(std::span<double> values, double percent);

// The Wilson score interval at 95 % of `passing` out of `boards`.
YieldEstimate WilsonYield(int passing, int boards);

}  // namespace qelmor
