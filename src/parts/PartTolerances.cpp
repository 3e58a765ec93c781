#include "parts/PartTolerances.h"

#include <cmath>

namespace qelmor {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// xoshiro256** seeded through SplitMix64 from (seed, board); uniform doubles from the top 53
// bits and normals by Marsaglia's polar method, written here so that every library draws alike.
class BoardGenerator {
 public:
  BoardGenerator(std::uint64_t seed, std::int64_t board) {
    std::uint64_t mix = static_cast<std::uint64_t>(board);
    std::uint64_t state = seed ^ SplitMix64(mix);
    for (std::uint64_t& word : s_) word = SplitMix64(state);
  }

  // In [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  double Normal() {
    if (hasSpare_) {
      hasSpare_ = false;
      return spare_;
    }
    double u = 0, v = 0, s = 0;
    do {
      u = 2 * Uniform() - 1;
      v = 2 * Uniform() - 1;
      s = u * u + v * v;
    } while (s >= 1 || s == 0);
    const double factor = std::sqrt(-2 * std::log(s) / s);
    spare_ = v * factor;
    hasSpare_ = true;
    return u * factor;
  }

 private:
  std::uint64_t Next() {
    const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
  }

  std::uint64_t s_[4]{};
  bool hasSpare_ = false;
  double spare_ = 0;
};

// The relative deviation of one part within +-tolerance. A Gaussian draw beyond the tolerance
// (0.27 % of them at three sigma) is drawn again, so no part leaves its tolerance band.
double Deviation(BoardGenerator& generator, double signedTolerance,
                 ToleranceDistribution distribution) {
  const double tolerance = std::fabs(signedTolerance);
  if (distribution == ToleranceDistribution::Uniform) {
    return tolerance * (2 * generator.Uniform() - 1);
  }
  const double sigma = tolerance / 3;
  for (;;) {
    const double deviation = sigma * generator.Normal();
    if (std::fabs(deviation) <= tolerance) return deviation;
  }
}

}  // namespace

double PartTolerance(const PartTolerances& tolerances, int element, bool inductance) {
  const auto own = tolerances.PerElement.find(element);
  if (own != tolerances.PerElement.end()) return own->second;
  return inductance ? tolerances.Inductors : tolerances.Capacitors;
}

bool TolerancesUsable(const PartTolerances& tolerances) {
  const auto usable = [](double t) { return t >= 0 && t < 1; };
  bool all = usable(tolerances.Inductors) && usable(tolerances.Capacitors);
  for (const auto& [element, tolerance] : tolerances.PerElement) all = all && usable(tolerance);
  return all;
}

Network VaryNetwork(const Network& network, const PartTolerances& tolerances, std::uint64_t seed,
                    std::int64_t board) {
  BoardGenerator generator(seed, board);
  Network varied = network;
  for (int index = 0; index < static_cast<int>(varied.size()); ++index) {
    NetworkElement& e = varied[index];
    // Every part draws even at a zero tolerance, so one part's setting never shifts the others.
    const auto vary = [&](double& value, bool inductance) {
      const double t = PartTolerance(tolerances, index, inductance);
      value *= 1 + Deviation(generator, t, tolerances.Distribution);
    };
    switch (e.Kind) {
      case ElementKind::SeriesInductor:
      case ElementKind::ShuntInductor:
        vary(e.Henry, true);
        break;
      case ElementKind::SeriesCapacitor:
      case ElementKind::ShuntCapacitor:
        vary(e.Farad, false);
        break;
      case ElementKind::SeriesArmSeriesLC:
      case ElementKind::ShuntArmParallelLC:
      case ElementKind::SeriesArmParallelLC:
      case ElementKind::ShuntArmSeriesLC:
        vary(e.Henry, true);
        vary(e.Farad, false);
        break;
      case ElementKind::SeriesArmFourElement:
      case ElementKind::ShuntArmFourElement:
        vary(e.Henry, true);
        vary(e.Farad, false);
        vary(e.Henry2, true);
        vary(e.Farad2, false);
        break;
      case ElementKind::CoupledLineSection:
      case ElementKind::Line:
        break;
    }
  }
  return varied;
}

}  // namespace qelmor
