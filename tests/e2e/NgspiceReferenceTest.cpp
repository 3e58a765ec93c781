// ngspice as a referee: the PSPICE deck of a design, run as written (only its probe request
// replaced by a print request, and the coupled-line subcircuit put in ngspice's dialect), must
// give the transmission the built-in simulator computes.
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
  // Replaces the deck's .AC line when the analyzer sweeps another range (--sweep-start and
  // --sweep-stop of the design, the same 51 points).
  std::string AcLine = "";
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

// The coupled-line subcircuit as written is for PSpice; ngspice reads it after two edits of the
// copy: its parameter E clashes with a built-in name (renamed EL), and the entries of a
// PARAMS list are separated by blanks only.
std::string NgspiceReadable(std::string line) {
  if (line.find("PARAMS") != std::string::npos) {
    std::erase(line, ',');
    for (std::size_t at = line.find(" E="); at != std::string::npos; at = line.find(" E=", at)) {
      line.replace(at, 3, " EL=");
    }
  }
  for (std::size_t at = line.find("{E/"); at != std::string::npos; at = line.find("{E/", at)) {
    line.replace(at, 3, "{EL/");
  }
  return line;
}

// A copy of the deck whose .PROBE request is replaced by a run of its own .AC line that writes
// the magnitude of the output voltage.
std::string RefereeDeck(const std::string& deck, const std::string& node,
                        const std::string& dataPath, const std::string& acLine) {
  std::string copy;
  bool replaced = false;
  for (const std::string& line : SplitLines(deck)) {
    if (line == ".PROBE") {
      copy += ".control\r\nrun\r\nlet vout = mag(v(" + node + "))\r\nwrdata " + dataPath +
              " vout\r\nquit\r\n.endc\r\n";
      replaced = true;
    } else if (!acLine.empty() && line.starts_with(".AC ")) {
      copy += acLine + "\r\n";
    } else {
      copy += NgspiceReadable(line) + "\r\n";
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
  const std::string referee = RefereeDeck(deck, node, dir.File("vout.txt"), c.AcLine);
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

INSTANTIATE_TEST_SUITE_P(
    UserDefinedDesigns, NgspiceReferenceTest,
    ::testing::Values(ReferenceCase{"BesselLowPass",
                                    {"--response", "user", "--table", "bessel", "--cutoff", "1E6"}},
                      ReferenceCase{
                          "TypedPrototypeHighPassUnequal",
                          {"--response", "user", "--order", "3", "--rl", "100", "--g",
                           "1.5963,1.0967,1.5963", "--transform", "hpf", "--cutoff", "1E6"}}),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    TopCoupledDesigns, NgspiceReferenceTest,
    ::testing::Values(ReferenceCase{"ButterworthDefaults", {"--transform", "topc", "--order", "3"}},
                      ReferenceCase{"ChebyshevMegahertzEquated",
                                    {"--response", "chebyshev", "--ripple", "0.1", "--transform",
                                     "topc", "--order", "5", "--unit", "MHZ", "--f1", "100", "--f2",
                                     "110", "--ls", "20"}},
                      ReferenceCase{
                          "ButterworthUnequalIndividualMicrohenries",
                          {"--transform", "topc", "--order", "4", "--rl", "100", "--unit", "MHZ",
                           "--f1", "10", "--f2", "11", "--ls", "1,1.2,1.2,1", "--ls-unit", "uH"}}),
    [](const auto& info) { return info.param.Name; });

// The deck gives the sections' frequency in four digits (F=1.025E9 for a centre of 1.0246951
// GHz, which moves the skirts by about 1 % of |S21|), so these bands are centred on a
// frequency that four digits hold: 1 GHz and 2 GHz.
const Arguments kCoupledLineButterworth = {"--transform", "pcl",  "--order", "3",
                                           "--f1",        "0.95", "--f2",    "1.05263157894737"};

Arguments WithSweep(Arguments design, const char* start, const char* stop) {
  design.insert(design.end(), {"--sweep-start", start, "--sweep-stop", stop});
  return design;
}

INSTANTIATE_TEST_SUITE_P(
    CoupledLineDesigns, NgspiceReferenceTest,
    ::testing::Values(ReferenceCase{"ButterworthTenPercent", kCoupledLineButterworth},
                      // Quarter-wave sections pass again at three times the centre frequency.
                      ReferenceCase{"ButterworthFirstSpuriousBand",
                                    WithSweep(kCoupledLineButterworth, "2.8", "3.2"), 1e-3,
                                    ".AC LIN 51 2.8GHZ 3.2GHZ"},
                      ReferenceCase{
                          "ChebyshevTwentyPercent",
                          {"--response", "chebyshev", "--ripple", "0.1", "--transform", "pcl",
                           "--order", "5", "--f1", "1.8", "--f2", "2.22222222222222"}}),
    [](const auto& info) { return info.param.Name; });

// Stepped impedance resonators on the same 1 GHz centre: coupled sections of length theta
// through the CLIN subcircuit, centre lines of 2 theta as plain T lines, which ngspice reads as
// written. Z2 = Rs = 50 ohm but in the detuned case; type I (Z1 = 100, K = 0.5) passes again at
// fs1 = 2.552 GHz, type II (Z1 = 25, K = 2) at 1.644 GHz. Measured: ngspice's |S21| is within
// 8e-6 of the simulator's in every case.
Arguments SirOptions(const char* order, const char* z1, const char* z2 = "50") {
  return {"--transform",      "sir",  "--order", order,  "--f1", "0.95", "--f2",
          "1.05263157894737", "--z1", z1,        "--z2", z2};
}

INSTANTIATE_TEST_SUITE_P(
    SirDesigns, NgspiceReferenceTest,
    ::testing::Values(ReferenceCase{"TypeOneOrderOne", SirOptions("1", "100")},
                      ReferenceCase{"TypeOneOrderThree", SirOptions("3", "100")},
                      ReferenceCase{"TypeOneOrderFive", SirOptions("5", "100")},
                      ReferenceCase{"TypeTwoOrderOne", SirOptions("1", "25")},
                      ReferenceCase{"TypeTwoOrderThree", SirOptions("3", "25")},
                      ReferenceCase{"TypeTwoOrderFive", SirOptions("5", "25")},
                      ReferenceCase{"DetunedTypeOne", SirOptions("3", "80", "40")},
                      ReferenceCase{"TypeOneFirstSpuriousBand",
                                    WithSweep(SirOptions("3", "100"), "2.4", "2.7"), 1e-3,
                                    ".AC LIN 51 2.4GHZ 2.7GHZ"},
                      ReferenceCase{"TypeTwoFirstSpuriousBand",
                                    WithSweep(SirOptions("3", "25"), "1.5", "1.8"), 1e-3,
                                    ".AC LIN 51 1.5GHZ 1.8GHZ"}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
