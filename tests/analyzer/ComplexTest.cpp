#include "analyzer/Complex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelmor {
namespace {

constexpr double kPi = kSimulationPi;

struct PolarCase {
  Complex Z;
  double Magnitude;
  double Angle;
};

TEST(RectToPolarTest, AnglesFollowTheQuadrantRule) {
  const PolarCase cases[] = {
      {{-1, 0}, 1, kPi},
      {{0, -2}, 2, -kPi / 2},
      {{0, 3}, 3, kPi / 2},
      {{-1, -1}, std::sqrt(2.0), std::atan(1.0) - kPi},
      {{-1, 1}, std::sqrt(2.0), kPi - std::atan(1.0)},
      {{1, -1}, std::sqrt(2.0), -std::atan(1.0)},
      {{0, 0}, 0, 0},
      // A negative zero counts as zero.
      {{-0.0, 0}, 0, 0},
      {{-0.0, -0.0}, 0, 0},
      {{-2, -0.0}, 2, kPi},
  };
  for (const PolarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Z.Re << " " << c.Z.Im);
    const Polar polar = RectToPolar(c.Z);
    EXPECT_DOUBLE_EQ(polar.Magnitude, c.Magnitude);
    EXPECT_DOUBLE_EQ(polar.Angle, c.Angle);
  }
}

TEST(ComplexArithmeticTest, PartByPartAndProducts) {
  const Complex a{1, 2};
  const Complex b{3, -4};
  const Complex sum = ComplexAdd(a, b);
  const Complex difference = ComplexSub(a, b);
  const Complex product = ComplexMul(a, b);
  EXPECT_EQ(sum.Re, 4);
  EXPECT_EQ(sum.Im, -2);
  EXPECT_EQ(difference.Re, -2);
  EXPECT_EQ(difference.Im, 6);
  EXPECT_EQ(product.Re, 11);
  EXPECT_EQ(product.Im, 2);
  const Complex rect = PolarToRect(2, kPi / 2);
  EXPECT_NEAR(rect.Re, 0, 1e-9);
  EXPECT_DOUBLE_EQ(rect.Im, 2);
}

TEST(ComplexDivTest, GoesThroughPolarForm) {
  const Complex byMinusJ = ComplexDiv({1, 0}, {0, -1});
  EXPECT_NEAR(byMinusJ.Re, 0, 1e-9);
  EXPECT_DOUBLE_EQ(byMinusJ.Im, 1);

  const Complex general = ComplexDiv({11, 2}, {3, -4});
  EXPECT_NEAR(general.Re, 1, 1e-9);
  EXPECT_NEAR(general.Im, 2, 1e-9);

  // 1 / j leaves the residue of pi = 3.141592654 in the real part.
  const Complex inverse = ComplexDiv({1, 0}, {0, 1});
  EXPECT_NEAR(inverse.Re, -2.05e-10, 0.01e-10);
  EXPECT_DOUBLE_EQ(inverse.Im, -1);
}

TEST(ComplexDivTest, ZeroDivisorGivesZero) {
  for (const Complex dividend : {Complex{1, 0}, Complex{-3, 7}, Complex{0, 0}}) {
    const Complex quotient = ComplexDiv(dividend, {0, 0});
    EXPECT_EQ(quotient.Re, 0);
    EXPECT_EQ(quotient.Im, 0);
  }
}

}  // namespace
}  // namespace qelmor
