// Placeholder until this step is built.
#include "prototype/Butterworth.h"

namespace qelmor {

void ButterworthPrototype(DesignState&, Dialogs&) {}

}  // namespace qelmor
