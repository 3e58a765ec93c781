#include "app/DesignBoxChecks.h"

#include <cmath>

#include "app/DesignWindowActions.h"
#include "app/InputMessages.h"
#include "app/Limits.h"
#include "netlist/NumberText.h"

namespace qelmor {
namespace {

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
    check(ResistanceAcceptable(boxes.LoadText), boxes.LoadText, "Error in Load Resistance!");
  }
  check(OrderAcceptable(boxes.OrderText), boxes.OrderText, "Error in Filter Order!");
  return acceptable;
}

}  // namespace qelmor
