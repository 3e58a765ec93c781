// The short texts of the realization's messages: a length in um or mm, an impedance in ohm and
// the board a message is about, rounded to what an engineer reads.
#pragma once

#include <string>

#include "model/Realization.h"

namespace qelmor {

// Three significant digits, in um below a millimetre and in mm from there: "12 um", "1.6 mm".
std::string LengthText(double metres);
// Three significant digits, no unit: "0.05", "4.4", "31.2".
std::string ValueText(double value);
// Four significant digits: "3 ohm", "49.87 ohm".
std::string OhmText(double ohms);
// "h = 1.6 mm, er = 4.4".
std::string BoardText(const Substrate& board);

}  // namespace qelmor
