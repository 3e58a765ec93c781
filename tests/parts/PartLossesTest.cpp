#include "parts/PartLosses.h"
#include "support/LossyParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace qelmor {
namespace {

using K = ElementKind;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 10 nH of Q 50 at 100 MHz: 2 pi 1e8 1e-8 / 50 = 0.1257 ohm; 10 pF of Q 200: 2 pi 1e8 1e-11 /
// 200 = 31.4 uS.
TEST(PartLossesTest, LossesFromQAtTheReferenceFrequency) {
  EXPECT_NEAR(SeriesResistance(10e-9, 50, 100e6), 0.12566370614359174, 1e-15);
  EXPECT_NEAR(ParallelConductance(10e-12, 200, 100e6), 3.1415926535897932e-5, 1e-19);
  EXPECT_EQ(SeriesResistance(10e-9, 0, 100e6), 0);
  EXPECT_EQ(ParallelConductance(10e-12, 0, 100e6), 0);
  // Twice the frequency, twice the reactance and so twice the loss at the same Q.
  EXPECT_DOUBLE_EQ(SeriesResistance(10e-9, 50, 200e6), 2 * SeriesResistance(10e-9, 50, 100e6));
}

Network EveryKind() {
  Network network = EveryLumpedKind();
  network.push_back(CoupledLineElement({7, 8, 0, 0}, 70, 40, 90, 1e9));
  return network;
}

bool HasInductance(K kind) {
  return kind != K::SeriesCapacitor && kind != K::ShuntCapacitor && kind != K::Line &&
         kind != K::CoupledLineSection;
}
bool HasCapacitance(K kind) {
  return kind != K::SeriesInductor && kind != K::ShuntInductor && kind != K::Line &&
         kind != K::CoupledLineSection;
}
bool IsFourElement(K kind) {
  return kind == K::SeriesArmFourElement || kind == K::ShuntArmFourElement;
}

// Every part's Q at f is its reactance over its loss: w L / R for an inductor, w C / G for a
// capacitor; the values themselves and lines are left as they are.
TEST(PartLossesTest, EveryInductanceAndCapacitanceGetsItsLoss) {
  const Network design = EveryKind();
  PartQ q = Qs(40, 250, 1e9);
  q.InductorsPerElement[4] = 80;   // the series-arm series LC's inductor only
  q.CapacitorsPerElement[9] = 0;   // the shunt four-element arm's capacitors lossless
  q.InductorsPerElement[40] = 10;  // past the list: no element to act on
  const Network lossy = WithLosses(design, q);
  ASSERT_EQ(lossy.size(), design.size());
  const double w = 2 * std::numbers::pi * 1e9;
  for (int i = 0; i < static_cast<int>(design.size()); ++i) {
    SCOPED_TRACE(i);
    const NetworkElement& e = lossy[i];
    NetworkElement values = e;
    values.HenryOhm = values.FaradSiemens = values.Henry2Ohm = values.Farad2Siemens = 0;
    EXPECT_EQ(values, design[i]);  // only the loss fields change
    const double ql = i == 4 ? 80 : 40;
    const double qc = i == 9 ? 0 : 250;
    const auto expectQ = [&](double reactance, double loss, double expected) {
      if (expected == 0) {
        EXPECT_EQ(loss, 0);
      } else {
        EXPECT_NEAR(reactance / loss, expected, 1e-12 * expected);
      }
    };
    if (HasInductance(e.Kind))
      expectQ(w * e.Henry, e.HenryOhm, ql);
    else
      EXPECT_EQ(e.HenryOhm, 0);
    if (HasCapacitance(e.Kind))
      expectQ(w * e.Farad, e.FaradSiemens, qc);
    else
      EXPECT_EQ(e.FaradSiemens, 0);
    if (IsFourElement(e.Kind)) {
      expectQ(w * e.Henry2, e.Henry2Ohm, ql);
      expectQ(w * e.Farad2, e.Farad2Siemens, qc);
    } else {
      EXPECT_EQ(e.Henry2Ohm, 0);
      EXPECT_EQ(e.Farad2Siemens, 0);
    }
  }
  EXPECT_EQ(lossy[10], design[10]);
  EXPECT_EQ(lossy[11], design[11]);
}

TEST(PartLossesTest, AZeroQLeavesItsPartsLossless) {
  const Network design = EveryKind();
  EXPECT_EQ(WithLosses(design, Qs(0, 0, 1e9)), design);
  const Network onlyInductors = WithLosses(design, Qs(30, 0, 1e9));
  for (const NetworkElement& e : onlyInductors) {
    EXPECT_EQ(e.FaradSiemens, 0);
    EXPECT_EQ(e.Farad2Siemens, 0);
  }
  EXPECT_GT(onlyInductors[0].HenryOhm, 0);
  // A negative value (a top-C design's negative shunt resonator) still dissipates.
  const Network negative =
      WithLosses({LumpedElement(K::ShuntInductor, {1, 0}, -5e-9)}, Qs(50, 0, 1e9));
  EXPECT_GT(negative[0].HenryOhm, 0);
}

TEST(PartLossesTest, PerElementQsOverrideTheirKind) {
  PartQ q = Qs(50, 200, 1e8);
  q.InductorsPerElement[2] = 120;
  q.CapacitorsPerElement[3] = 0;
  EXPECT_EQ(QOfPart(q, 2, true), 120);
  EXPECT_EQ(QOfPart(q, 2, false), 200);
  EXPECT_EQ(QOfPart(q, 3, false), 0);
  EXPECT_EQ(QOfPart(q, 0, true), 50);
  EXPECT_FALSE(q.Lossless());
  EXPECT_TRUE(PartQ{}.Lossless());
  PartQ onlyOne;
  onlyOne.CapacitorsPerElement[1] = 90;
  EXPECT_FALSE(onlyOne.Lossless());
  PartQ allZero;
  allZero.InductorsPerElement[1] = 0;
  EXPECT_TRUE(allZero.Lossless());
}

TEST(PartLossesTest, UnusableQsAreRefusedWithAReason) {
  struct Case {
    const char* Name;
    PartQ Q;
    const char* Expected;  // a part of the message; nullptr: usable
  };
  const auto perInductor = [](double value) {
    PartQ q = Qs(50, 0, 1e9);
    q.InductorsPerElement[2] = value;
    return q;
  };
  const auto perCapacitor = [](double value) {
    PartQ q = Qs(0, 0, 1e9);
    q.CapacitorsPerElement[0] = value;
    return q;
  };
  const auto WithoutFrequency = [](PartQ q) {
    q.ReferenceHertz = 0;
    return q;
  };
  const std::vector<Case> cases = {
      {"lossless without a frequency", PartQ{}, nullptr},
      {"Qs at a frequency", Qs(50, 200, 1e8), nullptr},
      {"one per-element Q", perInductor(120), nullptr},
      {"negative inductors", Qs(-5, 0, 1e9), "inductors' Q must be"},
      {"NaN inductors", Qs(kNaN, 0, 1e9), "inductors' Q must be"},
      {"infinite capacitors", Qs(0, kInf, 1e9), "capacitors' Q must be"},
      {"negative capacitors", Qs(0, -1, 1e9), "capacitors' Q must be"},
      {"per-element NaN", perInductor(kNaN), "element 3 must be"},
      {"per-element negative", perCapacitor(-20), "capacitors' Q of element 1"},
      {"Q without a frequency", Qs(50, 0, 0), "frequency"},
      {"Q at a negative frequency", Qs(0, 50, -1e9), "frequency"},
      {"Q at a NaN frequency", Qs(50, 0, kNaN), "frequency"},
      {"Q at an infinite frequency", Qs(50, 0, kInf), "frequency"},
      {"per-element Q without a frequency", WithoutFrequency(perCapacitor(80)), "frequency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<std::string> problem = PartQProblem(c.Q);
    if (c.Expected == nullptr) {
      EXPECT_EQ(problem, std::nullopt);
      continue;
    }
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.Expected), std::string::npos) << *problem;
    EXPECT_EQ(problem->front(), ' ');
    EXPECT_TRUE(problem->ends_with("...")) << *problem;
  }
}

}  // namespace
}  // namespace qelmor
