// The design as it is built from real parts: its values rounded to a standard series, then given
// the parts' losses; and the sweep of that list beside the design's own in the analyzer.
#pragma once

#include <optional>
#include <string>

#include "model/Network.h"
#include "model/Workspace.h"
#include "parts/ESeries.h"
#include "parts/PartLosses.h"

namespace qelmor {

struct RealParts {
  PartQ Q;
  std::optional<ESeries> Series;  // nothing: the design's own values
  // True when the parts are the design's: no Q and no series.
  bool Ideal() const { return Q.Lossless() && !Series; }
};

// The list rounded to the series (RoundNetwork) and then given the losses (WithLosses).
Network RealNetwork(const Network& design, const RealParts& parts);

// What the real parts are, in one line for the analyzer's legend and the reports:
// "Q 50 (L), 200 (C) at 100 MHz, E24", "E12", "Q 80 (L) at 1 GHz"; per-element Qs add
// ", per part". Ideal parts give "ideal parts".
std::string RealPartsDescription(const RealParts& parts);

// Where a user states the parts' Q, in hertz: the centre sqrt(f1 f2) of a band design's pass
// band (its detail range), or of a band stop's resonators; the cutoff of a low or high pass
// (the pass edge of its detail range); 0 before the first design. The Q curves of data sheets
// matter most where the response is steepest, which is there.
double DefaultQHertz(const Workspace& workspace);

// A copy of the workspace whose element list is the real design: what the writers, the sweeps,
// the Monte Carlo run and the sensitivities take to work on the real parts (the workspace itself
// is not changed).
Workspace RealWorkspace(const Workspace& workspace, const RealParts& parts);

// Sets workspace.Parts for the current element list (Source, Real, Description; the Monte Carlo
// result cleared) and, after a completed ideal sweep, sweeps the real list. The reason when the
// Qs cannot be used (nothing changes then) or the real list cannot be swept.
std::optional<std::string> ApplyRealParts(Workspace& workspace, const RealParts& parts);

// After a completed ideal sweep: fills Parts.RealSweep at the same frequencies and ports while
// the parts belong to the current element list, and clears it otherwise (not Completed). The
// sweep's problem, if any.
std::optional<std::string> RunRealPartsSweep(Workspace& workspace);

}  // namespace qelmor
