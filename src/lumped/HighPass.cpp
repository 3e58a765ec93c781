#include "lumped/HighPass.h"

#include <array>

#include "lumped/DesignerRules.h"
#include "lumped/LadderRules.h"

namespace qelmor {

namespace {

// The high-pass ladder for a cutoff of fc hertz.
void DesignHighPass(Workspace& workspace, double fc) {
  DesignState& state = workspace.Design;
  CircuitDescription& circuit = workspace.Circuit;

  SetLadderKeywords(circuit, true);
  ChooseFrequencyUnit(circuit, fc);
  const int order = LadderOrder(state);
  const int leading = state.LeadingElement;
  NumberLadderNodes(circuit, leading, order);

  // Series inductors become series capacitors and shunt capacitors shunt inductors.
  const double rs = state.SourceResistance;
  std::array<double, kPositionSlots> siValue{};
  for (int position = 1; position <= order; ++position) {
    const double g = state.PrototypeValues[position];
    siValue[position] = IsSeriesPosition(leading, position) ? 1 / (kDesignTwoPi * fc * rs * g)
                                                            : rs / (kDesignTwoPi * fc * g);
  }

  // The first pair sets both units. A one-element filter has no position 2, so the kind it
  // lacks keeps its previous unit, which only its netlist header shows.
  const int capacitorPosition = leading == 1 ? 1 : 2;
  const int inductorPosition = leading == 1 ? 2 : 1;
  if (inductorPosition <= order) ChooseInductanceUnit(circuit, siValue[inductorPosition]);
  if (capacitorPosition <= order) {
    ChooseCapacitanceUnit(circuit, siValue[capacitorPosition], leading == 1 ? "nF" : "uF");
  }
  for (int position = 1; position <= order; ++position) {
    const double scale =
        IsSeriesPosition(leading, position) ? circuit.CapacitanceScale : circuit.InductanceScale;
    circuit.HighPassValues[position] = siValue[position] / scale;
  }

  circuit.SourceTermination = rs;
  circuit.LoadTermination = state.LoadResistance;
  circuit.FilterTitle = "High Pass Filter";

  ProposeSweep(circuit, {0.1 * fc, 2 * fc, fc, 2 * fc});
  circuit.TopologyCode = kHighPassTopology;
}

}  // namespace

void HighPassTransform(Workspace& workspace, Dialogs& dialogs) {
  DesignFromCutoff(workspace, dialogs, "High Pass Transformation", DesignHighPass);
  HandOverToWriter(workspace, "HIGHPASS.CKT ", "HIGHPASS.CIR ");
}

}  // namespace qelmor
