// What the lumped ladder designs share beyond the designer rules: which positions are in
// series, the ladder's values and elements and the refusal of a frequency answer.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/CircuitDescription.h"
#include "model/DesignPi.h"
#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

// The order N of the ladder: FilterOrder as the whole number the run checked it to be.
int LadderOrder(const DesignState& state);

// Position 1..N of a ladder is in series when it has the parity of the leading element:
// odd positions with a series leading element, even positions otherwise.
bool IsSeriesPosition(int leadingElement, int position);

// g(N+1) of a prototype designed for a 1 ohm source and a load of `ratio` ohm: the load as a
// resistance after a shunt element N, as a conductance (1/ratio) after a series one.
double PrototypeLoadTermination(int leadingElement, int order, double ratio);

// The SI values of ladder positions 1..last: seriesValue(g) for the positions in series,
// shuntValue(g) for the others, g the prototype value of the position.
using PrototypeToValue = std::function<double(double g)>;
std::array<double, kPositionSlots> LadderValues(const DesignState& state, int last,
                                                const PrototypeToValue& seriesValue,
                                                const PrototypeToValue& shuntValue);

// The elements of ladder positions 1..order in cascade order: a series position runs from its
// node to the next, a shunt one from its node to ground; element(position, series, nodes)
// gives each its kind and values.
using LadderElementAt = std::function<NetworkElement(int position, bool series, ElementNodes)>;
Network LadderNetwork(int leadingElement, int order, const LadderElementAt& element);

// A ladder of two element kinds from the SI values of its positions: shown[p] takes the value
// of positions 1..lastShown in its kind's unit, and the list holds positions 1..order as the
// shown value times that unit's scale, the value the simulator has always taken.
struct LadderKind {
  ElementKind Kind;
  double Scale;  // SI per shown unit
};
Network ShownLadder(int leadingElement, int order, int lastShown,
                    const std::array<double, kPositionSlots>& siValue, LadderKind series,
                    LadderKind shunt, std::array<double, kPositionSlots>& shown);

// "Please enter the " + word + ":", the prompt for a cutoff or band-edge frequency.
std::string FrequencyPrompt(const std::string& word);
// The message box for a cutoff or band-edge answer outside its range.
void RefuseFrequencyAnswer(Dialogs& dialogs, const std::string& answer);
// The message box for an answer whose design has a value that cannot be written, such as an
// inductance that overflows; the prompt then asks again.
void RefuseFrequencyForDesign(Dialogs& dialogs, const std::string& answer);

}  // namespace qelmor
