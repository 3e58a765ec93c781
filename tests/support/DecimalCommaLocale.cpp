#include "support/DecimalCommaLocale.h"

#include <clocale>

namespace qelmor::testing {

DecimalCommaLocale::DecimalCommaLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8",
                           "it_IT.UTF-8", "es_ES.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    previousCpp_ = std::locale::global(std::locale(name));
    active_ = true;
    return;
  }
}

DecimalCommaLocale::~DecimalCommaLocale() {
  if (!active_) return;
  std::locale::global(previousCpp_);
  std::setlocale(LC_ALL, previousC_.c_str());
}

}  // namespace qelmor::testing
