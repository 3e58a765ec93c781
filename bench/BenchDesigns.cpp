#include "BenchDesigns.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Complex.h"
#include "analyzer/Simulation.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor::bench {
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

// Filled field by field: GCC 12 takes the braced form's defaulted strings for uninitialized.
Workspace BandPass30() {
  testing::ScriptedDesign design;
  design.Transformation = "BPF";
  design.Boxes = {"50", "50", "30"};
  design.Prompts = {"1E9", "1.2E9"};
  return SweptDesign(design, "the band pass");
}

Workspace CoupledLines9() {
  testing::ScriptedDesign design;
  design.Response = "Chebyshev";
  design.Transformation = "PCL BP";
  design.Boxes = {"50", "50", "9"};
  design.Window = testing::CoupledLines();
  return SweptDesign(design, "the coupled-line band pass");
}

}  // namespace

Workspace SweptDesign(const testing::ScriptedDesign& design, const char* name) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize(design, messages);
  PrepareSimulation(workspace);
  const AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  SelectSweepSteps(workspace, 300);
  testing::ScriptedDialogs analyzer;
  if (!messages.empty() || !SweepClicked(workspace, analyzer, form, nullptr)) {
    const auto& said = messages.empty() ? analyzer.Messages : messages;
    std::fprintf(stderr, "%s did not sweep: %s\n", name,
                 said.empty() ? "" : said.front().Text.c_str());
    std::exit(1);
  }
  return workspace;
}

const std::array<BenchDesign, 4> kBenchDesigns{{
    {"lowpass5", [] { return LowPassWorkspace(5); }},
    {"lowpass30", [] { return LowPassWorkspace(30); }},
    {"bandpass30", BandPass30},
    {"coupledlines9", CoupledLines9},
}};

}  // namespace qelmor::bench
