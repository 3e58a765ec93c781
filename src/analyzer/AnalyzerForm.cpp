// Placeholder until this step is built.
#include "analyzer/AnalyzerForm.h"

namespace qelmor {

AnalyzerForm LoadAnalyzerDefaults(Workspace&) {
  return {};
}
void SelectSweepSteps(Workspace&, int) {}
void SelectPlotFormat(Workspace&, AnalyzerForm&, const std::string&) {}
void AnalyzerSettingChanged(Workspace&) {}
bool SweepClicked(Workspace&, Dialogs&, const AnalyzerForm&, const std::function<void(int)>&) {
  return false;
}
void ChangePlotTitle(Workspace&, Dialogs&) {}

}  // namespace qelmor
