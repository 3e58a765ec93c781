// The response of the copper: each strip's dispersive, lossy even and odd modes, its open ends,
// in cascade between the port resistances.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/ChainMatrix.h"
#include "model/Realization.h"
#include "model/Workspace.h"

namespace qelmor {

// The chain matrix of one section at `hertz`. A coupled pair is the two-port between diagonally
// opposite ports with the other two open, from each mode's own propagation constant; its modes'
// lengths include the open-end extension. Feeds are matched lines of their width.
ChainMatrix PhysicalMatrix(const PhysicalSection& section, const Substrate& board, double hertz);

// S-parameters of the whole realization at each frequency, between r1 and r2 ohms.
std::vector<Scattering> SweepRealization(const MicrostripRealization& realization,
                                         const std::vector<double>& hertz, double r1, double r2);

// After a completed ideal sweep: fills RealizationSweep at the same frequencies when the
// workspace's realization still realizes the current elements and is shown in the analyzer;
// otherwise clears its Completed flag. The reason when a point has no finite response.
std::optional<std::string> RunRealizationSweep(Workspace& workspace);

}  // namespace qelmor
