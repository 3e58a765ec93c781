// The realization of a coupled-line or stepped-impedance element list: every section's width,
// gap and length on a substrate at the design's centre frequency, with the feeds of the port
// resistances, and the warnings of every model used outside its range.
#pragma once

#include <optional>
#include <string>

#include "model/Realization.h"
#include "model/Workspace.h"

namespace qelmor {

// Whether the element list is one the realization knows: coupled-line sections and lines only,
// at least one section. The message says what is there instead.
std::optional<std::string> UnrealizableNetwork(const Network& network);

// The dimensions of every element of `network` at its own reference frequency: a coupled pair's
// width and gap from its ZE and ZO, its length for its degrees at the mean of its even and odd
// phase constants, shortened by the open-end extension; a line's width from its Z and its length
// for its degrees. Feeds of `sourceOhms` and `loadOhms` at the ends (a quarter guided wavelength
// at the centre frequency; drawn and exported, not swept: the ports of the sweep are the
// filter's own). Refused with a message naming the element (1-based, in netlist order) that has
// no width or gap.
struct RealizationResult {
  std::optional<MicrostripRealization> Realization;
  std::string Refusal;
};
RealizationResult RealizeNetwork(const Network& network, const Substrate& board, double sourceOhms,
                                 double loadOhms);

// Whether a designer window may realize the workspace's current design: it was made by that
// designer (its TopologyCode) and its element list can be realized.
bool CanRealizeDesign(const Workspace& workspace, int topologyCode);

// The realization of the workspace's current design on `board` (its ports as the sweep uses them).
RealizationResult RealizeDesign(const Workspace& workspace, const Substrate& board);

}  // namespace qelmor
