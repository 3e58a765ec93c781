// Placeholder until this step is built.
#include "analyzer/ChainMatrix.h"

namespace qelmor {

ChainMatrix ChainMultiply(const ChainMatrix&, const ChainMatrix&) {
  return {};
}
Scattering ChainToScattering(const ChainMatrix&, double, double) {
  return {};
}

}  // namespace qelmor
