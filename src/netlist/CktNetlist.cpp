#include "netlist/CktNetlist.h"

#include "model/NumberText.h"
#include "netlist/NetlistLines.h"

namespace qelmor {
namespace {

// A coupled line pair: its ports in the order first, third, second, fourth node.
std::string CoupledLineNodes(const CircuitDescription& circuit, int position) {
  return " CLIN" + NodeList(circuit, position, {1, 3, 2, 4});
}

std::string ElementLine(const Workspace& workspace, int position, int column,
                        ValueRendering lumped) {
  const CircuitDescription& circuit = workspace.Circuit;
  const auto& params = circuit.ElementParams[position];
  const std::string nodes = NodeList(circuit, position, {1, 2});
  switch (circuit.TopologyCode) {
    case kNormalizedLowPassTopology:
    case kLowPassTopology:
    case kHighPassTopology:
      return " " + circuit.ElementKeywords[column][1] + nodes + " " +
             circuit.ElementKeywords[column][2] + lumped(LadderValue(workspace, position));
    case kBandPassTopology:
      return " " + circuit.ElementKeywords[column][1] + nodes +
             " L=" + lumped(circuit.ResonatorValues[position][1]) +
             " C=" + lumped(circuit.ResonatorValues[position][2]);
    case kTopCBandPassTopology:
      return " " + circuit.ElementKeywords[position][1] + nodes +
             circuit.ElementKeywords[position][2] + lumped(circuit.TopCValues[position]);
    case kCoupledLineTopology:
      return CoupledLineNodes(circuit, position) +
             " ZE=" + FormatTwoToSixDecimalsKeepingDigits(params[0]) +
             "  ZO=" + FormatTwoToSixDecimalsKeepingDigits(params[1]) + " E=90 " +
             "F=" + FormatTwoToSixDecimalsKeepingDigits(circuit.CenterFrequency);
    case kSirTopology:
      if (circuit.ElementKind[position] == kLineKind) {
        return " TLIN" + nodes + " Z=" + FormatTwoToSixDecimalsKeepingDigits(params[0]) +
               " E=" + FormatTwoToSixDecimalsKeepingDigits(params[1]) +
               " F=" + FormatTwoToSixDecimalsKeepingDigits(params[2]);
      }
      return CoupledLineNodes(circuit, position) +
             " ZE=" + FormatTwoToSixDecimalsKeepingDigits(params[0]) +
             "  ZO=" + FormatTwoToSixDecimalsKeepingDigits(params[1]) +
             " E=" + FormatTwoToSixDecimalsKeepingDigits(params[2]) +
             " F=" + FormatTwoToSixDecimalsKeepingDigits(params[3]);
    default:
      return "";
  }
}

}  // namespace

int AddCktElementLines(std::string& text, const Workspace& workspace,
                       ValueRendering lumpedRendering) {
  return WalkElementPositions(workspace, [&](int position, int column) {
    AddLine(text, ElementLine(workspace, position, column, lumpedRendering));
  });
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
