// A tuned design made the design and run through ngspice: the deck must give the tuned list's
// transmission, not the design's, and the PSPICE netlist in the report box names the tuned
// values.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "e2e/ProgramRun.h"
#include "netlist/NgspiceDeck.h"
#include "support/NgspicePrint.h"
#include "support/ScriptedDesign.h"
#include "tune/ApplyTuned.h"
#include "tune/TuneParameters.h"

namespace qelmor::testing {
namespace {

// Of the complex S21, as for the designs themselves: ngspice prints six digits.
constexpr double kTolerance = 1e-4;
constexpr int kDeckPoints = 51;  // the deck's .AC LIN count

struct TunedValue {
  const char* Name;  // the parameter's name, as the netlists name it
  double Value;      // in SI units
};

struct TunedCase {
  const char* Name;
  ScriptedDesign Design;
  std::vector<TunedValue> Tuned;
  std::vector<std::string> ReportLines;  // ends of lines of the PSPICE netlist in the report box
};

void PrintTo(const TunedCase& c, std::ostream* out) {
  *out << c.Name;
}

Network WithTunedValues(const Network& design, const std::vector<TunedValue>& values) {
  Network tuned = design;
  const std::vector<TuneParameter> parameters = TuneParametersOf(design);
  for (const TunedValue& value : values) {
    bool found = false;
    for (const TuneParameter& parameter : parameters) {
      if (parameter.Name != value.Name) continue;
      SetParameterValue(tuned, parameter, value.Value);
      found = true;
    }
    EXPECT_TRUE(found) << value.Name;
  }
  return tuned;
}

// The deck's .AC points in hertz: its sweep edges are in the design's frequency unit.
std::vector<double> DeckHertz(const CircuitDescription& circuit) {
  const double start = circuit.SweepStart * circuit.FrequencyScale;
  const double stop = circuit.SweepStop * circuit.FrequencyScale;
  std::vector<double> hertz;
  for (int i = 0; i < kDeckPoints; ++i) {
    hertz.push_back(start + (stop - start) * i / (kDeckPoints - 1));
  }
  return hertz;
}

std::complex<double> S21Of(const Scattering& s) {
  return {s.S21.Re, s.S21.Im};
}

class TunedNgspiceTest : public ::testing::TestWithParam<TunedCase> {};

TEST_P(TunedNgspiceTest, AppliedDeckGivesTheTunedTransmission) {
  ASSERT_EQ(RunProgram("ngspice", {"--version"}).ExitStatus, 0)
      << "ngspice is not installed or not on PATH; scripts/install-deps.sh installs it";
  const TunedCase& c = GetParam();
  std::vector<RecordedMessage> messages;
  Workspace workspace = Synthesize(c.Design, messages);
  ASSERT_TRUE(messages.empty()) << messages.front().Text;
  workspace.Design.NetlistFormat = "PSPICE";
  const Network design = workspace.Circuit.Elements;
  const Network tuned = WithTunedValues(design, c.Tuned);
  ASSERT_FALSE(ApplyTunedNetwork(workspace, tuned));

  const std::string& report = workspace.Design.DesignReport;
  for (const std::string& line : c.ReportLines) {
    EXPECT_NE(report.find(line + "\r\n"), std::string::npos) << line << "\n" << report;
  }

  ScratchDirectory dir;
  std::ofstream(dir.File("tuned.cir"), std::ios::binary) << NgspiceDeck(workspace);
  const std::pair<double, double> ports = SweepPortResistances(workspace);
  const ProgramResult spice = RunProgram("ngspice", {"-b", dir.File("tuned.cir")});
  ASSERT_EQ(spice.ExitStatus, 0) << spice.Out << spice.Err;
  const std::vector<Transmission> points = ReadPrintTable(spice.Out, ports);
  const std::vector<double> hertz = DeckHertz(workspace.Circuit);
  ASSERT_EQ(points.size(), hertz.size()) << spice.Out;

  const auto tunedSweep = SweepNetwork(tuned, hertz, ports.first, ports.second);
  const auto designSweep = SweepNetwork(design, hertz, ports.first, ports.second);
  ASSERT_TRUE(tunedSweep && designSweep);
  double fromDesign = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    ASSERT_NEAR(points[i].Hertz, hertz[i], 1e-6 * hertz[i]) << i;
    const std::complex<double> s21 = S21Of((*tunedSweep)[i]);
    EXPECT_LT(std::abs(points[i].S21 - s21), kTolerance)
        << "at " << hertz[i] << " Hz: ngspice " << points[i].S21 << ", tuned list " << s21;
    fromDesign = std::max(fromDesign, std::abs(points[i].S21 - S21Of((*designSweep)[i])));
  }
  // The tuning moves the response far beyond the tolerance: the deck is not the design's.
  EXPECT_GT(fromDesign, 100 * kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    LcDesigns, TunedNgspiceTest,
    ::testing::Values(
        // L1 = L5 = 9.13 nH, C2 = C4 = 4.37 pF, L3 = 15.7 nH as designed.
        TunedCase{"ChebyshevLowPass",
                  {.Response = "Chebyshev",
                   .Boxes = {"50", "50", "5"},
                   .Prompts = {"1E9"},
                   .Ripple = {"0.1", true}},
                  {{"L1", 9.5e-9}, {"C2", 4.2e-12}, {"L3", 16.25e-9}, {"C4", 4.5e-12}},
                  {" L1  1  2 9.50nH", " C2  2  0 4.20pF", " L3  2  3 16.25nH", " C4  3  0 4.50pF",
                   "*  L1 9.126 nH -> 9.5 nH", "*  L3 15.72 nH -> 16.25 nH"}},
        // A shunt-first band pass: the series resonators run through the deck's own middle
        // nodes; unequal terminations.
        TunedCase{"ButterworthBandPassUnequal",
                  {.Transformation = "BPF", .Boxes = {"50", "25", "4"}, .Prompts = {"5E6", "8E6"}},
                  {{"L1", 1.5e-6}, {"C1", 420e-12}, {"L2", 3e-6}, {"C2", 210e-12}},
                  {" L1  1  0  1.50uH", " C1  1   0  420.00pF", " L2  1  103  3.00uH",
                   " C2  103   2  210.00pF", "*  C2 194.7 pF -> 210 pF"}},
        // Quarter waves written as E=90 until a length is tuned: then each section's own.
        TunedCase{
            "CoupledLinesOneSectionLonger",
            {.Transformation = "PCL BP", .Boxes = {"50", "50", "3"}, .Window = CoupledLines()},
            {{"CLIN2.E", 93}, {"CLIN3.ZE", 54}},
            {" E=93.00 F=1.025E9", "*  CLIN2.E 90 deg -> 93 deg",
             "*  CLIN3.ZE 52.86 ohm -> 54 ohm"}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qelmor::testing
