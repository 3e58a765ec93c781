// The sweep as comma-separated values: what a script reads back is what the sweep holds,
// whatever the locale of the user who wrote it.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/GroupDelay.h"
#include "analyzer/Plot.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepCsv.h"
#include "support/CsvReader.h"
#include "support/DecimalCommaLocale.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

const std::vector<std::string> kHeader = {
    "Frequency (Hz)", "|S11|",     "S11 (dB)",  "S11 (deg)",          "|S21|",
    "S21 (dB)",       "S21 (deg)", "|S12|",     "S12 (dB)",           "S12 (deg)",
    "|S22|",          "S22 (dB)",  "S22 (deg)", "S21 group delay (s)"};

SweepData SweptLowPass() {
  Workspace workspace = testing::SweepReadyLowPass();
  EXPECT_FALSE(RunSweep(workspace, nullptr).has_value());
  return workspace.Sweep;
}

// The file keeps 15 significant digits: within a unit of the fifteenth.
void ExpectSameNumber(double read, double value, const std::string& where) {
  EXPECT_NEAR(read, value, 1e-14 * std::fabs(value)) << where;
}

TEST(SweepCsv, ReadsBackAsTheSweepAndItsDelay) {
  const SweepData sweep = SweptLowPass();
  const std::optional<std::string> csv = BuildSweepCsv(sweep);
  ASSERT_TRUE(csv.has_value());
  std::string problem;
  const auto file = testing::ReadSweepCsv(*csv, problem);
  ASSERT_TRUE(file.has_value()) << problem;
  ASSERT_EQ(file->Header, kHeader);
  ASSERT_EQ(file->Rows.size(), static_cast<std::size_t>(sweep.SweepSteps) + 1);
  const std::vector<double> delay = GroupDelaySeconds(sweep, S21);
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    const std::vector<double>& row = file->Rows[i];
    const std::string point = "point " + std::to_string(i);
    ExpectSameNumber(row[0], sweep.SweepFrequencies[i], point);
    for (int parameter = S11; parameter <= S22; ++parameter) {
      const PolarValue& value = sweep.SweepResult[parameter][i];
      const std::string where = point + " " + TraceName(parameter);
      ExpectSameNumber(row[1 + 3 * parameter], value.Magnitude, where);
      ExpectSameNumber(row[2 + 3 * parameter], 20 * std::log10(value.Magnitude), where);
      ExpectSameNumber(row[3 + 3 * parameter], value.AngleDegrees, where);
    }
    ExpectSameNumber(row[13], delay[i], point);
  }
}

// The data's dB is 20 log10 |S| itself, without the plot's floor, and nothing for a zero.
TEST(SweepCsv, WritesTheDecibelsOfTheMagnitudeItself) {
  const struct {
    double Magnitude;
    double Decibels;  // NaN: an empty field
  } cases[] = {
      {1, 0},
      {0, std::numeric_limits<double>::quiet_NaN()},
      {1.06e-102, -2039.4938826947046},  // 20 log10 by Python
      {1e-11, -220},
      {0.5, -6.020599913279624},
      {std::numeric_limits<double>::denorm_min(), -6466.124306862316},
  };
  for (const auto& c : cases) {
    SweepData sweep = SweptLowPass();
    sweep.SweepResult[S21][3].Magnitude = c.Magnitude;
    const std::optional<std::string> csv = BuildSweepCsv(sweep);
    ASSERT_TRUE(csv.has_value()) << c.Magnitude;
    std::string problem;
    const auto file = testing::ReadSweepCsv(*csv, problem);
    ASSERT_TRUE(file.has_value()) << problem;
    const std::vector<double>& row = file->Rows[3];
    EXPECT_EQ(row[4], c.Magnitude);
    if (std::isnan(c.Decibels)) {
      EXPECT_TRUE(std::isnan(row[5])) << c.Magnitude << " gives " << row[5];
    } else {
      EXPECT_NEAR(row[5], c.Decibels, 1e-13 * std::fabs(c.Decibels)) << c.Magnitude;
    }
  }
}

TEST(SweepCsv, GivesNothingForAValueThatIsNotFinite) {
  const SweepData good = SweptLowPass();
  ASSERT_TRUE(BuildSweepCsv(good).has_value());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    const char* Name;
    std::function<void(SweepData&)> Change;
  } cases[] = {
      {"a magnitude that is not a number",
       [&](SweepData& s) { s.SweepResult[S22][7].Magnitude = nan; }},
      {"an infinite angle", [&](SweepData& s) { s.SweepResult[S11][0].AngleDegrees = infinity; }},
      {"a negative magnitude, which has no dB",
       [](SweepData& s) { s.SweepResult[S12][3].Magnitude = -1; }},
      {"an infinite last frequency",
       [&](SweepData& s) { s.SweepFrequencies[s.SweepSteps] = infinity; }},
      {"an S21 angle that is not a number, which has no delay",
       [&](SweepData& s) { s.SweepResult[S21][50].AngleDegrees = nan; }},
      {"a single point", [](SweepData& s) { s.SweepSteps = 0; }},
      {"frequencies that do not increase",
       [](SweepData& s) { s.SweepFrequencies[2] = s.SweepFrequencies[1]; }},
  };
  for (const auto& c : cases) {
    SweepData sweep = good;
    c.Change(sweep);
    EXPECT_FALSE(BuildSweepCsv(sweep).has_value()) << c.Name;
  }
}

TEST(SweepCsv, IsTheSameTextUnderADecimalCommaLocale) {
  const SweepData sweep = SweptLowPass();
  const std::optional<std::string> plain = BuildSweepCsv(sweep);
  ASSERT_TRUE(plain.has_value());
  const testing::DecimalCommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << testing::DecimalCommaLocale::kMissing;
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  EXPECT_EQ(BuildSweepCsv(sweep), plain);
}

}  // namespace
}  // namespace qelmor
