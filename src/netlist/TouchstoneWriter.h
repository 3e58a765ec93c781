// Builds the Touchstone netlist of the circuit description and puts it into the report box.
#pragma once

#include <string>

#include "model/Workspace.h"

namespace qelmor {

void WriteTouchstoneNetlist(Workspace& workspace, const std::string& fileName);

}  // namespace qelmor
