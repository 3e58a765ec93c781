// The designed network as one list of elements in cascade order, the same for every design:
// what the writers, the simulator and the value checks read.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace qelmor {

enum class ElementKind {
  SeriesInductor,
  ShuntInductor,
  SeriesCapacitor,
  ShuntCapacitor,
  SeriesArmSeriesLC,    // a series resonator in the through path
  ShuntArmParallelLC,   // a parallel resonator from its node to ground
  SeriesArmParallelLC,  // a parallel resonator in the through path
  ShuntArmSeriesLC,     // a series resonator from its node to ground
  // (series Henry-Farad) in parallel with (Henry2 parallel Farad2), in the through path
  SeriesArmFourElement,
  // (series Henry-Farad) in series with (Henry2 parallel Farad2), from its node to ground
  ShuntArmFourElement,
  CoupledLineSection,  // between its first and second port, the other two open
  Line,
};

// Every kind, for the tests that walk each through the writers and the simulator.
inline constexpr std::array<ElementKind, 12> kElementKinds{
    ElementKind::SeriesInductor,       ElementKind::ShuntInductor,
    ElementKind::SeriesCapacitor,      ElementKind::ShuntCapacitor,
    ElementKind::SeriesArmSeriesLC,    ElementKind::ShuntArmParallelLC,
    ElementKind::SeriesArmParallelLC,  ElementKind::ShuntArmSeriesLC,
    ElementKind::SeriesArmFourElement, ElementKind::ShuntArmFourElement,
    ElementKind::CoupledLineSection,   ElementKind::Line};

// The word of a kind in the simulator's messages: "SerInd", "ParCap", "TLIN", "CLIN" ...
std::string_view ElementKindWord(ElementKind kind);

// The nodes of an element: first and second (0 is ground), and the third and fourth ports of a
// coupled-line section.
struct ElementNodes {
  int First = 0;
  int Second = 0;
  int Third = 0;
  int Fourth = 0;
  bool operator==(const ElementNodes&) const = default;
};

// One element and its values in SI units; each kind uses the fields its comment names.
struct NetworkElement {
  ElementKind Kind = ElementKind::SeriesInductor;
  ElementNodes Nodes;
  double Henry = 0;           // inductors, the LC kinds, a four-element arm's series pair
  double Farad = 0;           // capacitors, the LC kinds, a four-element arm's series pair
  double Henry2 = 0;          // a four-element arm's parallel pair
  double Farad2 = 0;          // a four-element arm's parallel pair
  double Impedance = 0;       // a line's Z, a coupled section's even-mode ZE, in ohm
  double OddImpedance = 0;    // a coupled section's odd-mode ZO, in ohm
  double Degrees = 0;         // the electrical length of a line or section at ReferenceHertz
  double ReferenceHertz = 0;  // the frequency at which Degrees holds
  // The losses of real parts, zero in every design: the series resistance of the Henry and
  // Henry2 inductors and the parallel conductance of the Farad and Farad2 capacitors.
  double HenryOhm = 0;
  double FaradSiemens = 0;
  double Henry2Ohm = 0;
  double Farad2Siemens = 0;
  bool operator==(const NetworkElement&) const = default;
};

using Network = std::vector<NetworkElement>;

// Constructors of the elements the designers place.
NetworkElement LumpedElement(ElementKind kind, ElementNodes nodes, double value);
NetworkElement ResonatorElement(ElementKind kind, ElementNodes nodes, double henry, double farad);
// A four-element arm: the series pair henry-farad and the parallel pair henry2 || farad2.
NetworkElement FourElementArm(ElementKind kind, ElementNodes nodes, double henry, double farad,
                              double henry2, double farad2);
NetworkElement CoupledLineElement(ElementNodes nodes, double even, double odd, double degrees,
                                  double referenceHertz);
NetworkElement LineElement(ElementNodes nodes, double impedance, double degrees,
                           double referenceHertz);

// The two-terminal pieces and lines of the cascade as the simulator numbers its positions: a
// series-arm series LC and a shunt-arm parallel LC count as their inductor and then their
// capacitor, every other element as itself (a four-element arm is one position, evaluated as one
// arm). Value is the piece's H or F (a four-element arm's series Henry), or the line's Z or ZE.
struct CascadePart {
  ElementKind Kind = ElementKind::SeriesInductor;
  double Value = 0;
  const NetworkElement* Element = nullptr;
};
std::vector<CascadePart> CascadeParts(const Network& network);

// The highest first or second node of the list, at least 1: the output node.
int HighestNode(const Network& network);

}  // namespace qelmor
