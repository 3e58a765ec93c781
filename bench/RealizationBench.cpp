// The copper's sweep: a nine-section parallel coupled-line band pass (a Butterworth of order 8
// through its designer: an even-order Chebyshev has no equal terminations) realized on FR4, swept
// at the 301 points of its ideal sweep as the analyzer sweeps it beside the ideal lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "BenchDesigns.h"
#include "microstrip/PhysicalSweep.h"
#include "microstrip/RealizeNetwork.h"

namespace qelmor::bench {
namespace {

// The design swept as SIMULATE and one 301-point Sweep leave it, realized on the default
// laminate and shown in the analyzer; a design that does not realize ends the program.
Workspace RealizedCoupledLines8() {
  testing::ScriptedDesign design;
  design.Transformation = "PCL BP";
  design.Boxes = {"50", "50", "8"};
  design.Window = testing::CoupledLines();
  Workspace workspace = SweptDesign(design, "the coupled-line band pass");
  const RealizationResult realized = RealizeDesign(workspace, Substrate{});
  if (!realized.Realization) {
    std::fprintf(stderr, "the coupled-line band pass did not realize: %s\n",
                 realized.Refusal.c_str());
    std::exit(1);
  }
  workspace.Realization = *realized.Realization;
  workspace.Realization.ShownInAnalyzer = true;
  return workspace;
}

void BM_RealizationSweep301Points(benchmark::State& state) {
  Workspace workspace = RealizedCoupledLines8();
  if (RunRealizationSweep(workspace) || !workspace.RealizationSweep.Completed) {
    return state.SkipWithError("the copper sweep did not complete");
  }
  for (auto _ : state) {
    RunRealizationSweep(workspace);
    benchmark::DoNotOptimize(workspace.RealizationSweep.SweepResult[S21][150].Magnitude);
  }
  // Time over sections times points, beside the ideal sweep's ns_per_element_point.
  const double sectionPoints =
      static_cast<double>(workspace.Circuit.Elements.size()) * (workspace.Sweep.SweepSteps + 1.0);
  state.counters["ns_per_section_point"] =
      benchmark::Counter(sectionPoints * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
// The sweep runs on two threads: wall time is what the user waits for.
BENCHMARK(BM_RealizationSweep301Points)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace qelmor::bench
