// Hammerstad and Jensen's single-strip closed forms and Kirschning and Jansen's dispersion terms,
// shared by the single-strip and the coupled-pair models. Everything is dimensionless: u = W/h,
// t = t/h, er the board's permittivity and fn = f*h in GHz*mm; callers keep the inputs inside
// the range where the formulas stay finite.
#pragma once

namespace qelmor {

// Z01(u): the impedance of a zero-thickness strip in air, ohm.
double AirStripImpedance(double u);
// eps_eff(u, er) of a zero-thickness strip.
double ZeroThicknessPermittivity(double u, double er);
// delta u1: the width increase of a strip t/h thick in air; zero for a strip of no thickness.
double AirWidthIncrease(double u, double t);
// delta ur: the same increase on a substrate of er, from the increase in air.
double SubstrateWidthIncrease(double airIncrease, double er);

// The products P1 P2 and P3 P4 of Kirschning and Jansen's dispersion of eps_eff: the single
// strip's F is P1 P2 ((0.1844 + P3 P4) fn)^1.5763.
struct PermittivityDispersionTerms {
  double P1P2;
  double P3P4;
};
PermittivityDispersionTerms PermittivityDispersion(double u, double er, double fn);

// Jansen and Kirschning's dispersion of the impedance, Z(f) / Z(0) = (R13 / R14)^R17 with
// R13 = 0.9408 eps(f)^R8 - 0.9603 and R14 = (0.9408 - R9) eps(0)^R8 - 0.9603.
// R8: the power of eps_eff in both terms.
double ImpedanceDispersionPower(double u, double er, double fn);
// R9 from R4 (the coupled pair's even mode passes its own R4).
double ImpedanceDispersionOffset(double r4, double u, double er, double fn);
// R17: the exponent of the ratio.
double ImpedanceDispersionExponent(double u, double er, double fn);

}  // namespace qelmor
