// The limits a user types for the Monte Carlo yield when the design has no mask of its own: a
// pass band (from, to, the most loss) and stop bands below and above it (edge, the least
// attenuation), each left out when its boxes are empty.
#pragma once

#include <optional>
#include <string>

#include "model/DesignMask.h"

namespace qelmor {

// The boxes as typed. Frequencies are read as the frequency boxes read them, with an SI prefix
// and "Hz" ("100MHz", "1.5GHz"); a plain number is hertz. Losses are in dB, 0 or above.
struct TypedMaskTexts {
  std::string PassFrom;  // empty: the pass band starts at 0 Hz (a low pass)
  std::string PassTo;    // empty: the pass band has no upper edge (a high pass)
  std::string PassLossDb;
  std::string StopBelowHertz, StopBelowDb;
  std::string StopAboveHertz, StopAboveDb;
};

// The mask's areas in |S21| dB (the pass band below -loss, the stop bands above -attenuation),
// or the message naming the box that cannot be used. Every box empty gives the empty mask.
struct TypedMaskReading {
  std::optional<DesignMask> Mask;
  std::string Problem;
};
TypedMaskReading ReadTypedMask(const TypedMaskTexts& texts);

}  // namespace qelmor
