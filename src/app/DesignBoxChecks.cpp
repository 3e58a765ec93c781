#include "app/DesignBoxChecks.h"

#include <cmath>

#include "model/DesignValues.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"
#include "model/QuantityText.h"
#include "model/Transformations.h"

namespace qelmor {
namespace {

constexpr const char* kSourceResistanceTitle = "Error in Source Resistance!";
constexpr const char* kLoadResistanceTitle = "Error in Load Resistance!";

bool ResistanceAcceptable(const std::string& text) {
  return LeadingQuantity(text, NumberUnit::Ohm, 1) > 0;
}

bool OrderAcceptable(const std::string& text) {
  const double order = LeadingNumber(text);
  return order == std::floor(order) && order >= 1 && order <= kMaxOrder;
}

// Refuses the termination further from 1 ohm, in decades, as the one the design cannot take; a
// hidden load box is the source box. `rangeWords` follow "acceptable range".
void RefuseExtremeTermination(const DesignState& state, const DesignBoxes& boxes, Dialogs& dialogs,
                              std::string_view sourceRangeWords, std::string_view loadRangeWords) {
  const bool source =
      !LoadResistanceShown(state.TransformationCode) ||
      std::fabs(std::log10(state.SourceResistance)) >= std::fabs(std::log10(state.LoadResistance));
  if (source) {
    dialogs.ShowMessage(OutsideRangeMessage(boxes.SourceText, sourceRangeWords),
                        kSourceResistanceTitle);
  } else {
    dialogs.ShowMessage(OutsideRangeMessage(boxes.LoadText, loadRangeWords), kLoadResistanceTitle);
  }
}

}  // namespace

bool DesignBoxesAcceptable(const std::string& transformationCode, const DesignBoxes& boxes,
                           Dialogs& dialogs) {
  bool acceptable = true;
  const auto check = [&](bool good, const std::string& text, const char* title) {
    if (good) return;
    dialogs.ShowMessage(OutsideRangeMessage(text), title);
    acceptable = false;
  };
  check(ResistanceAcceptable(boxes.SourceText), boxes.SourceText, kSourceResistanceTitle);
  if (LoadResistanceShown(transformationCode)) {
    check(ResistanceAcceptable(boxes.LoadText), boxes.LoadText, kLoadResistanceTitle);
  }
  check(OrderAcceptable(boxes.OrderText), boxes.OrderText, "Error in Filter Order!");
  return acceptable;
}

bool ComputedPrototypeUsable(const DesignState& state, const DesignBoxes& boxes, Dialogs& dialogs) {
  const int n = static_cast<int>(state.FilterOrder);
  for (int i = 1; i <= n; ++i) {
    if (!UsablePositive(state.PrototypeValues[i])) {
      RefuseExtremeTermination(state, boxes, dialogs, " for this load resistance",
                               " for this source resistance");
      return false;
    }
  }
  return true;
}

bool NotRealizableReportWritten(const DesignState& state, const DesignBoxes& boxes,
                                Dialogs& dialogs) {
  if (!state.MessageText.empty()) return true;
  RefuseExtremeTermination(state, boxes, dialogs, " for this design", " for this design");
  return false;
}

bool ScaledPrototypeUsable(const DesignState& state, const DesignBoxes& boxes, Dialogs& dialogs) {
  const double rs = state.SourceResistance;
  const double rl = state.LoadResistance;
  const double ratio = state.TerminationRatio;
  bool usable = UsablePositive(ratio) && UsablePositive(1 / ratio) &&
                UsablePositive((rs + rl) / rl) && UsablePositive((1 + ratio) / ratio);
  const int n = static_cast<int>(state.FilterOrder);
  for (int i = 1; i <= n && usable; ++i) {
    const double g = state.PrototypeValues[i];
    usable = UsablePositive(g * rs) && UsablePositive(g / rs) && UsablePositive(1 / (g * rs)) &&
             UsablePositive(rs / g);
  }
  if (!usable)
    RefuseExtremeTermination(state, boxes, dialogs, " for this design", " for this design");
  return usable;
}

}  // namespace qelmor
