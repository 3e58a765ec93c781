// The losses of microstrip lines, in nepers per metre: the conductor's from its surface
// resistance (conductivity, skin depth and the copper's thickness), the dielectric's from tan
// delta.
#pragma once

#include "model/Realization.h"

namespace qelmor {

// The skin depth of the copper at `hertz`, metres.
double SkinDepth(const Substrate& board, double hertz);
// The surface resistance of copper `ThicknessMetres` thick at `hertz`, ohm per square: the
// thick-conductor value sqrt(pi f mu0 / sigma) rising as the copper gets thinner than a few skin
// depths.
double SurfaceResistance(const Substrate& board, double hertz);

// Wheeler's incremental-inductance rule: every copper wall recedes by half a skin depth, and the
// inductance that adds is the conductor's. The step the walls recede by (metres): the skin depth,
// but never more than a tenth of `smallestDimension` (at low frequencies the rule's derivative is
// then taken over that step).
double RecessionStep(const Substrate& board, double hertz, double smallestDimension);
// The resistance per metre of a strip whose impedance in air grew by `addedAirImpedance` ohm when
// its walls receded by `step`: R' = 2 Rs dL' / (mu0 step), dL' = dZ_air / c0.
double WheelerResistance(double surfaceResistance, double step, double addedAirImpedance);

// A single strip of `width` whose line has `effectivePermittivity` and `impedance` at `hertz`.
double LineConductorLoss(const Substrate& board, double width, double impedance,
                         double effectivePermittivity, double hertz);
double DielectricLoss(const Substrate& board, double effectivePermittivity, double hertz);

struct ModeLosses {
  double Even = 0;  // Np/m, conductor and dielectric together
  double Odd = 0;
};
// Both modes of a coupled pair at `hertz`, conductor and dielectric loss added.
ModeLosses CoupledLoss(const Substrate& board, double width, double gap, double hertz);

struct CoupledProperties;
// The same rule for a sweep of one pair: what does not depend on frequency (the mode impedances
// in air) found once, and each point's dispersive modes passed in as the sweep has them.
class CoupledPairLoss {
 public:
  CoupledPairLoss(const Substrate& board, double width, double gap);
  // `modes` is DispersiveCoupled of the same pair at `hertz`.
  ModeLosses At(double hertz, const CoupledProperties& modes) const;

 private:
  Substrate Board;
  double Width = 0;
  double Gap = 0;
  double AirEven = 0;  // ohm, the pair's mode impedances in air
  double AirOdd = 0;
  bool Usable = false;
};

}  // namespace qelmor
