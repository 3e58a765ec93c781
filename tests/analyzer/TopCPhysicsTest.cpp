// Top-C coupled resonator designs swept by the built-in simulator against their prototypes.
// The capacitive inverters and the end transformations hold exactly only at f0 (the narrow-band
// approximation of the design), so the centre passes with |S21|^2 near 1 and the band edges
// come near the prototype's band-edge level, the closer the narrower the band.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/Simulation.h"
#include "lumped/TopCDesigner.h"
#include "model/NumberText.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::PrototypeWorkspace;
using testing::ScriptedDialogs;

struct TopCCase {
  const char* Name;
  std::string Response;  // "Butterworth" or "Chebyshev"
  int Order;
  std::string RippleDb;      // Chebyshev, ripple-band mode
  std::string Lower, Upper;  // GHz
  std::string Ls;            // nH, equated
  double CentreTolerance;    // of |S21|^2 at f0 from 1
  double LevelTolerance;     // of |S21|^2 at f1 and f2 from the prototype's band-edge level
  double EdgeTolerance;      // of the frequencies where |S21|^2 reaches that level, in bandwidths
};

// The prototype step as the run does it for "TOP-C BP" (no leading-element dialog), then the
// window's update with the band in gigahertz and equated inductances in nanohenry.
Workspace DesignTopC(const TopCCase& c) {
  Workspace workspace = PrototypeWorkspace(
      {c.Response, "TOP-C BP", {"50", "50", PlainNumber(c.Order)}, "MMICAD", c.RippleDb});
  ScriptedDialogs dialogs;
  OpenTopCDesigner(workspace);
  TopCEntries entries;
  entries.Band = {c.Lower, c.Upper, "GHZ"};
  entries.InductorTexts[0] = c.Ls;
  FollowInductorOption(entries, c.Order);
  EXPECT_TRUE(UpdateTopCDesign(workspace, entries, dialogs));
  EXPECT_TRUE(dialogs.Messages.empty()) << dialogs.Messages.front().Text;
  PrepareSimulation(workspace);
  EXPECT_EQ(workspace.Circuit.ElementCount, 3 * c.Order + 1);
  EXPECT_FALSE(SweepProblem(workspace).has_value());
  return workspace;
}

// The designers take pi as 3.14159 and the simulation as 3.141592654: a frequency the design
// means lies where the simulation's frequency times this factor is that frequency.
constexpr double kDesignShift = kSimulationPi / 3.14159;

// |S21|^2 at a frequency the design means, in hertz: the first point of a short sweep.
double GainAt(const Workspace& designed, double hertz) {
  Workspace workspace = designed;
  CircuitDescription& circuit = workspace.Circuit;
  workspace.Sweep.SweepSteps = 50;
  circuit.SweepStart = hertz / kDesignShift / circuit.FrequencyScale;
  circuit.SweepStop = circuit.SweepStart * (1 + 1e-6);
  RunSweep(workspace, nullptr);
  EXPECT_NEAR(workspace.Sweep.SweepFrequencies[0], hertz / kDesignShift, hertz * 1e-12);
  const double s21 = workspace.Sweep.SweepResult[S21][0].Magnitude;
  const double s11 = workspace.Sweep.SweepResult[S11][0].Magnitude;
  EXPECT_NEAR(s11 * s11 + s21 * s21, 1, 1e-9) << "lossless at " << hertz << " Hz";
  return s21 * s21;
}

// Where |S21|^2 crosses the level between a frequency inside the band and one outside it.
double Crossing(const Workspace& designed, double inside, double outside, double level) {
  for (int i = 0; i < 60; ++i) {
    const double middle = 0.5 * (inside + outside);
    (GainAt(designed, middle) > level ? inside : outside) = middle;
  }
  return 0.5 * (inside + outside);
}

double BandEdgeLevel(const TopCCase& c) {
  if (c.Response != "Chebyshev") return 0.5;
  return 1 / std::pow(10, std::stod(c.RippleDb) / 10);
}

// The prototype's last response peak before the band edge on one side (x = cos(pi / 2N) for
// Chebyshev, the centre for Butterworth), in hertz: between it and the edge |S21|^2 falls to
// the band-edge level once, where the ripple valleys further in touch that level too.
double LastPeak(const TopCCase& c, double f0, double fractionalBandwidth, int side) {
  if (c.Response != "Chebyshev") return f0;
  const double x = side * std::cos(kSimulationPi / (2 * c.Order)) * fractionalBandwidth;
  return f0 * (x + std::sqrt(x * x + 4)) / 2;
}

TEST(TopCPhysics, CentrePassesAndEdgesComeNearThePrototypeLevel) {
  // Measured (|S21|^2 - level at f1, at f2; edge shifts in bandwidths, lower and upper):
  // Butterworth N=2 5 %: -0.013 +0.036; +0.006 +0.020. N=3 5 %: -0.020 +0.037; +0.006 +0.014.
  // N=5 5 %: -0.065 +0.043; +0.013 +0.009. N=8 5 %: -0.100 +0.101; +0.012 +0.013.
  // N=3 1 %: -0.004 +0.006; +0.001 +0.002. N=3 20 %: -0.078 +0.136; +0.021 +0.068.
  // N=4 at 400 MHz 5 %: -0.034 +0.032; +0.008 +0.009. Chebyshev 0.5 dB N=3 5 %: -0.031
  // +0.036; +0.008 +0.013. 0.1 dB N=5 5 %: -0.036 +0.014; +0.011 +0.009. 1 dB N=7 2 %: -0.163
  // +0.128; +0.005 +0.005. The centre is matched to 1e-14 in every case. Both edges move up:
  // the band shifts towards higher frequencies by a fraction of the fractional bandwidth, and
  // the level error at the nominal edges grows with the steepness of the skirts (order).
  // Tolerances: about twice the measured values.
  const TopCCase cases[] = {
      {"Butterworth N=2, 5 %", "Butterworth", 2, "", "1", "1.05", "2", 1e-12, 0.08, 0.04},
      {"Butterworth N=3, 5 %", "Butterworth", 3, "", "1", "1.05", "2", 1e-12, 0.08, 0.03},
      {"Butterworth N=5, 5 %", "Butterworth", 5, "", "1", "1.05", "2", 1e-12, 0.13, 0.03},
      {"Butterworth N=8, 5 %", "Butterworth", 8, "", "1", "1.05", "2", 1e-12, 0.2, 0.03},
      {"Butterworth N=3, 1 %", "Butterworth", 3, "", "2", "2.02", "1", 1e-12, 0.012, 0.005},
      {"Butterworth N=3, 20 %", "Butterworth", 3, "", "1", "1.2", "5", 1e-12, 0.27, 0.14},
      {"Butterworth N=4, 5 % at 400 MHz", "Butterworth", 4, "", "0.4", "0.42", "20", 1e-12, 0.07,
       0.02},
      {"Chebyshev 0.5 dB N=3, 5 %", "Chebyshev", 3, "0.5", "1", "1.05", "2", 1e-12, 0.07, 0.03},
      {"Chebyshev 0.1 dB N=5, 5 %", "Chebyshev", 5, "0.1", "1", "1.05", "2", 1e-12, 0.07, 0.025},
      {"Chebyshev 1 dB N=7, 2 %", "Chebyshev", 7, "1", "1", "1.02", "1", 1e-12, 0.33, 0.01},
  };
  for (const TopCCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = DesignTopC(c);
    const double f1 = std::stod(c.Lower) * 1e9;
    const double f2 = std::stod(c.Upper) * 1e9;
    const double f0 = std::sqrt(f1 * f2);
    const double bandwidth = f2 - f1;
    const double level = BandEdgeLevel(c);
    const double centre = GainAt(workspace, f0);
    const double lower = GainAt(workspace, f1);
    const double upper = GainAt(workspace, f2);
    const double w = bandwidth / f0;
    const double lowerEdge = Crossing(workspace, LastPeak(c, f0, w, -1), f1 - 2 * bandwidth, level);
    const double upperEdge = Crossing(workspace, LastPeak(c, f0, w, 1), f2 + 2 * bandwidth, level);
    EXPECT_NEAR(centre, 1, c.CentreTolerance);
    EXPECT_NEAR(lower, level, c.LevelTolerance);
    EXPECT_NEAR(upper, level, c.LevelTolerance);
    EXPECT_NEAR(lowerEdge, f1, c.EdgeTolerance * bandwidth);
    EXPECT_NEAR(upperEdge, f2, c.EdgeTolerance * bandwidth);
  }
}

// A single resonator is loaded by the coupling capacitors of both ends, so it tunes to f0:
// the full pass sits at the centre, not above it.
TEST(TopCPhysics, OneResonatorTunesToTheCentre) {
  const TopCCase c{"Butterworth N=1, 5 %", "Butterworth", 1, "", "1", "1.05", "2", 0, 0, 0};
  const Workspace workspace = DesignTopC(c);
  const double f0 = std::sqrt(1e9 * 1.05e9);
  const double bandwidth = 0.05e9;
  double peakGain = 0;
  double peakAt = 0;
  for (int i = 0; i <= 3000; ++i) {
    const double f = f0 - bandwidth / 2 + i * (bandwidth / 3000);
    const double gain = GainAt(workspace, f);
    if (gain > peakGain) {
      peakGain = gain;
      peakAt = f;
    }
  }
  EXPECT_NEAR(GainAt(workspace, f0), 1, 1e-9);
  EXPECT_NEAR(peakAt / f0, 1, 1e-4);
}

}  // namespace
}  // namespace qelmor
