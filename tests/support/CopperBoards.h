// The boards the microstrip tests etch on, and the width of a wanted impedance on one.
#pragma once

#include "model/Realization.h"

namespace qelmor::testing {

// A board of er, height and copper thickness (metres); loss tangent and conductivity as given,
// else those a new substrate starts with.
Substrate Board(double er, double height, double thickness,
                double lossTangent = Substrate{}.LossTangent,
                double conductivity = Substrate{}.Conductivity);

// Air for dielectric, 17 um copper of a vast conductivity and no loss tangent: both modes of a
// pair travel at c0 and nothing disperses or dissipates.
Substrate AirBoard(double height);

// The static width of a line of `ohms` on the board, by bisection on the logarithm of the width.
double StaticWidthFor(const Substrate& board, double ohms);

}  // namespace qelmor::testing
