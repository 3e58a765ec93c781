#include "lumped/LadderRules.h"

#include <cmath>

#include "model/InputMessages.h"

namespace qelmor {
int LadderOrder(const DesignState& state) {
  return static_cast<int>(std::lround(state.FilterOrder));
}

bool IsSeriesPosition(int leadingElement, int position) {
  const bool odd = position % 2 == 1;
  return leadingElement == kSeriesLeading ? odd : !odd;
}

double PrototypeLoadTermination(int leadingElement, int order, double ratio) {
  return IsSeriesPosition(leadingElement, order) ? 1 / ratio : ratio;
}

std::array<double, kPositionSlots> LadderValues(const DesignState& state, int last,
                                                const PrototypeToValue& seriesValue,
                                                const PrototypeToValue& shuntValue) {
  std::array<double, kPositionSlots> values{};
  for (int position = 1; position <= last; ++position) {
    const double g = state.PrototypeValues[position];
    values[position] =
        IsSeriesPosition(state.LeadingElement, position) ? seriesValue(g) : shuntValue(g);
  }
  return values;
}

Network LadderNetwork(int leadingElement, int order, const LadderElementAt& element) {
  Network network;
  int node = 1;
  for (int position = 1; position <= order; ++position) {
    const bool series = IsSeriesPosition(leadingElement, position);
    network.push_back(element(position, series, {node, series ? node + 1 : 0}));
    if (series) ++node;
  }
  return network;
}

Network ShownLadder(int leadingElement, int order, int lastShown,
                    const std::array<double, kPositionSlots>& siValue, LadderKind series,
                    LadderKind shunt, std::array<double, kPositionSlots>& shown) {
  for (int position = 1; position <= lastShown; ++position) {
    const double scale = IsSeriesPosition(leadingElement, position) ? series.Scale : shunt.Scale;
    shown[position] = siValue[position] / scale;
  }
  return LadderNetwork(leadingElement, order, [&](int position, bool inSeries, ElementNodes nodes) {
    const LadderKind& kind = inSeries ? series : shunt;
    return LumpedElement(kind.Kind, nodes, shown[position] * kind.Scale);
  });
}

std::string FrequencyPrompt(const std::string& word) {
  return "Please enter the " + word + ":";
}

namespace {
constexpr const char* kCutoffTitle = "Error in Cutoff Frequency!";
}  // namespace

void RefuseFrequencyAnswer(Dialogs& dialogs, const std::string& answer) {
  dialogs.ShowMessage(OutsideRangeMessage(answer, " of cutoff frequencies"), kCutoffTitle);
}

void RefuseFrequencyForDesign(Dialogs& dialogs, const std::string& answer) {
  dialogs.ShowMessage(OutsideRangeMessage(answer, " for this design"), kCutoffTitle);
}

}  // namespace qelmor
