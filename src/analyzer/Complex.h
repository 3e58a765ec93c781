// Complex numbers in rectangular and polar form, as the simulator computes with them.
#pragma once

namespace qelmor {

// The value of pi of the simulation and its complex arithmetic.
inline constexpr double kSimulationPi = 3.141592654;

struct Complex {
  double Re = 0;
  double Im = 0;
};

struct Polar {
  double Magnitude = 0;
  double Angle = 0;  // radians, in (-pi, pi]
};

// Inline: the sweep calls them for every element at every point.
inline Complex ComplexAdd(Complex a, Complex b) {
  return {a.Re + b.Re, a.Im + b.Im};
}
inline Complex ComplexSub(Complex a, Complex b) {
  return {a.Re - b.Re, a.Im - b.Im};
}
inline Complex ComplexMul(Complex a, Complex b) {
  return {a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + b.Re * a.Im};
}
Polar RectToPolar(Complex z);
// a / b through polar form; (0, 0) when b is 0.
Complex ComplexDiv(Complex a, Complex b);
// The same with b already in polar form, for several quotients of one divisor.
Complex ComplexDivByPolar(Complex a, const Polar& divisor);
Complex PolarToRect(double magnitude, double angle);

}  // namespace qelmor
