#include "support/LocaleFreeNumber.h"

#include <charconv>
#include <cmath>

namespace qelmor::testing {

// std::from_chars is the one reading of a number the C and C++ locales do not touch.
std::optional<double> LocaleFreeNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace qelmor::testing
