// The skin depth and surface resistance of the copper, Wheeler's incremental-inductance rule for
// a single strip's conductor loss and the filling-factor rule for its dielectric loss.
#include "microstrip/LineLoss.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "microstrip/MicrostripLine.h"
#include "microstrip/PhysicalConstants.h"

namespace qelmor {
namespace {

constexpr double kPi = std::numbers::pi;
// The share of the smallest dimension the walls recede by at the most.
constexpr double kLargestStep = 0.1;

}  // namespace

double SkinDepth(const Substrate& board, double hertz) {
  if (!(hertz > 0) || !(board.Conductivity > 0)) return std::numeric_limits<double>::infinity();
  return 1 / std::sqrt(kPi * hertz * kMagneticConstant * board.Conductivity);
}

double SurfaceResistance(const Substrate& board, double hertz) {
  // No frequency or perfect copper: no loss.
  if (!(hertz > 0) || !(board.Conductivity > 0) || !std::isfinite(board.Conductivity)) return 0;
  const double depth = SkinDepth(board, hertz);
  const double thick = 1 / (board.Conductivity * depth);
  const double x = board.ThicknessMetres / depth;
  // A strip given no thickness is the idealized sheet of the zero-thickness models; copper many
  // skin depths thick carries the whole current in its skin (coth tends to 1).
  if (!(x > 0) || x > 20) return thick;
  const std::complex<double> z(x, x);
  const std::complex<double> value = std::complex<double>(1, 1) * std::cosh(z) / std::sinh(z);
  return thick * value.real();
}

double RecessionStep(const Substrate& board, double hertz, double smallestDimension) {
  const double depth = SkinDepth(board, hertz);
  const double skin =
      std::isfinite(depth) && depth > 0 ? depth : std::numeric_limits<double>::infinity();
  return std::min(skin, kLargestStep * smallestDimension);
}

double WheelerResistance(double surfaceResistance, double step, double addedAirImpedance) {
  return 2 * surfaceResistance * std::max(addedAirImpedance, 0.0) /
         (kMagneticConstant * step * kSpeedOfLight);
}

double LineConductorLoss(const Substrate& board, double width, double impedance,
                         double effectivePermittivity, double hertz) {
  (void)effectivePermittivity;  // the rule works on the line in air and the given impedance
  const double h = board.HeightMetres;
  if (!(hertz > 0) || !(width > 0) || !(h > 0) || !(impedance > 0)) return 0;
  const double resistance = SurfaceResistance(board, hertz);
  if (!(resistance > 0) || !std::isfinite(resistance)) return 0;
  const double step = RecessionStep(board, hertz, std::min(width, h));
  if (!(step > 0)) return 0;

  Substrate receded = board;
  receded.HeightMetres = h + step;
  receded.ThicknessMetres = std::max(board.ThicknessMetres - step, 0.0);
  const double added = AirLineImpedance(receded, width - step) - AirLineImpedance(board, width);
  const double alpha = WheelerResistance(resistance, step, added) / (2 * impedance);
  return std::isfinite(alpha) ? alpha : 0;
}

double DielectricLoss(const Substrate& board, double effectivePermittivity, double hertz) {
  const double er = board.RelativePermittivity;
  const double eps = effectivePermittivity;
  if (!(hertz > 0) || !(board.LossTangent > 0) || !(eps >= 1) || !(er >= 1)) return 0;
  const double k0 = 2 * kPi * hertz / kSpeedOfLight;
  // The filling factor (eps_eff - 1) / (er - 1), the whole field in the dielectric for er = 1.
  const double filling = er - 1 > 1e-12 ? std::clamp((eps - 1) / (er - 1), 0.0, 1.0) : 1.0;
  const double alpha = k0 * er * filling * board.LossTangent / (2 * std::sqrt(eps));
  return std::isfinite(alpha) ? alpha : 0;
}

}  // namespace qelmor
