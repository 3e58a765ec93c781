// A design built from real parts, as the analyzer draws it beside the design: the element list
// with the parts' standard values and losses, its sweep, and the Monte Carlo envelope and yield
// of boards built within the parts' tolerances.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Network.h"
#include "model/SweepData.h"

namespace qelmor {

// One quantity's envelope at every frequency of a run.
struct Envelope {
  std::vector<double> Minimum, Maximum;          // dB
  std::vector<std::vector<double>> Percentiles;  // [k][point], in the run's order of percents
};

struct YieldEstimate {
  int Boards = 0;
  int Passing = 0;
  double Fraction = 0;
  double Low = 0, High = 0;  // the 95 % confidence interval of the fraction (Wilson score)
};

struct MonteCarloResult {
  std::vector<double> Hertz;
  std::vector<double> Percents;  // the percentiles of the envelopes, in percent
  Envelope S21Db, S11Db;
  std::optional<YieldEstimate> Yield;  // with a mask
  int Boards = 0;
};

struct PartsResponse {
  Network Source;           // the design's element list these belong to
  Network Real;             // that list with the parts' standard values and losses
  std::string Description;  // what the real parts are, for the legend and the reports
  // Real at the frequencies of the last completed ideal sweep (when it is Completed).
  SweepData RealSweep;
  std::optional<MonteCarloResult> MonteCarlo;
  bool ShownInAnalyzer = false;  // the analyzer draws the real sweep and the envelope
  // True while they belong to the given element list: a new design makes them stale.
  bool Belongs(const Network& network) const { return !Source.empty() && Source == network; }
};

}  // namespace qelmor
