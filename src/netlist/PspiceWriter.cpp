// Placeholder until this step is built.
#include "netlist/PspiceWriter.h"

namespace qelmor {

void WritePspiceNetlist(Workspace&, const std::string&) {}

}  // namespace qelmor
