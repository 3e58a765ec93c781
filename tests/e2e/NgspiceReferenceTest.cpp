// ngspice as a referee: the ngspice deck of a design (the PSPICE deck in full precision, with a
// print request in place of its probe and the coupled-line subcircuit in ngspice's dialect), run
// as written, must give the transmission the built-in simulator computes.
#include <gtest/gtest.h>

#include <cctype>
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
#include "lumped/LadderTransforms.h"
#include "lumped/TopCDesigner.h"
#include "model/NumberText.h"
#include "netlist/NgspiceDeck.h"
#include "prototype/ElementTables.h"
#include "prototype/UserDefinedPrototype.h"
#include "support/NgspicePrint.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"
#include "support/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

// The points of the deck's .AC line, and so of the built-in sweep it is compared with.
constexpr int kDeckSteps = 50;

// Of the complex S21, for every design: the deck keeps every digit of its values, and ngspice
// prints six digits of the dB value and the phase. Measured: at most 4.2e-5 (the 1 % coupled
// lines at 5.8 GHz).
constexpr double kTolerance = 1e-4;

bool NgspiceInstalled() {
  return RunProgram("ngspice", {"--version"}).ExitStatus == 0;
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
                            const std::vector<Transmission>& simulator) {
  ASSERT_EQ(spice.size(), simulator.size());
  for (std::size_t i = 0; i < spice.size(); ++i) {
    const double hertz = simulator[i].Hertz;
    ASSERT_NEAR(spice[i].Hertz, hertz, 1e-6 * hertz) << i;
    EXPECT_NEAR(std::abs(spice[i].S21 - simulator[i].S21), 0, kTolerance)
        << "at " << hertz << " Hz: ngspice " << spice[i].S21 << ", simulator " << simulator[i].S21;
  }
}

struct ReferenceCase {
  std::string Name;
  ScriptedDesign Filter;
  // The range in the design's unit where it is not the design's own; the deck's .AC line
  // follows it.
  std::optional<std::pair<double, double>> Sweep = std::nullopt;
};

void PrintTo(const ReferenceCase& c, std::ostream* out) {
  *out << c.Name;
}

class NgspiceReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

// SIMULATE and a Sweep over the range of the deck's .AC line, typed into the analyzer's boxes in
// full (they open with four decimals of it).
std::vector<Transmission> BuiltInTransmission(Workspace& workspace) {
  const std::string start = RoundTripNumber(workspace.Circuit.SweepStart);
  const std::string stop = RoundTripNumber(workspace.Circuit.SweepStop);
  PrepareSimulation(workspace);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  form.SimStartFreq = form.StartFreqTextBox = start;
  form.SimStopFreq = form.StopFreqTextBox = stop;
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
  ExpectSameTransmission(spice, BuiltInTransmission(workspace));
}

// Every frequency unit and both sides of the 1 % and 25 % bands; the band edges are put off
// round numbers so that no value of the deck has few digits.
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
        ReferenceCase{"ChebyshevNormalizedSeventhOrder",
                      {.Response = "Chebyshev",
                       .Transformation = "NLPF",
                       .Boxes = {"50", "50", "7"},
                       .Ripple = {"0.01", true}}},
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
        ReferenceCase{"ChebyshevLowPassSeventhOrderOffRoundGigahertz",
                      {.Response = "Chebyshev",
                       .Boxes = {"50", "50", "7"},
                       .Prompts = {"2.44949E9"},
                       .Ripple = {"0.01", true}}},
        ReferenceCase{"ButterworthHighPassUnequalMegahertz",
                      {.Transformation = "HPF", .Boxes = {"75", "25", "4"}, .Prompts = {"1E8"}}},
        ReferenceCase{"ChebyshevHighPassUnequalKilohertz",
                      {.Response = "Chebyshev",
                       .Transformation = "HPF",
                       .Boxes = {"50", "100", "3"},
                       .Prompts = {"10E3"},
                       .Ripple = {"0.5", true}}},
        ReferenceCase{"ChebyshevHighPassSeventhOrderGigahertz",
                      {.Response = "Chebyshev",
                       .Transformation = "HPF",
                       .Boxes = {"50", "50", "7"},
                       .Prompts = {"3.3E9"},
                       .Ripple = {"0.01", true}}},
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
        // Values far below their unit: the shunt resonators' microhenries of a 1 % band, and
        // inductances just above 1 uH, which keep the empty unit.
        ReferenceCase{"ChebyshevOnePercentBandPassGigahertz",
                      {.Response = "Chebyshev",
                       .Transformation = "BPF",
                       .Prompts = {"1e9", "1.01e9"},
                       .Ripple = {"0.1", false}}},
        ReferenceCase{"ChebyshevOnePercentBandPassMegahertz",
                      {.Response = "Chebyshev",
                       .Transformation = "BPF",
                       .Boxes = {"50", "50", "5"},
                       .Prompts = {"433.05E6", "437.4E6"},
                       .Ripple = {"0.01", true}}},
        ReferenceCase{"ButterworthQuarterBandPassGigahertz",
                      {.Transformation = "BPF",
                       .Boxes = {"50", "75", "4"},
                       .Prompts = {"2.2E9", "2.8233E9"}}},
        ReferenceCase{"ChebyshevQuarterBandPassMegahertz",
                      {.Response = "Chebyshev",
                       .Transformation = "BPF",
                       .Boxes = {"50", "50", "5"},
                       .Prompts = {"88.3E6", "113.3E6"},
                       .Leading = 2,
                       .Ripple = {"0.1", true}}},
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

ScriptedDesign TopCFilter(const std::string& response, const std::string& order, BandEdgeBoxes band,
                          const std::string& inductance) {
  return {.Response = response,
          .Transformation = "TOP-C BP",
          .Boxes = {"50", "50", order},
          .Ripple = {"0.1", true},
          .Window = TopC(band, {inductance})};
}

INSTANTIATE_TEST_SUITE_P(
    TopCoupledDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"ButterworthDefaults",
                      {.Transformation = "TOP-C BP", .Boxes = {"50", "50", "3"}, .Window = TopC()}},
        ReferenceCase{"ChebyshevMegahertzEquated",
                      TopCFilter("Chebyshev", "5", {"100", "110", "MHZ"}, "20")},
        ReferenceCase{"ButterworthUnequalIndividualMicrohenries",
                      {.Transformation = "TOP-C BP",
                       .Boxes = {"50", "100", "4"},
                       .Window = TopC(BandEdgeBoxes{"10", "11", "MHZ"}, {"1", "1.2", "1.2", "1"},
                                      "Inductance in uH")}},
        ReferenceCase{"ChebyshevOnePercentTenGigahertz",
                      TopCFilter("Chebyshev", "5", {"10", "10.1", "GHZ"}, "0.5")},
        ReferenceCase{"ButterworthOnePercentMegahertz",
                      TopCFilter("Butterworth", "3", {"433.05", "437.4", "MHZ"}, "10")},
        ReferenceCase{"ChebyshevQuarterGigahertz",
                      TopCFilter("Chebyshev", "3", {"2.2", "2.8233", "GHZ"}, "1")},
        ReferenceCase{"ButterworthQuarterMegahertz",
                      TopCFilter("Butterworth", "4", {"88.3", "113.3", "MHZ"}, "30")}),
    [](const auto& info) { return info.param.Name; });

const BandEdgeBoxes kOnGigahertz = {"0.95", "1.05263157894737", "GHZ"};

ScriptedDesign CoupledLineFilter(const std::string& response, const std::string& order,
                                 BandEdgeBoxes band = kOnGigahertz, std::string ripple = "0.1") {
  return {.Response = response,
          .Transformation = "PCL BP",
          .Boxes = {"50", "50", order},
          .Ripple = {ripple, true},
          .Window = CoupledLines(band)};
}

INSTANTIATE_TEST_SUITE_P(
    CoupledLineDesigns, NgspiceReferenceTest,
    ::testing::Values(
        ReferenceCase{"ButterworthTenPercent", CoupledLineFilter("Butterworth", "3")},
        // Quarter-wave sections pass again at three times the centre frequency.
        ReferenceCase{"ButterworthFirstSpuriousBand", CoupledLineFilter("Butterworth", "3"),
                      std::pair{2.8, 3.2}},
        ReferenceCase{"ChebyshevTwentyPercent",
                      CoupledLineFilter("Chebyshev", "5", {"1.8", "2.22222222222222", "GHZ"})},
        // A centre of 2.44949 GHz, which four digits of the sections' frequency moved.
        ReferenceCase{"ChebyshevSeventhOrderOffRoundCentre",
                      CoupledLineFilter("Chebyshev", "7", {"2.4", "2.5", "GHZ"}, "0.01")},
        ReferenceCase{"ChebyshevOnePercentGigahertz",
                      CoupledLineFilter("Chebyshev", "5", {"5.8", "5.858", "GHZ"})},
        ReferenceCase{"ButterworthOnePercentMegahertz",
                      CoupledLineFilter("Butterworth", "3", {"433.05", "437.4", "MHZ"})},
        ReferenceCase{"ChebyshevQuarterGigahertz",
                      CoupledLineFilter("Chebyshev", "5", {"2.2", "2.8233", "GHZ"})},
        ReferenceCase{"ButterworthQuarterMegahertz",
                      CoupledLineFilter("Butterworth", "4", {"883", "1133", "MHZ"})}),
    [](const auto& info) { return info.param.Name; });

// Stepped impedance resonators: coupled sections of length theta through the CLIN subcircuit,
// centre lines of 2 theta as plain T lines, which ngspice reads as written. Z2 = Rs = 50 ohm
// but in the detuned case; on the 1 GHz centre type I (Z1 = 100, K = 0.5) passes again at
// fs1 = 2.552 GHz, type II (Z1 = 25, K = 2) at 1.644 GHz.
ScriptedDesign SirFilter(const char* order, const char* z1, const char* z2 = "50",
                         BandEdgeBoxes band = kOnGigahertz) {
  return {.Transformation = "SIR BP",
          .Boxes = {"50", "50", order},
          .Window = SteppedImpedance(band, z1, z2)};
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
        ReferenceCase{"TypeOneFirstSpuriousBand", SirFilter("3", "100"), std::pair{2.4, 2.7}},
        ReferenceCase{"TypeTwoFirstSpuriousBand", SirFilter("3", "25"), std::pair{1.5, 1.8}},
        ReferenceCase{"TypeOneOnePercentTenGigahertz",
                      SirFilter("3", "100", "50", {"10", "10.1", "GHZ"})},
        ReferenceCase{"TypeTwoOnePercentMegahertz",
                      SirFilter("5", "25", "50", {"433.05", "437.4", "MHZ"})},
        ReferenceCase{"TypeOneQuarterMegahertz",
                      SirFilter("3", "100", "50", {"883", "1133", "MHZ"})},
        ReferenceCase{"TypeTwoQuarterGigahertz",
                      SirFilter("3", "25", "50", {"2.2", "2.8233", "GHZ"})}),
    [](const auto& info) { return info.param.Name; });

// The same referee through the batch tool: the deck qelmor-batch saves for --format ngspice,
// run as saved, against the .s2p file of the design swept over the deck's .AC range, given in
// full to --sweep-start and --sweep-stop (the analyzer's boxes hold four decimals of it).
struct BatchCase {
  std::string Name;
  Arguments Options;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
  *out << c.Name;
}

class NgspiceBatchDeckTest : public ::testing::TestWithParam<BatchCase> {};

// The start and stop numbers of the deck's ".AC LIN 51 <start><unit> <stop><unit> " line, in
// the design's unit.
std::optional<std::pair<std::string, std::string>> AcRange(const std::string& deck) {
  const std::string_view lead = "\r\n.AC LIN 51 ";
  const std::size_t at = deck.find(lead);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + lead.size();
  std::istringstream words(deck.substr(from, deck.find('\r', from) - from));
  std::string start, stop;
  if (!(words >> start >> stop)) return std::nullopt;
  const auto number = [](std::string word) {
    while (!word.empty() && std::isalpha(static_cast<unsigned char>(word.back()))) word.pop_back();
    return word;
  };
  return std::pair{number(start), number(stop)};
}

TEST_P(NgspiceBatchDeckTest, SavedDeckGivesTheFilesTransmission) {
  ASSERT_TRUE(NgspiceInstalled());
  ScratchDirectory dir;
  Arguments options = GetParam().Options;
  options.insert(options.end(), {"--format", "ngspice", "--netlist", dir.File("deck.cir")});
  const ProgramResult design = RunBatch(options);
  ASSERT_EQ(design.ExitStatus, 0) << design.Err;
  const auto range = AcRange(ReadFileBytes(dir.File("deck.cir")));
  ASSERT_TRUE(range.has_value()) << ReadFileBytes(dir.File("deck.cir"));

  options.insert(options.end(), {"--s2p", dir.File("s.s2p"), "--points", "51", "--sweep-start",
                                 range->first, "--sweep-stop", range->second});
  const ProgramResult batch = RunBatch(options);
  ASSERT_EQ(batch.ExitStatus, 0) << batch.Err;

  std::string problem;
  const auto s2p = ReadTouchstone(ReadFileBytes(dir.File("s.s2p")), problem);
  ASSERT_TRUE(s2p.has_value()) << problem;
  std::vector<Transmission> file;
  for (const TouchstonePoint& point : s2p->Points) file.push_back({point.Hertz, point.S[1]});
  ExpectSameTransmission(RunNgspice(dir.File("deck.cir"), {s2p->Reference1, s2p->Reference2}),
                         file);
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
        BatchCase{"CoupledLinesOffRoundCentre",
                  {"--response", "chebyshev", "--ripple", "0.01", "--transform", "pcl", "--order",
                   "7", "--f1", "2.4", "--f2", "2.5"}},
        BatchCase{"SteppedImpedance",
                  {"--transform", "sir", "--order", "3", "--f1", "0.95", "--f2", "1.05263157894737",
                   "--z1", "100", "--z2", "50"}}),
    [](const auto& info) { return info.param.Name; });

// The four-element arms of elliptic band designs, straight from the ladder transformations:
// their decks carry the pairs' internal nodes. The ladder holds a series inductor, a resonator
// with its zero at 2.5 rad/s, a tank with its zero at 1.8 rad/s and a shunt capacitor, into half
// the source resistance.
struct ArmDeckCase {
  std::string Name;
  std::optional<TransformedLadder> (*Transform)(const PrototypeLadder&, double, double, double);
};

void PrintTo(const ArmDeckCase& c, std::ostream* out) {
  *out << c.Name;
}

class FourElementArmDeckTest : public ::testing::TestWithParam<ArmDeckCase> {};

TEST_P(FourElementArmDeckTest, DeckGivesTheSimulatorsTransmission) {
  ASSERT_TRUE(NgspiceInstalled());
  const PrototypeLadder ladder{{{PrototypeArmKind::SeriesInductor, 0.9, 0},
                                {PrototypeArmKind::ShuntResonator, 0.3, 1 / (0.3 * 2.5 * 2.5)},
                                {PrototypeArmKind::SeriesTank, 1.4, 1 / (1.4 * 1.8 * 1.8)},
                                {PrototypeArmKind::ShuntCapacitor, 0, 1.3}},
                               0.5};
  const std::optional<TransformedLadder> transformed =
      GetParam().Transform(ladder, 50, 90e6, 110e6);
  ASSERT_TRUE(transformed.has_value());
  Workspace workspace = MakeStartupWorkspace();
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kBandPassTopology;
  circuit.Elements = transformed->Elements;
  circuit.FrequencyUnit = "MHZ";
  circuit.FrequencyScale = 1e6;
  circuit.InductanceUnit = "nH";
  circuit.InductanceScale = 1e-9;
  circuit.CapacitanceUnit = "pF";
  circuit.CapacitanceScale = 1e-12;
  circuit.SourceTermination = workspace.Design.SourceResistance = transformed->SourceOhm;
  circuit.LoadTermination = workspace.Design.LoadResistance = transformed->LoadOhm;
  circuit.SweepStart = 61.3;
  circuit.SweepStop = 161.3;

  ScratchDirectory dir;
  std::ofstream(dir.File("filter.cir"), std::ios::binary) << NgspiceDeck(workspace);
  const std::vector<Transmission> spice =
      RunNgspice(dir.File("filter.cir"), SweepPortResistances(workspace));
  ExpectSameTransmission(spice, BuiltInTransmission(workspace));
}

INSTANTIATE_TEST_SUITE_P(LadderTransformations, FourElementArmDeckTest,
                         ::testing::Values(ArmDeckCase{"BandPass", BandPassLadder},
                                           ArmDeckCase{"BandStop", BandStopLadder}),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
