#include "analyzer/Complex.h"

#include <cmath>

namespace qelmor {

// Through polar form, so a quotient that should be purely real or imaginary keeps the small
// residue the simulation's value of pi leaves in its other part.
Complex ComplexDiv(Complex a, Complex b) {
  return ComplexDivByPolar(a, RectToPolar(b));
}

Complex ComplexDivByPolar(Complex a, const Polar& divisor) {
  const Polar dividend = RectToPolar(a);
  const double magnitude = divisor.Magnitude == 0 ? 0 : dividend.Magnitude / divisor.Magnitude;
  const double angle = dividend.Angle - divisor.Angle;
  return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
}

// The angle is built quadrant by quadrant from the arc tangent, with pi/2 and pi taken from the
// simulation's value of pi; a negative zero compares equal to zero.
Polar RectToPolar(Complex z) {
  const double x = z.Re;
  const double y = z.Im;
  Polar polar;
  polar.Magnitude = std::sqrt(x * x + y * y);
  if (x == 0) {
    if (y > 0) {
      polar.Angle = kSimulationPi / 2;
    } else if (y < 0) {
      polar.Angle = -kSimulationPi / 2;
    } else {
      polar.Angle = 0;
    }
    return polar;
  }
  const double a = std::atan(y / x);
  if (x < 0 && y < 0) {
    polar.Angle = a - kSimulationPi;
  } else if (x < 0 && y > 0) {
    polar.Angle = kSimulationPi + a;
  } else if (x < 0) {
    polar.Angle = kSimulationPi;
  } else {
    polar.Angle = a;
  }
  return polar;
}

Complex PolarToRect(double magnitude, double angle) {
  return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
}

}  // namespace qelmor
