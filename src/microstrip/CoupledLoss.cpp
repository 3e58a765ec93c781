// The losses of each mode of a coupled pair. Conductor: Wheeler's incremental inductance rule on
// the mode impedances in air, every copper wall receding by half a skin depth (W - d, t - d,
// h + d, S + d), R' = 2 Rs dL' / (mu0 d), alpha = R' / (2 Z). Dielectric: the single-strip
// rule on each mode's eps_eff.
#include <algorithm>
#include <cmath>

#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/LineLoss.h"

namespace qelmor {
namespace {

// A conductor loss that came out of no finite number counts as none, leaving the dielectric's.
double FiniteOrNone(double alpha) {
  return std::isfinite(alpha) ? alpha : 0;
}

}  // namespace

CoupledPairLoss::CoupledPairLoss(const Substrate& board, double width, double gap)
    : Board(board), Width(width), Gap(gap) {
  Usable = width > 0 && gap > 0 && board.HeightMetres > 0;
  if (!Usable) return;
  const CoupledProperties air = AirCoupled(board, width, gap);
  AirEven = air.EvenImpedance;
  AirOdd = air.OddImpedance;
}

ModeLosses CoupledPairLoss::At(double hertz, const CoupledProperties& modes) const {
  ModeLosses losses;
  if (!(hertz > 0) || !Usable) return losses;
  const double resistance = SurfaceResistance(Board, hertz);
  double evenConductor = 0;
  double oddConductor = 0;
  // Perfect copper (no surface resistance) has no conductor loss, whatever its skin depth.
  if (resistance > 0 && std::isfinite(resistance)) {
    const double step = RecessionStep(Board, hertz, std::min({Width, Gap, Board.HeightMetres}));
    Substrate receded = Board;
    receded.HeightMetres = Board.HeightMetres + step;
    receded.ThicknessMetres = std::max(Board.ThicknessMetres - step, 0.0);
    const CoupledProperties airReceded = AirCoupled(receded, Width - step, Gap + step);

    // Per strip: the inductance the receding walls add to each mode.
    const double evenResistance =
        WheelerResistance(resistance, step, airReceded.EvenImpedance - AirEven);
    const double oddResistance =
        WheelerResistance(resistance, step, airReceded.OddImpedance - AirOdd);
    evenConductor = FiniteOrNone(evenResistance / (2 * modes.EvenImpedance));
    oddConductor = FiniteOrNone(oddResistance / (2 * modes.OddImpedance));
  }
  losses.Even = evenConductor + DielectricLoss(Board, modes.EvenPermittivity, hertz);
  losses.Odd = oddConductor + DielectricLoss(Board, modes.OddPermittivity, hertz);
  return losses;
}

ModeLosses CoupledLoss(const Substrate& board, double width, double gap, double hertz) {
  const CoupledPairLoss rule(board, width, gap);
  if (!(hertz > 0)) return {};
  return rule.At(hertz, DispersiveCoupled(board, width, gap, hertz));
}

}  // namespace qelmor
