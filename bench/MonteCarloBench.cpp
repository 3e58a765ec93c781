// A Monte Carlo run at the size an engineer asks for: 10,000 boards of a nine-pole LC band pass
// at 301 points on two threads, with a mask for the yield.
#include <benchmark/benchmark.h>

#include "BenchDesigns.h"
#include "parts/MonteCarlo.h"

namespace qelmor::bench {
namespace {

Workspace BandPass9() {
  testing::ScriptedDesign design;
  design.Transformation = "BPF";
  design.Boxes = {"50", "50", "9"};
  design.Prompts = {"1E9", "1.2E9"};
  return SweptDesign(design, "the nine-pole band pass");
}

void MonteCarlo10000Boards(benchmark::State& state) {
  const Workspace workspace = BandPass9();
  MonteCarloSettings settings;
  settings.Boards = 10000;
  settings.Threads = 2;
  const DesignMask mask{{{1e9, 1.2e9, -3, true}}};
  for (auto _ : state) {
    const MonteCarloOutcome outcome = RunMonteCarlo(workspace, settings, mask);
    if (!outcome.Result) return state.SkipWithError(outcome.Problem.c_str());
    benchmark::DoNotOptimize(outcome.Result->S21Db.Maximum[150]);
  }
}
BENCHMARK(MonteCarlo10000Boards)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qelmor::bench
