#include "parts/RoundedParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelmor {
namespace {

// A ladder with every kind of value: a series inductor, a shunt capacitor, a shunt parallel LC,
// a shunt four-element arm and the lines a distributed design would hold. The line values are
// off the series too (50.3 ohm would round to 51, 87.1 degrees to 91) to show they stay.
Network MixedLadder() {
  return {
      LumpedElement(ElementKind::SeriesInductor, {1, 2}, 4.617E-9),
      LumpedElement(ElementKind::ShuntCapacitor, {2, 0}, 1.234E-12),
      ResonatorElement(ElementKind::ShuntArmParallelLC, {2, 0}, 33.3E-9, 0.5E-12),
      FourElementArm(ElementKind::ShuntArmFourElement, {2, 0}, 2.5E-9, 6.5E-12, 8.0E-9, 1.05E-12),
      LineElement({2, 3}, 50.3, 87.1, 1E9),
      CoupledLineElement({3, 4, 0, 0}, 62.3, 41.7, 87.1, 1E9),
  };
}

// Each value worked by hand against the geometric mean of its E24 neighbours.
TEST(RoundedPartsTest, RoundsEveryInductanceAndCapacitanceAndNoLine) {
  const Network ladder = MixedLadder();
  const Network rounded = RoundNetwork(ladder, ESeries::E24);
  ASSERT_EQ(rounded.size(), ladder.size());
  EXPECT_EQ(rounded[0].Henry, 4.7E-9);    // 4.3 | 4.4956 | 4.7
  EXPECT_EQ(rounded[1].Farad, 1.2E-12);   // 1.2 | 1.2490 | 1.3
  EXPECT_EQ(rounded[2].Henry, 33E-9);     // 3.3 | 3.4467 | 3.6
  EXPECT_EQ(rounded[2].Farad, 5.1E-13);   // 4.7 | 4.8959 | 5.1
  EXPECT_EQ(rounded[3].Henry, 2.4E-9);    // 2.4 | 2.5456 | 2.7
  EXPECT_EQ(rounded[3].Farad, 6.8E-12);   // 6.2 | 6.4931 | 6.8
  EXPECT_EQ(rounded[3].Henry2, 8.2E-9);   // 7.5 | 7.8422 | 8.2
  EXPECT_EQ(rounded[3].Farad2, 1.1E-12);  // 1.0 | 1.0488 | 1.1
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    EXPECT_EQ(rounded[i].Kind, ladder[i].Kind);
    EXPECT_EQ(rounded[i].Nodes, ladder[i].Nodes);
  }
  EXPECT_EQ(rounded[4], ladder[4]);
  EXPECT_EQ(rounded[5], ladder[5]);
  // The design itself is never touched.
  EXPECT_EQ(ladder, MixedLadder());
}

TEST(RoundedPartsTest, RoundingTwiceChangesNothingMore) {
  for (ESeries series : {ESeries::E6, ESeries::E48, ESeries::E192}) {
    const Network once = RoundNetwork(MixedLadder(), series);
    EXPECT_EQ(RoundNetwork(once, series), once) << SeriesName(series);
  }
}

TEST(RoundedPartsTest, ReportListsTheChangedPartsAndCountsTheRest) {
  const Network ladder{
      LumpedElement(ElementKind::SeriesInductor, {1, 2}, 4.617E-9),
      LumpedElement(ElementKind::ShuntCapacitor, {2, 0}, 1.234E-12),
      ResonatorElement(ElementKind::ShuntArmParallelLC, {2, 0}, 33E-9, 0.5E-12),
      LineElement({2, 3}, 50.3, 87.1, 1E9),
  };
  EXPECT_EQ(RoundingReport(ladder, ESeries::E24),
            "Values rounded to E24:\r\n"
            "  L1 4.7 nH (was 4.617 nH, +1.80 %)\r\n"
            "  C2 1.2 pF (was 1.234 pF, -2.76 %)\r\n"
            "  C3 510 fF (was 500 fF, +2.00 %)\r\n"
            "  1 value was in E24 already\r\n");
}

TEST(RoundedPartsTest, ReportSaysWhenNothingMovesOrThereIsNothingToRound) {
  const Network standard{
      LumpedElement(ElementKind::SeriesInductor, {1, 2}, 8.2E-9),
      LumpedElement(ElementKind::ShuntCapacitor, {2, 0}, 1.5E-12),
  };
  EXPECT_EQ(RoundingReport(standard, ESeries::E12),
            "Values rounded to E12:\r\n  none: every value is in E12 already\r\n");
  const Network lines{LineElement({1, 2}, 50.3, 87.1, 1E9)};
  EXPECT_EQ(RoundingReport(lines, ESeries::E96),
            "No inductance or capacitance to round to E96.\r\n");
  EXPECT_EQ(RoundingReport({}, ESeries::E96), "No inductance or capacitance to round to E96.\r\n");
}

TEST(RoundedPartsTest, PrefixedValuesKeepFourFigures) {
  const std::vector<std::pair<double, std::string>> cases{
      {4.617E-9, "4.617 nH"}, {1E3, "1 kH"},
      {1E-15, "1 fH"},        {0.33, "330 mH"},
      {47, "47 H"},           {1.23456E-6, "1.235 uH"},
      {999.96E-12, "1 nH"},   {12.3449E-12, "12.34 pH"},
      {2.2E-19, "0.22 aH"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(PrefixedValue(value, "H"), text) << value;
  EXPECT_EQ(PrefixedValue(6.8E-12, "F"), "6.8 pF");
}

}  // namespace
}  // namespace qelmor
