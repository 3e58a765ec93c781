#include "support/SweepReadyWorkspace.h"

#include "analyzer/Simulation.h"

namespace qelmor::testing {

Workspace SweepReadyLowPass() {
  Workspace workspace = MakeStartupWorkspace();
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kLowPassTopology;
  circuit.ElementCount = 3;
  circuit.Elements = {LumpedElement(ElementKind::SeriesInductor, {1, 2}, 7.957747e-9),
                      LumpedElement(ElementKind::ShuntCapacitor, {2, 0}, 6.366198e-12),
                      LumpedElement(ElementKind::SeriesInductor, {2, 3}, 7.957747e-9)};
  circuit.SweepStart = 0.1;
  circuit.SweepStop = 2.5;
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  workspace.Design.SourceResistance = 50;
  workspace.Design.LoadResistance = 50;
  return workspace;
}

Workspace SweptList(const Network& network, double startGigahertz, double stopGigahertz, int steps,
                    double loadOhms) {
  Workspace workspace = MakeStartupWorkspace();
  workspace.Circuit.TopologyCode = kLowPassTopology;
  workspace.Circuit.Elements = network;
  workspace.Design.SourceResistance = 50;
  workspace.Design.LoadResistance = loadOhms;
  workspace.Circuit.FrequencyUnit = "GHZ";
  workspace.Circuit.FrequencyScale = 1e9;
  workspace.Circuit.SweepStart = startGigahertz;
  workspace.Circuit.SweepStop = stopGigahertz;
  workspace.Sweep.SweepSteps = steps;
  return workspace;
}

double TransmissionAt(Workspace workspace, double frequency) {
  workspace.Circuit.SweepStart = frequency;
  workspace.Circuit.SweepStop = frequency * 1.001;
  workspace.Sweep.SweepSteps = 1;
  RunSweep(workspace, nullptr);
  const double s21 = workspace.Sweep.SweepResult[S21][0].Magnitude;
  return s21 * s21;
}

}  // namespace qelmor::testing
