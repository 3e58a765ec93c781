// Placeholder until this step is built.
#include "netlist/TouchstoneWriter.h"

namespace qelmor {

void WriteTouchstoneNetlist(Workspace&, const std::string&) {}

}  // namespace qelmor
