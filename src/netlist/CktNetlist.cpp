#include "netlist/CktNetlist.h"

#include <vector>

#include "model/NumberText.h"
#include "netlist/NetlistLines.h"

namespace qelmor {
namespace {

// A coupled line pair: its ports in the order first, third, second, fourth node.
std::string CoupledLineNodes(const NetworkElement& element) {
  return " CLIN" + NodeList(element, {1, 3, 2, 4});
}

std::string LineNumber(double value) {
  return FormatTwoToSixDecimalsKeepingDigits(value);
}

// A four-element arm as its two LC pairs: a series arm's both between its nodes, a shunt arm's
// series pair from its node to the join node and the parallel pair from there to ground.
std::vector<std::string> FourElementArmLines(const NetworkElement& e, int joinNode,
                                             const std::string& seriesValues,
                                             const std::string& parallelValues) {
  const bool shunt = e.Kind == ElementKind::ShuntArmFourElement;
  const std::string seriesNodes =
      shunt ? NodeList(e, {1}) + SpaceLedNumber(joinNode) : NodeList(e, {1, 2});
  const std::string parallelNodes =
      shunt ? SpaceLedNumber(joinNode) + NodeList(e, {2}) : NodeList(e, {1, 2});
  return {" SLC" + seriesNodes + seriesValues, " PLC" + parallelNodes + parallelValues};
}

// The element's line, or a four-element arm's two lines.
std::vector<std::string> ElementLines(const CircuitDescription& circuit, const NetworkElement& e,
                                      int joinNode, ValueRendering lumped) {
  const std::string nodes = NodeList(e, {1, 2});
  const std::string inductance = lumped(InductanceInUnit(circuit, e.Henry));
  const std::string capacitance = lumped(CapacitanceInUnit(circuit, e.Farad));
  const std::string frequency = LineNumber(e.ReferenceHertz / circuit.FrequencyScale);
  switch (e.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntInductor:
      return {" IND" + nodes + " L=" + inductance};
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntCapacitor:
      return {" CAP" + nodes + " C=" + capacitance};
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmSeriesLC:
      return {" SLC" + nodes + " L=" + inductance + " C=" + capacitance};
    case ElementKind::ShuntArmParallelLC:
    case ElementKind::SeriesArmParallelLC:
      return {" PLC" + nodes + " L=" + inductance + " C=" + capacitance};
    case ElementKind::SeriesArmFourElement:
    case ElementKind::ShuntArmFourElement:
      return FourElementArmLines(e, joinNode, " L=" + inductance + " C=" + capacitance,
                                 " L=" + lumped(InductanceInUnit(circuit, e.Henry2)) +
                                     " C=" + lumped(CapacitanceInUnit(circuit, e.Farad2)));
    case ElementKind::Line:
      return {" TLIN" + nodes + " Z=" + LineNumber(e.Impedance) + " E=" + LineNumber(e.Degrees) +
              " F=" + frequency};
    case ElementKind::CoupledLineSection:
      switch (CoupledLineStyleOf(circuit)) {
        case CoupledLineStyle::QuarterWave:
          return {CoupledLineNodes(e) + " ZE=" + LineNumber(e.Impedance) +
                  "  ZO=" + LineNumber(e.OddImpedance) + " E=90 " +
                  "F=" + LineNumber(circuit.CenterFrequency)};
        case CoupledLineStyle::AsDesigned:
          return {CoupledLineNodes(e) + " ZE=" + LineNumber(e.Impedance) + "  ZO=" +
                  LineNumber(e.OddImpedance) + " E=" + LineNumber(e.Degrees) + " F=" + frequency};
      }
  }
  return {};
}

// One part of a pair with losses: an IND or CAP line in the design's unit, or a RES line in ohm
// written as the line impedances are.
std::string PieceLine(const CircuitDescription& circuit, const NetlistPiece& piece,
                      ValueRendering lumped) {
  const std::string nodes = SpaceLedNumber(piece.From) + SpaceLedNumber(piece.To);
  switch (piece.Kind) {
    case PieceKind::Inductor:
      return " IND" + nodes + " L=" + lumped(InductanceInUnit(circuit, piece.Amount));
    case PieceKind::Capacitor:
      return " CAP" + nodes + " C=" + lumped(CapacitanceInUnit(circuit, piece.Amount));
    case PieceKind::Resistor:
      return " RES" + nodes + " R=" + LineNumber(piece.Amount);
  }
  return {};
}

}  // namespace

int AddCktElementLines(std::string& text, const Workspace& workspace,
                       ValueRendering lumpedRendering) {
  const CircuitDescription& circuit = workspace.Circuit;
  const std::vector<int> joins = ArmJoinNodes(circuit.Elements);
  const std::vector<LossNodes> losses = LossNodesOf(circuit.Elements, PairMiddles::Added);
  for (std::size_t i = 0; i < circuit.Elements.size(); ++i) {
    const NetworkElement& e = circuit.Elements[i];
    const std::vector<std::string> lines = ElementLines(circuit, e, joins[i], lumpedRendering);
    // The one-line resonators have no loss parameter: a pair with losses is written as its parts
    // in place of its line (a four-element arm's second line is its parallel pair).
    for (std::size_t pair = 0; pair < lines.size(); ++pair) {
      const std::vector<NetlistPiece> pieces = LossyPairPieces(e, pair == 1, losses[i], joins[i]);
      if (pieces.empty()) AddLine(text, lines[pair]);
      for (const NetlistPiece& piece : pieces) {
        AddLine(text, PieceLine(circuit, piece, lumpedRendering));
      }
    }
  }
  return HighestNode(circuit.Elements);
}

void AddCktFilterDefinition(std::string& text, int highestNode) {
  AddLine(text, "DEF2P 1" + SpaceLedNumber(highestNode) + " FILTER");
  AddLine(text, " ");
}

void AddCktAnalysisBlocks(std::string& text, const CircuitDescription& circuit,
                          std::string_view sparLine) {
  AddLine(text, "TERM");
  AddLine(text, " FILTER RSOURCE RLOAD");
  AddLine(text, "  ");
  AddLine(text, "FREQ");
  AddLine(text, " SWEEP " + FormatFourDecimals(circuit.SweepStart) + " " +
                    FormatFourDecimals(circuit.SweepStop) + " " +
                    FormatFourDecimals(circuit.SweepIncrement / 4));
  AddLine(text, "  ");
  AddLine(text, "OUT");
  AddLine(text, " FILTER DB[S21] GR1");
  AddLine(text, " FILTER DB[S11] GR1");
  AddLine(text, " FILTER DB[S21] GR2");
  AddLine(text, " FILTER DB[S11] GR2");
  AddLine(text, " FILTER S11 SC2");
  AddLine(text, sparLine);
  AddLine(text, " ");
  AddLine(text, "GRID");
  AddLine(text, " RANGE " + FormatFourDecimals(circuit.SweepStart) + " " +
                    FormatFourDecimals(circuit.SweepStop) + " " +
                    FormatFourDecimals((circuit.SweepStop - circuit.SweepStart) / 10));
  AddLine(text, " GR1 -50 0 10");
  AddLine(text, " RANGE " + FormatFourDecimals(circuit.DetailStart) + " " +
                    FormatFourDecimals(circuit.DetailStop) + " " +
                    FormatFourDecimals(circuit.DetailStop - circuit.DetailStart));
  AddLine(text, " GR2 -5  0 0.5 ");
}

}  // namespace qelmor
