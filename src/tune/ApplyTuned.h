// A tuned element list made the design: the list, the per-design records the windows show,
// the netlist in the report box in the chosen format (its comment block naming the values that
// changed), and the state box saying the design was tuned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/Network.h"
#include "model/Workspace.h"

namespace qelmor {

// `tuned` must have the design's shape (same kinds and nodes); the reason otherwise, and
// nothing changes then. The changed values are those against the design as its designer left
// it: the list kept from an earlier Apply of the same design, else workspace.Circuit.Elements,
// which must then hold the design's values (not a tune window's live ones).
std::optional<std::string> ApplyTunedNetwork(Workspace& workspace, const Network& tuned);

// The same, for a window whose live values stand in workspace.Circuit.Elements: `design` is the
// list the window opened on (the one its Reset puts back).
std::optional<std::string> ApplyTunedNetwork(Workspace& workspace, const Network& design,
                                             const Network& tuned);

// Why `tuned` cannot stand in for `design`, or nothing when both have the same kinds and nodes.
std::optional<std::string> ShapeRefusal(const Network& design, const Network& tuned);

// The comment lines of the values that differ between the design and the tuned list, one per
// value by its parameter name, old and new value ("L1 7.958 nH -> 8.1 nH"), for the netlist's
// comment block. None when the lists differ in shape.
std::vector<std::string> TunedValueLines(const Network& design, const Network& tuned);

// The state box of a design whose tuned values were applied.
inline constexpr const char* kTunedDesignStatus = "TUNED DESIGN READY TO SIMULATE";

}  // namespace qelmor
