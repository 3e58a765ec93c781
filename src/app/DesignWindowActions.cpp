// Placeholder until this step is built.
#include "app/DesignWindowActions.h"

namespace qelmor {

void SelectResponse(DesignState&, const std::string&) {}
void SelectTransformation(DesignState&, const std::string&) {}
void SelectNetlistFormat(DesignState&, const std::string&) {}
void DesignBoxEdited(DesignState&) {}
bool LoadResistanceShown(const std::string&) {
  return true;
}
std::string SourceResistanceCaption(const std::string&) {
  return "Source Resistance";
}
std::string NetListAdvisoryTitle() {
  return "";
}
std::string NetListAdvisoryText() {
  return "";
}

}  // namespace qelmor
