// ngspice as a referee: the PSPICE deck of a design, run as written (only its probe request
// replaced by a print request), must give the transmission the built-in simulator computes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "e2e/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

struct ReferenceCase {
  std::string Name;
  Arguments Design;
  double Tolerance = 1e-3;  // in |S21|
};

// Frequency and |V(out)| of each point ngspice wrote.
struct Reading {
  double Hertz;
  double Magnitude;
};

bool NgspiceInstalled() {
  return RunProgram("ngspice", {"--version"}).ExitStatus == 0;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The output node: the load resistor's first node (" RL  3 0 50.00").
std::string OutputNode(const std::string& deck) {
  for (const std::string& line : SplitLines(deck)) {
    std::istringstream words(line);
    std::string name, node;
    if (words >> name >> node && name == "RL") return node;
  }
  return "";
}

// A copy of the deck whose .PROBE request is replaced by a run of its own .AC line that writes
// the magnitude of the output voltage.
std::string RefereeDeck(const std::string& deck, const std::string& node,
                        const std::string& dataPath) {
  std::string copy;
  bool replaced = false;
  for (const std::string& line : SplitLines(deck)) {
    if (line == ".PROBE") {
      copy += ".control\r\nrun\r\nlet vout = mag(v(" + node + "))\r\nwrdata " + dataPath +
              " vout\r\nquit\r\n.endc\r\n";
      replaced = true;
    } else {
      copy += line + "\r\n";
    }
  }
  return replaced ? copy : "";
}

std::vector<Reading> ReadWrdata(const std::string& text) {
  std::vector<Reading> readings;
  for (const std::string& line : SplitLines(text)) {
    std::istringstream words(line);
    Reading r{};
    if (words >> r.Hertz >> r.Magnitude) readings.push_back(r);
  }
  return readings;
}

class NgspiceReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(NgspiceReferenceTest, DeckGivesTheSimulatorsTransmission) {
  ASSERT_TRUE(NgspiceInstalled())
      << "ngspice is not installed or not on PATH; scripts/install-deps.sh installs it";
  const ReferenceCase& c = GetParam();
  ScratchDirectory dir;
  Arguments options = c.Design;
  options.insert(options.end(), {"--format", "pspice", "--netlist", dir.File("filter.cir"), "--s2p",
                                 dir.File("filter.s2p"), "--points", "51"});
  const ProgramResult batch = RunBatch(options);
  ASSERT_EQ(batch.ExitStatus, 0) << batch.Err;

  const std::string deck = ReadFileBytes(dir.File("filter.cir"));
  const std::string node = OutputNode(deck);
  ASSERT_FALSE(node.empty()) << deck;
  const std::string referee = RefereeDeck(deck, node, dir.File("vout.txt"));
  ASSERT_FALSE(referee.empty()) << "no .PROBE line in\n" << deck;
  {
    std::ofstream out(dir.File("referee.cir"), std::ios::binary);
    out << referee;
  }
  const ProgramResult spice = RunProgram("ngspice", {"-b", dir.File("referee.cir")});
  ASSERT_EQ(spice.ExitStatus, 0) << spice.Out << spice.Err;

  std::string problem;
  const auto s2p = ReadTouchstone(ReadFileBytes(dir.File("filter.s2p")), problem);
  ASSERT_TRUE(s2p.has_value()) << problem;
  const std::vector<Reading> readings = ReadWrdata(ReadFileBytes(dir.File("vout.txt")));
  // The deck's .AC line and the analyzer's default sweep span the same range in 51 points; the
  // frequencies agree only when ngspice reads the unit suffix (MEGHZ, GHZ, ...) as written.
  ASSERT_EQ(readings.size(), s2p->Points.size()) << spice.Out << spice.Err;
  const double rs = s2p->Reference1;
  const double rl = s2p->Reference2;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const TouchstonePoint& point = s2p->Points[i];
    ASSERT_NEAR(readings[i].Hertz, point.Hertz, 1e-7 * point.Hertz) << i;
    // V(out) = S21 (Rs + RL) / (2 RL) sqrt(RL / Rs) with the deck's source of (Rs + RL) / RL.
    const double spiceS21 = readings[i].Magnitude * 2 * rl / (rs + rl) * std::sqrt(rs / rl);
    EXPECT_NEAR(spiceS21, std::abs(point.S[1]), c.Tolerance) << "at " << point.Hertz << " Hz";
  }
}

INSTANTIATE_TEST_SUITE_P(
    LumpedDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"ButterworthLowPassSeriesFirstGigahertz",
                      {"--order", "3", "--cutoff", "1E9"}},
        ReferenceCase{"ButterworthLowPassShuntFirstHertz",
                      {"--order", "4", "--leading", "shunt", "--cutoff", "500"}},
        ReferenceCase{"ButterworthLowPassUnequalMegahertz",
                      {"--order", "4", "--rl", "100", "--cutoff", "25E6"}},
        ReferenceCase{"ButterworthNormalizedUnequal",
                      {"--order", "3", "--rs", "50", "--rl", "75", "--transform", "nlpf"}},
        ReferenceCase{"ChebyshevLowPassShuntFirst",
                      {"--response", "chebyshev", "--ripple", "0.1", "--order", "5", "--leading",
                       "shunt", "--cutoff", "2E9"}},
        ReferenceCase{"ChebyshevLowPassThreeDecibelUnequal",
                      {"--response", "chebyshev", "--ripple", "0.5", "--normalize", "3db",
                       "--order", "3", "--rl", "100", "--cutoff", "1E9"}},
        ReferenceCase{
            "ButterworthHighPassUnequalMegahertz",
            {"--transform", "hpf", "--order", "4", "--rs", "75", "--rl", "25", "--cutoff", "1E8"}},
        ReferenceCase{"ChebyshevHighPassUnequalKilohertz",
                      {"--response", "chebyshev", "--ripple", "0.5", "--transform", "hpf",
                       "--order", "3", "--rl", "100", "--cutoff", "10E3"}},
        ReferenceCase{"ButterworthBandPassSeriesFirst",
                      {"--transform", "bpf", "--order", "3", "--f1", "1E9", "--f2", "2E9"}},
        ReferenceCase{
            "ButterworthBandPassShuntFirstUnequal",
            {"--transform", "bpf", "--order", "4", "--rl", "25", "--f1", "5E6", "--f2", "8E6"}},
        ReferenceCase{"ChebyshevBandPassShuntFirst",
                      {"--response", "chebyshev", "--ripple", "0.2", "--transform", "bpf",
                       "--order", "3", "--leading", "shunt", "--f1", "900E6", "--f2", "1100E6"}},
        // Values far below their unit: the shunt resonators' microhenries of a 1 % band (its
        // series inductors of about 1 uH keep the five digits of "####0.00##", which bound the
        // deck to about 2.2e-3), and inductances just above 1 uH, which keep the empty unit.
        ReferenceCase{"ChebyshevOnePercentBandPass",
                      {"--response", "chebyshev", "--ripple", "0.1", "--normalize", "3db",
                       "--transform", "bpf", "--f1", "1e9", "--f2", "1.01e9"},
                      2.5e-3},
        ReferenceCase{"ButterworthLowPassJustAboveAMicrohenry",
                      {"--order", "3", "--cutoff", "7953769.03"}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
