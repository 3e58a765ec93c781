#include "lumped/BandDesignerRules.h"

#include <algorithm>
#include <cmath>

#include "lumped/DesignerRules.h"
#include "model/FrequencyWords.h"
#include "model/InputMessages.h"
#include "model/PlainText.h"
#include "model/QuantityText.h"

namespace qelmor {

void TakeBandUnit(CircuitDescription& circuit, std::string_view unitText) {
  circuit.FrequencyUnit = TrimBlanks(unitText);
  if (auto scale = FrequencyScaleOf(circuit.FrequencyUnit)) circuit.FrequencyScale = *scale;
}

std::optional<BandEdges> CheckBandEdges(const BandEdgeBoxes& boxes,
                                        const CircuitDescription& circuit, Dialogs& dialogs) {
  const double scale = circuit.FrequencyScale;
  const double lower = LeadingQuantity(boxes.LowerText, NumberUnit::Hertz, scale);
  const double upper = LeadingQuantity(boxes.UpperText, NumberUnit::Hertz, scale);
  const auto inRange = [](double hertz) { return hertz > 0 && hertz <= kHighestFrequency; };
  bool good = true;
  if (!inRange(lower * scale)) {
    dialogs.ShowMessage(FrequencyRangeMessage(boxes.LowerText, circuit.FrequencyUnit),
                        "Error in Lower Band Edge Frequency!");
    good = false;
  }
  if (!inRange(upper * scale)) {
    dialogs.ShowMessage(FrequencyRangeMessage(boxes.UpperText, circuit.FrequencyUnit),
                        "Error in Upper Band Edge Frequency!");
    good = false;
  }
  if (!(upper > lower)) {
    dialogs.ShowMessage(" Upper band frequency must be greater than lower band frequency...",
                        "Error in Pass Band Frequencies!");
    good = false;
  }
  if (!good) return std::nullopt;
  return BandEdges{lower * scale, upper * scale};
}

void SetBandSweepRange(CircuitDescription& circuit, const BandEdges& band) {
  const double f0 = std::sqrt(band.Lower * band.Upper);
  const double bandwidth = band.Upper - band.Lower;
  ProposeSweep(circuit, {std::max(f0 - 2 * bandwidth, 0.1 * f0), f0 + 2 * bandwidth, band.Lower,
                         band.Upper});
}

}  // namespace qelmor
