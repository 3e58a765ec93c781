#include "analyzer/ChainMatrix.h"

#include <cmath>

namespace qelmor {

ChainMatrix ChainMultiply(const ChainMatrix& m1, const ChainMatrix& m2) {
  ChainMatrix product;
  product.A = ComplexAdd(ComplexMul(m1.A, m2.A), ComplexMul(m1.B, m2.C));
  product.B = ComplexAdd(ComplexMul(m1.A, m2.B), ComplexMul(m1.B, m2.D));
  product.C = ComplexAdd(ComplexMul(m1.C, m2.A), ComplexMul(m1.D, m2.C));
  product.D = ComplexAdd(ComplexMul(m1.C, m2.B), ComplexMul(m1.D, m2.D));
  product.Determinant = ComplexMul(m1.Determinant, m2.Determinant);
  return product;
}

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

  Scattering s;
  s.S11 = ComplexDiv(n11, den);
  s.S21 = ComplexDiv(twiceRoot, den);
  s.S12 = ComplexDiv(ComplexMul(m.Determinant, twiceRoot), den);
  s.S22 = ComplexDiv(n22, den);
  return s;
}

}  // namespace qelmor
