#include "distributed/CoupledLineDesigner.h"

#include <cmath>
#include <optional>

#include "distributed/CoupledSections.h"
#include "lumped/DesignerRules.h"
#include "lumped/LadderRules.h"

namespace qelmor {
namespace {

// Every section is a quarter wave at the centre frequency.
constexpr double kSectionDegrees = 90;

// The design of an update, for band edges in hertz that passed the checks.
void DesignCoupledLines(Workspace& workspace, const BandEdges& band, int order) {
  DesignState& state = workspace.Design;
  CircuitDescription& circuit = workspace.Circuit;
  const double f1 = band.Lower;
  const double f2 = band.Upper;
  const double f0 = std::sqrt(f1 * f2);
  circuit.CenterFrequency = f0 / circuit.FrequencyScale;
  // Half the fractional bandwidth of the arithmetic mean, pi w / 2.
  const double q = kDesignPi * (f2 - f1) / (f1 + f2);
  // With q at both ends, the one inverter formula gives the end inverters of unit terminations.
  auto& g = state.PrototypeValues;
  g[0] = q;
  g[order + 1] = q;
  const double rs = state.SourceResistance;
  circuit.SourceTermination = state.SourceResistance;
  circuit.LoadTermination = state.LoadResistance;
  circuit.FilterTitle = "Parallel Transmission Line Band Pass Filter";
  SetBandSweepRange(circuit, band);
  circuit.Elements.clear();
  int node = 1;
  for (int k = 1; k <= order + 1; ++k) {
    const double j = q / std::sqrt(g[k - 1] * g[k]);
    const CoupledSection section{rs * (1 + j + j * j), rs * (1 - j + j * j), kSectionDegrees,
                                 circuit.CenterFrequency};
    PlaceCoupledSection(circuit, node, section);
  }
  circuit.ElementCount = static_cast<int>(circuit.Elements.size());
}

}  // namespace

BandEdgeBoxes OpenCoupledLineDesigner(Workspace& workspace) {
  const BandEdgeBoxes boxes;
  workspace.Design.DesignerWindowText = " ";
  TakeBandUnit(workspace.Circuit, boxes.UnitText);
  return boxes;
}

bool UpdateCoupledLineDesign(Workspace& workspace, const BandEdgeBoxes& boxes, Dialogs& dialogs) {
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kCoupledLineTopology;
  TakeBandUnit(circuit, boxes.UnitText);
  const std::optional<BandEdges> band = CheckBandEdges(boxes, circuit, dialogs);
  const int order = DesignerOrder(workspace.Design);
  const bool prototypeUsable = PrototypeValuesUsable(workspace.Design, order, dialogs);
  if (!band || !prototypeUsable) return false;
  const bool kept = order > 0 && KeepUsableDesign(workspace, [&](Workspace& candidate) {
                      DesignCoupledLines(candidate, *band, order);
                    });
  if (!kept) {
    RefuseUnusableDesign(dialogs);
    return false;
  }
  HandOverToWriter(workspace, "", "");
  dialogs.DesignStateChanged();
  return true;
}

}  // namespace qelmor
