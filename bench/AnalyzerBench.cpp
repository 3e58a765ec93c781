#include <benchmark/benchmark.h>

#include <cmath>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Complex.h"
#include "analyzer/Plot.h"
#include "analyzer/Simulation.h"
#include "support/RecordingSurface.h"

namespace qelmor {
namespace {

// A 1 GHz low pass of the given order between 50 ohm, series inductor first, swept over 301
// points; the element values are those of a Butterworth ladder.
Workspace LowPassWorkspace(int order) {
  Workspace workspace = MakeStartupWorkspace();
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kLowPassTopology;
  circuit.ElementCount = order;
  const double omega = 2 * kSimulationPi * 1e9;
  for (int k = 1; k <= order; ++k) {
    const double g = 2 * std::sin((2 * k - 1) * kSimulationPi / (2 * order));
    const bool series = k % 2 == 1;
    circuit.Elements.push_back(
        series ? LumpedElement(ElementKind::SeriesInductor, {k, k + 1}, g * 50 / omega)
               : LumpedElement(ElementKind::ShuntCapacitor, {k, 0}, g / (50 * omega)));
  }
  workspace.Design.SourceResistance = 50;
  workspace.Design.LoadResistance = 50;
  circuit.SweepStart = 0.1;
  circuit.SweepStop = 2.5;
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  workspace.Sweep.SweepSteps = 300;
  return workspace;
}

// Reports ns_per_element_point: the sweep's time over elements times points, the cost that
// grows with the order.
void BM_RunSweep301Points(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  Workspace workspace = LowPassWorkspace(order);
  for (auto _ : state) {
    RunSweep(workspace, nullptr);
    benchmark::DoNotOptimize(workspace.Sweep.SweepResult[S21][150].Magnitude);
  }
  const double elementPoints = order * (workspace.Sweep.SweepSteps + 1.0);
  state.counters["ns_per_element_point"] =
      benchmark::Counter(elementPoints * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunSweep301Points)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_RedrawFourTraces301Points(benchmark::State& state) {
  Workspace workspace = LowPassWorkspace(5);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  SelectSweepSteps(workspace, 300);
  RunSweep(workspace, nullptr);
  workspace.Analyzer.Traces = {true, true, true, true};
  testing::RecordingSurface surface;
  for (auto _ : state) {
    surface.Calls.clear();
    surface.LineBatches.clear();
    RedrawPlot(workspace, form, surface);
    benchmark::DoNotOptimize(surface.Calls.data());
  }
}
BENCHMARK(BM_RedrawFourTraces301Points)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qelmor
