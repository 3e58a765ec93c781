#include "netlist/NetlistLines.h"

#include <algorithm>

#include "model/NumberText.h"
#include "model/Transformations.h"

namespace qelmor {

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

void AddCommentHeader(std::string& text, const Workspace& workspace, std::string_view mark,
                      const std::string& fileName) {
  const std::string m(mark);
  const DesignState& design = workspace.Design;
  AddLine(text, m + design.TitleBanner);
  AddLine(text, m + " ");
  AddLine(text, m + " ");
  AddLine(text, m + " " + design.ResponseName + workspace.Circuit.FilterTitle);
  AddLine(text, m + " N=" + SpaceLedNumber(design.FilterOrder));
  AddLine(text, m + " FILENAME= " + fileName);
  AddLine(text, m + "  ");
}

std::string NodeList(const NetworkElement& element, std::initializer_list<int> nodes) {
  const ElementNodes& n = element.Nodes;
  std::string text;
  for (int node : nodes) {
    text += SpaceLedNumber(node == 1   ? n.First
                           : node == 2 ? n.Second
                           : node == 3 ? n.Third
                                       : n.Fourth);
  }
  return text;
}

std::vector<int> ArmJoinNodes(const Network& network) {
  int next = 0;
  for (const NetworkElement& e : network) {
    next = std::max({next, e.Nodes.First, e.Nodes.Second, e.Nodes.Third, e.Nodes.Fourth});
  }
  std::vector<int> joins;
  for (const NetworkElement& e : network) {
    joins.push_back(e.Kind == ElementKind::ShuntArmFourElement ? ++next : 0);
  }
  return joins;
}

namespace {

// How one LC pair of an element is built; a single inductor or capacitor is a pair of one.
enum class PairShape { None, Inductor, Capacitor, SeriesLC, ParallelLC };

PairShape ShapeOf(const NetworkElement& e, bool secondPair) {
  switch (e.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntInductor:
      return secondPair ? PairShape::None : PairShape::Inductor;
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntCapacitor:
      return secondPair ? PairShape::None : PairShape::Capacitor;
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmSeriesLC:
      return secondPair ? PairShape::None : PairShape::SeriesLC;
    case ElementKind::ShuntArmParallelLC:
    case ElementKind::SeriesArmParallelLC:
      return secondPair ? PairShape::None : PairShape::ParallelLC;
    case ElementKind::SeriesArmFourElement:
    case ElementKind::ShuntArmFourElement:
      return secondPair ? PairShape::ParallelLC : PairShape::SeriesLC;
    case ElementKind::CoupledLineSection:
    case ElementKind::Line:
      return PairShape::None;
  }
  return PairShape::None;
}

bool HoldsInductor(PairShape shape) {
  return shape == PairShape::Inductor || shape == PairShape::SeriesLC ||
         shape == PairShape::ParallelLC;
}

bool HoldsCapacitor(PairShape shape) {
  return shape == PairShape::Capacitor || shape == PairShape::SeriesLC ||
         shape == PairShape::ParallelLC;
}

double OhmOf(const NetworkElement& e, bool secondPair) {
  return secondPair ? e.Henry2Ohm : e.HenryOhm;
}

double SiemensOf(const NetworkElement& e, bool secondPair) {
  return secondPair ? e.Farad2Siemens : e.FaradSiemens;
}

bool PairHasLoss(const NetworkElement& e, bool secondPair) {
  const PairShape shape = ShapeOf(e, secondPair);
  return (HoldsInductor(shape) && OhmOf(e, secondPair) != 0) ||
         (HoldsCapacitor(shape) && SiemensOf(e, secondPair) != 0);
}

}  // namespace

std::vector<LossNodes> LossNodesOf(const Network& network, PairMiddles middles,
                                   const std::vector<int>& taken) {
  int next = 0;
  for (const NetworkElement& e : network) {
    next = std::max({next, e.Nodes.First, e.Nodes.Second, e.Nodes.Third, e.Nodes.Fourth});
  }
  for (int join : ArmJoinNodes(network)) next = std::max(next, join);
  const auto add = [&] {
    do {
      ++next;
    } while (std::find(taken.begin(), taken.end(), next) != taken.end());
    return next;
  };
  std::vector<LossNodes> nodes;
  for (const NetworkElement& e : network) {
    LossNodes n;
    const PairShape first = ShapeOf(e, false);
    if (HoldsInductor(first) && e.HenryOhm != 0) n.Inductor = add();
    if (first == PairShape::SeriesLC && middles == PairMiddles::Added && PairHasLoss(e, false)) {
      n.Middle = add();
    }
    if (HoldsInductor(ShapeOf(e, true)) && e.Henry2Ohm != 0) n.Inductor2 = add();
    nodes.push_back(n);
  }
  return nodes;
}

std::vector<NetlistPiece> LossyPairPieces(const NetworkElement& element, bool secondPair,
                                          const LossNodes& nodes, int joinNode) {
  const PairShape shape = ShapeOf(element, secondPair);
  if (!PairHasLoss(element, secondPair)) return {};
  const bool shuntArm = element.Kind == ElementKind::ShuntArmFourElement;
  const int from = shuntArm && secondPair ? joinNode : element.Nodes.First;
  const int to = shuntArm && !secondPair ? joinNode : element.Nodes.Second;
  const int inductance = secondPair ? 2 : 0;
  const int capacitance = secondPair ? 3 : 1;
  const double ohm = OhmOf(element, secondPair);
  const double siemens = SiemensOf(element, secondPair);
  // A series pair's inductor ends at the middle, where its capacitor starts.
  const int inductorEnd = shape == PairShape::SeriesLC ? nodes.Middle : to;
  const int capacitorStart = shape == PairShape::SeriesLC ? nodes.Middle : from;
  std::vector<NetlistPiece> pieces;
  if (HoldsInductor(shape)) {
    const double henry = secondPair ? element.Henry2 : element.Henry;
    const int lossNode = secondPair ? nodes.Inductor2 : nodes.Inductor;
    if (ohm != 0) {
      pieces.push_back({PieceKind::Inductor, inductance, from, lossNode, henry});
      pieces.push_back({PieceKind::Resistor, inductance, lossNode, inductorEnd, ohm});
    } else {
      pieces.push_back({PieceKind::Inductor, inductance, from, inductorEnd, henry});
    }
  }
  if (HoldsCapacitor(shape)) {
    const double farad = secondPair ? element.Farad2 : element.Farad;
    pieces.push_back({PieceKind::Capacitor, capacitance, capacitorStart, to, farad});
    if (siemens != 0) {
      pieces.push_back({PieceKind::Resistor, capacitance, capacitorStart, to, 1 / siemens});
    }
  }
  return pieces;
}

double InductanceInUnit(const CircuitDescription& circuit, double henry) {
  return henry / circuit.InductanceScale;
}

double CapacitanceInUnit(const CircuitDescription& circuit, double farad) {
  return farad / circuit.CapacitanceScale;
}

const NetworkElement* FirstCoupledLine(const Network& network) {
  for (const NetworkElement& element : network) {
    if (element.Kind == ElementKind::CoupledLineSection) return &element;
  }
  return nullptr;
}

bool HoldsCoupledLines(const Network& network) {
  return FirstCoupledLine(network) != nullptr;
}

CoupledLineStyle CoupledLineStyleOf(int topologyCode) {
  switch (static_cast<TopologyCodes>(topologyCode)) {
    case kCoupledLineTopology:
      return CoupledLineStyle::QuarterWave;
    case kNoTopology:
    case kNormalizedLowPassTopology:
    case kLowPassTopology:
    case kHighPassTopology:
    case kBandPassTopology:
    case kTopCBandPassTopology:
    case kSirTopology:
    case kBandStopTopology:
      return CoupledLineStyle::AsDesigned;
  }
  return CoupledLineStyle::AsDesigned;
}

CoupledLineStyle CoupledLineStyleOf(const CircuitDescription& circuit) {
  const CoupledLineStyle style = CoupledLineStyleOf(circuit.TopologyCode);
  if (style != CoupledLineStyle::QuarterWave) return style;
  for (const NetworkElement& element : circuit.Elements) {
    if (element.Kind == ElementKind::CoupledLineSection && element.Degrees != 90) {
      return CoupledLineStyle::AsDesigned;
    }
  }
  return style;
}

void AddTunedValueComments(std::string& text, const CircuitDescription& circuit,
                           std::string_view mark) {
  if (circuit.TunedValues.empty() || circuit.Elements != circuit.TunedElements) return;
  const std::string m(mark);
  AddLine(text, m + " TUNED VALUES (DESIGN -> TUNED):");
  for (const std::string& line : circuit.TunedValues) AddLine(text, m + "  " + line);
  AddLine(text, m + "  ");
}

void PublishNetlist(Workspace& workspace, const std::string& text,
                    const std::string& netlistFormat) {
  CircuitDescription& circuit = workspace.Circuit;
  SetDefaultFileName(circuit, netlistFormat);
  workspace.Design.DesignReport = text;
  const Transformation* transformation = TransformationOfTopology(circuit.TopologyCode);
  if (transformation != nullptr && transformation->Entry == FrequencyEntry::DesignerWindow) {
    workspace.Design.DesignerWindowText = text;
  }
}

}  // namespace qelmor
