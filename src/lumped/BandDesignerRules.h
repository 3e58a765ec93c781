// What the designer windows with band-edge boxes share (top-C, parallel coupled line, SIR):
// the unit of the boxes, the checks of an update and the sweep range of a band design.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/CircuitDescription.h"
#include "model/Dialogs.h"

namespace qelmor {

// The band-edge boxes of a designer window and the text of its unit list.
struct BandEdgeBoxes {
  std::string LowerText = "1";     // F1_TextBox
  std::string UpperText = "1.05";  // F2_TextBox
  std::string UnitText = "GHZ";    // FreqScaleCombo
};

// Both edges in hertz.
struct BandEdges {
  double Lower = 0;
  double Upper = 0;
};

// FrequencyUnit takes the unit text without its outer blanks; FrequencyScale follows it for
// "HZ", "KHZ", "MHZ" and "GHZ" and stays as it was for any other word.
void TakeBandUnit(CircuitDescription& circuit, std::string_view unitText);

// Reads both edges in the current FrequencyScale (a prefix or "Hz" converts: "1GHz" in a MHZ
// box is 1000) and runs the three checks: each edge in (0, 100 GHz], the upper above the
// lower. Every failed check shows its own message, in that order; the edges in hertz when all
// pass.
std::optional<BandEdges> CheckBandEdges(const BandEdgeBoxes& boxes,
                                        const CircuitDescription& circuit, Dialogs& dialogs);

// The analyzer's proposal for a band design, in the current FrequencyScale: two bandwidths
// either side of the centre (but not below a tenth of it), 40 steps, the band as detail range.
void SetBandSweepRange(CircuitDescription& circuit, const BandEdges& band);

}  // namespace qelmor
