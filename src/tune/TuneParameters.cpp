/*
 * Lists the tunable values of a network and reads or writes them through one mapping from quantity
 * to element field. Lines and coupled sections name their own values, while the other elements
 * take theirs from the parts list. A parameter holds an element index and not a reference, so one
 * found in one list also reads and sets the same value in another list of the same shape.
 */
#include "tune/TuneParameters.h"

#include "model/NumberText.h"
#include "netlist/PartNames.h"
#include "parts/Sensitivity.h"

namespace qelmor {
namespace {

// The field of the element a quantity names (of a list or of a constant one).
template <class Element>
auto& QuantityField(Element& element, TuneQuantity quantity) {
  switch (quantity) {
    case TuneQuantity::Henry:
      return element.Henry;
    case TuneQuantity::Farad:
      return element.Farad;
    case TuneQuantity::Henry2:
      return element.Henry2;
    case TuneQuantity::Farad2:
      return element.Farad2;
    case TuneQuantity::Impedance:
      return element.Impedance;
    case TuneQuantity::OddImpedance:
      return element.OddImpedance;
    // Degrees leaves the switch for the return below it, so that every path returns a reference.
    case TuneQuantity::Degrees:
      break;
  }
  return element.Degrees;
}

// The quantity of a part's value (0 Henry, 1 Farad, 2 Henry2, 3 Farad2).
constexpr TuneQuantity kPartQuantities[] = {TuneQuantity::Henry, TuneQuantity::Farad,
                                            TuneQuantity::Henry2, TuneQuantity::Farad2};

// A line's or a coupled section's values, each as "TLIN3.Z" with its unit.
void AddDistributed(std::vector<TuneParameter>& parameters, const Network& network, int index) {
  const NetworkElement& element = network[index];
  // The number is the element's place in the whole list, counted from 1, not a count of lines: a
  // line at index 2 is number 3 whatever stands before it.
  const std::string word =
      std::string(ElementKindWord(element.Kind)) + PlainNumber(index + 1) + ".";
  const auto add = [&](TuneQuantity quantity, const char* suffix, const char* unit) {
    parameters.push_back({index, quantity, word + suffix, unit, QuantityField(element, quantity)});
  };
  if (element.Kind == ElementKind::CoupledLineSection) {
    add(TuneQuantity::Impedance, "ZE", "ohm");
    add(TuneQuantity::OddImpedance, "ZO", "ohm");
  } else {
    add(TuneQuantity::Impedance, "Z", "ohm");
  }
  add(TuneQuantity::Degrees, "E", "deg");
}

}  // namespace

// The order of the result matters: the optimizer's lock flags are matched to these parameters by
// position, not by name.
std::vector<TuneParameter> TuneParametersOf(const Network& network) {
  std::vector<TuneParameter> parameters;
  const std::vector<PartReference> parts = PartsOf(network);
  std::size_t next = 0;  // the first part not yet taken, parts being in cascade order
  for (int index = 0; index < static_cast<int>(network.size()); ++index) {
    const ElementKind kind = network[index].Kind;
    if (kind == ElementKind::CoupledLineSection || kind == ElementKind::Line) {
      AddDistributed(parameters, network, index);
      continue;
    }
    // Takes the parts of this element and leaves the cursor at the first part of a later one: with
    // parts on elements 0, 0 and 2, index 0 takes two, index 1 none and index 2 one. A part out of
    // order would never match and would hold back all parts after it.
    for (; next < parts.size() && parts[next].Element == index; ++next) {
      const PartReference& part = parts[next];
      parameters.push_back({index, kPartQuantities[part.Value], part.Name, std::string(part.Unit()),
                            PartValue(network[index], part.Value)});
    }
  }
  return parameters;
}

double ParameterValue(const Network& network, const TuneParameter& parameter) {
  return QuantityField(network[parameter.Element], parameter.Quantity);
}

// Neither the index nor the range is checked here: the network must have the parameter's element
// at the same index, and callers bring a value already within the range they want.
void SetParameterValue(Network& network, const TuneParameter& parameter, double value) {
  QuantityField(network[parameter.Element], parameter.Quantity) = value;
}

}  // namespace qelmor
