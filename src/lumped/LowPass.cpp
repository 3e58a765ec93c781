#include "lumped/LowPass.h"

#include <array>

#include "lumped/DesignerRules.h"
#include "lumped/LadderRules.h"

namespace qelmor {

void NormalizedLowPassTransform(Workspace& workspace) {
  DesignState& state = workspace.Design;
  CircuitDescription& circuit = workspace.Circuit;

  state.MessageText = "Normalized Lowpass Prototype Filter Components:\r\n";
  state.DesignReport = state.MessageText + "Wc=1 rad/sec, Normalized Source Resistance=1\r\n";

  circuit.FrequencyUnit = "HZ";
  circuit.FrequencyScale = 1;
  circuit.InductanceUnit = "H";
  circuit.InductanceScale = 1;
  circuit.CapacitanceUnit = "F";
  circuit.CapacitanceScale = 1;
  // Normalized values are henry and farad at 1 rad/s and 1 ohm.
  circuit.Elements = LadderNetwork(
      state.LeadingElement, LadderOrder(state), [&](int position, bool series, ElementNodes nodes) {
        return LumpedElement(series ? ElementKind::SeriesInductor : ElementKind::ShuntCapacitor,
                             nodes, state.PrototypeValues[position]);
      });

  circuit.FilterTitle = "Low Pass Filter";
  circuit.SourceTermination = 1;
  circuit.LoadTermination = state.TerminationRatio;

  // A cutoff of 1 rad/s, in hertz.
  circuit.SweepStart = 0.01 / kDesignTwoPi;
  circuit.SweepStop = 2.5 / kDesignTwoPi;
  circuit.SweepIncrement = 0.05 / kDesignTwoPi;
  circuit.DetailStart = circuit.SweepStart;
  circuit.DetailStop = 1 / kDesignTwoPi;
  circuit.TopologyCode = kNormalizedLowPassTopology;

  HandOverToWriter(workspace, "PROTO.CKT   ", "PROTO.CIR  ");
}

namespace {

// The scaled low-pass ladder for a cutoff of fc hertz.
void DesignLowPass(Workspace& workspace, double fc) {
  DesignState& state = workspace.Design;
  CircuitDescription& circuit = workspace.Circuit;

  ChooseFrequencyUnit(circuit, fc);

  // Positions in pairs; an odd order also computes position N+1 from g(N+1), which lies
  // outside the network but keeps the pair loop whole.
  const int order = LadderOrder(state);
  const int lastPosition = 2 * ((order + 1) / 2);
  const double rs = state.SourceResistance;
  const int leading = state.LeadingElement;
  const std::array<double, kPositionSlots> siValue = LadderValues(
      state, lastPosition, [&](double g) { return g * rs / (kDesignTwoPi * fc); },
      [&](double g) { return g / (rs * kDesignTwoPi * fc); });

  // The first pair sets both units; with N = 1 the absent kind's unit comes from position 2.
  if (leading == kSeriesLeading) {
    ChooseInductanceUnit(circuit, siValue[1]);
    ChooseCapacitanceUnit(circuit, siValue[2], "nF");
  } else {
    ChooseInductanceUnit(circuit, siValue[2]);
    ChooseCapacitanceUnit(circuit, siValue[1], "uF");
  }
  circuit.Elements = ShownLadder(
      leading, order, lastPosition, siValue, {ElementKind::SeriesInductor, circuit.InductanceScale},
      {ElementKind::ShuntCapacitor, circuit.CapacitanceScale}, circuit.LowPassValues);
  circuit.SourceTermination = rs;
  circuit.LoadTermination = state.LoadResistance;
  circuit.FilterTitle = "Low Pass Filter";

  ProposeSweep(circuit, {0.1 * fc, 2.5 * fc, 0.1 * fc, fc});
  circuit.TopologyCode = kLowPassTopology;
}

}  // namespace

void LowPassTransform(Workspace& workspace, Dialogs& dialogs) {
  DesignFromCutoff(workspace, dialogs, "Low Pass Transformation", DesignLowPass);
  HandOverToWriter(workspace, "LOWPASS.CKT ", "LOWPASS.CIR ");
}

}  // namespace qelmor
