// Hammerstad and Jensen 1980 (zero-thickness strip, thickness correction), Kirschning and Jansen
// 1982 (dispersion of eps_eff) and Jansen and Kirschning's matching dispersion of Z0.
#include "microstrip/StripFormulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "microstrip/PhysicalConstants.h"

namespace qelmor {
namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

double AirStripImpedance(double u) {
  const double f = 6 + (2 * kPi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
  return kFreeSpaceImpedance / (2 * kPi) * std::log(f / u + std::sqrt(1 + 4 / (u * u)));
}

double ZeroThicknessPermittivity(double u, double er) {
  const double u4 = std::pow(u, 4);
  const double a = 1 + std::log((u4 + std::pow(u / 52, 2)) / (u4 + 0.432)) / 49 +
                   std::log(1 + std::pow(u / 18.1, 3)) / 18.7;
  const double b = 0.564 * std::pow((er - 0.9) / (er + 3), 0.053);
  return (er + 1) / 2 + (er - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

double AirWidthIncrease(double u, double t) {
  if (!(t > 0)) return 0;
  const double coth = 1 / std::tanh(std::sqrt(6.517 * u));
  return t / kPi * std::log(1 + 4 * std::numbers::e / (t * coth * coth));
}

double SubstrateWidthIncrease(double airIncrease, double er) {
  return 0.5 * (1 + 1 / std::cosh(std::sqrt(er - 1))) * airIncrease;
}

PermittivityDispersionTerms PermittivityDispersion(double u, double er, double fn) {
  const double p1 = 0.27488 + (0.6315 + 0.525 / std::pow(1 + 0.0157 * fn, 20)) * u -
                    0.065683 * std::exp(-8.7513 * u);
  const double p2 = 0.33622 * (1 - std::exp(-0.03442 * er));
  const double p3 = 0.0363 * std::exp(-4.6 * u) * (1 - std::exp(-std::pow(fn / 38.7, 4.97)));
  const double p4 = 1 + 2.751 * (1 - std::exp(-std::pow(er / 15.916, 8)));
  return {p1 * p2, p3 * p4};
}

double ImpedanceDispersionPower(double u, double er, double fn) {
  const double r3 = 4.766 * std::exp(-3.228 * std::pow(u, 0.641));
  return 1 + 1.275 * (1 - std::exp(-0.004625 * r3 * std::pow(er, 1.674) *
                                   std::pow(fn / 18.365, 2.745)));
}

double ImpedanceDispersionOffset(double r4, double u, double er, double fn) {
  const double r5 = std::pow(fn / 28.843, 12);
  const double r6 = std::min(22.2 * std::pow(u, 1.92), 20.0);
  const double e6 = std::pow(er - 1, 6);
  return 5.086 * r4 * r5 / (0.3838 + 0.386 * r4) * std::exp(-r6) / (1 + 1.2992 * r5) * e6 /
         (1 + 10 * e6);
}

double ImpedanceDispersionExponent(double u, double er, double fn) {
  const double r1 = std::min(0.03891 * std::pow(er, 1.4), 20.0);
  const double r2 = std::min(0.267 * std::pow(u, 7), 20.0);
  const double r7 = 1.206 - 0.3144 * std::exp(-r1) * (1 - std::exp(-r2));
  const double r10 = 0.00044 * std::pow(er, 2.136) + 0.0184;
  const double x6 = std::pow(fn / 19.47, 6);
  const double r11 = x6 / (1 + 0.0962 * x6);
  const double r12 = 1 / (1 + 0.00245 * u * u);
  const double r15 = 0.707 * r10 * std::pow(fn / 12.3, 1.097);
  const double r16 = 1 + 0.0503 * er * er * r11 * (1 - std::exp(-std::pow(u / 15, 6)));
  return r7 * (1 - 1.1241 * r12 / r16 * std::exp(-0.026 * std::pow(fn, 1.15656) - r15));
}

}  // namespace qelmor
