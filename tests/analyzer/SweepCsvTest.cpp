// The sweep as comma-separated values: what a script reads back is what the sweep holds,
// whatever the locale of the user who wrote it.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/GroupDelay.h"
#include "analyzer/Plot.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepCsv.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

constexpr const char* kHeader =
    "Frequency (Hz),|S11|,S11 (dB),S11 (deg),|S21|,S21 (dB),S21 (deg),|S12|,S12 (dB),S12 (deg),"
    "|S22|,S22 (dB),S22 (deg),S21 group delay (s)";
constexpr std::size_t kColumns = 14;

SweepData SweptLowPass() {
  Workspace workspace = testing::SweepReadyLowPass();
  EXPECT_FALSE(RunSweep(workspace, nullptr).has_value());
  return workspace.Sweep;
}

// The lines of a text whose every line ends in "\r\n"; nothing when one does not.
std::optional<std::vector<std::string>> CsvLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       start = end + 2, end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    if (lines.back().find_first_of("\r\n") != std::string::npos) return std::nullopt;
  }
  if (start != text.size()) return std::nullopt;
  return lines;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos;
       comma = line.find(',')) {
    fields.push_back(line.substr(0, comma));
    line.remove_prefix(comma + 1);
  }
  fields.push_back(line);
  return fields;
}

// The whole field as a number, read the same way in every locale; NaN when it is not one.
double Number(std::string_view field) {
  double value = std::numeric_limits<double>::quiet_NaN();
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size()
             ? value
             : std::numeric_limits<double>::quiet_NaN();
}

// The file keeps 15 significant digits: within a unit of the fifteenth.
void ExpectSameNumber(double read, double value, const std::string& where) {
  EXPECT_NEAR(read, value, 1e-14 * std::fabs(value)) << where;
}

TEST(SweepCsv, ReadsBackAsTheSweepAndItsDelay) {
  const SweepData sweep = SweptLowPass();
  const std::optional<std::string> csv = BuildSweepCsv(sweep);
  ASSERT_TRUE(csv.has_value());
  const auto lines = CsvLines(*csv);
  ASSERT_TRUE(lines.has_value()) << "every line ends in CRLF";
  ASSERT_EQ(lines->size(), static_cast<std::size_t>(sweep.SweepSteps) + 2);
  EXPECT_EQ(lines->front(), kHeader);
  ASSERT_EQ(Fields(lines->front()).size(), kColumns);
  const std::vector<double> delay = GroupDelaySeconds(sweep, S21);
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    const std::vector<std::string_view> fields = Fields((*lines)[i + 1]);
    ASSERT_EQ(fields.size(), kColumns) << (*lines)[i + 1];
    const std::string point = "point " + std::to_string(i);
    ExpectSameNumber(Number(fields[0]), sweep.SweepFrequencies[i], point);
    for (int parameter = S11; parameter <= S22; ++parameter) {
      const PolarValue& value = sweep.SweepResult[parameter][i];
      const std::string where = point + " " + TraceName(parameter);
      ExpectSameNumber(Number(fields[1 + 3 * parameter]), value.Magnitude, where);
      ExpectSameNumber(Number(fields[2 + 3 * parameter]), MagnitudeDb(value.Magnitude), where);
      ExpectSameNumber(Number(fields[3 + 3 * parameter]), value.AngleDegrees, where);
    }
    ExpectSameNumber(Number(fields[13]), delay[i], point);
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

// Sets the global C and C++ locales to one with a decimal comma while it lives.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
      if (std::setlocale(LC_ALL, name) == nullptr) continue;
      std::locale::global(std::locale(name));
      active_ = true;
      return;
    }
  }
  ~DecimalCommaLocale() {
    if (!active_) return;
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(SweepCsv, IsTheSameTextUnderADecimalCommaLocale) {
  const SweepData sweep = SweptLowPass();
  const std::optional<std::string> plain = BuildSweepCsv(sweep);
  ASSERT_TRUE(plain.has_value());
  const DecimalCommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  EXPECT_EQ(BuildSweepCsv(sweep), plain);
}

}  // namespace
}  // namespace qelmor
