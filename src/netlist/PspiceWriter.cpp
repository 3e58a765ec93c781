#include "netlist/PspiceWriter.h"

#include <vector>

#include "model/NetlistFormats.h"
#include "model/NumberText.h"
#include "netlist/NetlistLines.h"
#include "netlist/PartNames.h"

namespace qelmor {
namespace {

// The number texts of one deck: the netlist's fixed patterns, or the shortest texts that read
// back to the doubles they came from.
class DeckNumbers {
 public:
  explicit DeckNumbers(SpicePrecision precision)
      : roundTrip_(precision == SpicePrecision::RoundTrip) {}
  // Lumped values, terminations and the source's magnitude.
  std::string Value(double value) const {
    return roundTrip_ ? RoundTripNumber(value) : FormatTwoToFourDecimalsKeepingDigits(value);
  }
  // Line impedances and electrical lengths.
  std::string LineValue(double value) const {
    return roundTrip_ ? RoundTripNumber(value) : FormatTwoToSixDecimalsKeepingDigits(value);
  }
  std::string Hertz(double hertz) const {
    return roundTrip_ ? RoundTripNumber(hertz) : FormatScientific(hertz);
  }
  // The sweep's edges in the design's frequency unit.
  std::string SweepEdge(double frequency) const {
    return roundTrip_ ? RoundTripNumber(frequency) : FormatFourDecimals(frequency);
  }

 private:
  bool roundTrip_;
};

// Whole henry and farad are written without a unit word: SPICE would read a trailing "F" as
// femto.
std::string SpiceUnit(const std::string& unitWord) {
  return unitWord == "H" || unitWord == "F" ? " " : unitWord;
}

std::string LumpedValue(const DeckNumbers& numbers, double value, const std::string& unitWord) {
  return numbers.Value(value) + SpiceUnit(unitWord);
}

// "M" alone is milli in SPICE, so megahertz needs its own suffix.
std::string SpiceFrequencySuffix(const std::string& frequencyUnit) {
  return frequencyUnit == "MHZ" ? "MEGHZ" : frequencyUnit;
}

// One lumped element by its part name, with a blank before each node, as in
// " L1  1  2 7.9578nH".
void AddLumpedElement(std::string& text, const std::string& name, const NetworkElement& element,
                      const std::string& value) {
  AddLine(text,
          " " + name + " " + NodeList(element, {1}) + " " + NodeList(element, {2}) + " " + value);
}

// The parts of a pair with losses, each on its own line named after its part ("L1", "C1") or,
// for a loss, after the part it belongs to ("RL1", "RC1").
void AddPieces(std::string& text, const DeckNumbers& numbers, const CircuitDescription& circuit,
               int position, const std::vector<NetlistPiece>& pieces) {
  for (const NetlistPiece& piece : pieces) {
    std::string name = PartName(position - 1, piece.Value);
    std::string value;
    switch (piece.Kind) {
      case PieceKind::Inductor:
        value =
            LumpedValue(numbers, InductanceInUnit(circuit, piece.Amount), circuit.InductanceUnit);
        break;
      case PieceKind::Capacitor:
        value =
            LumpedValue(numbers, CapacitanceInUnit(circuit, piece.Amount), circuit.CapacitanceUnit);
        break;
      case PieceKind::Resistor:
        name = LossResistorName(position - 1, piece.Value);
        value = numbers.Value(piece.Amount);
        break;
    }
    AddLine(text, " " + name + " " + SpaceLedNumber(piece.From) + " " + SpaceLedNumber(piece.To) +
                      " " + value);
  }
}

// An LC pair: a series LC runs through its private node 101 + position, a parallel LC puts
// both elements between its nodes. The names are the part names of the pair (a four-element
// arm's parallel pair is its second).
void AddResonator(std::string& text, int position, const NetworkElement& element,
                  bool seriesConnected, const std::string& inductance,
                  const std::string& capacitance, bool secondPair = false) {
  const std::string inductor = PartName(position - 1, secondPair ? 2 : 0);
  const std::string capacitor = PartName(position - 1, secondPair ? 3 : 1);
  const std::string first = NodeList(element, {1});
  const std::string second = NodeList(element, {2});
  if (seriesConnected) {
    const std::string middle = SpaceLedNumber(101 + position);
    AddLine(text, " " + inductor + " " + first + " " + middle + "  " + inductance);
    AddLine(text, " " + capacitor + " " + middle + "  " + second + "  " + capacitance);
  } else {
    AddLine(text, " " + inductor + " " + first + " " + second + "  " + inductance);
    AddLine(text, " " + capacitor + " " + first + "  " + second + "  " + capacitance);
  }
}

// A four-element arm as its two LC pairs, the parallel pair's names ending in B: a series arm's
// both between its nodes, a shunt arm's series pair from its node to the join node and the
// parallel pair from there to ground.
// A pair with losses is written as its parts instead.
void AddFourElementArm(std::string& text, const DeckNumbers& numbers,
                       const CircuitDescription& circuit, int position, const NetworkElement& e,
                       int joinNode, const std::string& inductance, const std::string& capacitance,
                       const std::vector<NetlistPiece>& lossySeriesPair,
                       const std::vector<NetlistPiece>& lossyParallelPair) {
  NetworkElement seriesPair = e;
  NetworkElement parallelPair = e;
  if (e.Kind == ElementKind::ShuntArmFourElement) {
    seriesPair.Nodes.Second = joinNode;
    parallelPair.Nodes.First = joinNode;
  }
  if (lossySeriesPair.empty()) {
    AddResonator(text, position, seriesPair, true, inductance, capacitance);
  } else {
    AddPieces(text, numbers, circuit, position, lossySeriesPair);
  }
  if (lossyParallelPair.empty()) {
    AddResonator(
        text, position, parallelPair, false,
        LumpedValue(numbers, InductanceInUnit(circuit, e.Henry2), circuit.InductanceUnit),
        LumpedValue(numbers, CapacitanceInUnit(circuit, e.Farad2), circuit.CapacitanceUnit), true);
  } else {
    AddPieces(text, numbers, circuit, position, lossyParallelPair);
  }
}

// The nodes the deck numbers itself: the source's and the series pairs' middles.
std::vector<int> PrivateNodes(const Network& network) {
  std::vector<int> nodes{100};
  for (int position = 1; position <= static_cast<int>(network.size()); ++position) {
    nodes.push_back(101 + position);
  }
  return nodes;
}

// A coupled-line section as a subcircuit instance.
void AddCoupledLine(std::string& text, const DeckNumbers& numbers,
                    const CircuitDescription& circuit, int position, const NetworkElement& e) {
  const std::string instance = " xCLIN" + PlainNumber(position) + NodeList(e, {1, 3, 2, 4}) +
                               " CLIN PARAMS: ZOE=" + numbers.LineValue(e.Impedance);
  switch (CoupledLineStyleOf(circuit)) {
    case CoupledLineStyle::QuarterWave:
      AddLine(text, instance + " ZOO=" + numbers.LineValue(e.OddImpedance) + " E=90" +
                        " F=" + numbers.Hertz(e.ReferenceHertz));
      return;
    case CoupledLineStyle::AsDesigned:
      AddLine(text, instance + "  ZOO=" + numbers.LineValue(e.OddImpedance) + " E=" +
                        numbers.LineValue(e.Degrees) + " F=" + numbers.Hertz(e.ReferenceHertz));
      return;
  }
}

// The element lines of the deck, each element named by its position in the list; returns the
// output node.
int AddElementLines(std::string& text, const DeckNumbers& numbers, const Workspace& workspace) {
  const CircuitDescription& circuit = workspace.Circuit;
  const std::vector<int> joins = ArmJoinNodes(circuit.Elements);
  const std::vector<LossNodes> losses =
      LossNodesOf(circuit.Elements, PairMiddles::OwnedByWriter, PrivateNodes(circuit.Elements));
  int position = 0;
  for (const NetworkElement& e : circuit.Elements) {
    ++position;
    LossNodes loss = losses[position - 1];
    loss.Middle = 101 + position;
    const std::vector<NetlistPiece> lossyPair =
        LossyPairPieces(e, false, loss, joins[position - 1]);
    const std::vector<NetlistPiece> lossyPair2 =
        LossyPairPieces(e, true, loss, joins[position - 1]);
    const bool fourElement =
        e.Kind == ElementKind::SeriesArmFourElement || e.Kind == ElementKind::ShuntArmFourElement;
    if (!fourElement && !lossyPair.empty()) {
      AddPieces(text, numbers, circuit, position, lossyPair);
      continue;
    }
    const std::string inductance =
        LumpedValue(numbers, InductanceInUnit(circuit, e.Henry), circuit.InductanceUnit);
    const std::string capacitance =
        LumpedValue(numbers, CapacitanceInUnit(circuit, e.Farad), circuit.CapacitanceUnit);
    switch (e.Kind) {
      case ElementKind::SeriesInductor:
      case ElementKind::ShuntInductor:
        AddLumpedElement(text, PartName(position - 1, 0), e, inductance);
        break;
      case ElementKind::SeriesCapacitor:
      case ElementKind::ShuntCapacitor:
        AddLumpedElement(text, PartName(position - 1, 1), e, capacitance);
        break;
      case ElementKind::SeriesArmSeriesLC:
      case ElementKind::ShuntArmSeriesLC:
        AddResonator(text, position, e, true, inductance, capacitance);
        break;
      case ElementKind::ShuntArmParallelLC:
      case ElementKind::SeriesArmParallelLC:
        AddResonator(text, position, e, false, inductance, capacitance);
        break;
      case ElementKind::SeriesArmFourElement:
      case ElementKind::ShuntArmFourElement:
        AddFourElementArm(text, numbers, circuit, position, e, joins[position - 1], inductance,
                          capacitance, lossyPair, lossyPair2);
        break;
      case ElementKind::Line:
        AddLine(text, " T" + PlainNumber(position) + NodeList(e, {1}) + " 0" + NodeList(e, {2}) +
                          " 0" + " ZO=" + numbers.LineValue(e.Impedance) +
                          " F=" + numbers.Hertz(e.ReferenceHertz) + " NL={" +
                          numbers.LineValue(e.Degrees) + "/360}");
        break;
      case ElementKind::CoupledLineSection:
        AddCoupledLine(text, numbers, circuit, position, e);
        break;
    }
  }
  return HighestNode(circuit.Elements);
}

// The coupled line pair as three lines between its four ports, tuned at the first section's
// frequency.
void AddCoupledLineSubcircuit(std::string& text, const DeckNumbers& numbers,
                              const NetworkElement& firstSection) {
  AddLine(text, ".subckt CLIN 1 3 4 2 PARAMS:ZOE=50, ZOO=50 E=90 Fo=" +
                    numbers.Hertz(firstSection.ReferenceHertz));
  AddLine(text, "T1 1 0 2 0 ZO={ZOE} F={Fo} NL={E/360}");
  AddLine(text, "T2 1 3 2 4 ZO={2*(ZOE*ZOO)/(ZOE-ZOO)} F={Fo} NL={E/360}");
  AddLine(text, "T3 3 0 4 0 ZO={ZOE} F={Fo} NL={E/360}");
  AddLine(text, "R1 1 0 1G");
  AddLine(text, "R2 2 0 1G");
  AddLine(text, "R3 3 0 1G");
  AddLine(text, "R4 4 0 1G");
  AddLine(text, ".ends");
}

std::string CommentBlock(const Workspace& workspace, const std::string& fileName, int highestNode) {
  std::string text;
  AddCommentHeader(text, workspace, "*", fileName);
  AddTunedValueComments(text, workspace.Circuit, "*");
  AddLine(text, "*  ");
  AddLine(text, "*  PLOT V(" + SpaceLedNumber(highestNode) + ") FOR FILTER RESPONSE");
  AddLine(text, "* ");
  AddLine(text, "*  NOTE: The AC magnitude of Vin is scaled to normalize");
  AddLine(text, "*     the filter response and is equal to (RL+Rs)/RL.");
  AddLine(text, "*");
  AddLine(text, "*" + workspace.Design.NoticeBanner);
  AddLine(text, "");
  return text;
}

// The deck's lines after the comment block; sets the output node.
std::string DeckLines(const Workspace& workspace, const DeckNumbers& numbers, int& highestNode) {
  const CircuitDescription& circuit = workspace.Circuit;
  const double source = circuit.SourceTermination;
  const double load = circuit.LoadTermination;
  std::string deck;
  AddLine(deck, " Vin 100 0 AC " + numbers.Value((source + load) / load));
  AddLine(deck, " Rs 100 1 " + numbers.Value(source));
  highestNode = AddElementLines(deck, numbers, workspace);
  AddLine(deck, " RL " + SpaceLedNumber(highestNode) + " 0 " + numbers.Value(load));
  AddLine(deck, " ");
  if (const NetworkElement* section = FirstCoupledLine(circuit.Elements)) {
    AddCoupledLineSubcircuit(deck, numbers, *section);
  }
  const std::string suffix = SpiceFrequencySuffix(circuit.FrequencyUnit);
  AddLine(deck, ".AC LIN 51 " + numbers.SweepEdge(circuit.SweepStart) + suffix + " " +
                    numbers.SweepEdge(circuit.SweepStop) + suffix + " ");
  AddLine(deck, ".PROBE");
  AddLine(deck, ".END  ");
  return deck;
}

}  // namespace

void WritePspiceNetlist(Workspace& workspace, const std::string& fileName) {
  int highestNode = 1;
  const std::string deck =
      DeckLines(workspace, DeckNumbers(SpicePrecision::NetlistPatterns), highestNode);
  workspace.Circuit.NetlistText = deck;
  PublishNetlist(workspace, CommentBlock(workspace, fileName, highestNode) + deck,
                 std::string(kPspiceFormat));
}

std::string PspiceNetlistText(const Workspace& workspace, const std::string& fileName,
                              SpicePrecision precision) {
  int highestNode = 1;
  const std::string deck = DeckLines(workspace, DeckNumbers(precision), highestNode);
  return CommentBlock(workspace, fileName, highestNode) + deck;
}

}  // namespace qelmor
