#include "analyzer/ChainMatrix.h"

#include <cmath>

namespace qelmor {

// The conversion for real reference resistances r1 and r2, evaluated step by step in a fixed
// order so that rounding is the same wherever it runs.
Scattering ChainToScattering(const ChainMatrix& m, double r1, double r2) {
  const Complex t = ComplexMul(m.A, {r2, 0});
  const Complex p = ComplexMul(m.C, {r1 * r2, 0});
  const Complex q = ComplexMul(m.D, {r1, 0});
  const Complex n11 = ComplexSub(ComplexSub(ComplexAdd(t, m.B), p), q);
  const Complex den = ComplexAdd(ComplexAdd(ComplexAdd(t, m.B), p), q);
  const Complex twiceRoot{2 * std::sqrt(r1 * r2), 0};
  const Complex minusT{-t.Re, -t.Im};
  const Complex n22 = ComplexAdd(ComplexSub(ComplexAdd(minusT, m.B), p), q);

  const Polar divisor = RectToPolar(den);
  Scattering s;
  s.S11 = ComplexDivByPolar(n11, divisor);
  s.S21 = ComplexDivByPolar(twiceRoot, divisor);
  s.S12 = ComplexDivByPolar(ComplexMul(m.Determinant, twiceRoot), divisor);
  s.S22 = ComplexDivByPolar(n22, divisor);
  return s;
}

}  // namespace qelmor
