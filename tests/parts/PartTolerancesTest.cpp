#include "parts/PartTolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qelmor {
namespace {

using K = ElementKind;

const Network kList = {LumpedElement(K::SeriesInductor, {1, 2}, 10e-9),
                       LumpedElement(K::ShuntCapacitor, {2, 0}, 4e-12),
                       ResonatorElement(K::ShuntArmSeriesLC, {2, 0}, 5e-9, 3e-12),
                       FourElementArm(K::SeriesArmFourElement, {2, 3}, 4e-9, 3e-12, 2e-9, 5e-12),
                       LineElement({3, 4}, 35, 60, 1e9),
                       CoupledLineElement({4, 5, 0, 0}, 70, 40, 90, 1e9)};

TEST(VaryNetworkTest, BoardsFollowFromSeedAndBoardAlone) {
  const PartTolerances tolerances;
  const Network board7 = VaryNetwork(kList, tolerances, 42, 7);
  EXPECT_EQ(VaryNetwork(kList, tolerances, 42, 7), board7);
  EXPECT_NE(VaryNetwork(kList, tolerances, 43, 7), board7);
  EXPECT_NE(VaryNetwork(kList, tolerances, 42, 8), board7);
  // Lines and coupled sections keep their values; every L and C moves within its 5 %.
  EXPECT_EQ(board7[4], kList[4]);
  EXPECT_EQ(board7[5], kList[5]);
  const auto within = [](double varied, double nominal) {
    EXPECT_NE(varied, nominal);
    EXPECT_LE(std::fabs(varied / nominal - 1), 0.05 + 1e-15);
  };
  within(board7[0].Henry, kList[0].Henry);
  within(board7[1].Farad, kList[1].Farad);
  within(board7[2].Henry, kList[2].Henry);
  within(board7[2].Farad, kList[2].Farad);
  for (const auto& [varied, nominal] : {std::pair{board7[3].Henry, kList[3].Henry},
                                        {board7[3].Farad, kList[3].Farad},
                                        {board7[3].Henry2, kList[3].Henry2},
                                        {board7[3].Farad2, kList[3].Farad2}}) {
    within(varied, nominal);
  }
}

TEST(VaryNetworkTest, PerElementToleranceOverridesItsKindOnly) {
  PartTolerances tolerances;
  tolerances.PerElement[2] = 0;  // the resonator is exact
  tolerances.Capacitors = 0.2;
  const Network own = VaryNetwork(kList, tolerances, 5, 3);
  EXPECT_EQ(own[2], kList[2]);
  EXPECT_GT(std::fabs(own[1].Farad / kList[1].Farad - 1), 0);
  // Setting one part exact shifts no other part's draw.
  tolerances.PerElement.clear();
  const Network all = VaryNetwork(kList, tolerances, 5, 3);
  EXPECT_EQ(all[0], own[0]);
  EXPECT_EQ(all[1], own[1]);
  EXPECT_EQ(all[3], own[3]);
}

struct Moments {
  double Mean = 0, Variance = 0, Largest = 0, WithinOneSigma = 0;
};

// The deviations of one capacitor of value 1 over many boards.
Moments DrawMoments(ToleranceDistribution distribution, double tolerance, int boards) {
  PartTolerances tolerances;
  tolerances.Capacitors = tolerance;
  tolerances.Distribution = distribution;
  const Network one = {LumpedElement(K::ShuntCapacitor, {1, 0}, 1)};
  std::vector<double> d;
  for (int b = 0; b < boards; ++b) d.push_back(VaryNetwork(one, tolerances, 2024, b)[0].Farad - 1);
  Moments m;
  for (const double x : d) m.Mean += x / boards;
  for (const double x : d) {
    m.Variance += (x - m.Mean) * (x - m.Mean) / (boards - 1);
    m.Largest = std::max(m.Largest, std::fabs(x));
    m.WithinOneSigma += std::fabs(x) <= tolerance / 3 ? 1.0 / boards : 0;
  }
  return m;
}

// Against the closed forms: uniform on +-t has variance t^2/3 and puts 1/3 within t/3; a normal
// of sigma t/3 cut at 3 sigma has variance sigma^2 (1 - 6 phi(3) / (2 Phi(3) - 1)) and puts
// 0.682689 / 0.997300 within one sigma. Bounds are about five standard errors.
TEST(VaryNetworkTest, DrawsHaveTheirDistributionsMoments) {
  constexpr int kBoards = 40000;
  const double t = 0.1;
  const double sigma = t / 3;
  const double phi3 = std::exp(-4.5) / std::sqrt(2 * M_PI);
  struct Case {
    ToleranceDistribution Distribution;
    double Variance, VarianceOfSquare, WithinOneSigma;
  };
  const Case cases[] = {
      {ToleranceDistribution::Uniform, t * t / 3, 4 * std::pow(t, 4) / 45, 1.0 / 3},
      {ToleranceDistribution::Gaussian, sigma * sigma * (1 - 6 * phi3 / 0.9973002039),
       2 * std::pow(sigma, 4), 0.6826894921 / 0.9973002039},
  };
  for (const Case& c : cases) {
    const Moments m = DrawMoments(c.Distribution, t, kBoards);
    EXPECT_NEAR(m.Mean, 0, 5 * std::sqrt(c.Variance / kBoards));
    EXPECT_NEAR(m.Variance, c.Variance, 5 * std::sqrt(c.VarianceOfSquare / kBoards));
    EXPECT_LE(m.Largest, t);
    EXPECT_GT(m.Largest, 0.97 * t);
    EXPECT_NEAR(m.WithinOneSigma, c.WithinOneSigma,
                5 * std::sqrt(c.WithinOneSigma * (1 - c.WithinOneSigma) / kBoards));
  }
}

}  // namespace
}  // namespace qelmor
