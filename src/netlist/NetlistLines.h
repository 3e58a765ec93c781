// Pieces that all three netlist writers share: lines, the comment header, node lists, values in
// the design's units and the hand-over of the finished text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/Workspace.h"

namespace qelmor {

// Appends one line and its carriage return and line feed.
void AddLine(std::string& text, std::string_view line);

// The first seven comment lines, each led by `mark`: banner, two blank marks, the filter kind,
// the order, the file name handed over and the mark with two spaces.
void AddCommentHeader(std::string& text, const Workspace& workspace, std::string_view mark,
                      const std::string& fileName);

// The element's nodes in the given order (1 first, 2 second, 3 third, 4 fourth), each as a
// space-led number: " 1 2".
std::string NodeList(const NetworkElement& element, std::initializer_list<int> nodes);

// The node inside each shunt four-element arm where its series pair meets its parallel pair, by
// list index: the arms in list order take the nodes after the highest node of the network, one
// each; 0 for every other element. A series four-element arm needs none: both its pairs run
// between its own nodes.
std::vector<int> ArmJoinNodes(const Network& network);

// The nodes a writer adds for the losses of real parts, by list index (0 where none is added):
// between the Henry (Henry2) inductor and its series resistance, and the middle of a series LC
// pair with losses that a writer has to spell out as separate parts.
struct LossNodes {
  int Inductor = 0;
  int Middle = 0;
  int Inductor2 = 0;
  bool operator==(const LossNodes&) const = default;
};

// Whether a writer numbers the middle of a series LC pair itself (the PSPICE deck's private
// nodes) or takes one of the added nodes for it.
enum class PairMiddles { OwnedByWriter, Added };

// The added nodes in cascade order, each element's in the order Inductor, Middle, Inductor2,
// numbered above the network's nodes and its ArmJoinNodes and skipping the nodes in `taken`
// (nodes the writer numbers itself). A list without losses adds none.
std::vector<LossNodes> LossNodesOf(const Network& network, PairMiddles middles,
                                   const std::vector<int>& taken = {});

// One part of an element with losses as it stands on a line of its own.
enum class PieceKind { Inductor, Capacitor, Resistor };
struct NetlistPiece {
  PieceKind Kind = PieceKind::Inductor;
  // The element's value the piece is or belongs to, as PartName numbers them (0 Henry, 1 Farad,
  // 2 Henry2, 3 Farad2): a resistor is the loss of that value's part.
  int Value = 0;
  int From = 0;
  int To = 0;
  double Amount = 0;  // henry, farad or ohm
  bool operator==(const NetlistPiece&) const = default;
};

// The parts of one LC pair of an element (the second pair being a four-element arm's parallel
// one; a single inductor or capacitor is a pair of one) when the pair has a loss, empty when it
// has none and is written as before. An inductor's series resistance follows it through its
// Inductor node, a capacitor's conductance is a resistor of 1/G across it; a series pair runs
// through `nodes.Middle`; a shunt four-element arm's pairs meet at `joinNode`.
std::vector<NetlistPiece> LossyPairPieces(const NetworkElement& element, bool secondPair,
                                          const LossNodes& nodes, int joinNode);

// The netlist value of an inductance or capacitance in the design's unit.
double InductanceInUnit(const CircuitDescription& circuit, double henry);
double CapacitanceInUnit(const CircuitDescription& circuit, double farad);

// True when the network holds a coupled-line section: its circuit files then carry the line
// model.
bool HoldsCoupledLines(const Network& network);
// The first coupled-line section of the network, or nullptr.
const NetworkElement* FirstCoupledLine(const Network& network);

// How the coupled-line sections of a design are written: the parallel coupled line designer's
// quarter waves name 90 degrees and, in MMICAD and Touchstone, the centre frequency; the
// stepped impedance designer's name their own length and frequency.
enum class CoupledLineStyle { QuarterWave, AsDesigned };
CoupledLineStyle CoupledLineStyleOf(int topologyCode);
// The style of the design's sections: a quarter-wave design whose lengths were tuned away from
// 90 degrees names each section's own length, as designed.
CoupledLineStyle CoupledLineStyleOf(const CircuitDescription& circuit);

// The comment lines of a tuned design, each led by `mark`: a head line and one line per changed
// value. None for a design that was not tuned, or whose list is no longer the tuned one.
void AddTunedValueComments(std::string& text, const CircuitDescription& circuit,
                           std::string_view mark);

// Sets DefaultFileName for the writer's format word and puts the finished text into the report
// box and, for the top-C and distributed designs, into the open designer window.
void PublishNetlist(Workspace& workspace, const std::string& text,
                    const std::string& netlistFormat);

}  // namespace qelmor
