// Small fixtures of the real parts' tests: Qs of one frequency, and a list of every lumped kind.
#pragma once

#include "model/Network.h"
#include "parts/PartLosses.h"

namespace qelmor {

// Qs of every inductor and capacitor at one frequency.
PartQ Qs(double inductors, double capacitors, double hertz);

// One element of every lumped kind in cascade, then a line (from node 6 to 7).
Network EveryLumpedKind();

}  // namespace qelmor
