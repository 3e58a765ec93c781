#include "netlist/PspiceWriter.h"

#include "model/NumberText.h"
#include "netlist/NetlistLines.h"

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

std::string UnitOfLetter(const CircuitDescription& circuit, const std::string& letter) {
  return letter == "L" ? circuit.InductanceUnit : circuit.CapacitanceUnit;
}

// A frequency of the record in hertz, as the deck writes it.
std::string Hertz(const DeckNumbers& numbers, const CircuitDescription& circuit, double frequency) {
  return numbers.Hertz(frequency * circuit.FrequencyScale);
}

// "M" alone is milli in SPICE, so megahertz needs its own suffix.
std::string SpiceFrequencySuffix(const std::string& frequencyUnit) {
  return frequencyUnit == "MHZ" ? "MEGHZ" : frequencyUnit;
}

// One lumped element named by its letter and position, with a blank before each node, as in
// " L1  1  2 7.9578nH".
void AddLumpedElement(std::string& text, const DeckNumbers& numbers,
                      const CircuitDescription& circuit, const std::string& letter, int position,
                      double value) {
  AddLine(text, " " + letter + PlainNumber(position) + " " + NodeList(circuit, position, {1}) +
                    " " + NodeList(circuit, position, {2}) + " " +
                    LumpedValue(numbers, value, UnitOfLetter(circuit, letter)));
}

// Code 4: a series resonator runs through its private node 101 + i, a shunt resonator puts
// both elements from its node to ground.
void AddResonator(std::string& text, const DeckNumbers& numbers, const CircuitDescription& circuit,
                  int position, int column) {
  const std::string index = PlainNumber(position);
  const std::string first = NodeList(circuit, position, {1});
  const std::string second = NodeList(circuit, position, {2});
  const std::string inductance =
      LumpedValue(numbers, circuit.ResonatorValues[position][1], circuit.InductanceUnit);
  const std::string capacitance =
      LumpedValue(numbers, circuit.ResonatorValues[position][2], circuit.CapacitanceUnit);
  if (column == 1) {
    const std::string middle = SpaceLedNumber(101 + position);
    AddLine(text, " L" + index + " " + first + " " + middle + "  " + inductance);
    AddLine(text, " C" + index + " " + middle + "  " + second + "  " + capacitance);
  } else {
    AddLine(text, " L" + index + " " + first + " " + second + "  " + inductance);
    AddLine(text, " C" + index + " " + first + "  " + second + "  " + capacitance);
  }
}

// Codes 6 and 7: coupled lines as subcircuit instances, plain lines as SPICE lines.
void AddLineElement(std::string& text, const DeckNumbers& numbers,
                    const CircuitDescription& circuit, int position) {
  const std::string index = PlainNumber(position);
  const auto& params = circuit.ElementParams[position];
  if (circuit.TopologyCode == kSirTopology && circuit.ElementKind[position] == kLineKind) {
    AddLine(text, " T" + index + NodeList(circuit, position, {1}) + " 0" +
                      NodeList(circuit, position, {2}) + " 0" + " ZO=" +
                      numbers.LineValue(params[0]) + " F=" + Hertz(numbers, circuit, params[2]) +
                      " NL={" + numbers.LineValue(params[1]) + "/360}");
    return;
  }
  const std::string instance = " xCLIN" + index + NodeList(circuit, position, {1, 3, 2, 4}) +
                               " CLIN PARAMS: ZOE=" + numbers.LineValue(params[0]);
  if (circuit.TopologyCode == kCoupledLineTopology) {
    AddLine(text, instance + " ZOO=" + numbers.LineValue(params[1]) + " E=90" +
                      " F=" + Hertz(numbers, circuit, params[3]));
  } else {
    AddLine(text, instance + "  ZOO=" + numbers.LineValue(params[1]) + " E=" +
                      numbers.LineValue(params[2]) + " F=" + Hertz(numbers, circuit, params[3]));
  }
}

// The element lines of the deck; returns the output node.
int AddElementLines(std::string& text, const DeckNumbers& numbers, const Workspace& workspace) {
  const CircuitDescription& circuit = workspace.Circuit;
  return WalkElementPositions(workspace, [&](int position, int column) {
    if (circuit.TopologyCode == kBandPassTopology) {
      AddResonator(text, numbers, circuit, position, column);
    } else if (circuit.TopologyCode == kTopCBandPassTopology) {
      // The letter and the unit follow the position.
      AddLumpedElement(text, numbers, circuit, circuit.SpiceLetters[position], position,
                       circuit.TopCValues[position]);
    } else if (IsDistributedTopology(circuit.TopologyCode)) {
      AddLineElement(text, numbers, circuit, position);
    } else {
      AddLumpedElement(text, numbers, circuit, circuit.SpiceLetters[column], position,
                       LadderValue(workspace, position));
    }
  });
}

// The coupled line pair as three lines between its four ports, tuned at the first section's
// frequency.
void AddCoupledLineSubcircuit(std::string& text, const DeckNumbers& numbers,
                              const CircuitDescription& circuit) {
  AddLine(text, ".subckt CLIN 1 3 4 2 PARAMS:ZOE=50, ZOO=50 E=90 Fo=" +
                    Hertz(numbers, circuit, circuit.ElementParams[1][3]));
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
  if (IsDistributedTopology(circuit.TopologyCode)) AddCoupledLineSubcircuit(deck, numbers, circuit);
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
  PublishNetlist(workspace, CommentBlock(workspace, fileName, highestNode) + deck, "PSPICE");
}

std::string PspiceNetlistText(const Workspace& workspace, const std::string& fileName,
                              SpicePrecision precision) {
  int highestNode = 1;
  const std::string deck = DeckLines(workspace, DeckNumbers(precision), highestNode);
  return CommentBlock(workspace, fileName, highestNode) + deck;
}

}  // namespace qelmor
