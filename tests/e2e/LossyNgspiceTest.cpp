// ngspice as the referee of the losses: the deck of a design whose parts have a finite Q (its
// inductors' series resistances and its capacitors' conductances written as resistors), run in
// ngspice -b, must give the transmission the program's own sweep of the lossy list computes.
#include <gtest/gtest.h>

#include <complex>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "e2e/ProgramRun.h"
#include "netlist/DesignRecords.h"
#include "netlist/NgspiceDeck.h"
#include "parts/PartLosses.h"
#include "support/LossyParts.h"
#include "support/NgspicePrint.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor::testing {
namespace {

// Of the complex S21, as for the ideal decks: ngspice prints six digits of the dB value and the
// phase, the deck keeps every digit of the values.
constexpr double kTolerance = 1e-4;
constexpr int kDeckSteps = 50;

struct LossyCase {
  std::string Name;
  std::function<Workspace()> Design;
  PartQ Q;
};

void PrintTo(const LossyCase& c, std::ostream* out) {
  *out << c.Name;
}

Workspace Synthesized(const ScriptedDesign& filter) {
  std::vector<RecordedMessage> messages;
  Workspace workspace = Synthesize(filter, messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Title << ": " << messages.front().Text;
  return workspace;
}

// A band stop of two four-element arms around a series inductor, at 1 GHz (hand made: no
// designer in these tests leaves such arms).
Workspace FourElementArms() {
  Workspace workspace = DesignOfOrder(3);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kBandStopTopology;
  circuit.FilterTitle = "Band Stop Filter";
  SetGigahertzUnits(circuit);
  circuit.Elements = {
      FourElementArm(ElementKind::SeriesArmFourElement, {1, 2}, 8e-9, 3.2e-12, 2e-9, 12.5e-12),
      FourElementArm(ElementKind::ShuntArmFourElement, {2, 0}, 4e-9, 6.3e-12, 5e-9, 5e-12),
      LumpedElement(ElementKind::SeriesInductor, {2, 3}, 6e-9)};
  circuit.SweepStart = 0.2;
  circuit.SweepStop = 3;
  return workspace;
}

// The magnitude and phase ngspice prints at the deck's .AC points against the program's sweep of
// the lossy list at the same frequencies.
class LossyNgspiceTest : public ::testing::TestWithParam<LossyCase> {};

TEST_P(LossyNgspiceTest, DeckGivesTheLossySweepsTransmission) {
  ASSERT_EQ(RunProgram("ngspice", {"--version"}).ExitStatus, 0)
      << "ngspice is not installed or not on PATH; scripts/install-deps.sh installs it";
  const LossyCase& c = GetParam();
  Workspace workspace = c.Design();
  ASSERT_FALSE(workspace.Circuit.Elements.empty());
  workspace.Circuit.Elements = WithLosses(workspace.Circuit.Elements, c.Q);
  ASSERT_NE(workspace.Circuit.Elements[0].HenryOhm + workspace.Circuit.Elements[0].FaradSiemens, 0);

  ScratchDirectory dir;
  std::ofstream(dir.File("lossy.cir"), std::ios::binary) << NgspiceDeck(workspace);
  const ProgramResult spice = RunProgram("ngspice", {"-b", dir.File("lossy.cir")});
  ASSERT_EQ(spice.ExitStatus, 0) << spice.Out << spice.Err;
  const auto ports = SweepPortResistances(workspace);
  const std::vector<Transmission> printed = ReadPrintTable(spice.Out, ports);
  ASSERT_EQ(printed.size(), static_cast<std::size_t>(kDeckSteps + 1)) << spice.Out << spice.Err;

  const CircuitDescription& circuit = workspace.Circuit;
  const double start = circuit.SweepStart * circuit.FrequencyScale;
  const double stop = circuit.SweepStop * circuit.FrequencyScale;
  std::vector<double> hertz;
  for (int i = 0; i <= kDeckSteps; ++i) hertz.push_back(start + (stop - start) * i / kDeckSteps);
  const auto sweep = SweepNetwork(circuit.Elements, hertz, ports.first, ports.second);
  ASSERT_TRUE(sweep.has_value());

  double deepest = 0;
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    ASSERT_NEAR(printed[i].Hertz, hertz[i], 1e-6 * hertz[i]) << i;
    const std::complex<double> s21((*sweep)[i].S21.Re, (*sweep)[i].S21.Im);
    EXPECT_NEAR(std::abs(printed[i].S21 - s21), 0, kTolerance)
        << "at " << hertz[i] << " Hz: ngspice " << printed[i].S21 << ", simulator " << s21;
    deepest = std::max(deepest, 1 - std::abs(s21));
  }
  // The losses are there to compare: somewhere the lossy list passes visibly less than all.
  EXPECT_GT(deepest, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    LossyDesigns, LossyNgspiceTest,
    ::testing::Values(
        LossyCase{"ChebyshevLowPassGigahertz",
                  [] {
                    return Synthesized({.Response = "Chebyshev",
                                        .Boxes = {"50", "50", "5"},
                                        .Prompts = {"1E9"},
                                        .Ripple = {"0.1", true}});
                  },
                  Qs(40, 300, 1e9)},
        LossyCase{
            "ButterworthLowPassShuntFirstUnequalMegahertz",
            [] {
              return Synthesized({.Boxes = {"50", "100", "4"}, .Prompts = {"25E6"}, .Leading = 2});
            },
            Qs(25, 150, 25e6)},
        // A narrow band feels the Q most: several dB of mid-band loss.
        LossyCase{"ChebyshevBandPassShuntFirst",
                  [] {
                    return Synthesized({.Response = "Chebyshev",
                                        .Transformation = "BPF",
                                        .Boxes = {"50", "50", "3"},
                                        .Prompts = {"900E6", "1100E6"},
                                        .Leading = 2,
                                        .Ripple = {"0.2", true}});
                  },
                  Qs(60, 400, 1e9)},
        LossyCase{"ButterworthBandPassSeriesFirstPerElementQ",
                  [] {
                    return Synthesized({.Transformation = "BPF",
                                        .Boxes = {"50", "50", "4"},
                                        .Prompts = {"1E9", "1.2E9"}});
                  },
                  [] {
                    PartQ q = Qs(100, 250, 1.1e9);
                    q.InductorsPerElement = {{1, 30}};
                    q.CapacitorsPerElement = {{2, 0}};
                    return q;
                  }()},
        LossyCase{"FourElementArms", FourElementArms, Qs(50, 200, 1e9)}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
