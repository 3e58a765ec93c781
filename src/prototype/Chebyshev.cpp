// Placeholder until this step is built.
#include "prototype/Chebyshev.h"

namespace qelmor {

void ChebyshevPrototype(DesignState&, Dialogs&) {}

}  // namespace qelmor
