// Hammerstad and Jensen's quasi-static line (zero-thickness impedance and permittivity, with
// their strip-thickness correction), Kirschning and Jansen's dispersion of eps_eff and Jansen and
// Kirschning's matching dispersion of the power-current impedance.
#include "microstrip/MicrostripLine.h"

#include <algorithm>
#include <cmath>

#include "microstrip/StripFormulas.h"

namespace qelmor {
namespace {

// The formulas hold for positive finite ratios; far outside any published range they are only
// kept finite (a(u) turns the permittivity over below about 1e-9).
constexpr double kSmallestRatio = 1e-6;
constexpr double kLargestRatio = 1e6;

double Ratio(double value) {
  if (!(value > kSmallestRatio)) return kSmallestRatio;
  return std::min(value, kLargestRatio);
}

// The board's er, never below that of air.
double Permittivity(const Substrate& board) {
  return std::isfinite(board.RelativePermittivity) ? std::max(board.RelativePermittivity, 1.0)
                                                   : 1.0;
}

double WidthRatio(const Substrate& board, double width) {
  return Ratio(width / board.HeightMetres);
}

// t/h; zero for a strip of no thickness.
double ThicknessRatio(const Substrate& board) {
  const double t = board.ThicknessMetres / board.HeightMetres;
  if (!(t > 0)) return 0;
  return std::min(t, kLargestRatio);
}

struct StaticValues {
  double Impedance;
  double Permittivity;
};

StaticValues Static(double u, double t, double er) {
  const double du1 = AirWidthIncrease(u, t);
  const double dur = SubstrateWidthIncrease(du1, er);
  const double u1 = u + du1;
  const double ur = u + dur;
  const double air1 = AirStripImpedance(u1);
  const double airR = AirStripImpedance(ur);
  const double epsR = ZeroThicknessPermittivity(ur, er);
  return {airR / std::sqrt(epsR), epsR * (air1 / airR) * (air1 / airR)};
}

// f*h in GHz*mm, the unit the dispersion fits are written in.
double NormalizedFrequency(double hertz, double height) {
  const double fn = hertz * height * 1e-6;
  return fn > 0 && std::isfinite(fn) ? fn : 0;
}

// Kirschning and Jansen: eps_eff(f) from eps_eff(0).
double DispersivePermittivity(double u, double er, double staticEps, double fn) {
  const PermittivityDispersionTerms terms = PermittivityDispersion(u, er, fn);
  const double p = terms.P1P2 * std::pow((0.1844 + terms.P3P4) * fn, 1.5763);
  return er - (er - staticEps) / (1 + p);
}

// Jansen and Kirschning: Z0(f) / Z0(0) of the power-current impedance.
double ImpedanceDispersion(double u, double er, double staticEps, double eps, double fn) {
  const double r4 = 0.016 + std::pow(0.0514 * er, 4.524);
  const double r8 = ImpedanceDispersionPower(u, er, fn);
  const double r9 = ImpedanceDispersionOffset(r4, u, er, fn);
  const double r13 = 0.9408 * std::pow(eps, r8) - 0.9603;
  const double r14 = (0.9408 - r9) * std::pow(staticEps, r8) - 0.9603;
  const double r17 = ImpedanceDispersionExponent(u, er, fn);
  const double ratio = std::pow(r13 / r14, r17);
  // Near er = 1 the two terms can cross zero apart; there the line has no dispersion to speak of.
  return std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}

}  // namespace

LineProperties StaticLine(const Substrate& board, double width) {
  const StaticValues line =
      Static(WidthRatio(board, width), ThicknessRatio(board), Permittivity(board));
  return {line.Impedance, line.Permittivity};
}

LineProperties DispersiveLine(const Substrate& board, double width, double hertz) {
  const double u = WidthRatio(board, width);
  const double er = Permittivity(board);
  const StaticValues still = Static(u, ThicknessRatio(board), er);
  const double fn = NormalizedFrequency(hertz, board.HeightMetres);
  if (fn == 0) return {still.Impedance, still.Permittivity};
  const double eps = DispersivePermittivity(u, er, still.Permittivity, fn);
  if (!std::isfinite(eps)) return {still.Impedance, still.Permittivity};
  const double impedance =
      still.Impedance * ImpedanceDispersion(u, er, still.Permittivity, eps, fn);
  return {std::isfinite(impedance) ? impedance : still.Impedance, eps};
}

double AirLineImpedance(const Substrate& board, double width) {
  const double u = WidthRatio(board, width);
  return AirStripImpedance(u + AirWidthIncrease(u, ThicknessRatio(board)));
}

}  // namespace qelmor
