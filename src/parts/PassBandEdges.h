// Where a swept response's pass band ends: the frequencies at which |S21| has fallen 3 dB below
// its largest value in the sweep.
#pragma once

#include <vector>

#include "model/SweepData.h"

namespace qelmor {

// How far below the sweep's largest |S21| an edge lies, in dB.
inline constexpr double kPassBandEdgeDb = 3;

// The lowest and the highest frequency of a completed sweep where |S21| in dB crosses its
// largest value less kPassBandEdgeDb, each interpolated linearly in dB between the two points
// around it; one frequency when both are the same crossing (a low or high pass), nothing when
// |S21| never falls that far or the sweep is not completed.
std::vector<double> PassBandEdges(const SweepData& sweep);

}  // namespace qelmor
