#include "support/ScriptedDesign.h"

#include <utility>

#include "app/DesignWindowActions.h"
#include "distributed/CoupledLineDesigner.h"
#include "distributed/SirDesigner.h"
#include "lumped/TopCDesigner.h"
#include "prototype/ElementTables.h"
#include "prototype/UserDefinedPrototype.h"

namespace qelmor::testing {
namespace {

void ReportRefusal(bool accepted, const Workspace& workspace, Dialogs& dialogs) {
  if (!accepted) dialogs.ShowMessage(workspace.Design.DesignerWindowText, kRefusedInWindow);
}

}  // namespace

Workspace Synthesize(const ScriptedDesign& design, std::vector<RecordedMessage>& messages) {
  Workspace workspace = MakeStartupWorkspace();
  SelectResponse(workspace.Design, design.Response);
  SelectTransformation(workspace.Design, design.Transformation);
  ScriptedDialogs dialogs;
  dialogs.LeadingElementAnswers = {design.Leading};
  dialogs.RippleAnswers = {design.Ripple};
  dialogs.TextAnswers.assign(design.Prompts.begin(), design.Prompts.end());
  if (design.Window) {
    (design.Response == kUserDefinedResponse ? dialogs.UserDefinedWindowScripts
                                             : dialogs.DesignerWindowScripts) = {design.Window};
  }
  RunSynthesis(workspace, dialogs, design.Boxes);
  messages.insert(messages.end(), dialogs.Messages.begin(), dialogs.Messages.end());
  return workspace;
}

WindowScript UserTable(std::string_view table) {
  return [table](Workspace& workspace, Dialogs& dialogs) {
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    ChooseUserDefinedSource(form, workspace.Design, FindElementTable(table)->Name);
    ReportRefusal(ContinueUserDefined(form, workspace.Design, dialogs), workspace, dialogs);
  };
}

WindowScript UserValues(std::vector<std::string> g) {
  return [g = std::move(g)](Workspace& workspace, Dialogs& dialogs) {
    UserDefinedForm form = SetUpUserDefinedForm(workspace);
    for (std::size_t i = 0; i < g.size(); ++i) form.Entries[i + 1].Text = g[i];
    ReportRefusal(ContinueUserDefined(form, workspace.Design, dialogs), workspace, dialogs);
  };
}

WindowScript TopC(std::optional<BandEdgeBoxes> band, std::vector<std::string> inductors,
                  std::string inductance) {
  return [=](Workspace& workspace, Dialogs& dialogs) {
    TopCEntries entries = OpenTopCDesigner(workspace);
    if (band) entries.Band = *band;
    if (!inductance.empty()) entries.InductanceText = inductance;
    if (!inductors.empty()) entries.EquateInductors = inductors.size() == 1;
    for (std::size_t i = 0; i < inductors.size(); ++i) entries.InductorTexts[i] = inductors[i];
    ReportRefusal(UpdateTopCDesign(workspace, entries, dialogs), workspace, dialogs);
  };
}

WindowScript CoupledLines(std::optional<BandEdgeBoxes> band) {
  return [band](Workspace& workspace, Dialogs& dialogs) {
    const BandEdgeBoxes boxes = OpenCoupledLineDesigner(workspace);
    ReportRefusal(UpdateCoupledLineDesign(workspace, band.value_or(boxes), dialogs), workspace,
                  dialogs);
  };
}

WindowScript SteppedImpedance(std::optional<BandEdgeBoxes> band, std::string z1, std::string z2) {
  return [=](Workspace& workspace, Dialogs& dialogs) {
    SirDesignerView view = OpenSirDesigner(workspace);
    if (band) view.Entries.Band = *band;
    if (!z1.empty()) view.Entries.Z1Text = z1;
    if (!z2.empty()) view.Entries.Z2Text = z2;
    ReportRefusal(UpdateSirDesign(workspace, view, dialogs), workspace, dialogs);
  };
}

}  // namespace qelmor::testing
