// Placeholder until this step is built.
#include "netlist/MmicadWriter.h"

namespace qelmor {

void WriteMmicadNetlist(Workspace&, const std::string&) {}

}  // namespace qelmor
