// The losses of real parts in the netlists: every writer turns a series resistance into a
// resistor after its inductor through an added node, and a parallel conductance into a resistor
// across its capacitor, and leaves every other line of the text as the ideal list has it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "netlist/DesignRecords.h"
#include "netlist/MmicadWriter.h"
#include "netlist/NetlistLines.h"
#include "netlist/NgspiceDeck.h"
#include "netlist/PspiceWriter.h"
#include "netlist/TouchstoneWriter.h"

namespace qelmor {
namespace {

using Lines = std::vector<std::string>;
using Writer = void (*)(Workspace&, const std::string&);

std::string Written(Workspace workspace, Writer write) {
  write(workspace, "filter");
  return workspace.Design.DesignReport;
}

std::string Block(const Lines& lines) {
  std::string block;
  for (const std::string& line : lines) block += line + "\r\n";
  return block;
}

// The list without its losses, as the design holds it.
Workspace Ideal(Workspace workspace) {
  for (NetworkElement& e : workspace.Circuit.Elements) {
    e.HenryOhm = e.FaradSiemens = e.Henry2Ohm = e.Farad2Siemens = 0;
  }
  return workspace;
}

// A block of the ideal text and the lines the losses put in its place.
struct Replacement {
  Lines Ideal;
  Lines Lossy;
};

// The ideal text with each block, standing there once, replaced in turn.
std::string Replaced(std::string text, const std::vector<Replacement>& replacements) {
  for (const Replacement& r : replacements) {
    const std::string ideal = "\r\n" + Block(r.Ideal);
    const std::size_t at = text.find(ideal);
    EXPECT_NE(at, std::string::npos) << "missing block:\n" << ideal << "in:\n" << text;
    if (at == std::string::npos) continue;
    EXPECT_EQ(text.find(ideal, at + 1), std::string::npos) << "block twice:\n" << ideal;
    text.replace(at, ideal.size(), "\r\n" + Block(r.Lossy));
  }
  return text;
}

struct LossyCase {
  const char* Name;
  std::function<Workspace()> Design;
  std::vector<Replacement> Mmicad;
  std::vector<Replacement> Touchstone;
  std::vector<Replacement> Pspice;
};

double Nano(double shown) {
  return testing::SiValue(shown, 1e-9);
}

double Pico(double shown) {
  return testing::SiValue(shown, 1e-12);
}

// Low pass L1 C2 L3 (nodes 1, 2, 3) with the given element's losses set.
Workspace LossyLowPass(int element, double ohm, double siemens) {
  Workspace workspace = testing::LowPassDesign({1, 2, 1}, 1);
  workspace.Circuit.Elements[element].HenryOhm = ohm;
  workspace.Circuit.Elements[element].FaradSiemens = siemens;
  return workspace;
}

// Series resonator 1-2 (L and C lossy), shunt resonator 2-0 (L and C lossy), series resonator
// 2-3 with a lossy capacitor only.
Workspace LossyBandPass() {
  Workspace workspace = testing::BandPassDesign({1, 2, 1}, 1);
  Network& elements = workspace.Circuit.Elements;
  elements[0].HenryOhm = 0.5;
  elements[0].FaradSiemens = 0.0025;
  elements[1].HenryOhm = 0.25;
  elements[1].FaradSiemens = 0.001;
  elements[2].FaradSiemens = 0.0025;
  return workspace;
}

// A series four-element arm 1-2 whose parallel pair is lossy, a shunt one at node 2 (its pairs
// meeting at node 4) whose series inductor and parallel capacitor are lossy, a lossless L 2-3.
Workspace LossyFourElementArms() {
  Workspace workspace = testing::DesignOfOrder(3);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kBandStopTopology;
  circuit.ElementCount = 3;
  circuit.FilterTitle = "Band Stop Filter";
  testing::SetGigahertzUnits(circuit);
  circuit.Elements = {
      FourElementArm(ElementKind::SeriesArmFourElement, {1, 2}, Nano(2), Pico(1), Nano(3), Pico(4)),
      FourElementArm(ElementKind::ShuntArmFourElement, {2, 0}, Nano(5), Pico(6), Nano(7), Pico(8)),
      LumpedElement(ElementKind::SeriesInductor, {2, 3}, Nano(9))};
  circuit.Elements[0].Henry2Ohm = 0.5;
  circuit.Elements[0].Farad2Siemens = 0.0025;
  circuit.Elements[1].HenryOhm = 0.25;
  circuit.Elements[1].Farad2Siemens = 0.001;
  circuit.SweepStart = 0.1;
  circuit.SweepStop = 2.5;
  circuit.SweepIncrement = 2.4 / 40;
  circuit.DetailStart = 0.1;
  circuit.DetailStop = 1;
  return workspace;
}

const LossyCase kCases[] = {
    // Node 4 is added between L1 and its resistor; the output stays node 3.
    {"series inductor",
     [] { return LossyLowPass(0, 0.5, 0); },
     {{{" IND 1 2 L=7.957754"}, {" IND 1 4 L=7.957754", " RES 4 2 R=0.50"}}},
     {{{" IND 1 2 L=7.9578"}, {" IND 1 4 L=7.9578", " RES 4 2 R=0.50"}}},
     {{{" L1  1  2 7.9578nH"}, {" L1  1  4 7.9578nH", " RL1  4  2 0.50"}}}},
    // A conductance needs no node: 1/G across the capacitor.
    {"shunt capacitor",
     [] { return LossyLowPass(1, 0, 0.0025); },
     {{{" CAP 2 0 C=6.366203"}, {" CAP 2 0 C=6.366203", " RES 2 0 R=400.00"}}},
     {{{" CAP 2 0 C=6.3662"}, {" CAP 2 0 C=6.3662", " RES 2 0 R=400.00"}}},
     {{{" C2  2  0 6.3662pF"}, {" C2  2  0 6.3662pF", " RC2  2  0 400.00"}}}},
    // The circuit files spell a lossy resonator out, its series pair through an added middle;
    // the PSPICE deck keeps its own middle nodes 102 and 104 and adds only the inductors' nodes.
    {"band pass",
     LossyBandPass,
     {{{" SLC 1 2 L=7.957754 C=1.591551"},
       {" IND 1 4 L=7.957754", " RES 4 5 R=0.50", " CAP 5 2 C=1.591551", " RES 5 2 R=400.00"}},
      {{" PLC 2 0 L=1.989438 C=6.366198"},
       {" IND 2 6 L=1.989438", " RES 6 0 R=0.25", " CAP 2 0 C=6.366198", " RES 2 0 R=1000.00"}},
      {{" SLC 2 3 L=7.957754 C=1.591551"},
       {" IND 2 7 L=7.957754", " CAP 7 3 C=1.591551", " RES 7 3 R=400.00"}}},
     {{{" SLC 1 2 L=7.9578 C=1.5916"},
       {" IND 1 4 L=7.9578", " RES 4 5 R=0.50", " CAP 5 2 C=1.5916", " RES 5 2 R=400.00"}},
      {{" PLC 2 0 L=1.9894 C=6.3662"},
       {" IND 2 6 L=1.9894", " RES 6 0 R=0.25", " CAP 2 0 C=6.3662", " RES 2 0 R=1000.00"}},
      {{" SLC 2 3 L=7.9578 C=1.5916"},
       {" IND 2 7 L=7.9578", " CAP 7 3 C=1.5916", " RES 7 3 R=400.00"}}},
     {{{" L1  1  102  7.9578nH", " C1  102   2  1.5916pF"},
       {" L1  1  4 7.9578nH", " RL1  4  102 0.50", " C1  102  2 1.5916pF", " RC1  102  2 400.00"}},
      {{" L2  2  0  1.9894nH", " C2  2   0  6.3662pF"},
       {" L2  2  5 1.9894nH", " RL2  5  0 0.25", " C2  2  0 6.3662pF", " RC2  2  0 1000.00"}},
      {{" L3  2  104  7.9578nH", " C3  104   3  1.5916pF"},
       {" L3  2  104 7.9578nH", " C3  104  3 1.5916pF", " RC3  104  3 400.00"}}}},
    // Only the lossy pair of an arm is spelled out; the added nodes start above the join node.
    {"four-element arms",
     LossyFourElementArms,
     {{{" PLC 1 2 L=3.00 C=4.00"},
       {" IND 1 5 L=3.00", " RES 5 2 R=0.50", " CAP 1 2 C=4.00", " RES 1 2 R=400.00"}},
      {{" SLC 2 4 L=5.00 C=6.00", " PLC 4 0 L=7.00 C=8.00"},
       {" IND 2 6 L=5.00", " RES 6 7 R=0.25", " CAP 7 4 C=6.00", " IND 4 0 L=7.00",
        " CAP 4 0 C=8.00", " RES 4 0 R=1000.00"}}},
     {{{" PLC 1 2 L=3.00 C=4.00"},
       {" IND 1 5 L=3.00", " RES 5 2 R=0.50", " CAP 1 2 C=4.00", " RES 1 2 R=400.00"}},
      {{" SLC 2 4 L=5.00 C=6.00", " PLC 4 0 L=7.00 C=8.00"},
       {" IND 2 6 L=5.00", " RES 6 7 R=0.25", " CAP 7 4 C=6.00", " IND 4 0 L=7.00",
        " CAP 4 0 C=8.00", " RES 4 0 R=1000.00"}}},
     {{{" L1B  1  2  3.00nH", " C1B  1   2  4.00pF"},
       {" L1B  1  5 3.00nH", " RL1B  5  2 0.50", " C1B  1  2 4.00pF", " RC1B  1  2 400.00"}},
      {{" L2  2  103  5.00nH", " C2  103   4  6.00pF", " L2B  4  0  7.00nH", " C2B  4   0  8.00pF"},
       {" L2  2  6 5.00nH", " RL2  6  103 0.25", " C2  103  4 6.00pF", " L2B  4  0 7.00nH",
        " C2B  4  0 8.00pF", " RC2B  4  0 1000.00"}}}},
};

TEST(LossyNetlists, WritersAddTheLossResistorsAndChangeNothingElse) {
  for (const LossyCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const Workspace lossy = c.Design();
    const Workspace ideal = Ideal(lossy);
    ASSERT_NE(lossy.Circuit.Elements, ideal.Circuit.Elements);
    const struct {
      Writer Write;
      const std::vector<Replacement>& Lines;
    } writers[] = {{WriteMmicadNetlist, c.Mmicad},
                   {WriteTouchstoneNetlist, c.Touchstone},
                   {WritePspiceNetlist, c.Pspice}};
    for (const auto& writer : writers) {
      EXPECT_EQ(Written(lossy, writer.Write), Replaced(Written(ideal, writer.Write), writer.Lines));
    }
  }
}

// The deck for ngspice writes the resistors' values in full, the PSPICE netlist in its pattern.
TEST(LossyNetlists, NgspiceDeckWritesTheResistorsInFull) {
  const Workspace lossy = LossyLowPass(0, 1.0 / 3, 0);
  const std::string deck = NgspiceDeck(lossy);
  EXPECT_NE(deck.find("\r\n L1  1  4 7.957753876221912nH\r\n RL1  4  2 0.3333333333333333\r\n"),
            std::string::npos)
      << deck;
  EXPECT_NE(deck.find("\r\n RL  3 0 50\r\n"), std::string::npos) << deck;
  EXPECT_NE(deck.find(".print ac vdb(3) vp(3)"), std::string::npos) << deck;
  EXPECT_NE(Written(lossy, WritePspiceNetlist).find("\r\n RL1  4  2 0.3333\r\n"),
            std::string::npos);
}

// The added nodes come in cascade order above the highest node and the join nodes, skip what
// the writer numbers itself, and a middle is added only where the writer asks for one.
TEST(LossyNetlists, AddedNodesAreNumberedInCascadeOrderAboveTheWritersNodes) {
  Network network = LossyBandPass().Circuit.Elements;
  network.push_back(FourElementArm(ElementKind::ShuntArmFourElement, {3, 0}, 1e-9, 1e-12, 2e-9,
                                   3e-12));  // joins at node 4
  network.back().Henry2Ohm = 1;
  network.back().HenryOhm = 2;
  using N = LossNodes;
  EXPECT_EQ(LossNodesOf(network, PairMiddles::Added),
            (std::vector<N>{{5, 6, 0}, {7, 0, 0}, {0, 8, 0}, {9, 10, 11}}));
  EXPECT_EQ(LossNodesOf(network, PairMiddles::OwnedByWriter, {6, 8}),
            (std::vector<N>{{5, 0, 0}, {7, 0, 0}, {0, 0, 0}, {9, 0, 10}}));
  EXPECT_EQ(LossNodesOf(Ideal(LossyBandPass()).Circuit.Elements, PairMiddles::Added),
            std::vector<N>(3));
}

}  // namespace
}  // namespace qelmor
