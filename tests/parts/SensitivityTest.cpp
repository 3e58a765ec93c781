#include "parts/Sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Complex.h"
#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "netlist/PspiceWriter.h"
#include "parts/MonteCarlo.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using K = ElementKind;

// dB per neper: d(20 log10 |S21|) / d(ln |S21|).
const double kDbPerNeper = 20 / std::numbers::ln10;

// A list between its own port resistances, as a low pass design leaves it (no sweep needed).
Workspace Between(const Network& network, double rs, double rl) {
  Workspace workspace = MakeStartupWorkspace();
  workspace.Circuit.TopologyCode = kLowPassTopology;
  workspace.Circuit.Elements = network;
  workspace.Design.SourceResistance = rs;
  workspace.Design.LoadResistance = rl;
  return workspace;
}

const SensitivityRow& RowNamed(const std::vector<SensitivityRow>& rows, const std::string& name) {
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const SensitivityRow& r) { return r.Part.Name == name; });
  EXPECT_NE(row, rows.end()) << name;
  return *row;
}

TEST(SensitivityTest, PartsCarryTheNamesOfTheSpiceDeck) {
  Workspace workspace =
      Between({LumpedElement(K::SeriesInductor, {1, 2}, 10e-9),
               LumpedElement(K::ShuntCapacitor, {2, 0}, 4e-12), LineElement({2, 3}, 50, 30, 1e9),
               ResonatorElement(K::ShuntArmSeriesLC, {3, 0}, 2e-9, 3e-12),
               FourElementArm(K::ShuntArmFourElement, {3, 0}, 1e-9, 2e-12, 3e-9, 4e-12),
               ResonatorElement(K::SeriesArmParallelLC, {3, 4}, 5e-9, 6e-12)},
              50, 50);
  struct Expected {
    int Element, Value;
    const char* Name;
  };
  const std::vector<Expected> expected = {{0, 0, "L1"}, {1, 1, "C2"}, {3, 0, "L4"},  {3, 1, "C4"},
                                          {4, 0, "L5"}, {4, 1, "C5"}, {4, 2, "L5B"}, {4, 3, "C5B"},
                                          {5, 0, "L6"}, {5, 1, "C6"}};
  CircuitDescription& circuit = workspace.Circuit;
  circuit.InductanceUnit = "nH";
  circuit.InductanceScale = 1e-9;
  circuit.CapacitanceUnit = "pF";
  circuit.CapacitanceScale = 1e-12;
  circuit.FrequencyUnit = "GHZ";
  circuit.FrequencyScale = 1e9;
  circuit.SourceTermination = circuit.LoadTermination = 50;
  const std::vector<PartReference> parts = PartsOf(circuit.Elements);
  ASSERT_EQ(parts.size(), expected.size());
  const std::string deck = PspiceNetlistText(workspace, "", SpicePrecision::RoundTrip);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    EXPECT_EQ(parts[i].Element, expected[i].Element);
    EXPECT_EQ(parts[i].Value, expected[i].Value);
    EXPECT_EQ(parts[i].Name, expected[i].Name);
    // The deck writes each part on its own line, led by a blank and its name.
    EXPECT_NE(deck.find("\r\n " + parts[i].Name + " "), std::string::npos) << deck;
  }
}

// One reactance between two resistances: a series L has |S21|^2 = 4 R1 R2 / ((R1 + R2)^2 +
// (w L)^2), a shunt C has 4 R1 R2 / (R1 + R2)^2 / (1 + (w C R1 R2 / (R1 + R2))^2); in both
// d|S21|dB / d ln(value) = -dB/Np * x^2 / (1 + x^2) with x = w L / (R1 + R2) or w C R1 || R2.
TEST(SensitivityTest, OneReactanceMatchesItsClosedForm) {
  struct Case {
    K Kind;
    double Value, R1, R2;
  };
  const std::vector<Case> cases = {{K::SeriesInductor, 15.9e-9, 50, 50},
                                   {K::SeriesInductor, 40e-9, 50, 200},
                                   {K::ShuntCapacitor, 3.2e-12, 50, 50},
                                   {K::ShuntCapacitor, 1e-12, 200, 50}};
  const std::vector<double> hertz = {0.05e9, 0.5e9, 1e9, 3e9, 20e9};
  for (const Case& c : cases) {
    SCOPED_TRACE(ElementKindWord(c.Kind));
    const Network network = {
        LumpedElement(c.Kind, {1, c.Kind == K::SeriesInductor ? 2 : 0}, c.Value)};
    const std::vector<SensitivityRow> rows = RankSensitivities(Between(network, c.R1, c.R2), hertz);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Part.Name, c.Kind == K::SeriesInductor ? "L1" : "C1");
    double largest = 0;
    for (std::size_t i = 0; i < hertz.size(); ++i) {
      const double w = 2 * kSimulationPi * hertz[i];
      const double x = c.Kind == K::SeriesInductor ? w * c.Value / (c.R1 + c.R2)
                                                   : w * c.Value * c.R1 * c.R2 / (c.R1 + c.R2);
      const double expected = -kDbPerNeper * x * x / (1 + x * x) * 0.01;
      EXPECT_NEAR(rows[0].DbPerPercent[i], expected, 1e-6 * std::fabs(expected) + 1e-12)
          << hertz[i];
      largest = std::max(largest, std::fabs(expected));
    }
    EXPECT_NEAR(rows[0].Largest, largest, 1e-6 * largest);
  }
}

// A fifth-order 1 GHz Butterworth low pass between 50 ohm (L1 C2 L3 C4 L5), synthesized and
// swept 0.2 to 2.5 GHz.
Workspace ButterworthFive() {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize({.Response = "Butterworth",
                                             .Transformation = "LPF",
                                             .Boxes = {"50", "50", "5"},
                                             .Prompts = {"1E9"},
                                             .Leading = 1},
                                            messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Text;
  PrepareSimulation(workspace);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  form.SimStartFreq = form.StartFreqTextBox = "200000000";
  form.SimStopFreq = form.StopFreqTextBox = "2500000000";
  form.SimFreqCombo = form.FreqCombo = "HZ";
  testing::ScriptedDialogs analyzer;
  EXPECT_TRUE(SweepClicked(workspace, analyzer, form, nullptr));
  EXPECT_TRUE(workspace.Sweep.Completed);
  return workspace;
}

// The designers compute with pi = 3.14159, so the 3 dB edge lies at 1 GHz * 3.14159 / pi.
constexpr double kEdgeHertz = 1e9 * 3.14159 / kSimulationPi;

std::vector<double> SweptHertz(const Workspace& workspace) {
  return {workspace.Sweep.SweepFrequencies.begin(),
          workspace.Sweep.SweepFrequencies.begin() + workspace.Sweep.SweepSteps + 1};
}

TEST(SensitivityTest, ButterworthEdgeRanksTheMiddleFirstAndTheEndsLast) {
  const Workspace workspace = ButterworthFive();
  const std::vector<double> edge = {kEdgeHertz};
  std::vector<std::string> firstRanking;
  for (const double step : {1e-2, kSensitivityStep, 1e-4}) {
    SCOPED_TRACE(step);
    const std::vector<SensitivityRow> rows = RankSensitivities(workspace, edge, step);
    ASSERT_EQ(rows.size(), 5u);
    // The middle inductor stores the most energy at the edge and matters most; the end
    // inductors beside the terminations matter least; the symmetric ladder pairs them equally.
    EXPECT_EQ(rows[0].Part.Name, "L3");
    EXPECT_EQ((std::set<std::string>{rows[1].Part.Name, rows[2].Part.Name}),
              (std::set<std::string>{"C2", "C4"}));
    EXPECT_EQ((std::set<std::string>{rows[3].Part.Name, rows[4].Part.Name}),
              (std::set<std::string>{"L1", "L5"}));
    EXPECT_NEAR(rows[1].DbPerPercent[0], rows[2].DbPerPercent[0], 1e-6);
    EXPECT_NEAR(rows[3].DbPerPercent[0], rows[4].DbPerPercent[0], 1e-6);
    // Larger middle parts push the edge down; the end inductors lift it a little.
    EXPECT_LT(rows[0].DbPerPercent[0], rows[1].DbPerPercent[0]);
    EXPECT_LT(rows[1].DbPerPercent[0], 0);
    EXPECT_GT(rows[3].DbPerPercent[0], 0);
    // Every reactance up by 1 % is the frequency up by 1 %: the sum is 1 % of w d|S21|dB/dw,
    // for |S21|^2 = 1 / (1 + x^10) at x = 1 that is -dB/Np * 5 / 2 per unit.
    double sum = 0;
    for (const SensitivityRow& row : rows) sum += row.DbPerPercent[0];
    EXPECT_NEAR(sum, -kDbPerNeper * 2.5 * 0.01, 2e-4);
    // The difference of a +-1 % step from the derivative is of second order: well below 1 %.
    const std::vector<SensitivityRow> fine = RankSensitivities(workspace, edge, 1e-5);
    for (const SensitivityRow& row : rows) {
      const double derivative = RowNamed(fine, row.Part.Name).DbPerPercent[0];
      EXPECT_NEAR(row.DbPerPercent[0], derivative, 5e-3 * std::fabs(derivative)) << row.Part.Name;
    }
  }
}

// Every corner of the tolerance box, for the parts with a non-zero tolerance.
std::vector<Network> AllCorners(const Network& network, const std::vector<double>& tolerances) {
  std::vector<Network> corners;
  const int parts = static_cast<int>(network.size());
  for (int mask = 0; mask < (1 << parts); ++mask) {
    Network corner = network;
    for (int i = 0; i < parts; ++i) {
      double& value = corner[i].Kind == K::SeriesInductor ? corner[i].Henry : corner[i].Farad;
      value *= 1 + ((mask >> i) & 1 ? tolerances[i] : -tolerances[i]);
    }
    corners.push_back(corner);
  }
  return corners;
}

double S21Db(const Network& network, double hertz) {
  const std::vector<double> at = {hertz};
  const auto s = SweepNetwork(network, at, 50, 50);
  EXPECT_TRUE(s);
  return s ? 20 * std::log10(RectToPolar((*s)[0].S21).Magnitude) : 0;
}

TEST(SensitivityTest, WorstCasesAreTheExtremeCornersOfTheToleranceBox) {
  const Workspace workspace = ButterworthFive();
  const Network& network = workspace.Circuit.Elements;
  struct Case {
    const char* Name;
    PartTolerances Tolerances;
    std::vector<double> PerPart;  // L1 C2 L3 C4 L5
  };
  const std::vector<Case> cases = {
      {"2 % all", {0.02, 0.02, {}, ToleranceDistribution::Uniform}, {0.02, 0.02, 0.02, 0.02, 0.02}},
      {"L 1 %, C 3 %",
       {0.01, 0.03, {}, ToleranceDistribution::Uniform},
       {0.01, 0.03, 0.01, 0.03, 0.01}},
      {"L3 exact, C4 5 %",
       {0.02, 0.02, {{2, 0.0}, {3, 0.05}}, ToleranceDistribution::Gaussian},
       {0.02, 0.02, 0.0, 0.05, 0.02}},
  };
  // From the edge on, where the slopes outweigh the curvature over the tolerances; deeper in
  // the flat pass band the corners are no longer the extremes (see the envelope test).
  const std::vector<double> hertz = {0.9 * kEdgeHertz, kEdgeHertz, 1.3 * kEdgeHertz, 2e9};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<WorstCase> worst = WorstCases(workspace, c.Tolerances, hertz);
    ASSERT_EQ(worst.size(), hertz.size());
    const std::vector<Network> corners = AllCorners(network, c.PerPart);
    for (std::size_t i = 0; i < hertz.size(); ++i) {
      SCOPED_TRACE(hertz[i]);
      double lowest = INFINITY, highest = -INFINITY;
      for (const Network& corner : corners) {
        const double db = S21Db(corner, hertz[i]);
        lowest = std::min(lowest, db);
        highest = std::max(highest, db);
      }
      EXPECT_EQ(worst[i].Hertz, hertz[i]);
      EXPECT_NEAR(worst[i].LowestDb, lowest, 1e-9);
      EXPECT_NEAR(worst[i].HighestDb, highest, 1e-9);
      EXPECT_LT(worst[i].LowestDb, S21Db(network, hertz[i]));
      EXPECT_GT(worst[i].HighestDb, S21Db(network, hertz[i]));
    }
  }
}

TEST(SensitivityTest, WorstCornersBracketTheMonteCarloEnvelope) {
  const Workspace workspace = ButterworthFive();
  MonteCarloSettings settings;
  settings.Tolerances = {0.05, 0.05, {}, ToleranceDistribution::Uniform};
  settings.Boards = 400;
  settings.Seed = 7;
  const MonteCarloOutcome run = RunMonteCarlo(workspace, settings, DesignMask{});
  ASSERT_TRUE(run.Result) << run.Problem;
  const std::vector<double> hertz = SweptHertz(workspace);
  const std::vector<WorstCase> worst = WorstCases(workspace, settings.Tolerances, hertz);
  ASSERT_EQ(worst.size(), hertz.size());
  const Envelope& envelope = run.Result->S21Db;
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    SCOPED_TRACE(hertz[i]);
    EXPECT_LE(worst[i].LowestDb, envelope.Minimum[i] + 1e-9);
    // In the flat pass band |S21| sits at its bound of 0 dB, every slope vanishes and any
    // change lowers it: a corner raised by the signs of the slopes lands below the boards'
    // best there. From 0.6 of the edge on the slopes rule.
    if (hertz[i] >= 0.6 * kEdgeHertz) {
      EXPECT_GE(worst[i].HighestDb, envelope.Maximum[i] - 1e-9);
    } else {
      EXPECT_LE(envelope.Maximum[i], 1e-9);
    }
  }
  // Near the edge the boards reach well into the corners' bracket: it is no loose bound there.
  const auto edge = std::min_element(hertz.begin(), hertz.end(),
                                     [](double a, double b) {
                                       return std::fabs(a - kEdgeHertz) < std::fabs(b - kEdgeHertz);
                                     }) -
                    hertz.begin();
  const double bracket = worst[edge].HighestDb - worst[edge].LowestDb;
  EXPECT_GT(envelope.Maximum[edge] - envelope.Minimum[edge], 0.5 * bracket);
}

// For a tolerance small enough to be linear, |S21|dB moves by sum s_i d_i, d_i uniform in
// +-t_i: its standard deviation is sqrt(sum (s_i t_i)^2 / 3).
TEST(SensitivityTest, LinearSpreadAgreesWithTheMonteCarloSpread) {
  const Workspace workspace = ButterworthFive();
  const PartTolerances tolerances{0.001, 0.001, {}, ToleranceDistribution::Uniform};
  const auto [r1, r2] = SweepPortResistances(workspace);
  for (const double hertz : {kEdgeHertz, 1.2 * kEdgeHertz}) {
    SCOPED_TRACE(hertz);
    const std::vector<double> at = {hertz};
    double variance = 0;
    for (const SensitivityRow& row : RankSensitivities(workspace, at)) {
      const double perUnit = row.DbPerPercent[0] * 100;
      variance += perUnit * 0.001 * perUnit * 0.001 / 3;
    }
    const double predicted = std::sqrt(variance);
    constexpr int kBoards = 2000;
    double sum = 0, squares = 0;
    for (int board = 0; board < kBoards; ++board) {
      const Network varied = VaryNetwork(workspace.Circuit.Elements, tolerances, 11, board);
      const auto s = SweepNetwork(varied, at, r1, r2);
      ASSERT_TRUE(s);
      const double db = 20 * std::log10(RectToPolar((*s)[0].S21).Magnitude);
      sum += db;
      squares += db * db;
    }
    const double mean = sum / kBoards;
    const double measured = std::sqrt((squares - kBoards * mean * mean) / (kBoards - 1));
    EXPECT_NEAR(measured, predicted, 0.1 * predicted);
  }
}

TEST(SensitivityTest, RefusesWhatItCannotAnalyze) {
  const Network lowPass = {LumpedElement(K::SeriesInductor, {1, 2}, 7.96e-9),
                           LumpedElement(K::ShuntCapacitor, {2, 0}, 6.37e-12),
                           LumpedElement(K::SeriesInductor, {2, 3}, 7.96e-9)};
  const std::vector<double> hertz = {0.5e9, 1e9};
  struct NetworkCase {
    const char* Name;
    Network List;
  };
  const std::vector<NetworkCase> networks = {
      {"only lines", {LineElement({1, 2}, 50, 90, 1e9)}},
      {"empty", {}},
      {"a zero part",
       {LumpedElement(K::SeriesCapacitor, {1, 2}, 0),
        LumpedElement(K::ShuntInductor, {2, 0}, 1e-9)}},
  };
  for (const NetworkCase& n : networks) {
    SCOPED_TRACE(n.Name);
    const Workspace workspace = Between(n.List, 50, 50);
    EXPECT_TRUE(RankSensitivities(workspace, hertz).empty());
  }
  const Workspace workspace = Between(lowPass, 50, 50);
  for (const double step : {0.0, -0.01, 1.0}) {
    EXPECT_TRUE(RankSensitivities(workspace, hertz, step).empty()) << step;
  }
  struct ToleranceCase {
    const char* Name;
    PartTolerances Tolerances;
  };
  const std::vector<ToleranceCase> tolerances = {
      {"negative", {-0.01, 0.05, {}, ToleranceDistribution::Uniform}},
      {"100 %", {0.05, 1.0, {}, ToleranceDistribution::Uniform}},
      {"one element's", {0.05, 0.05, {{1, 1.5}}, ToleranceDistribution::Uniform}},
      {"not a number", {NAN, 0.05, {}, ToleranceDistribution::Uniform}},
  };
  for (const ToleranceCase& t : tolerances) {
    EXPECT_TRUE(WorstCases(workspace, t.Tolerances, hertz).empty()) << t.Name;
  }
  // Zero tolerances leave every part where it is: both corners are the design.
  const std::vector<WorstCase> exact =
      WorstCases(workspace, {0, 0, {}, ToleranceDistribution::Uniform}, hertz);
  ASSERT_EQ(exact.size(), hertz.size());
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    EXPECT_EQ(exact[i].LowestDb, exact[i].HighestDb);
  }
}

}  // namespace
}  // namespace qelmor
