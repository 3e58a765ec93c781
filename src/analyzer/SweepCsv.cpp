#include "analyzer/SweepCsv.h"

namespace qelmor {

std::optional<std::string> BuildSweepCsv(const SweepData&) {
  return std::nullopt;  // placeholder until the writer lands
}

}  // namespace qelmor
