// Parallel coupled line designs swept by the built-in simulator against their prototypes. The
// design formulas are the narrow-band approximation (the quarter-wave sections act as ideal
// admittance inverters and resonators only near f0), so the centre is matched exactly and the
// band edges come near the prototype's band-edge level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Simulation.h"
#include "distributed/CoupledLineDesigner.h"
#include "model/NumberText.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::PrototypeWorkspace;
using testing::ScriptedDialogs;

struct CoupledLineCase {
  const char* Name;
  std::string Response;  // "Butterworth" or "Chebyshev"
  int Order;
  std::string RippleDb;  // Chebyshev, ripple-band mode
  std::string Lower, Upper;
  double LevelTolerance;  // of |S21|^2 at f1 and f2 from the prototype's band-edge level
  double EdgeTolerance;   // of the frequencies where |S21|^2 reaches that level, in bandwidths
};

// The prototype step as the run does it for "PCL BP" (load equal to the source), then the
// window's update with the band in gigahertz.
Workspace DesignCoupledLines(const CoupledLineCase& c) {
  Workspace workspace = PrototypeWorkspace(
      {c.Response, "PCL BP", {"50", "50", PlainNumber(c.Order)}, "MMICAD", c.RippleDb});
  ScriptedDialogs dialogs;
  OpenCoupledLineDesigner(workspace);
  EXPECT_TRUE(UpdateCoupledLineDesign(workspace, {c.Lower, c.Upper, "GHZ"}, dialogs));
  EXPECT_TRUE(dialogs.Messages.empty()) << dialogs.Messages.front().Text;
  return workspace;
}

// SIMULATE, then Sweep over the design's default range in its unit with 301 points.
Workspace SweepDefaultRange(Workspace workspace) {
  PrepareSimulation(workspace);
  const AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  SelectSweepSteps(workspace, 300);
  ScriptedDialogs analyzer;
  EXPECT_TRUE(SweepClicked(workspace, analyzer, form, nullptr));
  EXPECT_TRUE(analyzer.Messages.empty()) << analyzer.Messages.front().Text;
  return workspace;
}

// |S21|^2 at one frequency in gigahertz (the design's unit).
double GainAt(const Workspace& workspace, double gigahertz) {
  return testing::TransmissionAt(workspace, gigahertz);
}

// Where |S21|^2 first reaches the level, coming from outside the band at `outside` towards
// `inside` (gigahertz): a scan in steps of a thousandth of the distance, then bisection.
double LevelCrossing(const Workspace& workspace, double level, double outside, double inside) {
  const double step = (inside - outside) / 1000;
  double far = outside;
  double near = outside;
  for (int i = 1; i <= 1000; ++i) {
    near = outside + i * step;
    if (GainAt(workspace, near) >= level) break;
    far = near;
  }
  for (int i = 0; i < 40; ++i) {
    const double middle = (far + near) / 2;
    (GainAt(workspace, middle) >= level ? near : far) = middle;
  }
  return (far + near) / 2;
}

double BandEdgeLevel(const CoupledLineCase& c) {
  if (c.Response != "Chebyshev") return 0.5;
  return std::pow(10, -LeadingNumber(c.RippleDb) / 10);
}

// Measured (pi as the designers take it in q, the simulation's pi in the lines): |S21|^2 is 1
// at f0 to 1e-9 in every case, and the pass band is centred on f0 to 1e-5 bandwidths, so the
// realized edges sit near f0 -+ B/2, which is below f1 and f2 by (f1 + f2)/2 - f0 = B^2/(8 f0)
// (0.0012 B at 1 %) plus the error of the narrow-band approximation, which grows with the
// bandwidth. A steep skirt (high order, large ripple) turns a small edge shift into a large
// level error, so the level tolerances differ from case to case.
//
//   case                               |S21|^2 at f1, f2 (level)      edges from f1, f2 (B)
//   Butterworth N=3, 1 to 1.01 GHz     0.5037, 0.4962 (0.5)           -0.0012, -0.0013
//   Butterworth N=3, 1 to 1.05 GHz     0.5166, 0.4801 (0.5)           -0.0055, -0.0067
//   Butterworth N=5, 2 to 2.1 GHz      0.5214, 0.4608 (0.5)           -0.0043, -0.0079
//   Butterworth N=5, 2 to 2.2 GHz      0.5254, 0.4102 (0.5)           -0.0051, -0.0187
//   Butterworth N=9, 10 to 10.3 GHz    0.5338, 0.4669 (0.5)           -0.0037, -0.0037
//   Chebyshev 0.5 dB N=3, 1 to 1.05    0.9081, 0.8649 (0.8913)        -0.0050, -0.0072
//   Chebyshev 0.5 dB N=3, 1 to 1.1     0.9173, 0.8293 (0.8913)        -0.0080, -0.0159
//   Chebyshev 0.1 dB N=5, 5 to 5.25    0.9861, 0.9563 (0.9772)        -0.0046, -0.0076
//   Chebyshev 1 dB N=7, 0.9 to 0.92    0.8704, 0.6955 (0.7943)        -0.0026, -0.0029
const CoupledLineCase kCases[] = {
    {"Butterworth N=3, 1 to 1.01 GHz", "Butterworth", 3, "", "1", "1.01", 0.01, 0.005},
    {"Butterworth N=3, 1 to 1.05 GHz", "Butterworth", 3, "", "1", "1.05", 0.03, 0.01},
    {"Butterworth N=5, 2 to 2.1 GHz", "Butterworth", 5, "", "2", "2.1", 0.06, 0.012},
    {"Butterworth N=5, 2 to 2.2 GHz", "Butterworth", 5, "", "2", "2.2", 0.13, 0.03},
    {"Butterworth N=9, 10 to 10.3 GHz", "Butterworth", 9, "", "10", "10.3", 0.05, 0.006},
    {"Chebyshev 0.5 dB N=3, 1 to 1.05 GHz", "Chebyshev", 3, "0.5", "1", "1.05", 0.04, 0.01},
    {"Chebyshev 0.5 dB N=3, 1 to 1.1 GHz", "Chebyshev", 3, "0.5", "1", "1.1", 0.09, 0.025},
    {"Chebyshev 0.1 dB N=5, 5 to 5.25 GHz", "Chebyshev", 5, "0.1", "5", "5.25", 0.03, 0.012},
    {"Chebyshev 1 dB N=7, 900 to 920 MHz", "Chebyshev", 7, "1", "0.9", "0.92", 0.15, 0.005},
};

TEST(CoupledLinePhysics, CentrePassesAndBandEdgesNearThePrototypeLevel) {
  for (const CoupledLineCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = DesignCoupledLines(c);
    const double f1 = LeadingNumber(c.Lower);
    const double f2 = LeadingNumber(c.Upper);
    const double f0 = workspace.Circuit.CenterFrequency;
    const double level = BandEdgeLevel(c);
    const double centre = GainAt(workspace, f0);
    const double lower = GainAt(workspace, f1);
    const double upper = GainAt(workspace, f2);
    const double bandwidth = f2 - f1;
    const double lowerEdge = LevelCrossing(workspace, level, f0 - 1.5 * bandwidth, f0);
    const double upperEdge = LevelCrossing(workspace, level, f0 + 1.5 * bandwidth, f0);
    EXPECT_NEAR(centre, 1, 1e-6);
    EXPECT_NEAR(lower, level, c.LevelTolerance);
    EXPECT_NEAR(upper, level, c.LevelTolerance);
    EXPECT_NEAR(lowerEdge, f1, c.EdgeTolerance * bandwidth);
    EXPECT_NEAR(upperEdge, f2, c.EdgeTolerance * bandwidth);
    // The sections are alike about the middle and the lines linear in f: a band symmetric in f.
    EXPECT_NEAR((lowerEdge + upperEdge) / 2, f0, 1e-4 * bandwidth);
  }
}

// Over the analyzer's proposal (two bandwidths either side of f0): lossless and reciprocal, no
// deeper than the band-edge level inside the band, and well into the stop band at both ends.
TEST(CoupledLinePhysics, DefaultSweepShowsThePassBand) {
  for (const CoupledLineCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = SweepDefaultRange(DesignCoupledLines(c));
    const SweepData& sweep = workspace.Sweep;
    const double f1 = LeadingNumber(c.Lower) * 1e9;
    const double f2 = LeadingNumber(c.Upper) * 1e9;
    double lowestInBand = 1;
    for (int i = 0; i <= sweep.SweepSteps; ++i) {
      const double f = sweep.SweepFrequencies[i];
      const PolarValue& s11 = sweep.SweepResult[S11][i];
      const PolarValue& s21 = sweep.SweepResult[S21][i];
      const PolarValue& s12 = sweep.SweepResult[S12][i];
      const PolarValue& s22 = sweep.SweepResult[S22][i];
      const double gain = s21.Magnitude * s21.Magnitude;
      EXPECT_NEAR(s11.Magnitude * s11.Magnitude + gain, 1, 1e-9) << "at " << f << " Hz";
      EXPECT_NEAR(s12.Magnitude, s21.Magnitude, 1e-9) << "at " << f << " Hz";
      // The end sections are alike, so the filter is symmetric.
      EXPECT_NEAR(s22.Magnitude, s11.Magnitude, 1e-4) << "at " << f << " Hz";
      if (f >= f1 && f <= f2) lowestInBand = std::min(lowestInBand, gain);
      if (::testing::Test::HasFailure()) return;
    }
    const double first = std::pow(sweep.SweepResult[S21][0].Magnitude, 2);
    const double last = std::pow(sweep.SweepResult[S21][sweep.SweepSteps].Magnitude, 2);
    EXPECT_GT(lowestInBand, BandEdgeLevel(c) - c.LevelTolerance);
    EXPECT_LT(first, 0.01);
    EXPECT_LT(last, 0.01);
  }
}

// The quarter-wave sections are three quarter waves at 3 f0, where the filter passes again (the
// first spurious band), and half waves at 2 f0, where a coupled section passes nothing.
TEST(CoupledLinePhysics, PassesAgainAtThreeTimesTheCentre) {
  for (const CoupledLineCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = DesignCoupledLines(c);
    const double f0 = workspace.Circuit.CenterFrequency;
    EXPECT_NEAR(GainAt(workspace, 3 * f0), 1, 1e-6);
    EXPECT_LT(GainAt(workspace, 2 * f0), 1e-6);
  }
}

// The analyzer's unit is the user's choice: a band designed in gigahertz and swept in megahertz
// (or hertz) passes at the same frequencies, and its netlist records keep naming them.
TEST(CoupledLinePhysics, SweepInAnotherUnitGivesTheSameResponse) {
  const Workspace designed = DesignCoupledLines(kCases[0]);
  const double f0 = designed.Circuit.CenterFrequency;
  const auto sweepIn = [&](const std::string& unit, double perGigahertz) {
    Workspace workspace = designed;
    PrepareSimulation(workspace);
    AnalyzerForm form = LoadAnalyzerDefaults(workspace);
    form.SimStartFreq = form.StartFreqTextBox = PlainNumber(0.8 * f0 * perGigahertz);
    form.SimStopFreq = form.StopFreqTextBox = PlainNumber(1.2 * f0 * perGigahertz);
    form.SimFreqCombo = form.FreqCombo = unit;
    SelectSweepSteps(workspace, 50);
    ScriptedDialogs analyzer;
    EXPECT_TRUE(SweepClicked(workspace, analyzer, form, nullptr)) << unit;
    EXPECT_NEAR(workspace.Circuit.CenterFrequency, f0 * perGigahertz, 1e-9 * f0 * perGigahertz);
    return workspace;
  };
  const Workspace gigahertz = sweepIn("GHZ", 1);
  for (const auto& [unit, perGigahertz] : {std::pair{"MHZ", 1e3}, std::pair{"HZ", 1e9}}) {
    const Workspace other = sweepIn(unit, perGigahertz);
    for (int i = 0; i <= 50; ++i) {
      EXPECT_NEAR(other.Sweep.SweepResult[S21][i].Magnitude,
                  gigahertz.Sweep.SweepResult[S21][i].Magnitude, 1e-9)
          << unit << " point " << i;
    }
    // Back in gigahertz, the records name the design's frequencies again.
    const Workspace back = [&] {
      Workspace w = other;
      AnalyzerForm form = LoadAnalyzerDefaults(w);
      form.SimFreqCombo = form.FreqCombo = "GHZ";
      form.SimStartFreq = form.StartFreqTextBox = PlainNumber(0.8 * f0);
      form.SimStopFreq = form.StopFreqTextBox = PlainNumber(1.2 * f0);
      ScriptedDialogs analyzer;
      EXPECT_TRUE(SweepClicked(w, analyzer, form, nullptr));
      return w;
    }();
    EXPECT_NEAR(back.Circuit.Elements[0].ReferenceHertz / back.Circuit.FrequencyScale, f0,
                1e-12 * f0);
  }
}

}  // namespace
}  // namespace qelmor
