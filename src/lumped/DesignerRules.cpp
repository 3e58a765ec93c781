// Placeholder until this step is built.
#include "lumped/DesignerRules.h"

namespace qelmor {

double AskCutoffFrequency(DesignState&, Dialogs&, const std::string&) {
  return 1;
}
void ChooseFrequencyUnit(CircuitDescription&, double) {}
void ChooseInductanceUnit(CircuitDescription&, double) {}
void ChooseCapacitanceUnit(CircuitDescription&, double, std::string_view) {}
void NumberLadderNodes(CircuitDescription&, int, int) {}
void HandOverToWriter(Workspace&, const std::string&, const std::string&) {}

}  // namespace qelmor
