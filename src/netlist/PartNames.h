// The names the SPICE decks give the inductances and capacitances of an element list, for every
// report that points at one part.
#pragma once

#include <string>

namespace qelmor {

// The name of value `value` (0 Henry, 1 Farad, 2 Henry2, 3 Farad2) of the element at list index
// `element`: L or C, the element's position from 1, and B for a four-element arm's parallel
// pair: "L1", "C2", "L5B".
std::string PartName(int element, int value);

// The name of the resistor that stands for the loss of that part: R and its part's name, "RL1",
// "RC2", "RL5B".
std::string LossResistorName(int element, int value);

}  // namespace qelmor
