// From impedances to copper: the strip width of a line impedance, and the width and gap of an
// even/odd impedance pair, on a substrate at a frequency.
#pragma once

#include <optional>
#include <string>

#include "model/Realization.h"

namespace qelmor {

// The width (metres) whose dispersive line has impedance `ohms` at `hertz`, or the message why
// none exists on this board (for example a width below a micrometre or above 100 h).
struct WidthResult {
  std::optional<double> Width;
  std::string Refusal;
};
WidthResult WidthForImpedance(const Substrate& board, double ohms, double hertz);

// The width and gap (metres) whose dispersive coupled pair has even- and odd-mode impedances
// `even` and `odd` at `hertz`; or the message why none exists (a gap too tight to etch, an odd
// impedance above the even, a pair outside what the board can give).
struct CoupledDimensions {
  double Width = 0;
  double Gap = 0;
};
struct CoupledResult {
  std::optional<CoupledDimensions> Dimensions;
  std::string Refusal;
};
CoupledResult DimensionsForImpedances(const Substrate& board, double even, double odd,
                                      double hertz);

// The length (metres) of a line whose phase is `degrees` at `hertz` for an effective
// permittivity.
double LengthForDegrees(double degrees, double hertz, double effectivePermittivity);

// The narrowest gap and width a board house etches reliably, metres.
inline constexpr double kNarrowestGapMetres = 50e-6;
inline constexpr double kNarrowestWidthMetres = 50e-6;

}  // namespace qelmor
