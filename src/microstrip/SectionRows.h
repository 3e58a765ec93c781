// The rows of the realization window's table: which piece each section is, its impedances and
// its width, gap and length in millimetres and in mils, as texts.
#pragma once

#include <string>
#include <vector>

#include "model/Realization.h"

namespace qelmor {

struct SectionRow {
  std::string Piece;                     // "Feed in", "Section 2", "Line 1", "Feed out"
  std::string Impedance;                 // "ZE / ZO" of a coupled pair, Z of a line or a feed, ohm
  std::string WidthMm, GapMm, LengthMm;  // three decimals; "-" for the gap of a single strip
  std::string WidthMil, GapMil, LengthMil;  // one decimal
};

// One row for each section in cascade order; the feeds show the port resistances.
std::vector<SectionRow> SectionRows(const MicrostripRealization& realization, double sourceOhms,
                                    double loadOhms);

// A value with exactly `decimals` decimals, rounded half away from zero: 1.6 gives "1.600".
std::string FixedDecimals(double value, int decimals);

}  // namespace qelmor
