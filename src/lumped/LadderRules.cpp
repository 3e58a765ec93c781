#include "lumped/LadderRules.h"

#include <cmath>

#include "model/InputMessages.h"

namespace qelmor {
namespace {

void SetColumn(CircuitDescription& circuit, int column, const char* keyword, const char* prefix,
               const char* letter) {
  circuit.ElementKeywords[column][1] = keyword;
  circuit.ElementKeywords[column][2] = prefix;
  circuit.SpiceLetters[column] = letter;
}

void SetCapacitorColumn(CircuitDescription& circuit, int column) {
  SetColumn(circuit, column, "CAP", "C=", "C");
}

void SetInductorColumn(CircuitDescription& circuit, int column) {
  SetColumn(circuit, column, "IND", "L=", "L");
}

}  // namespace

int LadderOrder(const DesignState& state) {
  return static_cast<int>(std::lround(state.FilterOrder));
}

bool IsSeriesPosition(int leadingElement, int position) {
  const bool odd = position % 2 == 1;
  return leadingElement == 1 ? odd : !odd;
}

double PrototypeLoadTermination(int leadingElement, int order, double ratio) {
  return IsSeriesPosition(leadingElement, order) ? 1 / ratio : ratio;
}

void SetLadderKeywords(CircuitDescription& circuit, bool seriesCapacitors) {
  constexpr int kShunt = 0;
  constexpr int kSeries = 1;
  if (seriesCapacitors) {
    SetInductorColumn(circuit, kShunt);
    SetCapacitorColumn(circuit, kSeries);
  } else {
    SetCapacitorColumn(circuit, kShunt);
    SetInductorColumn(circuit, kSeries);
  }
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
