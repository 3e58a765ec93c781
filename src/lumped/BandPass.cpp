#include "lumped/BandPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lumped/DesignerRules.h"
#include "lumped/LadderRules.h"
#include "model/QuantityText.h"

namespace qelmor {
namespace {

// Asks until the answer is acceptable, leaving it in `answer`; a refused answer is offered
// again.
template <typename Acceptable>
double AskEdge(Dialogs& dialogs, const std::string& edgeWord, std::string& answer,
               Acceptable acceptable) {
  while (true) {
    answer = dialogs.AskText(FrequencyPrompt(edgeWord), "Band Pass Transformation", answer);
    const double hertz = LeadingQuantity(answer, NumberUnit::Hertz, 1);
    if (acceptable(hertz)) return hertz;
    RefuseFrequencyAnswer(dialogs, answer);
  }
}

// The resonators of the band between the edges.
void DesignBandPass(Workspace& workspace, const BandEdgeAnswers& edges) {
  DesignState& state = workspace.Design;
  CircuitDescription& circuit = workspace.Circuit;

  const double f1 = edges.Lower;
  const double f2 = edges.Upper;
  const double f0 = std::sqrt(f1 * f2);
  ChooseFrequencyUnit(circuit, f0);
  const double bandwidth = f2 - f1;
  const double w0 = kDesignTwoPi * f0;
  const double w0Squared = w0 * w0;
  const double angularBandwidth = kDesignTwoPi * bandwidth;

  // Every prototype element becomes a resonator at f0: series elements series LC, shunt
  // elements parallel LC.
  const int order = LadderOrder(state);
  const int leading = state.LeadingElement;
  const double rs = state.SourceResistance;
  std::array<double, kPositionSlots> henry{};
  std::array<double, kPositionSlots> farad{};
  for (int position = 1; position <= order; ++position) {
    const double g = state.PrototypeValues[position];
    if (IsSeriesPosition(leading, position)) {
      henry[position] = g * rs / angularBandwidth;
      farad[position] = angularBandwidth / (g * rs * w0Squared);
    } else {
      henry[position] = angularBandwidth * rs / (g * w0Squared);
      farad[position] = g / (angularBandwidth * rs);
    }
  }

  ChooseInductanceUnit(circuit, henry[1]);
  ChooseCapacitanceUnit(circuit, farad[1], "nF");
  for (int position = 1; position <= order; ++position) {
    circuit.ResonatorValues[position][1] = henry[position] / circuit.InductanceScale;
    circuit.ResonatorValues[position][2] = farad[position] / circuit.CapacitanceScale;
  }

  // The simulated values are the shown ones in their units.
  circuit.Elements =
      LadderNetwork(leading, order, [&](int position, bool series, ElementNodes nodes) {
        return ResonatorElement(
            series ? ElementKind::SeriesArmSeriesLC : ElementKind::ShuntArmParallelLC, nodes,
            circuit.ResonatorValues[position][1] * circuit.InductanceScale,
            circuit.ResonatorValues[position][2] * circuit.CapacitanceScale);
      });
  circuit.SourceTermination = rs;
  circuit.LoadTermination = state.LoadResistance;
  circuit.FilterTitle = "Band Pass Filter";

  ProposeSweep(circuit, {std::max(f0 - 2 * bandwidth, 0.1 * f0), f0 + 2 * bandwidth, f1, f2});
  circuit.TopologyCode = kBandPassTopology;
}

// The edge whose magnitude lies further from 1 Hz, as the one that made a design unusable.
const std::string& MoreExtremeEdge(const BandEdgeAnswers& edges) {
  const bool upper = std::fabs(std::log10(edges.Upper)) > std::fabs(std::log10(edges.Lower));
  return upper ? edges.UpperText : edges.LowerText;
}

}  // namespace

BandEdgeAnswers AskBandEdges(const DesignState& state, Dialogs& dialogs,
                             BandEdgeAnswers proposals) {
  BandEdgeAnswers& edges = proposals;
  // A lower edge of 1e12 itself would leave no upper edge to accept, and the upper prompt
  // has no way out but a valid answer.
  edges.Lower = AskEdge(dialogs, state.LowerEdgeWord, edges.LowerText,
                        [](double hertz) { return hertz > 0 && hertz < kHighestBandEdge; });
  edges.Upper = AskEdge(dialogs, state.UpperEdgeWord, edges.UpperText, [&](double hertz) {
    return hertz > edges.Lower && hertz <= kHighestBandEdge;
  });
  return edges;
}

// The edges are asked again, offering the last answers, until the design's values are usable.
void BandPassTransform(Workspace& workspace, Dialogs& dialogs) {
  BandEdgeAnswers edges;
  while (true) {
    edges = AskBandEdges(workspace.Design, dialogs, edges);
    if (KeepUsableDesign(workspace,
                         [&](Workspace& candidate) { DesignBandPass(candidate, edges); })) {
      break;
    }
    RefuseFrequencyForDesign(dialogs, MoreExtremeEdge(edges));
  }
  HandOverToWriter(workspace, "BANDPASS.CKT", "BANDPASS.CIR");
}

}  // namespace qelmor
