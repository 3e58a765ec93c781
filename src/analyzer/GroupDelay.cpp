#include "analyzer/GroupDelay.h"

#include <cmath>
#include <cstddef>

#include "analyzer/Complex.h"

namespace qelmor {

std::vector<double> GroupDelaySeconds(const SweepData& sweep, SParameter parameter) {
  const int steps = sweep.SweepSteps;
  if (steps < 1 || steps >= kSweepSlots) return {};
  const auto& values = sweep.SweepResult[parameter];
  const auto& hertz = sweep.SweepFrequencies;
  for (int i = 1; i <= steps; ++i) {
    if (!(hertz[i] > hertz[i - 1])) return {};
  }
  // The phase in radians, each step taken as the shorter way round the circle; the angular
  // frequency as the simulation computes it.
  const std::size_t points = static_cast<std::size_t>(steps) + 1;
  std::vector<double> phase(points);
  std::vector<double> omega(points);
  phase[0] = values[0].AngleDegrees * kSimulationPi / 180;
  omega[0] = 2 * kSimulationPi * hertz[0];
  for (std::size_t i = 1; i < points; ++i) {
    const double turn = (values[i].AngleDegrees - values[i - 1].AngleDegrees) * kSimulationPi / 180;
    phase[i] = phase[i - 1] + std::remainder(turn, 2 * kSimulationPi);
    omega[i] = 2 * kSimulationPi * hertz[i];
  }
  std::vector<double> delay(points);
  for (std::size_t i = 0; i < points; ++i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = i + 1 == points ? i : i + 1;
    delay[i] = -(phase[after] - phase[before]) / (omega[after] - omega[before]);
  }
  return delay;
}

}  // namespace qelmor
