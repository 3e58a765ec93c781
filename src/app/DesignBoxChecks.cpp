#include "app/DesignBoxChecks.h"

#include <cmath>

#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"
#include "model/Transformations.h"

namespace qelmor {
namespace {

constexpr const char* kLoadResistanceTitle = "Error in Load Resistance!";

bool ResistanceAcceptable(const std::string& text) {
  return LeadingNumber(text) > 0;
}

bool OrderAcceptable(const std::string& text) {
  const double order = LeadingNumber(text);
  return order == std::floor(order) && order >= 1 && order <= kMaxOrder;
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
  check(ResistanceAcceptable(boxes.SourceText), boxes.SourceText, "Error in Source Resistance!");
  if (LoadResistanceShown(transformationCode)) {
    check(ResistanceAcceptable(boxes.LoadText), boxes.LoadText, kLoadResistanceTitle);
  }
  check(OrderAcceptable(boxes.OrderText), boxes.OrderText, "Error in Filter Order!");
  return acceptable;
}

bool ComputedPrototypeUsable(const DesignState& state, const DesignBoxes& boxes, Dialogs& dialogs) {
  const int n = static_cast<int>(state.FilterOrder);
  for (int i = 1; i <= n; ++i) {
    const double g = state.PrototypeValues[i];
    if (!(std::isfinite(g) && g > 0)) {
      dialogs.ShowMessage(OutsideRangeMessage(boxes.LoadText, " for this source resistance"),
                          kLoadResistanceTitle);
      return false;
    }
  }
  return true;
}

}  // namespace qelmor
