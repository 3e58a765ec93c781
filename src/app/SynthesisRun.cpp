#include "app/SynthesisRun.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/DesignBoxChecks.h"
#include "lumped/BandPass.h"
#include "lumped/HighPass.h"
#include "lumped/LowPass.h"
#include "model/NumberText.h"
#include "model/Transformations.h"
#include "prototype/Butterworth.h"
#include "prototype/Chebyshev.h"
#include "prototype/ResponseWording.h"

namespace qelmor {
namespace {

// Where the run would open a window this version does not have: it says so and stops.
void ReportNotAvailable(Dialogs& dialogs, const std::string& window) {
  dialogs.ShowMessage("The " + window + " is not available in this version of Qelmor.",
                      "Not Available");
}

// The state box changes while the run goes on; the window repaints at once.
void ShowStatus(DesignState& state, Dialogs& dialogs, std::string status) {
  state.StatusBox = std::move(status);
  dialogs.DesignStateChanged();
}

// An announcement in the state box and in the report box.
void Announce(DesignState& state, Dialogs& dialogs, std::string status, std::string report) {
  state.DesignReport = std::move(report);
  ShowStatus(state, dialogs, std::move(status));
}

// The boxes become terminations, order, parity and half order.
void ReadDesignBoxes(Workspace& workspace, const DesignBoxes& boxes) {
  DesignState& state = workspace.Design;
  state.ErrorMarker = "";
  state.ReverseFlag = 0;
  state.SourceResistance = LeadingNumber(boxes.SourceText);
  state.LoadResistance = LeadingNumber(boxes.LoadText);
  // Where the load box is hidden, the source resistance is the system impedance of both ends.
  if (!LoadResistanceShown(state.TransformationCode)) {
    state.LoadResistance = state.SourceResistance;
  }
  state.FilterOrder = LeadingNumber(boxes.OrderText);
  workspace.Circuit.ElementCount = static_cast<int>(std::lround(state.FilterOrder));
  state.TerminationRatio = state.LoadResistance / state.SourceResistance;
  const double n = state.FilterOrder;
  state.OrderParity = "EVEN";
  state.HalfOrder = n / 2;
  if (n != 2 * std::floor(n / 2)) {
    state.OrderParity = "ODD";
    state.HalfOrder = (n - 1) / 2;
  }
}

// The user-defined window would open here, after the Butterworth values it starts from.
bool RunUserDefinedStep(DesignState& state, Dialogs& dialogs) {
  ButterworthPrototype(state, dialogs);
  SetResponseWording(state, ResponseWording::UserDefined);
  ReportNotAvailable(dialogs, "user-defined prototype window");
  return false;
}

// The prototype step of the chosen response; false when the run stops without one. A failed
// Chebyshev step answers true: its ErrorMarker ends the run.
bool RunPrototypeStep(DesignState& state, Dialogs& dialogs, const DesignBoxes& boxes) {
  if (state.ResponseType == "Butterworth") {
    SetResponseWording(state, ResponseWording::Butterworth);
    ButterworthPrototype(state, dialogs);
    Announce(state, dialogs, "Call Butterworth", "Call Butterworth");
    return ComputedPrototypeUsable(state, boxes, dialogs);
  }
  if (state.ResponseType == "Chebyshev") {
    Announce(state, dialogs, "Call Chebyshev", "Call Chebyshev");
    ChebyshevPrototype(state, dialogs);
    return state.ErrorMarker == "ERROR" || ComputedPrototypeUsable(state, boxes, dialogs);
  }
  if (state.ResponseType == "User Defined") return RunUserDefinedStep(state, dialogs);
  return true;
}

// Brings g(1..N) into ladder order from the source.
void ReversePrototypeValues(DesignState& state) {
  const int n = static_cast<int>(state.FilterOrder);
  auto& g = state.PrototypeValues;
  for (int i = 1; i <= n / 2; ++i) std::swap(g[i], g[n + 1 - i]);
}

// The designer windows would open here, modally, once the announcement is shown.
bool RunDesignerWindow(Dialogs& dialogs, int topology) {
  const char* window = "stepped impedance resonator designer";
  if (topology == kTopCBandPassTopology) window = "Top-C coupled resonator designer";
  if (topology == kCoupledLineTopology) window = "parallel coupled line designer";
  ReportNotAvailable(dialogs, window);
  return false;
}

// The transformation or designer of the chosen code; false when the run stops without a design.
bool RunTransformationStep(Workspace& workspace, Dialogs& dialogs) {
  DesignState& state = workspace.Design;
  const Transformation* transformation = FindTransformation(state.TransformationCode);
  if (transformation == nullptr) return true;
  if (!transformation->RunReport.empty()) {
    Announce(state, dialogs, std::string(transformation->RunStatus),
             std::string(transformation->RunReport));
  } else if (!transformation->RunStatus.empty()) {
    ShowStatus(state, dialogs, std::string(transformation->RunStatus));
  }
  switch (transformation->Topology) {
    case kNormalizedLowPassTopology:
      NormalizedLowPassTransform(workspace);
      return true;
    case kLowPassTopology:
      LowPassTransform(workspace, dialogs);
      return true;
    case kHighPassTopology:
      HighPassTransform(workspace, dialogs);
      return true;
    case kBandPassTopology:
      BandPassTransform(workspace, dialogs);
      return true;
    default:
      return RunDesignerWindow(dialogs, transformation->Topology);
  }
}

}  // namespace

void RunSynthesis(Workspace& workspace, Dialogs& dialogs, const DesignBoxes& boxes) {
  DesignState& state = workspace.Design;
  if (!DesignBoxesAcceptable(state.TransformationCode, boxes, dialogs)) return;
  ReadDesignBoxes(workspace, boxes);
  if (!RunPrototypeStep(state, dialogs, boxes)) return;
  if (state.ErrorMarker == "ERROR") return;
  if (!ScaledPrototypeUsable(state, boxes, dialogs)) return;
  if (state.ReverseFlag == 1) ReversePrototypeValues(state);
  if (!RunTransformationStep(workspace, dialogs)) return;
  ShowStatus(state, dialogs, "READY TO SIMULATE");
  state.Commands = {true, true, true};
}

}  // namespace qelmor
