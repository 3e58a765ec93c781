// The S-parameters of the last sweep as a Touchstone .s2p file: version 1 when both ports have
// the same reference resistance, version 2.0 with a [Reference] line when they differ.
#pragma once

#include <optional>
#include <string>

#include "model/Workspace.h"

namespace qelmor {

// Frequencies in hertz, magnitude and angle in degrees of S11 S21 S12 S22 per line; nothing
// when a number of the file would not be finite or a reference resistance is not positive.
std::optional<std::string> BuildSParameterFile(const Workspace& workspace);

// The same sweep renormalized to one reference resistance on both ports, written as version 1
// for readers without version 2 support (a comment line names the references it came from);
// nothing as above or when the reference is not a finite value above zero.
std::optional<std::string> BuildSParameterFile(const Workspace& workspace, double referenceOhms);

// The sweep's S-parameters renormalized to one reference resistance on both ports; nothing when
// a port or the reference is not a finite resistance above zero.
std::optional<SweepData> RenormalizedSweep(const Workspace& workspace, double referenceOhms);

}  // namespace qelmor
