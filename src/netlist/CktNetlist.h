// The element grammar and the analysis blocks that the MMICAD and Touchstone circuit files
// share.
#pragma once

#include <string>
#include <string_view>

#include "model/Workspace.h"

namespace qelmor {

// How a lumped element value is written: the formats differ only in this.
using ValueRendering = std::string (*)(double);

// The element lines of the CKT block, one per element and one per LC pair of a four-element arm
// (a shunt arm's pairs meet at its ArmJoinNodes node); coupled and plain lines always use
// "####0.00####". A pair with losses is written as its IND, CAP and RES lines, the added nodes
// from LossNodesOf. Returns the output node, the highest first or second node of all elements.
int AddCktElementLines(std::string& text, const Workspace& workspace,
                       ValueRendering lumpedRendering);

// "DEF2P 1 n FILTER" naming the output node, and the line with one space after it.
void AddCktFilterDefinition(std::string& text, int highestNode);

// The TERM, FREQ, OUT and GRID blocks; `sparLine` is the last line of the OUT block.
void AddCktAnalysisBlocks(std::string& text, const CircuitDescription& circuit,
                          std::string_view sparLine);

}  // namespace qelmor
