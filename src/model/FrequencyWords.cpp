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

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace qelmor
