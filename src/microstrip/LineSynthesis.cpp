#include "microstrip/LineSynthesis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/DimensionText.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/PhysicalConstants.h"

namespace qelmor {
namespace {

// The search covers strips and gaps from a micrometre to a hundred board heights.
constexpr double kSmallestSearched = 1e-6;
constexpr double kWidestInHeights = 100;
// A solve is done when the logarithms of the impedances match to this.
constexpr double kSettled = 1e-13;
// A solve that stalls closer than this still meets every target to far better than a part in 1e9.
constexpr double kAcceptable = 1e-11;

bool Finite(double value) {
  return std::isfinite(value);
}

bool UsableBoard(const Substrate& board) {
  return Finite(board.RelativePermittivity) && board.RelativePermittivity >= 1 &&
         Finite(board.HeightMetres) && board.HeightMetres > 0 && Finite(board.ThicknessMetres) &&
         board.ThicknessMetres >= 0;
}

std::string BoardProblem(const Substrate& board) {
  return "The substrate (" + BoardText(board) +
         ") cannot carry a line: er must be at least 1 and h positive.";
}

bool UsableFrequency(double hertz) {
  return Finite(hertz) && hertz >= 0;
}

const char* const kFrequencyProblem = "The frequency of a line must be a finite number of hertz.";

// Hammerstad's closed-form synthesis of W/h for a thin strip (after Wheeler): the starting
// point of the solve.
double ClosedFormWidthRatio(double ohms, double er) {
  const double a = ohms / 60 * std::sqrt((er + 1) / 2) + (er - 1) / (er + 1) * (0.23 + 0.11 / er);
  const double narrow = 8 * std::exp(a) / (std::exp(2 * a) - 2);
  if (Finite(narrow) && narrow > 0 && narrow <= 2) return narrow;
  const double b = 377 * std::numbers::pi / (2 * ohms * std::sqrt(er));
  const double wide =
      2 / std::numbers::pi *
      (b - 1 - std::log(2 * b - 1) + (er - 1) / (2 * er) * (std::log(b - 1) + 0.39 - 0.61 / er));
  return Finite(wide) && wide > 0 ? wide : 1;
}

// The root of a function that changes sign between lo and hi, started at `start`: regula falsi
// with the Illinois weighting, which keeps the bracket and converges superlinearly. Returns the
// best point found and its value.
struct Root {
  double X = 0;
  double Value = 0;
};
Root BracketedRoot(const std::function<double(double)>& f, double lo, double fLo, double hi,
                   double fHi, double start) {
  Root best = std::fabs(fLo) < std::fabs(fHi) ? Root{lo, fLo} : Root{hi, fHi};
  if (start > lo && start < hi) {
    const double fStart = f(start);
    if (Finite(fStart)) {
      if (std::fabs(fStart) < std::fabs(best.Value)) best = {start, fStart};
      if ((fStart > 0) == (fLo > 0)) {
        lo = start;
        fLo = fStart;
      } else {
        hi = start;
        fHi = fStart;
      }
    }
  }
  int side = 0;
  for (int i = 0; i < 200 && std::fabs(best.Value) > kSettled; ++i) {
    double x = (lo * fHi - hi * fLo) / (fHi - fLo);
    if (!Finite(x) || x <= lo || x >= hi) x = (lo + hi) / 2;
    const double fx = f(x);
    if (!Finite(fx)) break;
    if (std::fabs(fx) < std::fabs(best.Value)) best = {x, fx};
    if ((fx > 0) == (fLo > 0)) {
      lo = x;
      fLo = fx;
      if (side == -1) fHi /= 2;
      side = -1;
    } else {
      hi = x;
      fHi = fx;
      if (side == 1) fLo /= 2;
      side = 1;
    }
    if (hi - lo <= 1e-15 * std::max(1.0, std::fabs(x))) break;
  }
  return best;
}

std::string PairText(double even, double odd) {
  return "ZE = " + OhmText(even) + ", ZO = " + OhmText(odd);
}

// The residuals of the coupled solve: the logarithms of the pair's impedances over the targets.
struct Residual {
  std::array<double, 2> R{};
  double Size() const { return std::max(std::fabs(R[0]), std::fabs(R[1])); }
};

}  // namespace

WidthResult WidthForImpedance(const Substrate& board, double ohms, double hertz) {
  if (!(Finite(ohms) && ohms > 0))
    return {std::nullopt, "A line impedance must be a positive number of ohms."};
  if (!UsableBoard(board)) return {std::nullopt, BoardProblem(board)};
  if (!UsableFrequency(hertz)) return {std::nullopt, kFrequencyProblem};
  const std::string refused =
      "No strip width gives " + OhmText(ohms) + " on this substrate (" + BoardText(board) + "): ";
  const double target = std::log(ohms);
  const auto mismatch = [&](double logWidth) {
    return std::log(DispersiveLine(board, std::exp(logWidth), hertz).Impedance) - target;
  };
  const double lo = std::log(kSmallestSearched);
  const double hi = std::log(kWidestInHeights * board.HeightMetres);
  const double fLo = mismatch(lo);
  const double fHi = mismatch(hi);
  if (!Finite(fLo) || !Finite(fHi))
    return {std::nullopt, refused + "the line model gives no finite impedance."};
  if (fLo < 0) {
    return {std::nullopt, refused + "the narrowest strip searched, " +
                              LengthText(kSmallestSearched) + ", has " +
                              OhmText(std::exp(fLo + target)) + "."};
  }
  if (fHi > 0) {
    return {std::nullopt, refused + "even a strip of " + LengthText(std::exp(hi)) +
                              " (100 h) has " + OhmText(std::exp(fHi + target)) + "."};
  }
  const double start =
      std::log(ClosedFormWidthRatio(ohms, board.RelativePermittivity) * board.HeightMetres);
  const Root root = BracketedRoot(mismatch, lo, fLo, hi, fHi, std::clamp(start, lo, hi));
  if (std::fabs(root.Value) > kAcceptable)
    return {std::nullopt, refused + "the impedance of the line model does not settle."};
  return {std::exp(root.X), {}};
}

CoupledResult DimensionsForImpedances(const Substrate& board, double even, double odd,
                                      double hertz) {
  if (!(Finite(even) && even > 0 && Finite(odd) && odd > 0))
    return {std::nullopt, "Even- and odd-mode impedances must be positive numbers of ohms."};
  if (odd >= even) {
    return {std::nullopt, "ZO = " + OhmText(odd) + " is not below ZE = " + OhmText(even) +
                              ": the odd-mode impedance of a coupled pair is always the lower."};
  }
  if (!UsableBoard(board)) return {std::nullopt, BoardProblem(board)};
  if (!UsableFrequency(hertz)) return {std::nullopt, kFrequencyProblem};
  const std::string pair = PairText(even, odd);
  const std::string refused =
      "No width and gap give " + pair + " on this substrate (" + BoardText(board) + "): ";

  const double lo = std::log(kSmallestSearched);
  const double hi = std::log(kWidestInHeights * board.HeightMetres);
  const std::array<double, 2> target{std::log(even), std::log(odd)};
  // x = (ln W, ln S).
  const auto residual = [&](const std::array<double, 2>& x) {
    const CoupledProperties p = DispersiveCoupled(board, std::exp(x[0]), std::exp(x[1]), hertz);
    Residual r{{std::log(p.EvenImpedance) - target[0], std::log(p.OddImpedance) - target[1]}};
    if (!Finite(r.R[0]) || !Finite(r.R[1])) r.R = {1e300, 1e300};
    return r;
  };

  // The start: the single strip of the mean impedance.
  const WidthResult single = WidthForImpedance(board, std::sqrt(even * odd), hertz);
  if (!single.Width) {
    return {std::nullopt, refused + "not even a single strip has their geometric mean, " +
                              OhmText(std::sqrt(even * odd)) + "."};
  }
  std::array<double, 2> x{std::log(*single.Width), 0};
  x[0] = std::clamp(x[0], lo, hi);
  // Then, a few times over, the gap that gives the ratio ZE/ZO (the coupling) at this width and
  // the width that gives the mean at this gap: the mean follows the width and the ratio the gap,
  // so this lands near the answer even where the single strip's width is far from it.
  const auto solveAlong = [&](int k, const auto& mismatch) {
    const auto along = [&](double value) {
      std::array<double, 2> trial = x;
      trial[k] = value;
      return mismatch(residual(trial));
    };
    const double fLo = along(lo);
    const double fHi = along(hi);
    if (!Finite(fLo) || !Finite(fHi)) return;
    // Both mismatches fall as the dimension grows.
    if (fLo <= 0)
      x[k] = lo;
    else if (fHi >= 0)
      x[k] = hi;
    else
      x[k] = BracketedRoot(along, lo, fLo, hi, fHi, x[k]).X;
  };
  const auto ratio = [](const Residual& r) { return r.R[0] - r.R[1]; };
  const auto mean = [](const Residual& r) { return (r.R[0] + r.R[1]) / 2; };
  x[1] = std::log(board.HeightMetres);
  for (int round = 0; round < 20 && residual(x).Size() > 1e-6; ++round) {
    solveAlong(1, ratio);
    solveAlong(0, mean);
  }

  // Damped Newton on the logarithms with a central-difference Jacobian.
  Residual r = residual(x);
  for (int i = 0; i < 100 && r.Size() > kSettled; ++i) {
    constexpr double kStep = 1e-6;
    std::array<std::array<double, 2>, 2> jacobian{};
    for (int k = 0; k < 2; ++k) {
      std::array<double, 2> up = x;
      std::array<double, 2> down = x;
      up[k] += kStep;
      down[k] -= kStep;
      const Residual ru = residual(up);
      const Residual rd = residual(down);
      for (int m = 0; m < 2; ++m) jacobian[m][k] = (ru.R[m] - rd.R[m]) / (2 * kStep);
    }
    const double det = jacobian[0][0] * jacobian[1][1] - jacobian[0][1] * jacobian[1][0];
    if (!Finite(det) || det == 0) break;
    std::array<double, 2> step{-(jacobian[1][1] * r.R[0] - jacobian[0][1] * r.R[1]) / det,
                               -(-jacobian[1][0] * r.R[0] + jacobian[0][0] * r.R[1]) / det};
    // At most a factor e per step in either dimension.
    const double longest = std::max(std::fabs(step[0]), std::fabs(step[1]));
    if (!Finite(longest)) break;
    if (longest > 1) step = {step[0] / longest, step[1] / longest};
    bool improved = false;
    for (double t = 1; t > 1e-4; t /= 2) {
      const std::array<double, 2> trial{std::clamp(x[0] + t * step[0], lo, hi),
                                        std::clamp(x[1] + t * step[1], lo, hi)};
      const Residual rt = residual(trial);
      if (rt.Size() < r.Size()) {
        x = trial;
        r = rt;
        improved = true;
        break;
      }
    }
    if (!improved) break;
  }

  const double width = std::exp(x[0]);
  const double gap = std::exp(x[1]);
  const std::string gapEtched =
      "narrower than the " + LengthText(kNarrowestGapMetres) + " a board house etches.";
  const std::string widthEtched =
      "narrower than the " + LengthText(kNarrowestWidthMetres) + " a board house etches.";
  if (r.Size() <= kAcceptable) {
    if (gap < kNarrowestGapMetres)
      return {std::nullopt, pair + " need a gap of " + LengthText(gap) + ", " + gapEtched};
    if (width < kNarrowestWidthMetres)
      return {std::nullopt, pair + " need strips " + LengthText(width) + " wide, " + widthEtched};
    return {CoupledDimensions{width, gap}, {}};
  }
  // A solve that stalls in a gap or strip too narrow to etch went there because the pair needs
  // one (the models hold no answer that narrow).
  if (gap < kNarrowestGapMetres) return {std::nullopt, pair + " need a gap " + gapEtched};
  if (width < kNarrowestWidthMetres) return {std::nullopt, pair + " need strips " + widthEtched};
  const CoupledProperties nearest = DispersiveCoupled(board, width, gap, hertz);
  return {std::nullopt, refused + "the nearest pair found is " +
                            PairText(nearest.EvenImpedance, nearest.OddImpedance) +
                            " (W = " + LengthText(width) + ", S = " + LengthText(gap) + ")."};
}

double LengthForDegrees(double degrees, double hertz, double effectivePermittivity) {
  if (!(Finite(degrees) && Finite(hertz) && hertz > 0 && Finite(effectivePermittivity) &&
        effectivePermittivity > 0))
    return 0;
  return degrees / 360 * kSpeedOfLight / (hertz * std::sqrt(effectivePermittivity));
}

}  // namespace qelmor
