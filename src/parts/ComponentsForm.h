// The boxes of the components window as typed, and what they give: the real parts, the Monte
// Carlo settings and the mask of the yield, or the message naming the first bad box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/DesignMask.h"
#include "model/PartsResponse.h"
#include "model/Workspace.h"
#include "parts/MonteCarlo.h"
#include "parts/RealDesign.h"
#include "parts/TypedMask.h"

namespace qelmor {

// One part's row: its own Q and tolerance (empty: its kind's).
struct PartEntry {
  int Element = 0;
  bool Inductance = true;
  std::string Name;
  std::string Q;
  std::string Tolerance;
};

struct ComponentsEntries {
  std::string InductorQ, CapacitorQ, QHertz;
  std::string Series = "None";                                    // "None" or a series' name
  std::string InductorTolerance = "5", CapacitorTolerance = "5";  // +- percent
  bool Gaussian = false;
  std::vector<PartEntry> Parts;
  std::string Boards = "1000", Seed = "1", Percentiles = "5, 50, 95";
  bool DesignsMask = true;  // the design's own mask when it has one, else the typed limits
  TypedMaskTexts Typed;
};

// The entries a window opens with over a workspace: the default Q frequency and one empty row
// per part of the element list (PartsOf).
ComponentsEntries InitialEntries(const Workspace& workspace);

struct ComponentsReading {
  std::optional<std::string> Problem;
  RealParts Parts;
  MonteCarloSettings Settings;
  DesignMask Mask;
};
// Every box read where it enters; the first that cannot be used gives the message. With
// DesignsMask the design's mask is taken when it has one.
ComponentsReading ReadComponents(const ComponentsEntries& entries, const DesignMask& designMask);

// A frequency as the "at" box shows it and reads it back: "100MHz", "1.5GHz", "0Hz".
std::string FrequencyBoxText(double hertz);

// "Yield 93.1 % of 10000 boards (95 % interval 92.6 % to 93.6 %)", or "No mask: no yield".
std::string YieldText(const MonteCarloResult& result);

// A frequency as the result tables name an edge: "822.054 MHz".
std::string FrequencyLabel(double hertz);
// A dB value of the result tables, two decimals: "-3.01".
std::string DecibelCell(double db);

}  // namespace qelmor
