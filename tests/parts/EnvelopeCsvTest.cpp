#include "parts/EnvelopeCsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

#include "support/CsvReader.h"

namespace qelmor {
namespace {

// Two frequencies, percentiles 2.5 and 50: every column of both quantities in order.
MonteCarloResult SmallRun() {
  MonteCarloResult run;
  run.Hertz = {1e6, 2.5e9};
  run.Percents = {2.5, 50};
  run.S21Db.Minimum = {-0.5, -40};
  run.S21Db.Percentiles = {{-0.25, -35}, {-0.125, -30}};
  run.S21Db.Maximum = {0, -25.5};
  run.S11Db.Minimum = {-30, -1};
  run.S11Db.Percentiles = {{-20, -0.75}, {-15, -0.5}};
  run.S11Db.Maximum = {-10, 0.30000000000000004};
  run.Boards = 1000;
  return run;
}

TEST(EnvelopeCsv, WritesAHeaderAndOneLinePerFrequency) {
  EXPECT_EQ(EnvelopeCsv(SmallRun()),
            "Hz,S21 min dB,S21 p2.5 dB,S21 p50 dB,S21 max dB,"
            "S11 min dB,S11 p2.5 dB,S11 p50 dB,S11 max dB\r\n"
            "1000000,-0.5,-0.25,-0.125,0,-30,-20,-15,-10\r\n"
            "2500000000,-40,-35,-30,-25.5,-1,-0.75,-0.5,0.30000000000000004\r\n");

  MonteCarloResult empty;
  empty.Percents = {5, 95};
  empty.S21Db.Percentiles.resize(2);
  empty.S11Db.Percentiles.resize(2);
  EXPECT_EQ(EnvelopeCsv(empty),
            "Hz,S21 min dB,S21 p5 dB,S21 p95 dB,S21 max dB,"
            "S11 min dB,S11 p5 dB,S11 p95 dB,S11 max dB\r\n")
      << "a run of no frequencies keeps its header";
}

// Numbers of 17 significant digits, tiny and huge ones: the file gives back every bit.
TEST(EnvelopeCsv, NumbersReadBackBitForBit) {
  MonteCarloResult run = SmallRun();
  run.Hertz = {std::numbers::pi * 1e9, 1.0 / 3 * 1e6};
  run.S21Db.Minimum = {20 * std::log10(0.7), -1e-300};
  run.S21Db.Percentiles = {{-std::numbers::e, -123.456789012345678}, {-1e-5, -0.1 - 0.2}};
  run.S21Db.Maximum = {5e-324, 1.7976931348623157e308};
  run.S11Db.Minimum = {-219.99999999999997, -2.5e15};
  std::string problem;
  const auto file = testing::ReadSweepCsv(EnvelopeCsv(run), problem);
  ASSERT_TRUE(file) << problem;
  ASSERT_EQ(file->Rows.size(), 2u);
  const Envelope* quantities[] = {&run.S21Db, &run.S11Db};
  for (std::size_t i = 0; i < 2; ++i) {
    std::vector<double> expected{run.Hertz[i]};
    for (const Envelope* q : quantities) {
      expected.push_back(q->Minimum[i]);
      for (const std::vector<double>& p : q->Percentiles) expected.push_back(p[i]);
      expected.push_back(q->Maximum[i]);
    }
    ASSERT_EQ(file->Rows[i].size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(file->Rows[i][k], expected[k]) << "row " << i << ", column " << k;
    }
  }
}

}  // namespace
}  // namespace qelmor
