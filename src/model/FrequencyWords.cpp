#include "model/FrequencyWords.h"

namespace qelmor {

std::optional<double> FrequencyScaleOf(std::string_view unitWord) {
  double scale = 1;
  for (std::string_view word : kFrequencyUnitWords) {
    if (unitWord == word) return scale;
    scale *= 1e3;
  }
  return std::nullopt;
}

}  // namespace qelmor
