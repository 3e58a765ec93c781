// Placeholder until this step is built.
#include "analyzer/Complex.h"

namespace qelmor {

Complex ComplexAdd(Complex, Complex) {
  return {};
}
Complex ComplexSub(Complex, Complex) {
  return {};
}
Complex ComplexMul(Complex, Complex) {
  return {};
}
Complex ComplexDiv(Complex, Complex) {
  return {};
}
Polar RectToPolar(Complex) {
  return {};
}
Complex PolarToRect(double, double) {
  return {};
}

}  // namespace qelmor
