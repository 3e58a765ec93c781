// Kirschning and Jansen's closed forms for two equal coupled microstrips (1984, with their 1985
// corrections), built on Hammerstad and Jensen's zero-thickness single strip. Strip thickness
// enters through Jansen's even- and odd-mode width increments: the even mode widens by
// dW (1 - exp(-0.69 dW / dt) / 2), the odd mode by dt more, dt = 2 t h / (S er) being the
// capacitance of the facing strip walls; dW is Hammerstad and Jensen's single-strip increment.
// As in the single-strip model, the impedance takes the increments of the substrate and the
// permittivity is (Z in air / Z)^2 with the air impedance from the increments in air.
#include "microstrip/CoupledMicrostrip.h"

#include <algorithm>
#include <cmath>

#include "microstrip/MicrostripLine.h"
#include "microstrip/PhysicalConstants.h"
#include "microstrip/StripFormulas.h"

namespace qelmor {
namespace {

// Where the closed forms stay finite and smooth; outside their published range ModelValidity
// warns and the numbers are those of the nearest clamped geometry.
constexpr double kMinWidthRatio = 0.01;
constexpr double kMaxWidthRatio = 100;
constexpr double kMinGapRatio = 0.01;
constexpr double kMaxGapRatio = 1000;
constexpr double kMaxNormalizedHertz = 100;  // GHz mm

double Clamp(double value, double low, double high) {
  if (!(value > low)) return low;  // NaN too
  return std::min(value, high);
}

// Both modes of the zero-thickness pair, u = W/h and g = S/h.
struct ModePair {
  double EvenImpedance;
  double OddImpedance;
  double EvenPermittivity;
  double OddPermittivity;
};

ModePair ZeroThicknessPair(double u, double g, double er) {
  u = Clamp(u, kMinWidthRatio, kMaxWidthRatio);
  g = Clamp(g, kMinGapRatio, kMaxGapRatio);
  const double single = ZeroThicknessPermittivity(u, er);
  const double airSingle = AirStripImpedance(u);  // Z_L(0) sqrt(eps_eff(0))

  const double v = u * (20 + g * g) / (10 + g * g) + g * std::exp(-g);
  const double even = ZeroThicknessPermittivity(v, er);

  const double ao = 0.7287 * (single - (er + 1) / 2) * (1 - std::exp(-0.179 * u));
  const double bo = 0.747 * er / (0.15 + er);
  const double co = bo - (bo - 0.207) * std::exp(-0.414 * u);
  const double d0 = 0.593 + 0.694 * std::exp(-0.562 * u);
  const double odd = ((er + 1) / 2 + ao - single) * std::exp(-co * std::pow(g, d0)) + single;

  const double q1 = 0.8695 * std::pow(u, 0.194);
  const double q2 = 1 + 0.7519 * g + 0.189 * std::pow(g, 2.31);
  const double q3 = 0.1975 + std::pow(16.6 + std::pow(8.4 / g, 6), -0.387) +
                    std::log(std::pow(g, 10) / (1 + std::pow(g / 3.4, 10))) / 241;
  const double q4 =
      2 * q1 / q2 / (std::exp(-g) * std::pow(u, q3) + (2 - std::exp(-g)) * std::pow(u, -q3));
  const double q5 = 1.794 + 1.14 * std::log(1 + 0.638 / (g + 0.517 * std::pow(g, 2.43)));
  const double q6 = 0.2305 + std::log(std::pow(g, 10) / (1 + std::pow(g / 5.8, 10))) / 281.3 +
                    std::log(1 + 0.598 * std::pow(g, 1.154)) / 5.1;
  const double q7 = (10 + 190 * g * g) / (1 + 82.3 * g * g * g);
  const double q8 = std::exp(-6.5 - 0.95 * std::log(g) - std::pow(g / 0.15, 5));
  const double q9 = std::log(q7) * (q8 + 1 / 16.5);
  // The odd mode's gap term is fitted up to W/h = 10 and grows without bound past it when the
  // gap is wide too; wider strips take its value at 10, which keeps the wide-gap limit.
  const double uFit = std::min(u, 10.0);
  const double q10 =
      q4 - q5 / q2 * std::exp(Clamp(std::log(uFit) * q6 * std::pow(uFit, -q9), -50, 50));

  // Z_e,o(0) = Z_air,e,o / sqrt(eps_e,o) with Z_air = Z_L1 / (1 - Z_L1 Q / eta0); the
  // denominator stays positive for every clamped geometry, the floor only guards it.
  const double airEven = airSingle / std::max(1 - airSingle / kFreeSpaceImpedance * q4, 0.05);
  const double airOdd = airSingle / std::max(1 - airSingle / kFreeSpaceImpedance * q10, 0.05);
  return {airEven / std::sqrt(even), airOdd / std::sqrt(odd), even, odd};
}

struct ModeWidths {
  double Even;
  double Odd;
};

// Jansen's corrected widths of the two modes (normalized to h).
ModeWidths CorrectedWidths(double u, double g, double tn, double er) {
  if (!(tn > 0)) return {u, u};
  // Hammerstad and Jensen's single-strip increment on a board of er (er = 1 for air).
  const double strip = SubstrateWidthIncrease(AirWidthIncrease(u, tn), er);
  // The wall capacitance holds while S is well above 2 t; as the gap closes to below t the
  // increment levels off smoothly at the value of S = t (within 2 % of Jansen's at S = 2 t).
  const double walls = 2 * tn / (std::pow(std::pow(g, 4) + std::pow(tn, 4), 0.25) * er);
  const double even = strip * (1 - 0.5 * std::exp(-0.69 * strip / walls));
  return {u + even, u + even + walls};
}

struct Normalized {
  double H;  // metres
  double U;
  double G;
  double Tn;
  double Er;
};

Normalized NormalizedOf(const Substrate& board, double width, double gap) {
  const double h = board.HeightMetres > 0 ? board.HeightMetres : 1e-3;
  return {h, Clamp(width / h, kMinWidthRatio, kMaxWidthRatio),
          Clamp(gap / h, kMinGapRatio, kMaxGapRatio), Clamp(board.ThicknessMetres / h, 0, 1),
          Clamp(board.RelativePermittivity, 1, 1e3)};
}

// The mode impedances in air of the pair with thickness (the increments for er = 1).
ModePair AirPair(const Normalized& n) {
  const ModeWidths widths = CorrectedWidths(n.U, n.G, n.Tn, 1);
  return {ZeroThicknessPair(widths.Even, n.G, 1).EvenImpedance,
          ZeroThicknessPair(widths.Odd, n.G, 1).OddImpedance, 1, 1};
}

// The ratio the impedance dispersion raises to a power: about 1 in the models' range, held
// inside a band where the fitted numerator or denominator would change sign.
double DispersionRatio(double numerator, double denominator) {
  const double ratio = numerator / denominator;
  if (!std::isfinite(ratio)) return 1;
  return Clamp(ratio, 0.2, 5);
}

}  // namespace

CoupledProperties StaticCoupled(const Substrate& board, double width, double gap) {
  const Normalized n = NormalizedOf(board, width, gap);
  const ModeWidths widths = CorrectedWidths(n.U, n.G, n.Tn, n.Er);
  const ModePair air = AirPair(n);
  const double even = ZeroThicknessPair(widths.Even, n.G, n.Er).EvenImpedance;
  const double odd = ZeroThicknessPair(widths.Odd, n.G, n.Er).OddImpedance;
  CoupledProperties pair;
  pair.EvenImpedance = even;
  pair.OddImpedance = odd;
  pair.EvenPermittivity = Clamp(std::pow(air.EvenImpedance / even, 2), 1, n.Er);
  pair.OddPermittivity = Clamp(std::pow(air.OddImpedance / odd, 2), 1, n.Er);
  return pair;
}

CoupledProperties DispersiveCoupled(const Substrate& board, double width, double gap,
                                    double hertz) {
  const CoupledProperties statics = StaticCoupled(board, width, gap);
  const Normalized n = NormalizedOf(board, width, gap);
  // f h in GHz mm.
  const double fn = Clamp(hertz * n.H * 1e-6, 0, kMaxNormalizedHertz);
  if (!(fn > 0)) return statics;
  const double u = n.U;
  const double g = n.G;
  const double er = n.Er;

  // Effective permittivities: er - (er - eps(0)) / (1 + F).
  const PermittivityDispersionTerms single = PermittivityDispersion(u, er, fn);
  const double p5 = 0.334 * std::exp(-3.3 * std::pow(er / 15, 3)) + 0.746;
  const double p6 = p5 * std::exp(-std::pow(fn / 18, 0.368));
  const double p7 = 1 + 4.069 * p6 * std::pow(g, 0.479) *
                            std::exp(-1.347 * std::pow(g, 0.595) - 0.17 * std::pow(g, 2.5));
  const double fe = single.P1P2 * std::pow((single.P3P4 + 0.1844 * p7) * fn, 1.5763);
  const double p8 = 0.7168 * (1 + 1.076 / (1 + 0.0576 * (er - 1)));
  const double p9 = p8 - 0.7913 * (1 - std::exp(-std::pow(fn / 20, 1.424))) *
                             std::atan(2.481 * std::pow(er / 8, 0.946));
  const double p10 = 0.242 * std::pow(er - 1, 0.55);
  const double p11 =
      0.6366 * (std::exp(-0.3401 * fn) - 1) * std::atan(1.263 * std::pow(u / 3, 1.629));
  const double p12 = p9 + (1 - p9) / (1 + 1.183 * std::pow(u, 1.376));
  const double p13 = 1.695 * p10 / (0.414 + 1.605 * p10);
  const double p14 = 0.8928 + 0.1072 * (1 - std::exp(-0.42 * std::pow(fn / 20, 3.215)));
  const double p15 =
      std::abs(1 - 0.8928 * (1 + p11) * std::exp(-p13 * std::pow(g, 1.092)) * p12 / p14);
  const double fo = single.P1P2 * std::pow((single.P3P4 + 0.1844) * fn * p15, 1.5763);
  const double evenPermittivity = er - (er - statics.EvenPermittivity) / (1 + fe);
  const double oddPermittivity = er - (er - statics.OddPermittivity) / (1 + fo);

  // The single strip of the same width, static and at hertz: the even mode's impedance
  // dispersion follows its permittivity, the odd mode's impedance tends to its impedance.
  const LineProperties line0 = StaticLine(board, width);
  const LineProperties line = DispersiveLine(board, width, hertz);

  const double q11 = 0.893 * (1 - 0.3 / (1 + 0.7 * (er - 1)));
  const double f20 = std::pow(fn / 20, 4.91);
  const double q12 = 2.121 * f20 / (1 + q11 * f20) * std::exp(-2.87 * g) * std::pow(g, 0.902);
  const double q13 = 1 + 0.038 * std::pow(er / 8, 5.1);
  const double e15 = std::pow(er / 15, 4);
  const double q14 = 1 + 1.203 * e15 / (1 + e15);
  const double q15 =
      1.887 * std::exp(-1.5 * std::pow(g, 0.84)) * std::pow(g, q14) /
      (1 + 0.41 * std::pow(fn / 15, 3) * std::pow(u, 2 / q13) / (0.125 + std::pow(u, 1.626 / q13)));
  const double q16 = (1 + 9 / (1 + 0.403 * std::pow(er - 1, 2))) * q15;
  const double q17 = 0.394 * (1 - std::exp(-1.47 * std::pow(u / 7, 0.672))) *
                     (1 - std::exp(-4.25 * std::pow(fn / 20, 1.87)));
  const double q18 =
      0.61 * (1 - std::exp(-2.13 * std::pow(u / 8, 1.593))) / (1 + 6.544 * std::pow(g, 4.17));
  const double q19 =
      0.21 * std::pow(g, 4) /
      ((1 + 0.18 * std::pow(g, 4.9)) * (1 + 0.1 * u * u) * (1 + std::pow(fn / 24, 3)));
  const double q20 = (0.09 + 1 / (1 + 0.1 * std::pow(er - 1, 2.7))) * q19;
  const double u25 = std::pow(u, 2.5);
  const double q21 =
      std::abs(1 - 42.54 * std::pow(g, 0.133) * std::exp(-0.812 * g) * u25 / (1 + 0.033 * u25));
  const double qe = 0.016 + std::pow(0.0514 * er * q21, 4.524);
  const double de = ImpedanceDispersionOffset(qe, u, er, fn);
  const double ce = ImpedanceDispersionPower(u, er, fn) - q12 + q16 - q17 + q18 + q20;
  // Q0 is the single strip's R17.
  const double q0 = ImpedanceDispersionExponent(u, er, fn);
  // The corrected form: the denominator takes the static eps_eff of the single strip.
  const double evenRatio =
      DispersionRatio(0.9408 * std::pow(line.EffectivePermittivity, ce) - 0.9603,
                      (0.9408 - de) * std::pow(line0.EffectivePermittivity, ce) - 0.9603);
  const double evenImpedance = statics.EvenImpedance * std::pow(evenRatio, q0);

  const double er1 = er - 1;
  const double q29 = 15.16 / (1 + 0.196 * er1 * er1);
  const double e13 = std::pow(er1 / 13, 12);
  const double q26 = 30 - 22.2 * e13 / (1 + 3 * e13) - q29;
  const double er15 = std::pow(er1, 1.5);
  const double q27 = 0.4 * std::pow(g, 0.84) * (1 + 2.5 * er15 / (5 + er15));
  const double er3 = er1 * er1 * er1;
  const double q28 = 0.149 * er3 / (94.5 + 0.038 * er3);
  const double q22 = 0.925 * std::pow(fn / q26, 1.536) / (1 + 0.3 * std::pow(fn / 30, 1.536));
  const double q23 =
      1 + 0.005 * fn * q27 / ((1 + 0.812 * std::pow(fn / 15, 1.9)) * (1 + 0.025 * u * u));
  const double u894 = std::pow(u, 0.894);
  const double q24 =
      2.506 * q28 * u894 / (3.575 + u894) * std::pow((1 + 1.3 * u) * fn / 99.25, 4.29);
  const double q25 = 0.3 * fn * fn / (10 + fn * fn) * (1 + 2.333 * er1 * er1 / (5 + er1 * er1));
  const double oddImpedance =
      line.Impedance +
      (statics.OddImpedance * std::pow(oddPermittivity / statics.OddPermittivity, q22) -
       line.Impedance * q23) /
          (1 + q24 + std::pow(0.46 * g, 2.2) * q25);

  CoupledProperties pair;
  pair.EvenPermittivity = Clamp(evenPermittivity, 1, er);
  pair.OddPermittivity = Clamp(oddPermittivity, 1, er);
  pair.EvenImpedance = std::isfinite(evenImpedance) ? evenImpedance : statics.EvenImpedance;
  pair.OddImpedance = std::isfinite(oddImpedance)
                          ? std::max(oddImpedance, 0.05 * statics.OddImpedance)
                          : statics.OddImpedance;
  return pair;
}

CoupledProperties AirCoupled(const Substrate& board, double width, double gap) {
  const ModePair air = AirPair(NormalizedOf(board, width, gap));
  CoupledProperties pair;
  pair.EvenImpedance = air.EvenImpedance;
  pair.OddImpedance = air.OddImpedance;
  return pair;
}

}  // namespace qelmor
