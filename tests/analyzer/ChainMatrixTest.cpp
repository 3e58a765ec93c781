#include "analyzer/ChainMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace qelmor {
namespace {

void ExpectComplexNear(Complex actual, Complex expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.Re, expected.Re, tolerance);
  EXPECT_NEAR(actual.Im, expected.Im, tolerance);
}

ChainMatrix Series(Complex z) {
  ChainMatrix m;
  m.B = z;
  return m;
}

ChainMatrix Shunt(Complex y) {
  ChainMatrix m;
  m.C = y;
  return m;
}

TEST(ChainMultiplyTest, SourceSideMatrixComesFirst) {
  const Complex z{3, 4};
  const Complex y{0.5, -1};
  // Series Z then shunt Y: [1 + ZY, Z; Y, 1]; the other order: [1, Z; Y, 1 + YZ].
  const ChainMatrix seriesFirst = ChainMultiply(Series(z), Shunt(y));
  ExpectComplexNear(seriesFirst.A, {1 + 1.5 + 4, -3 + 2});
  ExpectComplexNear(seriesFirst.B, z);
  ExpectComplexNear(seriesFirst.C, y);
  ExpectComplexNear(seriesFirst.D, {1, 0});
  const ChainMatrix shuntFirst = ChainMultiply(Shunt(y), Series(z));
  ExpectComplexNear(shuntFirst.A, {1, 0});
  ExpectComplexNear(shuntFirst.D, {1 + 1.5 + 4, -3 + 2});
}

TEST(ChainMultiplyTest, DeterminantsMultiplyAlongTheCascade) {
  // Two sections that are not reciprocal, A = 2 and D = 3j, their determinants set by hand,
  // around a series impedance of determinant 1.
  ChainMatrix gain;
  gain.A = {2, 0};
  gain.Determinant = {2, 0};
  ChainMatrix turn;
  turn.D = {0, 3};
  turn.Determinant = {0, 3};
  const ChainMatrix product = ChainMultiply(ChainMultiply(gain, Series({3, 4})), turn);
  ExpectComplexNear(product.Determinant, {0, 6});
}

struct IdentityCase {
  double R1, R2;
  double S11, S21, S22;
};

TEST(ChainToScatteringTest, IdentityBetweenPortResistances) {
  const double mismatch = 2 * std::sqrt(5000.0) / 150;
  const IdentityCase cases[] = {
      {50, 50, 0, 1, 0},
      {50, 100, 1.0 / 3, mismatch, -1.0 / 3},
      {100, 50, -1.0 / 3, mismatch, 1.0 / 3},
  };
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.R1 << " to " << c.R2);
    const Scattering s = ChainToScattering(ChainMatrix{}, c.R1, c.R2);
    ExpectComplexNear(s.S11, {c.S11, 0});
    ExpectComplexNear(s.S21, {c.S21, 0});
    ExpectComplexNear(s.S12, {c.S21, 0});
    ExpectComplexNear(s.S22, {c.S22, 0});
  }
  EXPECT_NEAR(mismatch, 0.9428, 1e-4);
}

TEST(ChainToScatteringTest, SeriesImpedanceBetweenEqualResistances) {
  const double r = 50;
  for (const Complex z : {Complex{25, 0}, Complex{0, 100}, Complex{30, -40}}) {
    const Scattering s = ChainToScattering(Series(z), r, r);
    // S21 = 2R / (2R + Z), S11 = Z / (2R + Z).
    const Complex den{2 * r + z.Re, z.Im};
    ExpectComplexNear(s.S21, ComplexDiv({2 * r, 0}, den));
    ExpectComplexNear(s.S11, ComplexDiv(z, den));
    ExpectComplexNear(s.S22, ComplexDiv(z, den));
    ExpectComplexNear(s.S12, s.S21);
  }
}

std::complex<double> ToStd(Complex z) {
  return {z.Re, z.Im};
}

// The reflection of a port seen through the network with the other port terminated.
std::complex<double> Reflection(std::complex<double> z, double r) {
  return (z - r) / (z + r);
}

TEST(ChainToScatteringTest, ReflectionsMatchTheTerminatedImpedancesAtEachPort) {
  // A series reactance followed by a shunt susceptance, between unequal port resistances.
  const double r1 = 50;
  const double r2 = 75;
  const ChainMatrix m = ChainMultiply(Series({0, 40}), Shunt({0, 0.02}));
  const std::complex<double> a = ToStd(m.A), b = ToStd(m.B), c = ToStd(m.C), d = ToStd(m.D);
  const std::complex<double> inputImpedance = (a * r2 + b) / (c * r2 + d);
  const std::complex<double> outputImpedance = (d * r1 + b) / (c * r1 + a);

  const Scattering s = ChainToScattering(m, r1, r2);
  const std::complex<double> s11 = Reflection(inputImpedance, r1);
  const std::complex<double> s22 = Reflection(outputImpedance, r2);
  ExpectComplexNear(s.S11, {s11.real(), s11.imag()});
  ExpectComplexNear(s.S22, {s22.real(), s22.imag()});
  // Lossless and reciprocal.
  EXPECT_NEAR(std::norm(ToStd(s.S11)) + std::norm(ToStd(s.S21)), 1, 1e-9);
  ExpectComplexNear(s.S12, s.S21);
}

TEST(ChainToScatteringTest, TransmissionBackwardsCarriesTheDeterminant) {
  // Not reciprocal: A = 2, D = 1, so A·D − B·C = 2.
  ChainMatrix m;
  m.A = {2, 0};
  m.Determinant = {2, 0};
  const Scattering s = ChainToScattering(m, 50, 50);
  ExpectComplexNear(s.S21, {2 * 50.0 / 150, 0});
  ExpectComplexNear(s.S12, {4 * 50.0 / 150, 0});
}

TEST(ChainToScatteringTest, ZeroDenominatorGivesZeroParameters) {
  ChainMatrix zero;
  zero.A = {0, 0};
  zero.D = {0, 0};
  const Scattering s = ChainToScattering(zero, 50, 50);
  for (const Complex value : {s.S11, s.S21, s.S12, s.S22}) {
    EXPECT_EQ(value.Re, 0);
    EXPECT_EQ(value.Im, 0);
  }
}

}  // namespace
}  // namespace qelmor
