#include "support/CopperBoards.h"

#include <cmath>

#include "microstrip/MicrostripLine.h"

namespace qelmor::testing {

Substrate Board(double er, double height, double thickness, double lossTangent,
                double conductivity) {
  return {er, height, thickness, lossTangent, conductivity};
}

Substrate AirBoard(double height) {
  return Board(1, height, 17e-6, 0, 1e40);
}

double StaticWidthFor(const Substrate& board, double ohms) {
  double narrow = 1e-9, wide = 10.0;
  for (int i = 0; i < 200; ++i) {
    const double middle = std::sqrt(narrow * wide);
    (StaticLine(board, middle).Impedance > ohms ? narrow : wide) = middle;
  }
  return std::sqrt(narrow * wide);
}

}  // namespace qelmor::testing
