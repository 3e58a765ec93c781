// How the parts of a built filter differ from the design: a tolerance per kind (and per element
// where the user sets one), the distribution within it, and the seeded draws of one board.
#pragma once

#include <cstdint>
#include <map>

#include "model/Network.h"

namespace qelmor {

enum class ToleranceDistribution {
  Uniform,   // anywhere within +-tolerance, equally likely
  Gaussian,  // normal, the tolerance being three standard deviations (cut off at +-tolerance)
};

struct PartTolerances {
  double Inductors = 0.05;  // a fraction: 0.05 is +-5 %
  double Capacitors = 0.05;
  // Per element of the list (its index), overriding its kind's tolerance for every part of it.
  std::map<int, double> PerElement;
  ToleranceDistribution Distribution = ToleranceDistribution::Uniform;
};

// The tolerance of a part of element `element`: the element's own, else its kind's (the
// inductors' for an inductance, the capacitors' for a capacitance).
double PartTolerance(const PartTolerances& tolerances, int element, bool inductance);
// Whether every tolerance is at least 0 and below 1 (100 %).
bool TolerancesUsable(const PartTolerances& tolerances);

// The element list of board `board` (0, 1, 2 ...) of a run seeded with `seed`: every inductance
// and capacitance multiplied by (1 + its draw); lines and coupled sections unchanged. The same
// seed and board give the same list on any machine and in any thread: each board draws from its
// own generator, seeded from (seed, board) alone.
Network VaryNetwork(const Network& network, const PartTolerances& tolerances, std::uint64_t seed,
                    std::int64_t board);

}  // namespace qelmor
