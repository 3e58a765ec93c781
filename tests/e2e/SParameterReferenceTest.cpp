// The .s2p file renormalized to one reference on both ports (--s2p-reference): the ordinary
// file of the same design, with its ports' own references, renormalized here through ABCD
// parameters, must give the same S-parameters, still lossless and reciprocal.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;
using Complex = std::complex<double>;
using TwoPort = std::array<Complex, 4>;  // S11, S21, S12, S22 as the reader holds them

enum { kS11, kS21, kS12, kS22 };

struct Abcd {
  Complex A, B, C, D;
};

// The chain matrix of a two-port from its S of real references z1 and z2 (defined where S21 is
// not zero, for series-only and shunt-only networks too).
Abcd AbcdOf(const TwoPort& s, double z1, double z2) {
  const Complex through = s[kS12] * s[kS21];
  const Complex scale = 2.0 * s[kS21] * std::sqrt(z1 * z2);
  return {((1.0 + s[kS11]) * (1.0 - s[kS22]) + through) * z1 / scale,
          ((1.0 + s[kS11]) * (1.0 + s[kS22]) - through) * z1 * z2 / scale,
          ((1.0 - s[kS11]) * (1.0 - s[kS22]) - through) / scale,
          ((1.0 - s[kS11]) * (1.0 + s[kS22]) + through) * z2 / scale};
}

// S of reference r at both ports from the chain matrix.
TwoPort SOf(const Abcd& t, double r) {
  const Complex sum = t.A + t.B / r + t.C * r + t.D;
  return {(t.A + t.B / r - t.C * r - t.D) / sum, 2.0 / sum, 2.0 * (t.A * t.D - t.B * t.C) / sum,
          (-t.A + t.B / r - t.C * r + t.D) / sum};
}

// S^H S = I: the power entering either port leaves at the two, and the waves of the two ports
// do not interfere.
void ExpectLosslessAndReciprocal(const TwoPort& s, double hertz) {
  EXPECT_NEAR(std::norm(s[kS11]) + std::norm(s[kS21]), 1, 1e-9) << hertz << " Hz";
  EXPECT_NEAR(std::norm(s[kS12]) + std::norm(s[kS22]), 1, 1e-9) << hertz << " Hz";
  EXPECT_NEAR(std::abs(std::conj(s[kS11]) * s[kS12] + std::conj(s[kS21]) * s[kS22]), 0, 1e-9)
      << hertz << " Hz";
  EXPECT_NEAR(std::abs(s[kS21] - s[kS12]), 0, 1e-12) << hertz << " Hz";
}

// The .s2p file of the design run with --s2p and the further options.
std::string S2pText(Arguments options, const Arguments& more = {}) {
  ScratchDirectory dir;
  options.insert(options.end(), {"--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p")});
  options.insert(options.end(), more.begin(), more.end());
  const ProgramResult batch = RunBatch(options);
  EXPECT_EQ(batch.ExitStatus, 0) << batch.Err;
  return ReadFileBytes(dir.File("s.s2p"));
}

TouchstoneFile Read(const std::string& text) {
  std::string problem;
  auto file = ReadTouchstone(text, problem);
  EXPECT_TRUE(file.has_value()) << problem;
  return file.value_or(TouchstoneFile{});
}

// Version 1 alone: no keyword of version 2 (a reader without it fails on them).
TouchstoneFile ReadVersionOne(const std::string& text) {
  EXPECT_EQ(text.find('['), std::string::npos) << text;
  TouchstoneFile file = Read(text);
  EXPECT_EQ(file.Version, "1");
  return file;
}

struct RenormalizedCase {
  std::string Name;
  Arguments Design;
  std::string Reference;  // --s2p-reference, as the option line must repeat it
};

void PrintTo(const RenormalizedCase& c, std::ostream* out) {
  *out << c.Name;
}

class SParameterReferenceTest : public ::testing::TestWithParam<RenormalizedCase> {};

TEST_P(SParameterReferenceTest, IsTheOrdinaryFileRenormalizedThroughTheChainMatrix) {
  const RenormalizedCase& c = GetParam();
  const TouchstoneFile ordinary = Read(S2pText(c.Design));
  ASSERT_EQ(ordinary.Version, "2.0");
  const TouchstoneFile renormalized =
      ReadVersionOne(S2pText(c.Design, {"--s2p-reference", c.Reference}));
  EXPECT_EQ(renormalized.OptionLine, "# HZ S MA R " + c.Reference);
  const double r = std::stod(c.Reference);
  ASSERT_EQ(renormalized.Points.size(), ordinary.Points.size());
  ASSERT_FALSE(ordinary.Points.empty());
  for (std::size_t i = 0; i < ordinary.Points.size(); ++i) {
    const TouchstonePoint& point = ordinary.Points[i];
    const TwoPort& actual = renormalized.Points[i].S;
    EXPECT_EQ(renormalized.Points[i].Hertz, point.Hertz);
    const TwoPort expected = SOf(AbcdOf(point.S, ordinary.Reference1, ordinary.Reference2), r);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(std::abs(actual[k] - expected[k]), 0, 1e-9)
          << "S-parameter " << k << " at " << point.Hertz << " Hz: " << actual[k] << " against "
          << expected[k];
    }
    ExpectLosslessAndReciprocal(actual, point.Hertz);
  }
}

INSTANTIATE_TEST_SUITE_P(
    UnequalTerminations, SParameterReferenceTest,
    ::testing::Values(
        RenormalizedCase{
            "LowPassDoubleLoad", {"--order", "4", "--rl", "100", "--cutoff", "1E9"}, "50"},
        RenormalizedCase{"BandPassHalfLoad",
                         {"--transform", "bpf", "--order", "3", "--rs", "50", "--rl", "25", "--f1",
                          "1E9", "--f2", "2E9"},
                         "50"},
        // A reference that neither port has.
        RenormalizedCase{
            "HighPassToNeitherPort",
            {"--transform", "hpf", "--order", "3", "--rs", "75", "--rl", "25", "--cutoff", "1E8"},
            "50"},
        // One series inductor has no Z matrix, one shunt capacitor no Y matrix.
        RenormalizedCase{"SeriesOnly", {"--order", "1", "--rl", "25", "--cutoff", "1E9"}, "50"},
        RenormalizedCase{"ShuntOnly", {"--order", "1", "--rl", "100", "--cutoff", "1E9"}, "50"},
        // The normalized low pass is swept between 1 ohm and RL/Rs.
        RenormalizedCase{"NormalizedLowPass",
                         {"--transform", "nlpf", "--order", "3", "--rs", "50", "--rl", "75"},
                         "1"}),
    [](const auto& info) { return info.param.Name; });

TEST(SParameterReference, TheDesignsOwnEqualTerminationsGiveTheOrdinaryFile) {
  const Arguments design = {"--transform", "bpf", "--order", "3", "--f1", "1E9", "--f2", "2E9"};
  const TouchstoneFile ordinary = ReadVersionOne(S2pText(design));
  const TouchstoneFile renormalized = ReadVersionOne(S2pText(design, {"--s2p-reference", "50"}));
  EXPECT_EQ(renormalized.OptionLine, ordinary.OptionLine);
  ASSERT_EQ(renormalized.Points.size(), ordinary.Points.size());
  for (std::size_t i = 0; i < ordinary.Points.size(); ++i) {
    EXPECT_EQ(renormalized.Points[i].Hertz, ordinary.Points[i].Hertz);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(std::abs(renormalized.Points[i].S[k] - ordinary.Points[i].S[k]), 0, 1e-12)
          << "S-parameter " << k << " at " << ordinary.Points[i].Hertz << " Hz";
    }
  }
}

}  // namespace
}  // namespace qelmor::testing
