// What the lumped ladder designs share beyond the designer rules: pi as the design formulas
// take it, which positions are in series, the keyword columns of the ladder kinds and the
// refusal of a frequency answer.
#pragma once

#include <string>

#include "model/CircuitDescription.h"
#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

// pi as every design formula takes it, and 2 pi (6.28318).
inline constexpr double kDesignPi = 3.14159;
inline constexpr double kDesignTwoPi = 2 * kDesignPi;

// The order N of the ladder: FilterOrder as the whole number the run checked it to be.
int LadderOrder(const DesignState& state);

// Position 1..N of a ladder is in series when it has the parity of the leading element:
// odd positions with LeadingElement 1, even positions otherwise.
bool IsSeriesPosition(int leadingElement, int position);

// g(N+1) of a prototype designed for a 1 ohm source and a load of `ratio` ohm: the load as a
// resistance after a shunt element N, as a conductance (1/ratio) after a series one.
double PrototypeLoadTermination(int leadingElement, int order, double ratio);

// Keyword, value prefix and PSPICE letter of the shunt column 0 and the series column 1:
// capacitors in the shunt arms (low pass) or in the series arms (high pass).
void SetLadderKeywords(CircuitDescription& circuit, bool seriesCapacitors);

// "Please enter the " + word + ":", the prompt for a cutoff or band-edge frequency.
std::string FrequencyPrompt(const std::string& word);
// The message box for a cutoff or band-edge answer outside its range.
void RefuseFrequencyAnswer(Dialogs& dialogs, const std::string& answer);
// The message box for an answer whose design has a value that cannot be written, such as an
// inductance that overflows; the prompt then asks again.
void RefuseFrequencyForDesign(Dialogs& dialogs, const std::string& answer);

}  // namespace qelmor
