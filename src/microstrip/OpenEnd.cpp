// Kirschning, Jansen and Koster's open-end extension: dl/h = xi1 xi3 xi5 / xi4.
#include "microstrip/OpenEnd.h"

#include <algorithm>
#include <cmath>

namespace qelmor {

double OpenEndExtension(const Substrate& board, double width, double effectivePermittivity) {
  const double h = board.HeightMetres;
  if (!(h > 0) || !std::isfinite(h)) return 0;
  // Finite for any input: ratios kept positive and finite, permittivities no lower than air's.
  const double u = std::clamp(width / h, 1e-6, 1e6);
  const double er =
      std::isfinite(board.RelativePermittivity) ? std::max(board.RelativePermittivity, 1.0) : 1.0;
  const double eps =
      std::isfinite(effectivePermittivity) ? std::max(effectivePermittivity, 1.0) : 1.0;

  const double e81 = std::pow(eps, 0.81);
  const double u8544 = std::pow(u, 0.8544);
  const double xi1 = 0.434907 * (e81 + 0.26) / (e81 - 0.189) * (u8544 + 0.236) / (u8544 + 0.87);
  const double xi2 = 1 + std::pow(u, 0.371) / (2.358 * er + 1);
  const double xi3 =
      1 + 0.5274 * std::atan(0.084 * std::pow(u, 1.9413 / xi2)) / std::pow(eps, 0.9236);
  const double xi4 =
      1 + 0.0377 * std::atan(0.067 * std::pow(u, 1.456)) * (6 - 5 * std::exp(0.036 * (1 - er)));
  const double xi5 = 1 - 0.218 * std::exp(-7.5 * u);
  return h * xi1 * xi3 * xi5 / xi4;
}

}  // namespace qelmor
