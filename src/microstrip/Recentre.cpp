#include "microstrip/Recentre.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "microstrip/PhysicalSweep.h"

namespace qelmor {
namespace {

// The peak is looked for from half to one and a half times f0 on this many intervals (a pass
// band of 1 % spans four), then refined; the band edges are followed out to these fractions of
// f0.
constexpr int kScanIntervals = 400;
constexpr double kScanLow = 0.5;
constexpr double kScanHigh = 1.5;
constexpr double kLowestEdge = 0.01;
constexpr double kHighestEdge = 2.0;
// Bisection and golden-section steps: both brackets shrink below a part in 1e12 of f0.
constexpr int kRefineSteps = 44;
constexpr int kMostPasses = 8;

class Transmission {
 public:
  Transmission(const MicrostripRealization& realization, double r1, double r2)
      : realization_(realization), r1_(r1), r2_(r2) {}
  // |S21|^2 at each frequency; 0 where it is not a finite number.
  std::vector<double> At(const std::vector<double>& hertz) const {
    std::vector<double> gains;
    gains.reserve(hertz.size());
    for (const Scattering& s : SweepRealization(realization_, hertz, r1_, r2_)) {
      const double gain = s.S21.Re * s.S21.Re + s.S21.Im * s.S21.Im;
      gains.push_back(std::isfinite(gain) ? gain : 0);
    }
    return gains;
  }
  double At(double hertz) const { return At(std::vector<double>{hertz}).front(); }

 private:
  const MicrostripRealization& realization_;
  double r1_, r2_;
};

// The largest |S21|^2 between lo and hi around a maximum: golden-section search.
double RefinedPeak(const Transmission& gain, double lo, double hi) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double a = hi - ratio * (hi - lo);
  double b = lo + ratio * (hi - lo);
  double ga = gain.At(a);
  double gb = gain.At(b);
  for (int i = 0; i < kRefineSteps; ++i) {
    if (ga < gb) {
      lo = a;
      a = b;
      ga = gb;
      b = lo + ratio * (hi - lo);
      gb = gain.At(b);
    } else {
      hi = b;
      b = a;
      gb = ga;
      a = hi - ratio * (hi - lo);
      ga = gain.At(a);
    }
  }
  return std::max(ga, gb);
}

// Bisection between a frequency where |S21|^2 is at least `level` and one where it is below.
double Crossing(const Transmission& gain, double level, double above, double below) {
  for (int i = 0; i < kRefineSteps; ++i) {
    const double middle = (above + below) / 2;
    (gain.At(middle) < level ? below : above) = middle;
  }
  return (above + below) / 2;
}

// Where |S21|^2 falls to `level` going out from scan point `from` in steps of `direction` (+1
// or -1): over the scan first, then past it in the scan's steps up to `limit`; 0 when it stays
// above the level that far.
double Edge(const Transmission& gain, const std::vector<double>& hertz,
            const std::vector<double>& scan, double level, int from, int direction, double limit) {
  const int last = static_cast<int>(hertz.size()) - 1;
  int i = from;
  while (i + direction >= 0 && i + direction <= last) {
    if (scan[i + direction] < level) return Crossing(gain, level, hertz[i], hertz[i + direction]);
    i += direction;
  }
  const double step = direction * (hertz[1] - hertz[0]);
  double near = hertz[i];
  for (double far = near + step; direction > 0 ? far <= limit : far >= limit; far += step) {
    if (gain.At(far) < level) return Crossing(gain, level, near, far);
    near = far;
  }
  return 0;
}

}  // namespace

double SimulatedCentre(const MicrostripRealization& realization, double r1, double r2) {
  const double f0 = realization.CentreHertz;
  if (!(f0 > 0) || !std::isfinite(f0) || realization.Empty()) return 0;
  const Transmission gain(realization, r1, r2);
  const double step = (kScanHigh - kScanLow) * f0 / kScanIntervals;
  std::vector<double> hertz(kScanIntervals + 1);
  for (int i = 0; i <= kScanIntervals; ++i) hertz[i] = kScanLow * f0 + i * step;
  const std::vector<double> scan = gain.At(hertz);
  int best = 0;
  for (int i = 1; i <= kScanIntervals; ++i) {
    if (scan[i] > scan[best]) best = i;
  }
  if (!(scan[best] > 0)) return 0;
  const double peak =
      std::max(scan[best], RefinedPeak(gain, hertz[best] - step, hertz[best] + step));
  const double level = peak / 2;
  const double lower = Edge(gain, hertz, scan, level, best, -1, kLowestEdge * f0);
  const double upper = Edge(gain, hertz, scan, level, best, 1, kHighestEdge * f0);
  if (lower == 0 || upper == 0) return 0;
  return std::sqrt(lower * upper);
}

bool Recentre(MicrostripRealization& realization, double r1, double r2, double tolerance) {
  MicrostripRealization scaled = realization;
  for (int pass = 0; pass <= kMostPasses; ++pass) {
    const double centre = SimulatedCentre(scaled, r1, r2);
    if (centre == 0) return false;
    const double ratio = centre / scaled.CentreHertz;
    if (std::abs(ratio - 1) <= tolerance) {
      realization = scaled;
      return true;
    }
    if (pass == kMostPasses) break;
    for (PhysicalSection& section : scaled.Sections) section.LengthMetres *= ratio;
    scaled.LengthScale *= ratio;
  }
  return false;
}

}  // namespace qelmor
