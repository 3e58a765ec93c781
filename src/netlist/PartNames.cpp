#include "netlist/PartNames.h"

#include "model/NumberText.h"

namespace qelmor {

std::string PartName(int element, int value) {
  return (value % 2 == 0 ? "L" : "C") + PlainNumber(element + 1) + (value >= 2 ? "B" : "");
}

std::string LossResistorName(int element, int value) {
  return "R" + PartName(element, value);
}

}  // namespace qelmor
