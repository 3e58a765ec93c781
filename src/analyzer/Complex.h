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

Complex ComplexAdd(Complex a, Complex b);
Complex ComplexSub(Complex a, Complex b);
Complex ComplexMul(Complex a, Complex b);
// a / b through polar form; (0, 0) when b is 0.
Complex ComplexDiv(Complex a, Complex b);
Polar RectToPolar(Complex z);
Complex PolarToRect(double magnitude, double angle);

}  // namespace qelmor
