// What the tune window's row of one value shows and reads: the slider's logarithmic scale, the
// words for the value's kind, the unit its box is in, and the reading of a typed value with the
// message that refuses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Network.h"
#include "tune/TuneParameters.h"

namespace qelmor {

// The slider's positions from kTuneLowFactor (0) to kTuneHighFactor (kTuneSliderSteps) times the
// design value, each step the same ratio.
inline constexpr int kTuneSliderSteps = 1000;
double SliderValue(double design, int position);
int SliderPosition(double design, double value);

// What the value is: "inductance (series L)", "capacitance (shunt C)", "even-mode impedance",
// "length".
std::string TuneKindText(const TuneParameter& parameter, const Network& network);

// The box's unit: inductances and capacitances in the engineering prefix of their design value
// ("nH", "pF"), impedances and lengths as they are ("ohm", "deg").
std::string TuneEntryUnit(const TuneParameter& parameter);
// A value as the box shows it, in that unit with six significant digits.
std::string TuneEntryText(const TuneParameter& parameter, double value);

// A typed value in base units, or the message that refuses it: a number in the box's unit, or
// with a prefix or unit word of its own, inside the tune range. Blanks are left out.
struct TuneEntryReading {
  std::optional<double> Value;
  std::string Problem;
};
TuneEntryReading ReadTuneEntry(const TuneParameter& parameter, std::string_view typed);

}  // namespace qelmor
