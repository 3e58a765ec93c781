#include "parts/RealDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Complex.h"
#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "model/NumberText.h"
#include "parts/RoundedParts.h"
#include "support/LossyParts.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using K = ElementKind;

RealParts Parts(const PartQ& q, std::optional<ESeries> series = std::nullopt) {
  RealParts parts;
  parts.Q = q;
  parts.Series = series;
  return parts;
}

// The designers compute with pi = 3.14159: a design's centre lies at f0 over this.
constexpr double kDesignShift = kSimulationPi / 3.14159;

Workspace Designed(const std::string& response, const std::string& transformation,
                   const std::string& order, std::vector<std::string> prompts,
                   RippleAnswer ripple = {}) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize({.Response = response,
                                             .Transformation = transformation,
                                             .Boxes = {"50", "50", order},
                                             .Prompts = std::move(prompts),
                                             .Leading = 1,
                                             .Ripple = ripple},
                                            messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Text;
  return workspace;
}

// SIMULATE and a sweep from start to stop hertz.
void Sweep(Workspace& workspace, double start, double stop) {
  PrepareSimulation(workspace);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  form.SimStartFreq = form.StartFreqTextBox = PlainNumber(start);
  form.SimStopFreq = form.StopFreqTextBox = PlainNumber(stop);
  form.SimFreqCombo = form.FreqCombo = "HZ";
  testing::ScriptedDialogs analyzer;
  ASSERT_TRUE(SweepClicked(workspace, analyzer, form, nullptr));
  ASSERT_TRUE(workspace.Sweep.Completed);
}

// A fifth-order 1 GHz Butterworth low pass, swept 0.1 to 2.5 GHz.
Workspace SweptLowPass() {
  Workspace workspace = Designed("Butterworth", "LPF", "5", {"1E9"});
  Sweep(workspace, 1e8, 2.5e9);
  return workspace;
}

TEST(RealDesignTest, RoundsFirstThenLosesFromTheStandardValues) {
  const Network design{LumpedElement(K::SeriesInductor, {1, 2}, 4.617e-9),
                       LumpedElement(K::ShuntCapacitor, {2, 0}, 1.93e-12),
                       LineElement({2, 3}, 50, 90, 1e9)};
  const RealParts parts = Parts(Qs(50, 200, 1e9), ESeries::E12);
  const Network real = RealNetwork(design, parts);
  ASSERT_EQ(real.size(), 3u);
  EXPECT_DOUBLE_EQ(real[0].Henry, 4.7e-9);
  EXPECT_DOUBLE_EQ(real[1].Farad, 1.8e-12);
  const double w = 2 * std::numbers::pi * 1e9;
  EXPECT_NEAR(real[0].HenryOhm, w * 4.7e-9 / 50, 1e-12);
  EXPECT_NEAR(real[1].FaradSiemens, w * 1.8e-12 / 200, 1e-15);
  EXPECT_EQ(real[2], design[2]);
  EXPECT_EQ(RealNetwork(design, {}), design);
  // Rounding alone, and losses alone.
  EXPECT_EQ(RealNetwork(design, Parts(PartQ{}, ESeries::E12)), RoundNetwork(design, ESeries::E12));
  EXPECT_EQ(RealNetwork(design, Parts(parts.Q)), WithLosses(design, parts.Q));
}

TEST(RealDesignTest, DescriptionsNameTheQsTheirFrequencyAndTheSeries) {
  PartQ perPart = Qs(50, 0, 2.4e9);
  perPart.CapacitorsPerElement[3] = 400;
  PartQ onlyPerPart = Qs(0, 0, 10e6);
  onlyPerPart.InductorsPerElement[0] = 30;
  const struct {
    RealParts Parts;
    const char* Text;
  } cases[] = {
      {{}, "ideal parts"},
      {Parts(Qs(50, 200, 100e6), ESeries::E24), "Q 50 (L), 200 (C) at 100 MHz, E24"},
      {Parts(PartQ{}, ESeries::E12), "E12"},
      {Parts(Qs(80, 0, 1e9)), "Q 80 (L) at 1 GHz"},
      {Parts(Qs(0, 150, 455e3)), "Q 150 (C) at 455 kHz"},
      {Parts(perPart), "Q 50 (L) at 2.4 GHz, per part"},
      {Parts(onlyPerPart, ESeries::E96), "Q per part at 10 MHz, E96"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealPartsDescription(c.Parts), c.Text);
}

TEST(RealDesignTest, DefaultQFrequencyIsTheCutoffOrTheCentre) {
  EXPECT_EQ(DefaultQHertz(MakeStartupWorkspace()), 0);
  const struct {
    const char* Transformation;
    std::vector<std::string> Prompts;
    double Hertz;
  } cases[] = {
      {"LPF", {"150E6"}, 150e6},
      {"HPF", {"2.5E9"}, 2.5e9},
      {"BPF", {"900E6", "1.1E9"}, std::sqrt(900e6 * 1.1e9)},
      {"BPF", {"10E3", "40E3"}, 20e3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Transformation);
    const Workspace workspace = Designed("Butterworth", c.Transformation, "3", c.Prompts);
    EXPECT_NEAR(DefaultQHertz(workspace), c.Hertz, 1e-9 * c.Hertz);
  }
  // A band stop keeps only its lower pass edge in the detail range: its resonators' f0.
  Workspace stop = MakeStartupWorkspace();
  stop.Circuit.TopologyCode = kBandStopTopology;
  const double l = 8e-9, c = 3.3e-12;
  stop.Circuit.Elements = {ResonatorElement(K::SeriesArmParallelLC, {1, 2}, l, c),
                           ResonatorElement(K::ShuntArmSeriesLC, {2, 0}, 2 * l, c / 2)};
  const double f0 = 1 / (2 * std::numbers::pi * std::sqrt(l * c));
  EXPECT_NEAR(DefaultQHertz(stop), f0, 1e-12 * f0);
}

TEST(RealDesignTest, RealWorkspaceHoldsTheRealListAndLeavesTheDesign) {
  const Workspace workspace = SweptLowPass();
  const RealParts parts = Parts(Qs(60, 0, 1e9), ESeries::E6);
  const Workspace real = RealWorkspace(workspace, parts);
  EXPECT_EQ(real.Circuit.Elements, RealNetwork(workspace.Circuit.Elements, parts));
  EXPECT_NE(real.Circuit.Elements, workspace.Circuit.Elements);
  EXPECT_EQ(real.Design.SourceResistance, workspace.Design.SourceResistance);
}

TEST(RealDesignTest, AppliedPartsBelongToTheDesignAndAreSweptBesideIt) {
  Workspace workspace = SweptLowPass();
  const Network design = workspace.Circuit.Elements;
  const SweepData ideal = workspace.Sweep;
  workspace.Parts.MonteCarlo = MonteCarloResult{};
  const RealParts parts = Parts(Qs(30, 100, 1e9), ESeries::E12);
  ASSERT_EQ(ApplyRealParts(workspace, parts), std::nullopt);

  const PartsResponse& applied = workspace.Parts;
  EXPECT_TRUE(applied.Belongs(design));
  EXPECT_EQ(applied.Real, RealNetwork(design, parts));
  EXPECT_EQ(applied.Description, "Q 30 (L), 100 (C) at 1 GHz, E12");
  EXPECT_FALSE(applied.MonteCarlo);
  // The design and its sweep are untouched.
  EXPECT_EQ(workspace.Circuit.Elements, design);
  EXPECT_EQ(workspace.Sweep.SweepFrequencies, ideal.SweepFrequencies);

  const SweepData& real = applied.RealSweep;
  ASSERT_TRUE(real.Completed);
  ASSERT_EQ(real.SweepSteps, ideal.SweepSteps);
  const auto [r1, r2] = SweepPortResistances(workspace);
  for (int i = 0; i <= ideal.SweepSteps; ++i) {
    EXPECT_EQ(real.SweepFrequencies[i], ideal.SweepFrequencies[i]);
    // Lossy parts never pass more power than the lossless design in its pass band.
    if (ideal.SweepFrequencies[i] < 0.8e9) {
      EXPECT_LT(real.SweepResult[S21][i].Magnitude, ideal.SweepResult[S21][i].Magnitude) << i;
    }
  }
  const auto s = SweepNetwork(applied.Real, {&real.SweepFrequencies[10], 1}, r1, r2);
  ASSERT_TRUE(s);
  EXPECT_EQ(real.SweepResult[S21][10].Magnitude, RectToPolar((*s)[0].S21).Magnitude);
}

TEST(RealDesignTest, IdealPartsRetraceTheDesignsSweep) {
  Workspace workspace = SweptLowPass();
  ASSERT_EQ(ApplyRealParts(workspace, {}), std::nullopt);
  EXPECT_EQ(workspace.Parts.Description, "ideal parts");
  const SweepData& real = workspace.Parts.RealSweep;
  ASSERT_TRUE(real.Completed);
  for (int n : {S11, S21, S12, S22}) {
    for (int i = 0; i <= workspace.Sweep.SweepSteps; ++i) {
      EXPECT_EQ(real.SweepResult[n][i].Magnitude, workspace.Sweep.SweepResult[n][i].Magnitude);
      EXPECT_EQ(real.SweepResult[n][i].AngleDegrees,
                workspace.Sweep.SweepResult[n][i].AngleDegrees);
    }
  }
}

TEST(RealDesignTest, RefusedQsChangeNothing) {
  Workspace workspace = SweptLowPass();
  ASSERT_EQ(ApplyRealParts(workspace, Parts(PartQ{}, ESeries::E24)), std::nullopt);
  const PartsResponse before = workspace.Parts;
  const auto problem = ApplyRealParts(workspace, Parts(Qs(-3, 0, 1e9)));
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("inductors' Q"), std::string::npos);
  EXPECT_EQ(workspace.Parts.Real, before.Real);
  EXPECT_EQ(workspace.Parts.Description, before.Description);
  EXPECT_TRUE(workspace.Parts.RealSweep.Completed);
  EXPECT_TRUE(ApplyRealParts(workspace, Parts(Qs(0, 100, 0))));  // no frequency
  EXPECT_EQ(workspace.Parts.Description, "E24");
}

TEST(RealDesignTest, ANewDesignOrNoSweepLeavesNoRealSweep) {
  Workspace workspace = SweptLowPass();
  const RealParts parts = Parts(Qs(50, 0, 1e9));
  ASSERT_EQ(ApplyRealParts(workspace, parts), std::nullopt);
  ASSERT_TRUE(workspace.Parts.RealSweep.Completed);

  // A new design: the parts are stale and a new sweep clears their trace.
  Workspace redesigned = Designed("Chebyshev", "LPF", "3", {"2E9"});
  redesigned.Parts = workspace.Parts;
  Sweep(redesigned, 1e8, 4e9);
  EXPECT_FALSE(redesigned.Parts.Belongs(redesigned.Circuit.Elements));
  EXPECT_EQ(RunRealPartsSweep(redesigned), std::nullopt);
  EXPECT_FALSE(redesigned.Parts.RealSweep.Completed);

  // Parts applied before any sweep: nothing to sweep beside yet, then the sweep fills it.
  Workspace unswept = Designed("Butterworth", "LPF", "5", {"1E9"});
  ASSERT_EQ(ApplyRealParts(unswept, parts), std::nullopt);
  EXPECT_TRUE(unswept.Parts.Belongs(unswept.Circuit.Elements));
  EXPECT_FALSE(unswept.Parts.RealSweep.Completed);
  Sweep(unswept, 1e8, 2.5e9);
  EXPECT_EQ(RunRealPartsSweep(unswept), std::nullopt);
  EXPECT_TRUE(unswept.Parts.RealSweep.Completed);
  unswept.Sweep.Completed = false;
  EXPECT_EQ(RunRealPartsSweep(unswept), std::nullopt);
  EXPECT_FALSE(unswept.Parts.RealSweep.Completed);
}

// The prototype values of a Chebyshev ladder of odd order and ripple lr dB (the closed forms of
// Matthaei, Young and Jones, section 4.05).
std::vector<double> ChebyshevG(int n, double rippleDb) {
  const double beta = std::log(1 / std::tanh(rippleDb / 17.37));
  const double gamma = std::sinh(beta / (2 * n));
  std::vector<double> a(n + 1), b(n + 1), g(n + 1);
  for (int k = 1; k <= n; ++k) {
    a[k] = std::sin((2 * k - 1) * std::numbers::pi / (2 * n));
    b[k] = gamma * gamma + std::pow(std::sin(k * std::numbers::pi / n), 2);
  }
  g[1] = 2 * a[1] / gamma;
  for (int k = 2; k <= n; ++k) g[k] = 4 * a[k - 1] * a[k] / (b[k - 1] * g[k - 1]);
  return {g.begin() + 1, g.end()};
}

std::vector<double> ButterworthG(int n) {
  std::vector<double> g;
  for (int k = 1; k <= n; ++k) g.push_back(2 * std::sin((2 * k - 1) * std::numbers::pi / (2 * n)));
  return g;
}

// Cohn's estimate of a narrow band pass's mid-band loss from resonators of unloaded Q Qu:
// 4.343 sum(g) / (FBW Qu) dB. Each resonator's Qu = 1 / (1/QL + 1/QC).
TEST(RealDesignTest, NarrowBandPassLossFollowsCohnsEstimate) {
  const struct {
    const char* Name;
    const char* Response;
    int Order;
    const char* Ripple;
    double Fbw, QL, QC;
  } cases[] = {
      {"Butterworth N=3, 2 %, Qu 300", "Butterworth", 3, "", 0.02, 400, 1200},
      {"Butterworth N=5, 5 %, Qu 100", "Butterworth", 5, "", 0.05, 200, 200},
      {"Chebyshev 0.1 dB N=3, 3 %, Qu 200", "Chebyshev", 3, "0.1", 0.03, 250, 1000},
      {"Chebyshev 0.1 dB N=5, 5 %, Qu 200", "Chebyshev", 5, "0.1", 0.05, 300, 600},
      {"Chebyshev 0.01 dB N=5, 3 %, Qu 300", "Chebyshev", 5, "0.01", 0.03, 600, 600},
  };
  const double f0 = 1e9;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const double half = c.Fbw / 2;
    const double f1 = f0 * (std::sqrt(1 + half * half) - half);
    const double f2 = f1 + c.Fbw * f0;
    const Workspace workspace =
        Designed(c.Response, "BPF", std::to_string(c.Order), {PlainNumber(f1), PlainNumber(f2)},
                 {std::string(*c.Ripple ? c.Ripple : "0.01"), true});
    ASSERT_NEAR(DefaultQHertz(workspace), f0, 1e-6 * f0);
    const RealParts parts = Parts(Qs(c.QL, c.QC, f0));
    const Network real = RealNetwork(workspace.Circuit.Elements, parts);
    const auto s = SweepNetwork(real, std::vector<double>{f0 / kDesignShift}, 50, 50);
    ASSERT_TRUE(s);
    const double lossDb = -MagnitudeDb((*s)[0].S21);

    const std::vector<double> g =
        *c.Ripple ? ChebyshevG(c.Order, std::stod(c.Ripple)) : ButterworthG(c.Order);
    double sum = 0;
    for (const double gk : g) sum += gk;
    const double qu = 1 / (1 / c.QL + 1 / c.QC);
    EXPECT_NEAR(lossDb, 4.343 * sum / (c.Fbw * qu), 0.1);
  }
}

}  // namespace
}  // namespace qelmor
