#include "parts/ESeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace qelmor {
namespace {

// The decades of IEC 60063 as published in the tables of the Chinese Wikipedia's article on the
// E series (https://zh.wikipedia.org/wiki/E%E7%B3%BB%E5%88%97%E6%95%B8%E5%AD%97), in hundredths.
// E48, E96 and E192 are copied row by row, not picked from one another.
const std::vector<int> kPublishedE6{100, 150, 220, 330, 470, 680};
const std::vector<int> kPublishedE12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
const std::vector<int> kPublishedE24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                     330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
const std::vector<int> kPublishedE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                     178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                     316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                     562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
const std::vector<int> kPublishedE96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
const std::vector<int> kPublishedE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct Published {
  ESeries Series;
  const std::vector<int>* Hundredths;
  int Digits;  // significant figures the table prints
};
const std::vector<Published> kTables{
    {ESeries::E6, &kPublishedE6, 2},   {ESeries::E12, &kPublishedE12, 2},
    {ESeries::E24, &kPublishedE24, 2}, {ESeries::E48, &kPublishedE48, 3},
    {ESeries::E96, &kPublishedE96, 3}, {ESeries::E192, &kPublishedE192, 3}};

TEST(ESeriesTest, ListsAreThePublishedTables) {
  for (const Published& table : kTables) {
    SCOPED_TRACE(SeriesName(table.Series));
    const std::span<const double> values = SeriesValues(table.Series);
    ASSERT_EQ(values.size(), table.Hundredths->size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The same double a netlist value "4.7" reads back as, not merely close to it.
      EXPECT_EQ(values[i], (*table.Hundredths)[i] / 100.0) << "at " << i;
    }
  }
}

// 10^(i/N) rounded to the table's figures is not the standard: E6 to E24 keep their historical
// values and E192 has 9.20 where the formula gives 9.19. These are all the places they differ.
TEST(ESeriesTest, FormulaDiffersFromTheStandardExactlyAtTheHistoricalValues) {
  const std::vector<std::pair<ESeries, std::set<int>>> cases{
      {ESeries::E6, {330, 470}},
      {ESeries::E12, {270, 330, 390, 470, 820}},
      {ESeries::E24, {270, 300, 330, 360, 390, 430, 470, 820}},
      {ESeries::E48, {}},
      {ESeries::E96, {}},
      {ESeries::E192, {920}}};
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const auto& [series, historical] = cases[c];
    SCOPED_TRACE(SeriesName(series));
    const std::span<const double> values = SeriesValues(series);
    const int steps = static_cast<int>(values.size());
    const double figures = kTables[c].Digits == 2 ? 10 : 100;
    std::set<int> differing;
    for (int i = 0; i < steps; ++i) {
      const double formula = std::round(std::pow(10.0, double(i) / steps) * figures) / figures;
      if (std::round(formula * 100) != std::round(values[i] * 100)) {
        differing.insert(static_cast<int>(std::round(values[i] * 100)));
      }
    }
    EXPECT_EQ(differing, historical);
  }
}

TEST(ESeriesTest, NamesReadInAnyCase) {
  for (const Published& table : kTables) {
    EXPECT_EQ(SeriesOfName(SeriesName(table.Series)), table.Series);
  }
  EXPECT_EQ(SeriesName(ESeries::E192), "E192");
  EXPECT_EQ(SeriesOfName("e24"), ESeries::E24);
  EXPECT_EQ(SeriesOfName("e192"), ESeries::E192);
  for (std::string_view other : {"", "E", "E3", "E5", "E240", " E24", "E24 ", "24", "R10"}) {
    EXPECT_FALSE(SeriesOfName(other).has_value()) << '"' << other << '"';
  }
}

// Worked by hand: the boundary between neighbours a and b is their geometric mean sqrt(a*b).
TEST(ESeriesTest, RoundsToTheNearestOnALogarithmicScale) {
  struct Case {
    ESeries Series;
    double Value;
    double Expected;
  };
  const std::vector<Case> cases{
      // The last value of a decade and the next decade's 1: sqrt(8.2 x 10) = 9.055.
      {ESeries::E12, 9.6, 10},
      {ESeries::E12, 9.06, 10},
      {ESeries::E12, 9.05, 8.2},
      {ESeries::E12, 0.99, 1.0},
      {ESeries::E24, 9.54, 10},  // sqrt(91) = 9.539
      {ESeries::E24, 9.53, 9.1},
      {ESeries::E48, 9.77, 10},  // sqrt(95.3) = 9.762
      {ESeries::E48, 9.76, 9.53},
      {ESeries::E192, 9.89, 9.88},
      {ESeries::E192, 99.5, 100},  // sqrt(98.8 x 100) = 99.40
      // Not the arithmetic midpoint: 1.23 is below (1 + 1.5) / 2 but above sqrt(1.5) = 1.2247.
      {ESeries::E6, 1.23, 1.5},
      {ESeries::E6, 1.22, 1.0},
      {ESeries::E24, 2.85, 3.0},  // sqrt(2.7 x 3.0) = 2.8460
      {ESeries::E24, 2.84, 2.7},
      {ESeries::E192, 9.19, 9.2},  // sqrt(9.09 x 9.20) = 9.1448
      {ESeries::E192, 9.145, 9.2},
      {ESeries::E192, 9.144, 9.09},
      {ESeries::E96, 4.617E-9, 4.64E-9},  // sqrt(4.53 x 4.64) = 4.5847
      // Values of the series stay, at any power of ten.
      {ESeries::E24, 4.7E-9, 4.7E-9},
      {ESeries::E192, 9.2E-12, 9.2E-12},
      {ESeries::E12, 1E-12, 1E-12},
      {ESeries::E12, 0.1, 0.1},
      {ESeries::E12, 10, 10},
      // Tiny capacitances and huge inductances.
      {ESeries::E24, 1E-15, 1E-15},
      {ESeries::E12, 1.23E-15, 1.2E-15},
      {ESeries::E24, 4.617E-15, 4.7E-15},
      {ESeries::E6, 1E3, 1E3},
      {ESeries::E24, 4.617E3, 4.7E3},
      {ESeries::E12, 9.9E3, 1E4},
  };
  for (const Case& c : cases) {
    // Exact: the rounded value is the double of the decimal text, as a netlist would read it.
    EXPECT_EQ(RoundToSeries(c.Value, c.Series), c.Expected)
        << SeriesName(c.Series) << " " << c.Value;
  }
}

// Just below and just above every boundary of every series, decade edge included.
TEST(ESeriesTest, EveryBoundaryIsTheGeometricMeanOfItsNeighbours) {
  for (const Published& table : kTables) {
    SCOPED_TRACE(SeriesName(table.Series));
    std::vector<int> hundredths = *table.Hundredths;
    hundredths.push_back(1000);
    for (std::size_t i = 0; i + 1 < hundredths.size(); ++i) {
      const double lower = hundredths[i] / 100.0;
      const double upper = hundredths[i + 1] / 100.0;
      const double boundary = std::sqrt(lower * upper);
      EXPECT_EQ(RoundToSeries(boundary * (1 - 1E-9), table.Series), lower);
      EXPECT_EQ(RoundToSeries(boundary * (1 + 1E-9), table.Series), upper);
      // A value whose square is exactly the product is a tie: it takes the larger.
      if (boundary * boundary == lower * upper) {
        EXPECT_EQ(RoundToSeries(boundary, table.Series), upper);
      }
    }
  }
}

TEST(ESeriesTest, ValuesOutsideThePositiveFiniteRangeComeBackUnchanged) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Published& table : kTables) {
    EXPECT_TRUE(std::isnan(RoundToSeries(nan, table.Series)));
    EXPECT_EQ(RoundToSeries(inf, table.Series), inf);
    EXPECT_EQ(RoundToSeries(-inf, table.Series), -inf);
    EXPECT_EQ(RoundToSeries(0.0, table.Series), 0.0);
    EXPECT_EQ(RoundToSeries(-4.617E-9, table.Series), -4.617E-9);
  }
}

// The ends of the doubles' range: no overflow to infinity, no underflow to zero.
TEST(ESeriesTest, ExtremeMagnitudesStayFiniteAndPositive) {
  const double largest = std::numeric_limits<double>::max();  // 1.797E308
  EXPECT_DOUBLE_EQ(RoundToSeries(largest, ESeries::E6), 1.5E308);
  // 1.8E308 would be nearer but is past the largest double.
  EXPECT_DOUBLE_EQ(RoundToSeries(largest, ESeries::E24), 1.6E308);
  EXPECT_DOUBLE_EQ(RoundToSeries(4.617E-300, ESeries::E24), 4.7E-300);
  EXPECT_DOUBLE_EQ(RoundToSeries(4.617E300, ESeries::E24), 4.7E300);
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double rounded = RoundToSeries(smallest, ESeries::E12);
  EXPECT_GT(rounded, 0);
  EXPECT_LT(rounded, 10 * smallest);
}

}  // namespace
}  // namespace qelmor
