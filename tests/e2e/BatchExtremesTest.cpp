// The batch tool at the edges of the number range: values no design can be made with are
// refused at their box, and sweeps that lost their precision write nothing, so no run reports
// success with numbers that are not physical.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ProgramRun.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

struct ExtremeCase {
  std::string Name;
  Arguments Options;  // "S2P" stands for an .s2p output of the run
  int ExitStatus;
  std::vector<std::string> ErrContains;
};

class BatchExtremeTest : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(BatchExtremeTest, IsRefusedOrGuardedAndWritesNothing) {
  const ExtremeCase& c = GetParam();
  ScratchDirectory dir;
  Arguments options;
  for (const std::string& option : c.Options) {
    options.push_back(option == "S2P" ? dir.File("out.s2p") : option);
  }
  options.insert(options.end(), {"--netlist", dir.File("out.ckt")});
  const ProgramResult run = RunBatch(options);
  EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
  for (const std::string& part : c.ErrContains) {
    EXPECT_NE(run.Err.find(part), std::string::npos) << part << "\n" << run.Err;
  }
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(dir.Entries().empty());
}

const char* const kLostPrecision =
    "Error in Simulation Precision!:  The simulation lost its "
    "precision at ";

INSTANTIATE_TEST_SUITE_P(
    Extremes, BatchExtremeTest,
    ::testing::Values(
        ExtremeCase{"LargestTerminationsOfAnUnrealizableEvenChebyshev",
                    {"--response", "chebyshev", "--order", "4", "--rs", "1.7976931348623157e308",
                     "--rl", "1.7976931348623157e308"},
                    1,
                    {"Error in Source Resistance!: {1.7976931348623157e308} is outside the "
                     "acceptable range for this design, please try again...\r\n"}},
        ExtremeCase{"SirImpedanceAtTheSmallestNormalNumber",
                    {"--transform", "sir", "--order", "1", "--z1", "2.2250738585072014e-308"},
                    2,
                    {"Error in Resonator Impedance!: {Z1=2.2250738585072014e-308} is outside"}},
        ExtremeCase{"SirImpedanceBelowTheNormalNumbers",
                    {"--transform", "sir", "--order", "1", "--z1", "1e-320"},
                    2,
                    {"{Z1=1e-320} is outside"}},
        ExtremeCase{"SirImpedanceAtTheSmallestNumber",
                    {"--transform", "sir", "--order", "1", "--z1", "4.9e-324"},
                    2,
                    {"{Z1=4.9e-324} is outside"}},
        ExtremeCase{"SirSecondImpedanceFarAboveTheFirst",
                    {"--transform", "sir", "--order", "3", "--z2", "1e9"},
                    2,
                    {"{Z2=1e9} is outside"}},
        ExtremeCase{"TopCBetweenTinyTerminations",
                    {"--transform", "topc", "--order", "5", "--f1", "1", "--f2", "1.05", "--rs",
                     "1e-100", "--rl", "1e-100", "--s2p", "S2P"},
                    2,
                    {kLostPrecision, "The most extreme value of the design, Rs = 1E-100 ohm,"}},
        ExtremeCase{"TopCWithAHugeNodalInductance",
                    {"--transform", "topc", "--order", "10", "--f1", "1", "--f2", "1.05", "--ls",
                     "1e100", "--s2p", "S2P"},
                    2,
                    {kLostPrecision, "The most extreme value of the design, Element "}},
        ExtremeCase{"LowPassBetweenTinyTerminations",
                    {"--transform", "lpf", "--order", "5", "--cutoff", "1GHz", "--rs", "1e-300",
                     "--rl", "1e-300", "--s2p", "S2P"},
                    2,
                    {kLostPrecision, "|S11|^2 + |S21|^2 is 0 where a lossless network gives 1"}},
        ExtremeCase{"RenormalizedFromAFemtoohmLoad",
                    {"--transform", "nlpf", "--order", "3", "--rl", "75f", "--s2p-reference", "50",
                     "--s2p", "S2P"},
                    2,
                    {kLostPrecision, "RL = 1.5E-15 ohm",
                     "the S-parameters renormalized to --s2p-reference lost their precision"}}),
    [](const auto& info) { return info.param.Name; });

// A band at the top of the range proposes a sweep the analyzer accepts: it ends at 100 GHz, and
// so does the netlist's sweep line.
TEST(BatchExtremes, ABandBelowTheHighestFrequencyIsSweptAsProposed) {
  for (const std::string transform : {"pcl", "sir", "topc", "bpf", "lpf", "hpf"}) {
    SCOPED_TRACE(transform);
    ScratchDirectory dir;
    Arguments options = {"--transform", transform, "--order", "3", "--s2p", dir.File("o.s2p")};
    if (transform == "lpf" || transform == "hpf") {
      options.insert(options.end(), {"--cutoff", "100GHz"});
    } else if (transform == "bpf") {
      options.insert(options.end(), {"--f1", "99GHz", "--f2", "100GHz"});
    } else {
      options.insert(options.end(), {"--f1", "99", "--f2", "100", "--unit", "GHZ", "--ls", "0.1"});
      if (transform != "topc") options.erase(options.end() - 2, options.end());
    }
    const ProgramResult run = RunBatch(options);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Out.find(" SWEEP "), std::string::npos);
    EXPECT_NE(run.Out.find(" 100.0000 "), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("SWEEP 101"), std::string::npos) << run.Out;
  }
}

}  // namespace
}  // namespace qelmor::testing
