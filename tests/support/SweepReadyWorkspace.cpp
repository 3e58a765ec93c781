#include "support/SweepReadyWorkspace.h"

namespace qelmor::testing {

Workspace SweepReadyLowPass() {
  Workspace workspace = MakeStartupWorkspace();
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kLowPassTopology;
  circuit.ElementCount = 3;
  circuit.ElementKind[1] = kSeriesInductorKind;
  circuit.ElementKind[2] = kParallelCapacitorKind;
  circuit.ElementKind[3] = kSeriesInductorKind;
  circuit.ElementNodes[1] = {0, 1, 2, 0, 0};
  circuit.ElementNodes[2] = {0, 2, 0, 0, 0};
  circuit.ElementNodes[3] = {0, 2, 3, 0, 0};
  circuit.ElementParams[1][0] = 7.957747e-9;
  circuit.ElementParams[2][0] = 6.366198e-12;
  circuit.ElementParams[3][0] = 7.957747e-9;
  circuit.SweepStart = 0.1;
  circuit.SweepStop = 2.5;
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  workspace.Design.SourceResistance = 50;
  workspace.Design.LoadResistance = 50;
  return workspace;
}

}  // namespace qelmor::testing
