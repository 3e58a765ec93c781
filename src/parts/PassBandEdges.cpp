#include "parts/PassBandEdges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelmor {
namespace {

// |S21| in dB; a zero magnitude lies below every level.
double TransmissionDb(const SweepData& sweep, int point) {
  const double magnitude = sweep.SweepResult[S21][static_cast<std::size_t>(point)].Magnitude;
  return magnitude > 0 ? 20 * std::log10(magnitude) : -std::numeric_limits<double>::infinity();
}

// The frequency between points a and b (neighbours) where the dB values cross the level.
double Crossing(const SweepData& sweep, const std::vector<double>& db, int a, int b, double level) {
  const double fa = sweep.SweepFrequencies[static_cast<std::size_t>(a)];
  const double fb = sweep.SweepFrequencies[static_cast<std::size_t>(b)];
  const double da = db[static_cast<std::size_t>(a)];
  const double dbb = db[static_cast<std::size_t>(b)];
  if (da == level) return fa;
  if (dbb == level) return fb;
  // A zero magnitude on one side: the crossing is taken at the finite point.
  if (!std::isfinite(da)) return fb;
  if (!std::isfinite(dbb)) return fa;
  return fa + (fb - fa) * (level - da) / (dbb - da);
}

bool Crosses(double a, double b, double level) {
  return (a - level) * (b - level) <= 0 && !(a == level && b == level);
}

}  // namespace

std::vector<double> PassBandEdges(const SweepData& sweep) {
  if (!sweep.Completed) return {};
  const int points = std::min(sweep.SweepSteps + 1, kSweepSlots);
  if (points < 2) return {};
  std::vector<double> db(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) db[static_cast<std::size_t>(i)] = TransmissionDb(sweep, i);
  const double largest = *std::max_element(db.begin(), db.end());
  if (!std::isfinite(largest)) return {};
  const double level = largest - kPassBandEdgeDb;

  int lowest = -1;
  for (int i = 0; i + 1 < points && lowest < 0; ++i) {
    if (Crosses(db[static_cast<std::size_t>(i)], db[static_cast<std::size_t>(i) + 1], level)) {
      lowest = i;
    }
  }
  if (lowest < 0) return {};
  int highest = lowest;
  for (int i = points - 2; i > lowest; --i) {
    if (Crosses(db[static_cast<std::size_t>(i)], db[static_cast<std::size_t>(i) + 1], level)) {
      highest = i;
      break;
    }
  }
  std::vector<double> edges{Crossing(sweep, db, lowest, lowest + 1, level)};
  if (highest != lowest) {
    const double upper = Crossing(sweep, db, highest, highest + 1, level);
    if (upper != edges.front()) edges.push_back(upper);
  }
  return edges;
}

}  // namespace qelmor
