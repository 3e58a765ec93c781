// The response of an element list at any frequencies, for the analyses that sweep many
// variants of one design: the same cascade, element by element, as the analyzer's sweep.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analyzer/ChainMatrix.h"
#include "model/Network.h"

namespace qelmor {

// S-parameters of `network` at each of `hertz` between port resistances r1 (source) and r2;
// the same values, bit for bit, as the analyzer's sweep gives at those frequencies. Nothing when
// the list cannot be swept or a point has no finite response.
std::optional<std::vector<Scattering>> SweepNetwork(const Network& network,
                                                    std::span<const double> hertz, double r1,
                                                    double r2);

// |s| in dB, of the magnitude the analyzer's sweep stores for it.
double MagnitudeDb(const Complex& s);

}  // namespace qelmor
