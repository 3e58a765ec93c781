// ngspice as a referee: the ngspice deck of a design (the PSPICE deck with a print request in
// place of its probe and the coupled-line subcircuit in ngspice's dialect), run as written,
// must give the transmission the built-in simulator computes.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Simulation.h"
#include "app/DesignWindowActions.h"
#include "app/SynthesisRun.h"
#include "distributed/CoupledLineDesigner.h"
#include "distributed/SirDesigner.h"
#include "e2e/ProgramRun.h"
#include "lumped/TopCDesigner.h"
#include "netlist/NgspiceDeck.h"
#include "prototype/ElementTables.h"
#include "prototype/UserDefinedPrototype.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"
#include "support/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

// The points of the deck's .AC line, and so of the built-in sweep it is compared with.
constexpr int kDeckSteps = 50;

struct Transmission {
  double Hertz = 0;
  std::complex<double> S21;
};

bool NgspiceInstalled() {
  return RunProgram("ngspice", {"--version"}).ExitStatus == 0;
}

// The rows of the deck's .print table (index, frequency, dB and phase in radians of the output
// node) as S21: V(out) = S21 (Rs + RL) / (2 RL) sqrt(RL / Rs) with the deck's source of
// (Rs + RL) / RL.
std::vector<Transmission> ReadPrintTable(const std::string& output,
                                         std::pair<double, double> ports) {
  const auto [rs, rl] = ports;
  const double toS21 = 2 * rl / (rs + rl) * std::sqrt(rs / rl);
  std::vector<Transmission> points;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int index = 0;
    double hertz = 0, decibels = 0, radians = 0;
    std::string more;
    if (words >> index >> hertz >> decibels >> radians && !(words >> more)) {
      points.push_back({hertz, std::polar(std::pow(10, decibels / 20) * toS21, radians)});
    }
  }
  return points;
}

// Runs ngspice on the deck file as it is and reads its print table.
std::vector<Transmission> RunNgspice(const std::string& deckPath, std::pair<double, double> ports) {
  const ProgramResult spice = RunProgram("ngspice", {"-b", deckPath});
  EXPECT_EQ(spice.ExitStatus, 0) << spice.Out << spice.Err;
  std::vector<Transmission> points = ReadPrintTable(spice.Out, ports);
  EXPECT_FALSE(points.empty()) << spice.Out << spice.Err;
  return points;
}

// ngspice prints seven digits of a frequency and six of a dB value; the difference of the
// complex S21 bounds magnitude and phase (radians, where |S21| is near 1) alike.
void ExpectSameTransmission(const std::vector<Transmission>& spice,
                            const std::vector<Transmission>& simulator, double tolerance) {
  ASSERT_EQ(spice.size(), simulator.size());
  for (std::size_t i = 0; i < spice.size(); ++i) {
    const double hertz = simulator[i].Hertz;
    ASSERT_NEAR(spice[i].Hertz, hertz, 1e-6 * hertz) << i;
    EXPECT_NEAR(std::abs(spice[i].S21 - simulator[i].S21), 0, tolerance)
        << "at " << hertz << " Hz: ngspice " << spice[i].S21 << ", simulator " << simulator[i].S21;
  }
}

// Measured: ngspice's S21 is within 7e-5 of the simulator's in most designs; the digits the
// deck keeps of its values cost 7.2e-4 in the 20 % Chebyshev band pass and 2.1e-4 in the top-C
// defaults.
struct ReferenceCase {
  std::string Name;
  ScriptedDesign Filter;
  double Tolerance = 1e-3;  // of the complex S21
  // The analyzer's range in the design's unit where it is not the design's own; the deck's
  // .AC line follows it.
  std::optional<std::pair<double, double>> Sweep = std::nullopt;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) {
  *out << c.Name;
}

class NgspiceReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

// SIMULATE and a Sweep over the range of the deck's .AC line.
std::vector<Transmission> BuiltInTransmission(Workspace& workspace) {
  PrepareSimulation(workspace);
  const AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  SelectSweepSteps(workspace, kDeckSteps);
  ScriptedDialogs analyzer;
  EXPECT_TRUE(SweepClicked(workspace, analyzer, form, nullptr));
  std::vector<Transmission> points;
  const SweepData& sweep = workspace.Sweep;
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    const PolarValue& s21 = sweep.SweepResult[S21][i];
    points.push_back({sweep.SweepFrequencies[i],
                      std::polar(s21.Magnitude, s21.AngleDegrees * std::numbers::pi / 180)});
  }
  return points;
}

TEST_P(NgspiceReferenceTest, DeckGivesTheSimulatorsTransmission) {
  ASSERT_TRUE(NgspiceInstalled())
      << "ngspice is not installed or not on PATH; scripts/install-deps.sh installs it";
  const ReferenceCase& c = GetParam();
  std::vector<RecordedMessage> messages;
  Workspace workspace = Synthesize(c.Filter, messages);
  // A detuned stepped impedance design is advised about and still written.
  std::erase_if(messages, [](const RecordedMessage& m) { return m.Title == kDetuningTitle; });
  ASSERT_TRUE(messages.empty()) << messages.front().Title << ": " << messages.front().Text;
  ASSERT_TRUE(workspace.Design.Commands.SimulateEnabled) << workspace.Design.DesignReport;
  if (c.Sweep) std::tie(workspace.Circuit.SweepStart, workspace.Circuit.SweepStop) = *c.Sweep;

  ScratchDirectory dir;
  const std::string deck = NgspiceDeck(workspace);
  std::ofstream(dir.File("filter.cir"), std::ios::binary) << deck;
  const std::vector<Transmission> spice =
      RunNgspice(dir.File("filter.cir"), SweepPortResistances(workspace));
  ExpectSameTransmission(spice, BuiltInTransmission(workspace), c.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    LumpedDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"ButterworthLowPassSeriesFirstGigahertz",
                      {.Boxes = {"50", "50", "3"}, .Prompts = {"1E9"}}},
        ReferenceCase{"ButterworthLowPassShuntFirstHertz",
                      {.Boxes = {"50", "50", "4"}, .Prompts = {"500"}, .Leading = 2}},
        ReferenceCase{"ButterworthLowPassUnequalMegahertz",
                      {.Boxes = {"50", "100", "4"}, .Prompts = {"25E6"}}},
        ReferenceCase{"ButterworthNormalizedUnequal",
                      {.Transformation = "NLPF", .Boxes = {"50", "75", "3"}}},
        ReferenceCase{"ChebyshevLowPassShuntFirst",
                      {.Response = "Chebyshev",
                       .Boxes = {"50", "50", "5"},
                       .Prompts = {"2E9"},
                       .Leading = 2,
                       .Ripple = {"0.1", true}}},
        ReferenceCase{"ChebyshevLowPassThreeDecibelUnequal",
                      {.Response = "Chebyshev",
                       .Boxes = {"50", "100", "3"},
                       .Prompts = {"1E9"},
                       .Ripple = {"0.5", false}}},
        ReferenceCase{"ButterworthHighPassUnequalMegahertz",
                      {.Transformation = "HPF", .Boxes = {"75", "25", "4"}, .Prompts = {"1E8"}}},
        ReferenceCase{"ChebyshevHighPassUnequalKilohertz",
                      {.Response = "Chebyshev",
                       .Transformation = "HPF",
                       .Boxes = {"50", "100", "3"},
                       .Prompts = {"10E3"},
                       .Ripple = {"0.5", true}}},
        ReferenceCase{
            "ButterworthBandPassSeriesFirst",
            {.Transformation = "BPF", .Boxes = {"50", "50", "3"}, .Prompts = {"1E9", "2E9"}}},
        ReferenceCase{
            "ButterworthBandPassShuntFirstUnequal",
            {.Transformation = "BPF", .Boxes = {"50", "25", "4"}, .Prompts = {"5E6", "8E6"}}},
        ReferenceCase{"ChebyshevBandPassShuntFirst",
                      {.Response = "Chebyshev",
                       .Transformation = "BPF",
                       .Boxes = {"50", "50", "3"},
                       .Prompts = {"900E6", "1100E6"},
                       .Leading = 2,
                       .Ripple = {"0.2", true}}},
        // Values far below their unit: the shunt resonators' microhenries of a 1 % band (its
        // series inductors of about 1 uH keep the five digits of "####0.00##", which bound the
        // deck to about 2.3e-3 in |S21| and 3.9e-3 in S21 at the band edges), and inductances
        // just above 1 uH, which keep the empty unit.
        ReferenceCase{"ChebyshevOnePercentBandPass",
                      {.Response = "Chebyshev",
                       .Transformation = "BPF",
                       .Prompts = {"1e9", "1.01e9"},
                       .Ripple = {"0.1", false}},
                      4e-3},
        ReferenceCase{"ButterworthLowPassJustAboveAMicrohenry",
                      {.Boxes = {"50", "50", "3"}, .Prompts = {"7953769.03"}}}),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    UserDefinedDesigns, NgspiceReferenceTest,
    ::testing::Values(ReferenceCase{"BesselLowPass",
                                    {.Response = "User Defined",
                                     .Prompts = {"1E6"},
                                     .Window = UserTable("bessel")}},
                      ReferenceCase{"TypedPrototypeHighPassUnequal",
                                    {.Response = "User Defined",
                                     .Transformation = "HPF",
                                     .Boxes = {"50", "100", "3"},
                                     .Prompts = {"1E6"},
                                     .Window = UserValues({"1.5963", "1.0967", "1.5963"})}}),
    [](const auto& info) { return info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    TopCoupledDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"ButterworthDefaults",
                      {.Transformation = "TOP-C BP", .Boxes = {"50", "50", "3"}, .Window = TopC()}},
        ReferenceCase{"ChebyshevMegahertzEquated",
                      {.Response = "Chebyshev",
                       .Transformation = "TOP-C BP",
                       .Boxes = {"50", "50", "5"},
                       .Ripple = {"0.1", true},
                       .Window = TopC(BandEdgeBoxes{"100", "110", "MHZ"}, {"20"})}},
        ReferenceCase{"ButterworthUnequalIndividualMicrohenries",
                      {.Transformation = "TOP-C BP",
                       .Boxes = {"50", "100", "4"},
                       .Window = TopC(BandEdgeBoxes{"10", "11", "MHZ"}, {"1", "1.2", "1.2", "1"},
                                      "Inductance in uH")}}),
    [](const auto& info) { return info.param.Name; });

// The deck gives the sections' frequency in four digits (F=1.025E9 for a centre of 1.0246951
// GHz, which moves the skirts by about 1 % of |S21|), so these bands are centred on a
// frequency that four digits hold: 1 GHz and 2 GHz.
const BandEdgeBoxes kOnGigahertz = {"0.95", "1.05263157894737", "GHZ"};

ScriptedDesign CoupledLineFilter(const std::string& response, const std::string& order,
                                 BandEdgeBoxes band = kOnGigahertz) {
  return {.Response = response,
          .Transformation = "PCL BP",
          .Boxes = {"50", "50", order},
          .Ripple = {"0.1", true},
          .Window = CoupledLines(band)};
}

INSTANTIATE_TEST_SUITE_P(
    CoupledLineDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"ButterworthTenPercent", CoupledLineFilter("Butterworth", "3")},
        // Quarter-wave sections pass again at three times the centre frequency.
        ReferenceCase{"ButterworthFirstSpuriousBand", CoupledLineFilter("Butterworth", "3"), 1e-3,
                      std::pair{2.8, 3.2}},
        ReferenceCase{"ChebyshevTwentyPercent",
                      CoupledLineFilter("Chebyshev", "5", {"1.8", "2.22222222222222", "GHZ"})}),
    [](const auto& info) { return info.param.Name; });

// Stepped impedance resonators on the same 1 GHz centre: coupled sections of length theta
// through the CLIN subcircuit, centre lines of 2 theta as plain T lines, which ngspice reads as
// written. Z2 = Rs = 50 ohm but in the detuned case; type I (Z1 = 100, K = 0.5) passes again at
// fs1 = 2.552 GHz, type II (Z1 = 25, K = 2) at 1.644 GHz. Measured: ngspice's S21 is within
// 8e-6 of the simulator's in every case.
ScriptedDesign SirFilter(const char* order, const char* z1, const char* z2 = "50") {
  return {.Transformation = "SIR BP",
          .Boxes = {"50", "50", order},
          .Window = SteppedImpedance(kOnGigahertz, z1, z2)};
}

INSTANTIATE_TEST_SUITE_P(
    SirDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"TypeOneOrderOne", SirFilter("1", "100")},
        ReferenceCase{"TypeOneOrderThree", SirFilter("3", "100")},
        ReferenceCase{"TypeOneOrderFive", SirFilter("5", "100")},
        ReferenceCase{"TypeTwoOrderOne", SirFilter("1", "25")},
        ReferenceCase{"TypeTwoOrderThree", SirFilter("3", "25")},
        ReferenceCase{"TypeTwoOrderFive", SirFilter("5", "25")},
        ReferenceCase{"DetunedTypeOne", SirFilter("3", "80", "40")},
        ReferenceCase{"TypeOneFirstSpuriousBand", SirFilter("3", "100"), 1e-3, std::pair{2.4, 2.7}},
        ReferenceCase{"TypeTwoFirstSpuriousBand", SirFilter("3", "25"), 1e-3, std::pair{1.5, 1.8}}),
    [](const auto& info) { return info.param.Name; });

// The same referee through the batch tool: the deck qelmor-batch saves for --format ngspice,
// run as saved, against the .s2p file of the same run.
struct BatchCase {
  std::string Name;
  Arguments Options;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
  *out << c.Name;
}

class NgspiceBatchDeckTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(NgspiceBatchDeckTest, SavedDeckGivesTheFilesTransmission) {
  ASSERT_TRUE(NgspiceInstalled());
  ScratchDirectory dir;
  Arguments options = GetParam().Options;
  options.insert(options.end(), {"--format", "ngspice", "--netlist", dir.File("deck.cir"), "--s2p",
                                 dir.File("s.s2p"), "--points", "51"});
  const ProgramResult batch = RunBatch(options);
  ASSERT_EQ(batch.ExitStatus, 0) << batch.Err;

  std::string problem;
  const auto s2p = ReadTouchstone(ReadFileBytes(dir.File("s.s2p")), problem);
  ASSERT_TRUE(s2p.has_value()) << problem;
  std::vector<Transmission> file;
  for (const TouchstonePoint& point : s2p->Points) file.push_back({point.Hertz, point.S[1]});
  ExpectSameTransmission(RunNgspice(dir.File("deck.cir"), {s2p->Reference1, s2p->Reference2}), file,
                         1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfDesign, NgspiceBatchDeckTest,
    ::testing::Values(
        BatchCase{"LowPassUnequal", {"--order", "4", "--rl", "100", "--cutoff", "25E6"}},
        BatchCase{
            "HighPassUnequal",
            {"--transform", "hpf", "--order", "4", "--rs", "75", "--rl", "25", "--cutoff", "1E8"}},
        BatchCase{"ChebyshevBandPassShuntFirst",
                  {"--response", "chebyshev", "--ripple", "0.2", "--transform", "bpf", "--order",
                   "3", "--leading", "shunt", "--f1", "900E6", "--f2", "1100E6"}},
        BatchCase{"TopCIndividualMicrohenries",
                  {"--transform", "topc", "--order", "4", "--rl", "100", "--unit", "MHZ", "--f1",
                   "10", "--f2", "11", "--ls", "1,1.2,1.2,1", "--ls-unit", "uH"}},
        BatchCase{
            "CoupledLines",
            {"--transform", "pcl", "--order", "3", "--f1", "0.95", "--f2", "1.05263157894737"}},
        BatchCase{"SteppedImpedance",
                  {"--transform", "sir", "--order", "3", "--f1", "0.95", "--f2", "1.05263157894737",
                   "--z1", "100", "--z2", "50"}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
