// The optimizer restoring a seven-pole 0.1 dB Chebyshev low pass (1 GHz, 50 ohm) from +10 % on
// every part against its pass band, return loss and a stop band: the time of one whole run and
// its evaluations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analyzer/NetworkSweep.h"
#include "support/ScriptedDesign.h"
#include "tune/Optimizer.h"

namespace qelmor::bench {
namespace {

Network SevenPoleLowPass() {
  std::vector<testing::RecordedMessage> messages;
  const Workspace workspace = testing::Synthesize({.Response = "Chebyshev",
                                                   .Transformation = "LPF",
                                                   .Boxes = {"50", "50", "7"},
                                                   .Prompts = {"1E9"},
                                                   .Leading = 1,
                                                   .Ripple = {"0.1", true}},
                                                  messages);
  if (!messages.empty() || workspace.Circuit.Elements.size() != 7) {
    std::fprintf(stderr, "the seven-pole low pass did not come out: %s\n",
                 messages.empty() ? "" : messages.front().Text.c_str());
    std::exit(1);
  }
  return workspace.Circuit.Elements;
}

void OptimizeSevenPoleFromTenPercentHigh(benchmark::State& state) {
  const Network ideal = SevenPoleLowPass();
  const std::vector<TuneParameter> parameters = TuneParametersOf(ideal);
  Network start = ideal;
  for (const TuneParameter& p : parameters) {
    SetParameterValue(start, p, ParameterValue(start, p) * 1.1);
  }
  // |S11| at the return loss of 0.1 dB ripple; |S21| from 2 GHz up at most 0.5 dB above the
  // ideal design's -57.72 dB at 2 GHz, as the tests set them.
  const double returnLoss = 10 * std::log10(1 - std::pow(10.0, -0.01));
  const GoalSet goals({Goal{GoalQuantity::S21, false, -0.1, 0, 1e9, 1, "s21>=-0.1dB@0..1GHz"},
                       Goal{GoalQuantity::S11, true, returnLoss, 0, 1e9, 1, "s11<=-16.4dB@0..1GHz"},
                       Goal{GoalQuantity::S21, true, -57.22, 2e9, 3e9, 1, "s21<=-57.2dB@2..3GHz"}},
                      50, 50);
  int evaluations = 0;
  bool met = false;
  Network best;
  for (auto _ : state) {
    const OptimizeResult result = Optimize(start, parameters, goals, {});
    if (!result.Problem.empty()) return state.SkipWithError(result.Problem.c_str());
    evaluations = result.Evaluations;
    met = result.AllMet;
    best = result.Best;
    benchmark::DoNotOptimize(result.Best.front().Henry);
  }
  state.counters["evaluations"] = evaluations;
  state.counters["met"] = met ? 1 : 0;
  // The largest difference from the ideal design's |S21| over the pass band, in dB.
  std::vector<double> hertz;
  for (int i = 0; i <= 100; ++i) hertz.push_back(1e7 * i);
  const auto idealS = SweepNetwork(ideal, hertz, 50, 50);
  const auto bestS = SweepNetwork(best, hertz, 50, 50);
  if (!idealS || !bestS) return state.SkipWithError("the restored design does not sweep");
  double largest = 0;
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    largest =
        std::max(largest, std::fabs(MagnitudeDb((*bestS)[i].S21) - MagnitudeDb((*idealS)[i].S21)));
  }
  state.counters["passband_dB"] = largest;
}
BENCHMARK(OptimizeSevenPoleFromTenPercentHigh)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qelmor::bench
