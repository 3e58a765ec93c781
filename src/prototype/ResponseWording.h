// What the transformations' prompts and the netlist headers call the chosen response.
#pragma once

#include "model/DesignState.h"

namespace qelmor {

enum class ResponseWording { Butterworth, UserDefined, ChebyshevRippleBand, ChebyshevThreeDb };

// Sets CutoffWord, LowerEdgeWord, UpperEdgeWord and ResponseName.
void SetResponseWording(DesignState& state, ResponseWording wording);

}  // namespace qelmor
