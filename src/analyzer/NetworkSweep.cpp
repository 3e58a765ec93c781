#include "analyzer/NetworkSweep.h"

#include <cmath>

#include "analyzer/SweepCascade.h"

namespace qelmor {
namespace {

bool IsFinite(Complex z) {
  return std::isfinite(z.Re) && std::isfinite(z.Im);
}

}  // namespace

std::optional<std::vector<Scattering>> SweepNetwork(const Network& network,
                                                    std::span<const double> hertz, double r1,
                                                    double r2) {
  const std::vector<CascadePart> parts = CascadeParts(network);
  for (int k = 1; k <= static_cast<int>(parts.size()); ++k) {
    if (ElementProblem(parts[k - 1], k)) return std::nullopt;
  }
  SweepGrid grid;
  grid.Fill(hertz);
  RunningProducts running;
  CascadeAll(running, SweptElements(network), grid);
  const ScatteringConversion conversion(r1, r2);
  std::vector<Scattering> result(hertz.size());
  for (int i = 0; i < grid.Points; ++i) {
    const Scattering s = conversion(running.At(i));
    if (!IsFinite(s.S11) || !IsFinite(s.S21) || !IsFinite(s.S12) || !IsFinite(s.S22)) {
      return std::nullopt;
    }
    result[i] = s;
  }
  return result;
}

double MagnitudeDb(const Complex& s) {
  return 20 * std::log10(RectToPolar(s).Magnitude);
}

}  // namespace qelmor
