#include "model/Workspace.h"

namespace qelmor {

Workspace MakeStartupWorkspace() {
  Workspace workspace;
  workspace.Circuit.FrequencyUnit = "GHZ";
  workspace.Circuit.FrequencyScale = 1;
  workspace.Circuit.InductanceScale = 1;
  workspace.Circuit.CapacitanceScale = 1;
  SetDesignWindowTexts(workspace.Design);
  return workspace;
}

}  // namespace qelmor
