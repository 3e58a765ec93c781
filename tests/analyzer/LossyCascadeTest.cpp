// The simulator's arms with the losses of real parts, held against the closed forms of a single
// arm between two ports.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepCascade.h"
#include "model/Workspace.h"
#include "support/LossyParts.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using K = ElementKind;
using C = std::complex<double>;

constexpr double kR0 = 50;
const C kJ{0, 1};

// The simulator's angular frequency, so the closed forms see the same reactances.
double OmegaOf(double hertz) {
  return 2 * kSimulationPi * hertz;
}

C InductorZ(double henry, double ohm, double w) {
  return ohm + kJ * w * henry;
}
C CapacitorY(double farad, double siemens, double w) {
  return siemens + kJ * w * farad;
}

NetworkElement WithArmLosses(NetworkElement e, double henryOhm, double faradSiemens,
                             double henry2Ohm = 0, double farad2Siemens = 0) {
  e.HenryOhm = henryOhm;
  e.FaradSiemens = faradSiemens;
  e.Henry2Ohm = henry2Ohm;
  e.Farad2Siemens = farad2Siemens;
  return e;
}

// One arm between 50 ohm ports: a series impedance Z gives S21 = 2 R0 / (2 R0 + Z), S11 =
// Z / (2 R0 + Z); a shunt admittance Y gives S21 = 2 / (2 + R0 Y), S11 = -R0 Y / (2 + R0 Y).
struct ArmCase {
  std::string Name;
  NetworkElement Element;
  bool Series;
  std::function<C(double)> Immittance;  // Z of a series arm, Y of a shunt arm, at w
  double ResonanceHertz;                // also checked there, where the losses alone remain
};

std::vector<ArmCase> ArmCases() {
  const double l = 10e-9, c = 4e-12, l2 = 6e-9, c2 = 3e-12;
  const double r = 3, g = 2e-3, r2 = 1.5, g2 = 5e-4;
  const double f0 = 1 / (2 * kSimulationPi * std::sqrt(l * c));
  const auto seriesPair = [=](double w) { return InductorZ(l, r, w) + 1.0 / CapacitorY(c, g, w); };
  const auto parallelPair = [=](double w) {
    return 1.0 / InductorZ(l2, r2, w) + CapacitorY(c2, g2, w);
  };
  return {
      {"series inductor with R", WithArmLosses(LumpedElement(K::SeriesInductor, {1, 2}, l), r, 0),
       true, [=](double w) { return InductorZ(l, r, w); }, f0},
      {"shunt inductor with R", WithArmLosses(LumpedElement(K::ShuntInductor, {1, 0}, l), r, 0),
       false, [=](double w) { return 1.0 / InductorZ(l, r, w); }, f0},
      {"series capacitor with G", WithArmLosses(LumpedElement(K::SeriesCapacitor, {1, 2}, c), 0, g),
       true, [=](double w) { return 1.0 / CapacitorY(c, g, w); }, f0},
      {"shunt capacitor with G", WithArmLosses(LumpedElement(K::ShuntCapacitor, {1, 0}, c), 0, g),
       false, [=](double w) { return CapacitorY(c, g, w); }, f0},
      {"series-arm parallel LC",
       WithArmLosses(ResonatorElement(K::SeriesArmParallelLC, {1, 2}, l, c), r, g), true,
       [=](double w) { return 1.0 / (1.0 / InductorZ(l, r, w) + CapacitorY(c, g, w)); }, f0},
      {"shunt-arm series LC",
       WithArmLosses(ResonatorElement(K::ShuntArmSeriesLC, {1, 0}, l, c), r, g), false,
       [=](double w) { return 1.0 / seriesPair(w); }, f0},
      // Split by the cascade into an inductor and a capacitor, each with its own loss.
      {"series-arm series LC",
       WithArmLosses(ResonatorElement(K::SeriesArmSeriesLC, {1, 2}, l, c), r, g), true, seriesPair,
       f0},
      {"shunt-arm parallel LC",
       WithArmLosses(ResonatorElement(K::ShuntArmParallelLC, {1, 0}, l, c), r, g), false,
       [=](double w) { return 1.0 / InductorZ(l, r, w) + CapacitorY(c, g, w); }, f0},
      {"series four-element arm",
       WithArmLosses(FourElementArm(K::SeriesArmFourElement, {1, 2}, l, c, l2, c2), r, g, r2, g2),
       true, [=](double w) { return 1.0 / (1.0 / seriesPair(w) + parallelPair(w)); }, f0},
      {"shunt four-element arm",
       WithArmLosses(FourElementArm(K::ShuntArmFourElement, {1, 0}, l, c, l2, c2), r, g, r2, g2),
       false, [=](double w) { return 1.0 / (seriesPair(w) + 1.0 / parallelPair(w)); }, f0},
  };
}

// The conversion to S-parameters divides through polar form with the simulation's value of pi,
// which leaves residues near 1e-10.
void ExpectNear(Complex got, C expected, const std::string& what) {
  const double tolerance = 1e-9 * std::max(1.0, std::abs(expected));
  EXPECT_NEAR(got.Re, expected.real(), tolerance) << what;
  EXPECT_NEAR(got.Im, expected.imag(), tolerance) << what;
}

TEST(LossyCascadeTest, EveryLossyArmMatchesItsClosedForm) {
  for (const ArmCase& arm : ArmCases()) {
    SCOPED_TRACE(arm.Name);
    const Network network{arm.Element};
    const std::vector<double> hertz{1e6, 0.3e9, arm.ResonanceHertz, 1.7e9, 20e9};
    const auto s = SweepNetwork(network, hertz, kR0, kR0);
    ASSERT_TRUE(s);
    for (std::size_t i = 0; i < hertz.size(); ++i) {
      const C x = arm.Immittance(OmegaOf(hertz[i]));
      const C s21 = arm.Series ? 2 * kR0 / (2 * kR0 + x) : 2.0 / (2.0 + kR0 * x);
      const C s11 = arm.Series ? x / (2 * kR0 + x) : -kR0 * x / (2.0 + kR0 * x);
      const std::string at = "at " + std::to_string(hertz[i]) + " Hz";
      ExpectNear((*s)[i].S21, s21, "S21 " + at);
      ExpectNear((*s)[i].S11, s11, "S11 " + at);
      // Passive: some power is lost, never gained.
      const double power = std::norm(C{(*s)[i].S21.Re, (*s)[i].S21.Im}) +
                           std::norm(C{(*s)[i].S11.Re, (*s)[i].S11.Im});
      EXPECT_LT(power, 1) << at;
    }
  }
}

// At resonance a lossy parallel LC in the through path is a resistor of about Q^2 R (with
// Q = w0 L / R) in parallel with 1/G, and a lossy series LC to ground the sum of both losses.
TEST(LossyCascadeTest, ResonatorsAtResonanceLeaveTheirLosses) {
  const double l = 10e-9, c = 4e-12, r = 0.5, g = 1e-5;
  const double w0 = 1 / std::sqrt(l * c);
  const double f0 = w0 / (2 * kSimulationPi);
  {
    const NetworkElement arm =
        WithArmLosses(ResonatorElement(K::SeriesArmParallelLC, {1, 2}, l, c), r, g);
    const auto s = SweepNetwork({arm}, std::vector<double>{f0}, kR0, kR0);
    ASSERT_TRUE(s);
    // (R + jwL) || 1/(G + jwC) at w0, exactly.
    const C z = 1.0 / (1.0 / InductorZ(l, r, w0) + CapacitorY(c, g, w0));
    ExpectNear((*s)[0].S21, 2 * kR0 / (2 * kR0 + z), "parallel LC");
    // Nearly real, about the parallel of the inductor's Q^2 R and 1/G.
    const double q = w0 * l / r;
    const double nearly = 1 / (1 / (q * q * r) + g);
    EXPECT_NEAR(z.real(), nearly, 1e-3 * nearly);
    EXPECT_LT(std::abs(z.imag()), 0.05 * z.real());
  }
  {
    const NetworkElement arm =
        WithArmLosses(ResonatorElement(K::ShuntArmSeriesLC, {1, 0}, l, c), r, g);
    const auto s = SweepNetwork({arm}, std::vector<double>{f0}, kR0, kR0);
    ASSERT_TRUE(s);
    // R + jwL + 1/(G + jwC); the capacitor's G looks like G / (w0 C)^2 in series.
    const double series = r + g / (w0 * c * w0 * c);
    const C y = 1.0 / C{series, 0};
    EXPECT_NEAR((*s)[0].S21.Re, (2.0 / (2.0 + kR0 * y)).real(), 1e-6);
    EXPECT_NEAR((*s)[0].S21.Im, 0, 1e-6);
  }
}

// A series inductor's transmission S21 = 2 R0 / (2 R0 + R + jwL) between unequal ports too:
// 2 sqrt(R1 R2) / (R1 + R2 + Z).
TEST(LossyCascadeTest, SeriesInductorBetweenUnequalPorts) {
  const double l = 22e-9, r = 4;
  const NetworkElement inductor = WithArmLosses(LumpedElement(K::SeriesInductor, {1, 2}, l), r, 0);
  const std::vector<double> hertz{10e6, 100e6, 1e9};
  const auto s = SweepNetwork({inductor}, hertz, 50, 75);
  ASSERT_TRUE(s);
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    const C z = InductorZ(l, r, OmegaOf(hertz[i]));
    ExpectNear((*s)[i].S21, 2 * std::sqrt(50.0 * 75.0) / (125.0 + z), "S21");
  }
}

// The list of every kind with losses on its parts: the analyzer's sweep and the sweep of any
// list (Monte Carlo, sensitivities) keep giving the same bits.
TEST(LossyCascadeTest, AnalyzerSweepAndNetworkSweepAgreeOnLossyLists) {
  Network network = EveryLumpedKind();

  for (NetworkElement& e : network) {
    if (e.Kind == K::Line) continue;
    e = WithArmLosses(e, 1.25, 3e-4, 0.75, 2e-4);
  }
  Workspace workspace = testing::SweptList(network, 0.5, 1.7, 100);
  ASSERT_EQ(RunSweep(workspace, nullptr), std::nullopt);
  const std::vector<double> hertz(workspace.Sweep.SweepFrequencies.begin(),
                                  workspace.Sweep.SweepFrequencies.begin() + 101);
  const auto s = SweepNetwork(network, hertz, 50, 75);
  ASSERT_TRUE(s);
  for (int i = 0; i <= 100; ++i) {
    const Polar s21 = RectToPolar((*s)[i].S21);
    EXPECT_EQ(s21.Magnitude, workspace.Sweep.SweepResult[S21][i].Magnitude) << i;
    EXPECT_EQ(s21.Angle * 180 / kSimulationPi, workspace.Sweep.SweepResult[S21][i].AngleDegrees)
        << i;
    EXPECT_EQ(RectToPolar((*s)[i].S11).Magnitude, workspace.Sweep.SweepResult[S11][i].Magnitude)
        << i;
  }
}

// Only a position with a loss takes the lossy arithmetic; a split resonator's inductor and
// capacitor each carry only their own.
TEST(LossyCascadeTest, OnlyPartsWithALossAreLossy) {
  NetworkElement resonator = ResonatorElement(K::SeriesArmSeriesLC, {1, 2}, 5e-9, 3e-12);
  resonator.HenryOhm = 2;
  const std::vector<SweptElement> swept =
      SweptElements({LumpedElement(K::ShuntCapacitor, {1, 0}, 4e-12), resonator});
  ASSERT_EQ(swept.size(), 3u);
  EXPECT_FALSE(swept[0].Lossy);
  EXPECT_TRUE(swept[1].Lossy);
  EXPECT_EQ(swept[1].HenryOhm, 2);
  EXPECT_FALSE(swept[2].Lossy);  // the capacitor of the same resonator
  EXPECT_EQ(swept[2].HenryOhm, 0);
}

}  // namespace
}  // namespace qelmor
