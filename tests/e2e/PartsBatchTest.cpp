// The batch tool's real parts: the netlist and sweep of the design built from parts of finite Q
// and standard values, the Monte Carlo yield of a mask design and its envelope file, held against
// closed forms; and the refused command lines.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/CsvReader.h"
#include "support/ScratchDirectory.h"
#include "support/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

// The last field of the netlist line that starts with `start`; NaN without such a line.
double LastFieldOfLine(const std::string& netlist, const std::string& start) {
  std::istringstream lines(netlist);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(start)) continue;
    if (line.ends_with('\r')) line.pop_back();
    return std::stod(line.substr(line.find_last_of(' ') + 1));
  }
  return std::nan("");
}

// A third-order 1 GHz Butterworth low pass between 50 ohm: L1 = L3 = 50 / (2 pi 1E9) = 7.958 nH
// and C2 = 2 / (50 * 2 pi 1E9) = 6.366 pF, which E12 rounds to 8.2 nH and 6.8 pF.
const Arguments kLowPass = {"--order", "3", "--cutoff", "1GHz"};

// The deck names each loss after its part, with R = 2 pi f L / Q and 1 / G = Q / (2 pi f C).
TEST(PartsBatch, NetlistHoldsTheRoundedValuesAndTheLossesResistors) {
  const ProgramResult run = RunBatch(
      With(kLowPass, {"--format", "ngspice", "--q-l", "50", "--q-c", "100", "--e-series", "e12"}));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  const double omega = 2 * std::numbers::pi * 1e9;
  EXPECT_NE(run.Out.find(" L1  1  4 8.2nH\r\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find(" C2  2  0 6.8pF\r\n"), std::string::npos) << run.Out;
  EXPECT_NEAR(LastFieldOfLine(run.Out, " RL1 "), omega * 8.2e-9 / 50, 1e-12);
  EXPECT_NEAR(LastFieldOfLine(run.Out, " RL3 "), omega * 8.2e-9 / 50, 1e-12);
  EXPECT_NEAR(LastFieldOfLine(run.Out, " RC2 "), 100 / (omega * 6.8e-12), 1e-9);
  EXPECT_NE(run.Err.find("Values rounded to E12:"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("  L1 8.2 nH (was 7.958 nH, +3.04 %)\r\n"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("  C2 6.8 pF (was 6.366 pF, +6.81 %)\r\n"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("qelmor-batch: real parts: Q 50 (L), 100 (C) at 1 GHz, E12\r\n"),
            std::string::npos)
      << run.Err;
}

// Lossless parts without a series are the design's own: the netlist, written again for the real
// parts, is the design's byte for byte in every format and kind of design.
TEST(PartsBatch, IdealPartsWriteTheDesignsOwnNetlist) {
  const Arguments designs[] = {
      {"--transform", "nlpf", "--order", "4"},
      {"--order", "5", "--cutoff", "10MHz", "--format", "touchstone"},
      {"--transform", "hpf", "--order", "3", "--cutoff", "100MHz", "--format", "pspice"},
      {"--transform", "bpf", "--order", "3", "--rl", "75", "--f1", "10MHz", "--f2", "12MHz"},
      {"--transform", "topc", "--order", "3", "--unit", "MHZ", "--f1", "100", "--f2", "110", "--ls",
       "20"},
      {"--transform", "bsf", "--response", "elliptic", "--f1", "1MHz", "--f2", "4MHz", "--stop-f1",
       "1.8MHz", "--stop-f2", "2.2MHz", "--stop-attenuation", "35", "--order", "auto", "--format",
       "ngspice"},
  };
  for (const Arguments& design : designs) {
    const ProgramResult ideal = RunBatch(design);
    const ProgramResult real = RunBatch(With(design, {"--q-l", "0", "--q-c", "0"}));
    ASSERT_EQ(ideal.ExitStatus, 0) << ideal.Err;
    ASSERT_EQ(real.ExitStatus, 0) << real.Err;
    EXPECT_EQ(real.Out, ideal.Out) << design[1];
    EXPECT_NE(real.Err.find("real parts: ideal parts\r\n"), std::string::npos) << real.Err;
  }
}

// A first-order low pass is one series inductor, omega0 L = 2 R0 at 1 GHz, or one shunt
// capacitor, omega0 C = 2 / R0. Q 10 there gives R = 0.2 R0 or G = 0.2 / R0, and both have
// S21 = 2 / (2.2 + 2j f / f0) between R0 ports. The Touchstone and CSV files are of that lossy
// part; with no tolerance every board is it as well. (The simulator's pi has ten digits.)
TEST(PartsBatch, SweepFilesAndEnvelopeAreTheLossyDesigns) {
  const Arguments parts[] = {{"--q-l", "10"}, {"--leading", "shunt", "--q-c", "10"}};
  for (const Arguments& part : parts) {
    ScratchDirectory dir;
    const ProgramResult run = RunBatch(
        With({"--order", "1", "--cutoff", "1GHz", "--netlist", dir.File("a.ckt"), "--s2p",
              dir.File("a.s2p"), "--csv", dir.File("a.csv"), "--monte-carlo", "20", "--tolerance-l",
              "0%", "--tolerance-c", "0", "--yield-csv", dir.File("y.csv")},
             part));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto s21 = [](double hertz) { return 2.0 / std::complex<double>(2.2, 2 * hertz / 1e9); };
    std::string problem;
    const std::optional<TouchstoneFile> s2p =
        ReadTouchstone(ReadFileBytes(dir.File("a.s2p")), problem);
    ASSERT_TRUE(s2p) << problem;
    ASSERT_GT(s2p->Points.size(), 10u);
    for (const TouchstonePoint& point : s2p->Points) {
      EXPECT_NEAR(std::abs(point.S[1] - s21(point.Hertz)), 0, 1e-6) << part[1] << point.Hertz;
    }
    const std::optional<SweepCsvFile> csv = ReadSweepCsv(ReadFileBytes(dir.File("a.csv")), problem);
    ASSERT_TRUE(csv) << problem;
    EXPECT_EQ(csv->Rows.size(), s2p->Points.size());
    const std::optional<SweepCsvFile> envelope =
        ReadSweepCsv(ReadFileBytes(dir.File("y.csv")), problem);
    ASSERT_TRUE(envelope) << problem;
    ASSERT_EQ(envelope->Rows.size(), s2p->Points.size());
    ASSERT_EQ(envelope->Header.size(), 11u);
    EXPECT_EQ(envelope->Header[0], "Hz");
    EXPECT_EQ(envelope->Header[1], "S21 min dB");
    EXPECT_EQ(envelope->Header[5], "S21 max dB");
    for (const std::vector<double>& row : envelope->Rows) {
      const double db = 20 * std::log10(std::abs(s21(row[0])));
      for (std::size_t column = 1; column <= 5; ++column) {
        EXPECT_NEAR(row[column], db, 1e-5) << row[0] << " " << envelope->Header[column];
      }
    }
  }
}

// Every board's envelope lies in order, min <= each percentile <= max; the same seed writes the
// same file, another seed another.
TEST(PartsBatch, EnvelopeFileIsOrderedAndTheSeedsOwn) {
  ScratchDirectory dir;
  const auto envelope = [&](const std::string& seed, const std::string& name) {
    const ProgramResult run = RunBatch(
        With(kLowPass, {"--netlist", dir.File(name + ".ckt"), "--q-c", "80", "--monte-carlo", "300",
                        "--tolerance-l", "10%", "--distribution", "gaussian", "--seed", seed,
                        "--yield-csv", dir.File(name + ".csv")}));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return ReadFileBytes(dir.File(name + ".csv"));
  };
  const std::string first = envelope("18446744073709551615", "a");
  EXPECT_EQ(envelope("18446744073709551615", "b"), first);
  EXPECT_NE(envelope("2", "c"), first);
  std::string problem;
  const std::optional<SweepCsvFile> csv = ReadSweepCsv(first, problem);
  ASSERT_TRUE(csv) << problem;
  ASSERT_FALSE(csv->Rows.empty());
  for (const std::vector<double>& row : csv->Rows) {
    for (std::size_t column : {1u, 6u}) {
      for (std::size_t k = column; k < column + 4; ++k) {
        EXPECT_LE(row[k], row[k + 1]) << row[0] << " " << csv->Header[k];
      }
    }
  }
}

// The yield of a Chebyshev mask design (its pass band exactly at A_max): parts without tolerance
// all pass, inductors of Q 2 all fail. The 95 % Wilson bounds of n boards that all pass (fail)
// are n / (n + z^2) and 1 (0 and z^2 / (n + z^2)), z = 1.959964: 99.62 % and 0.38 % for 1000.
TEST(PartsBatch, YieldOfAMaskDesignAndItsInterval) {
  const Arguments mask = {"--response",         "chebyshev", "--cutoff", "1MHz",
                          "--stop-edge",        "2MHz",      "--ripple", "0.5",
                          "--stop-attenuation", "30",        "--order",  "auto",
                          "--monte-carlo",      "1000"};
  struct YieldCase {
    Arguments Options;
    std::string Line;
  };
  const YieldCase cases[] = {
      {{"--tolerance-l", "0", "--tolerance-c", "0"},
       "qelmor-batch: yield 100.00 % of 1000 boards (95 % interval 99.62 % to 100.00 %)\r\n"},
      {{"--q-l", "2"},
       "qelmor-batch: yield 0.00 % of 1000 boards (95 % interval 0.00 % to 0.38 %)\r\n"},
  };
  for (const YieldCase& c : cases) {
    const ProgramResult run = RunBatch(With(mask, c.Options));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Err.find(c.Line), std::string::npos) << run.Err;
  }
  // Parts of 5 % spread the boards over the edge: some pass, some fail.
  const ProgramResult spread = RunBatch(mask);
  ASSERT_EQ(spread.ExitStatus, 0) << spread.Err;
  EXPECT_NE(spread.Err.find("qelmor-batch: yield "), std::string::npos) << spread.Err;
  EXPECT_EQ(spread.Err.find("yield 100.00 %"), std::string::npos) << spread.Err;
  EXPECT_EQ(spread.Err.find("yield 0.00 %"), std::string::npos) << spread.Err;
}

struct PartsRefusal {
  std::string Name;
  Arguments Options;
  std::string ErrContains;
};

class PartsBatchRefusal : public ::testing::TestWithParam<PartsRefusal> {};

// Refused with the usage status and its message; no file is written.
TEST_P(PartsBatchRefusal, StopsWithTheUsageStatusAndWritesNothing) {
  const PartsRefusal& c = GetParam();
  ScratchDirectory dir;
  Arguments options = {"--netlist", dir.File("out.ckt")};
  for (const std::string& option : c.Options) {
    options.push_back(option.starts_with("@") ? dir.File(option.substr(1)) : option);
  }
  const ProgramResult run = RunBatch(options);
  EXPECT_EQ(run.ExitStatus, 64) << run.Err;
  EXPECT_NE(run.Err.find(c.ErrContains), std::string::npos) << run.Err;
  EXPECT_TRUE(dir.Entries().empty());
}

const Arguments kBoards = {"--monte-carlo", "10", "--yield-csv", "@y.csv"};

INSTANTIATE_TEST_SUITE_P(
    Refusals, PartsBatchRefusal,
    ::testing::Values(
        PartsRefusal{"NegativeQ", {"--q-l", "-1"}, "bad value \"-1\" for option --q-l"},
        PartsRefusal{"QWithoutANumber", {"--q-c", "high"}, "bad value \"high\" for option --q-c"},
        PartsRefusal{"QFrequencyOfZero",
                     {"--q-l", "50", "--q-frequency", "0"},
                     "bad value \"0\" for option --q-frequency"},
        PartsRefusal{
            "QFrequencyWithoutAQ", {"--q-frequency", "1GHz"}, "--q-frequency needs --q-l or --q-c"},
        PartsRefusal{
            "UnknownSeries", {"--e-series", "E10"}, "bad value \"E10\" for option --e-series"},
        PartsRefusal{"UnknownDistribution", With(kBoards, {"--distribution", "normal"}),
                     "bad value \"normal\" for option --distribution (uniform|gaussian)"},
        PartsRefusal{"ToleranceOfAHundredPercent", With(kBoards, {"--tolerance-l", "100%"}),
                     "bad value \"100%\" for option --tolerance-l"},
        PartsRefusal{"NegativeTolerance", With(kBoards, {"--tolerance-c", "-0.01"}),
                     "bad value \"-0.01\" for option --tolerance-c"},
        PartsRefusal{
            "NoBoards", {"--monte-carlo", "0"}, "bad value \"0\" for option --monte-carlo"},
        PartsRefusal{"TooManyBoards",
                     {"--monte-carlo", "1000001"},
                     "bad value \"1000001\" for option --monte-carlo"},
        PartsRefusal{"SeedBeyond64Bits", With(kBoards, {"--seed", "18446744073709551616"}),
                     "bad value \"18446744073709551616\" for option --seed"},
        PartsRefusal{
            "ToleranceWithoutBoards", {"--tolerance-l", "1%"}, "--tolerance-l needs --monte-carlo"},
        PartsRefusal{"DistributionWithoutBoards",
                     {"--distribution", "gaussian"},
                     "--distribution needs --monte-carlo"},
        PartsRefusal{"SeedWithoutBoards", {"--seed", "3"}, "--seed needs --monte-carlo"},
        PartsRefusal{
            "EnvelopeWithoutBoards", {"--yield-csv", "@y.csv"}, "--yield-csv needs --monte-carlo"},
        PartsRefusal{"BoardsWithoutMaskOrEnvelope",
                     {"--monte-carlo", "10"},
                     "--monte-carlo needs --yield-csv or a design from a mask"},
        PartsRefusal{
            "BoardsOfACoupledLineDesign",
            With({"--transform", "pcl", "--order", "3", "--f1", "2.3", "--f2", "2.5"}, kBoards),
            "the coupled-line design of --transform pcl has none"},
        PartsRefusal{"QOfASteppedImpedanceDesign",
                     {"--transform", "sir", "--order", "3", "--q-l", "50"},
                     "the stepped-impedance design of --transform sir has none"},
        PartsRefusal{"EnvelopeAndNetlistInOnePlace",
                     {"--monte-carlo", "10", "--yield-csv", "@out.ckt"},
                     "--netlist and --yield-csv both write to"}),
    [](const ::testing::TestParamInfo<PartsRefusal>& info) { return info.param.Name; });

// Sweep options serve the boards' sweep too; --help lists every real-parts option.
TEST(PartsBatch, HelpListsTheOptionsAndBoardsTakeTheSweepOptions) {
  ScratchDirectory dir;
  const ProgramResult run =
      RunBatch(With(kLowPass, {"--netlist", dir.File("a.ckt"), "--monte-carlo", "5", "--points",
                               "101", "--yield-csv", dir.File("y.csv")}));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  std::string problem;
  const std::optional<SweepCsvFile> csv = ReadSweepCsv(ReadFileBytes(dir.File("y.csv")), problem);
  ASSERT_TRUE(csv) << problem;
  EXPECT_EQ(csv->Rows.size(), 101u);

  const ProgramResult help = RunBatch({"--help"});
  ASSERT_EQ(help.ExitStatus, 0);
  for (const char* option :
       {"  --q-l Q ", "  --q-c Q ", "  --q-frequency FREQ ", "  --e-series E6|E12|E24|E48|E96|E192",
        "  --tolerance-l T ", "  --tolerance-c T ", "  --distribution uniform|gaussian ",
        "  --monte-carlo N ", "  --seed S ", "  --yield-csv FILE|- "}) {
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace qelmor::testing
