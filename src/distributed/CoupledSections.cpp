#include "distributed/CoupledSections.h"

#include <cmath>

#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"

namespace qelmor {

void PlaceCoupledSection(CircuitDescription& circuit, int& node, const CoupledSection& section) {
  circuit.Elements.push_back(CoupledLineElement(
      {node, node + 3, node + 1, node + 2}, section.EvenImpedance, section.OddImpedance,
      section.Degrees, circuit.FrequencyScale * section.Frequency));
  node += 3;
}

bool PrototypeValuesUsable(const DesignState& state, int order, Dialogs& dialogs) {
  bool usable = true;
  for (int i = 1; i <= order && i < kPrototypeSlots; ++i) {
    const double g = state.PrototypeValues[i];
    if (std::isfinite(g) && g > 0) continue;
    dialogs.ShowMessage(PrototypeValueMessage(i, MessageNumber(g)), kPrototypeValueTitle);
    usable = false;
  }
  return usable;
}

std::string UnusableDesignMessage() {
  return " This design has values that cannot be written into a netlist, so the previous "
         "design is kept; please check the source resistance, the filter order and the "
         "prototype values...";
}

void RefuseUnusableDesign(Dialogs& dialogs) {
  dialogs.ShowMessage(UnusableDesignMessage(), kUnusableDesignTitle);
}

}  // namespace qelmor
