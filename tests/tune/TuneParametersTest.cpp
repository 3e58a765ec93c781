// The tunable values of LC and distributed lists: their netlist names, units and design values
// in cascade order, and reading and writing each through its own field only.
#include "tune/TuneParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parts/Sensitivity.h"

namespace qelmor {
namespace {

using K = ElementKind;
using Q = TuneQuantity;

// One row of an expected list. The tests fill it by position, so the order of the fields is also
// the order of the values in each braced row below.
struct Expected {
  int Element;
  Q Quantity;
  std::string Name;
  std::string Unit;
  double Design;
};

// Compares by index, so the order of the parameters is checked as well as their content.
void ExpectParameters(const std::vector<TuneParameter>& found,
                      const std::vector<Expected>& expected) {
  // A size mismatch returns from this helper before the loop, which could otherwise index past the
  // end of the shorter list. The calling test itself goes on.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(found[i].Element, expected[i].Element);
    EXPECT_EQ(found[i].Quantity, expected[i].Quantity);
    EXPECT_EQ(found[i].Name, expected[i].Name);
    EXPECT_EQ(found[i].Unit, expected[i].Unit);
    // Exact comparison of doubles is meant: a design value must come back as the stored number,
    // with no unit conversion or rounding on the way.
    EXPECT_EQ(found[i].Design, expected[i].Design);
  }
}

// Every LC kind with a value of its own in each field, so a swapped field shows.
Network LcList() {
  return {LumpedElement(K::SeriesInductor, {1, 2}, 11e-9),
          LumpedElement(K::ShuntCapacitor, {2, 0}, 2.2e-12),
          ResonatorElement(K::ShuntArmSeriesLC, {2, 0}, 3.3e-9, 4.4e-12),
          FourElementArm(K::SeriesArmFourElement, {2, 3}, 5.5e-9, 6.6e-12, 7.7e-9, 8.8e-12),
          LumpedElement(K::SeriesCapacitor, {3, 4}, 9.9e-12),
          LumpedElement(K::ShuntInductor, {4, 0}, 12e-9)};
}

Network CoupledList() {
  // The impedances and lengths all differ, so a mix-up of even and odd impedance or of two
  // elements shows. The 2e9 shared by the four lines gives no parameter of its own.
  return {LineElement({1, 2}, 50, 12, 2e9), CoupledLineElement({2, 3, 0, 0}, 72, 38, 91, 2e9),
          CoupledLineElement({3, 4, 0, 0}, 61, 43, 89, 2e9), LineElement({4, 5}, 35, 45, 2e9)};
}

TEST(TuneParametersTest, LcListGivesEveryPartByItsNetlistName) {
  const Network network = LcList();
  const auto parameters = TuneParametersOf(network);
  // The number in a name is the element's position plus one, counted over the whole list and not
  // per kind: the first capacitor, at index 1, is C2. The two values of a resonator share a number
  // (L3, C3), and the second pair of the four-element arm adds a B (L4B, C4B).
  ExpectParameters(parameters, {{0, Q::Henry, "L1", "H", 11e-9},
                                {1, Q::Farad, "C2", "F", 2.2e-12},
                                {2, Q::Henry, "L3", "H", 3.3e-9},
                                {2, Q::Farad, "C3", "F", 4.4e-12},
                                {3, Q::Henry, "L4", "H", 5.5e-9},
                                {3, Q::Farad, "C4", "F", 6.6e-12},
                                {3, Q::Henry2, "L4B", "H", 7.7e-9},
                                {3, Q::Farad2, "C4B", "F", 8.8e-12},
                                {4, Q::Farad, "C5", "F", 9.9e-12},
                                {5, Q::Henry, "L6", "H", 12e-9}});
  // The same parts and order as the sensitivities and tolerances name.
  const auto parts = PartsOf(network);
  ASSERT_EQ(parts.size(), parameters.size());
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i].Name, parameters[i].Name);
}

TEST(TuneParametersTest, DistributedListGivesImpedancesAndLengthsByPosition) {
  ExpectParameters(TuneParametersOf(CoupledList()), {{0, Q::Impedance, "TLIN1.Z", "ohm", 50},
                                                     {0, Q::Degrees, "TLIN1.E", "deg", 12},
                                                     {1, Q::Impedance, "CLIN2.ZE", "ohm", 72},
                                                     {1, Q::OddImpedance, "CLIN2.ZO", "ohm", 38},
                                                     {1, Q::Degrees, "CLIN2.E", "deg", 91},
                                                     {2, Q::Impedance, "CLIN3.ZE", "ohm", 61},
                                                     {2, Q::OddImpedance, "CLIN3.ZO", "ohm", 43},
                                                     {2, Q::Degrees, "CLIN3.E", "deg", 89},
                                                     {3, Q::Impedance, "TLIN4.Z", "ohm", 35},
                                                     {3, Q::Degrees, "TLIN4.E", "deg", 45}});
}

TEST(TuneParametersTest, EmptyListHasNoParameters) {
  EXPECT_TRUE(TuneParametersOf({}).empty());
}

// Each value written lands in its own field and nowhere else: the rest of the list, the
// reference frequency and the losses keep their values.
TEST(TuneParametersTest, SetChangesOnlyTheNamedValue) {
  for (const Network& design : {LcList(), CoupledList()}) {
    const auto parameters = TuneParametersOf(design);
    for (const TuneParameter& parameter : parameters) {
      SCOPED_TRACE(parameter.Name);
      // A fresh copy for each parameter keeps a failed write from disturbing the checks of the
      // next one.
      Network network = design;
      EXPECT_EQ(ParameterValue(network, parameter), parameter.Design);
      // The design values are nonzero, so the scaled one always differs: 50 ohm becomes 61.5.
      const double tuned = parameter.Design * 1.23;
      SetParameterValue(network, parameter, tuned);
      EXPECT_EQ(ParameterValue(network, parameter), tuned);
      for (const TuneParameter& other : parameters) {
        // The name serves as the identity here, which relies on names being unique within a list.
        if (other.Name != parameter.Name) {
          EXPECT_EQ(ParameterValue(network, other), other.Design) << other.Name;
        }
      }
      // Writing the design value back and comparing the whole list also covers fields that no
      // parameter reads: a stray value left in one of them makes the lists unequal.
      SetParameterValue(network, parameter, parameter.Design);
      EXPECT_EQ(network, design);
    }
  }
}

}  // namespace
}  // namespace qelmor
