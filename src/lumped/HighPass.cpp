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

  ChooseFrequencyUnit(circuit, fc);
  const int order = LadderOrder(state);
  const int leading = state.LeadingElement;

  // Series inductors become series capacitors and shunt capacitors shunt inductors.
  const double rs = state.SourceResistance;
  const std::array<double, kPositionSlots> siValue = LadderValues(
      state, order, [&](double g) { return 1 / (kDesignTwoPi * fc * rs * g); },
      [&](double g) { return rs / (kDesignTwoPi * fc * g); });

  // The first pair sets both units. A one-element filter has no position 2, so the kind it
  // lacks keeps its previous unit, which only its netlist header shows.
  const bool seriesLeads = leading == kSeriesLeading;
  const int capacitorPosition = seriesLeads ? 1 : 2;
  const int inductorPosition = seriesLeads ? 2 : 1;
  if (inductorPosition <= order) ChooseInductanceUnit(circuit, siValue[inductorPosition]);
  if (capacitorPosition <= order) {
    ChooseCapacitanceUnit(circuit, siValue[capacitorPosition], seriesLeads ? "nF" : "uF");
  }
  circuit.Elements = ShownLadder(
      leading, order, order, siValue, {ElementKind::SeriesCapacitor, circuit.CapacitanceScale},
      {ElementKind::ShuntInductor, circuit.InductanceScale}, circuit.HighPassValues);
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
