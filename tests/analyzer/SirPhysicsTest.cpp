// Stepped impedance resonator designs swept by the built-in simulator against closed forms. At
// f0 a coupled section of length theta is exactly an inverter between two lines of Rs and length
// theta, so each resonator is Rs (theta), Z1 (2 theta), Rs (theta), which resonates where
// tan^2(theta) = Rs/Z1: the filter is tuned when Z2 = Rs. Every length is a multiple of theta,
// so the response is symmetric about the frequency where theta is a quarter wave,
// fs1 = f0 (pi/2) / theta, and has a zero where the coupled sections are half waves, at 2 fs1.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "distributed/SirDesigner.h"
#include "model/NumberText.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::PrototypeWorkspace;
using testing::RecordedMessage;
using testing::ScriptedDialogs;

// The prototype and the window's boxes, the band in gigahertz.
struct SirFilter {
  std::string Response;  // "Butterworth" or "Chebyshev"
  int Order;
  std::string RippleDb;  // Chebyshev, ripple-band mode
  std::string Lower, Upper;
  std::string Z1, Z2;
};

struct SirDesign {
  Workspace Designed;
  ResonatorSummary Summary;
  std::vector<RecordedMessage> Messages;
};

// The prototype step as the run does it for "SIR BP" (load equal to the source), then one
// update of the window.
SirDesign DesignSir(const SirFilter& f) {
  Workspace workspace = PrototypeWorkspace(
      {f.Response, "SIR BP", {"50", "50", PlainNumber(f.Order)}, "MMICAD", f.RippleDb});
  ScriptedDialogs dialogs;
  SirDesignerView view = OpenSirDesigner(workspace);
  view.Entries = {{f.Lower, f.Upper, "GHZ"}, f.Z1, f.Z2};
  EXPECT_TRUE(UpdateSirDesign(workspace, view, dialogs));
  return {workspace, view.Summary, dialogs.Messages};
}

double CentreOf(const SirFilter& f) {
  return std::sqrt(LeadingNumber(f.Lower) * LeadingNumber(f.Upper));
}

// The half length theta at which a resonator of ends Za (theta) and centre Zb (2 theta)
// resonates: the open ends see a short at the centre when Zb tan(theta) = Za cot(theta).
double ResonantTheta(double ends, double centre) {
  return std::atan(std::sqrt(ends / centre));
}

double FirstSpuriousOf(const SirFilter& f) {
  const double theta = ResonantTheta(LeadingNumber(f.Z2), LeadingNumber(f.Z1));
  return CentreOf(f) * (std::numbers::pi / 2) / theta;
}

// |S21|^2 at one frequency in gigahertz (the design's unit).
double GainAt(const Workspace& workspace, double gigahertz) {
  return testing::TransmissionAt(workspace, gigahertz);
}

constexpr double kHalfPower = 0.5;

// Where |S21|^2 crosses one half between a frequency below that level and one above it.
double HalfPowerCrossing(const Workspace& workspace, double below, double above) {
  for (int i = 0; i < 40; ++i) {
    const double middle = (below + above) / 2;
    (GainAt(workspace, middle) >= kHalfPower ? above : below) = middle;
  }
  return (below + above) / 2;
}

struct Band {
  double Lower = 0;
  double Upper = 0;
  double Centre() const { return (Lower + Upper) / 2; }
};

// The first band above `from` (gigahertz, below the level there) where |S21|^2 rises above one
// half, found by a scan in steps of `step` up to four times `from`.
Band FirstBandAbove(const Workspace& workspace, double from, double step) {
  EXPECT_LT(GainAt(workspace, from), kHalfPower) << "at " << from << " GHz";
  Band band;
  double f = from;
  for (; f < 4 * from && band.Upper == 0; f += step) {
    const bool inside = GainAt(workspace, f + step) >= kHalfPower;
    if (inside && band.Lower == 0) band.Lower = HalfPowerCrossing(workspace, f, f + step);
    if (!inside && band.Lower != 0) band.Upper = HalfPowerCrossing(workspace, f + step, f);
  }
  EXPECT_NE(band.Upper, 0) << "no band between " << from << " and " << f << " GHz";
  return band;
}

// The design equations hold where the coupled sections act as ideal inverters, near f0; away
// from K = 1 a resonator between the inverters also has a series reactance at f0,
// 2 (1 - K^2) sin(theta) cos^3(theta) (Z1 + Z2), which costs |S21|^2 at f0 roughly in
// proportion to the square of the bandwidth and grows with the order (measured at 10 %:
// 0.9827 and 0.9570 for type I, 0.9606 and 0.9154 for type II, orders 3 and 5), so the higher
// orders take narrower bands. Measured |S21|^2 at f0:
//
//   case                                        |S21|^2 at f0
//   uniform K=1 Butterworth N=3, 10 %           1 (to 1e-9)
//   type I  K=0.5 Butterworth N=1, 10 %         0.99801
//   type I  K=0.5 Butterworth N=3, 5 %          0.99567
//   type I  K=0.5 Butterworth N=5, 2 %          0.99810
//   type I  K=0.5 Chebyshev 0.1 dB N=3, 10 %    0.99142
//   type II K=2 Butterworth N=1, 10 %           0.99522
//   type II K=2 Butterworth N=3, 5 %            0.98971
//   type II K=2 Butterworth N=5, 2 %            0.99546
//   type II K=2 Chebyshev 0.1 dB N=5, 5 %       0.99728
struct TunedCase {
  const char* Name;
  SirFilter Filter;
  double CentreTolerance;  // of |S21|^2 at f0 from 1
};

const TunedCase kTunedCases[] = {
    {"uniform K=1 Butterworth N=3, 10 %",
     {"Butterworth", 3, "", "0.95", "1.05263157894737", "50", "50"},
     1e-9},
    {"type I Butterworth N=1, 10 %",
     {"Butterworth", 1, "", "0.95", "1.05263157894737", "100", "50"},
     0.004},
    {"type I Butterworth N=3, 5 %",
     {"Butterworth", 3, "", "0.975", "1.02564102564103", "100", "50"},
     0.008},
    {"type I Butterworth N=5, 2 %",
     {"Butterworth", 5, "", "0.99", "1.01010101010101", "100", "50"},
     0.004},
    {"type I Chebyshev 0.1 dB N=3, 10 % at 2 GHz",
     {"Chebyshev", 3, "0.1", "1.9", "2.10526315789474", "100", "50"},
     0.015},
    {"type II Butterworth N=1, 10 %",
     {"Butterworth", 1, "", "0.95", "1.05263157894737", "25", "50"},
     0.008},
    {"type II Butterworth N=3, 5 %",
     {"Butterworth", 3, "", "0.975", "1.02564102564103", "25", "50"},
     0.02},
    {"type II Butterworth N=5, 2 %",
     {"Butterworth", 5, "", "0.99", "1.01010101010101", "25", "50"},
     0.008},
    {"type II Chebyshev 0.1 dB N=5, 5 %",
     {"Chebyshev", 5, "0.1", "0.975", "1.02564102564103", "25", "50"},
     0.005},
};

TEST(SirPhysics, TunedResonatorsPassAtTheCentre) {
  for (const TunedCase& c : kTunedCases) {
    SCOPED_TRACE(c.Name);
    const SirDesign design = DesignSir(c.Filter);
    EXPECT_TRUE(design.Messages.empty()) << design.Messages.front().Text;
    EXPECT_NEAR(GainAt(design.Designed, CentreOf(c.Filter)), 1, c.CentreTolerance);
  }
}

// The first spurious band is symmetric about fs1 and passes fully there (the orders are odd, so
// the quarter-wave sections' inverters cancel in pairs); the band above it, at 2 fs1 - f0, is
// the mirror image of the pass band. Measured: the band's centre lies 8.45e-7 fs1 below the
// closed form in every case, at the fs1 of the designers' pi of 3.14159.
TEST(SirPhysics, FirstSpuriousBandIsCentredWhereTheSectionsAreQuarterWaves) {
  for (const TunedCase& c : kTunedCases) {
    SCOPED_TRACE(c.Name);
    const SirDesign design = DesignSir(c.Filter);
    const Workspace& workspace = design.Designed;
    const double f0 = CentreOf(c.Filter);
    const double fs1 = FirstSpuriousOf(c.Filter);
    const Band band = FirstBandAbove(workspace, 1.3 * f0, 1e-4 * f0);
    EXPECT_NEAR(band.Centre(), fs1, 1e-5 * fs1);
    // The window's label, with the designers' pi of 3.14159.
    EXPECT_NEAR(LeadingNumber(design.Summary.FirstSpurious), fs1, 1e-5 * fs1);
    EXPECT_NEAR(GainAt(workspace, fs1), 1, 1e-6);
    EXPECT_NEAR(GainAt(workspace, 2 * fs1 - f0), GainAt(workspace, f0), 1e-4);
    EXPECT_LT(GainAt(workspace, 2 * fs1), 1e-9);
    const double k = LeadingNumber(c.Filter.Z2) / LeadingNumber(c.Filter.Z1);
    // Type II moves the band below 2 f0, type I above; K = 1 leaves it there.
    EXPECT_EQ(band.Centre() < 2 * f0 * (1 - 1e-3), k > 1);
    EXPECT_EQ(band.Centre() > 2 * f0 * (1 + 1e-3), k < 1);
  }
}

// With Z2 away from Rs the sections are those of K = Z2/Z1 on Rs, but the resonators are
// Rs (theta), Z1 (2 theta), Rs (theta): they resonate where tan^2 theta = Rs/Z1, and the pass
// band moves there (measured: centres 0.07 % and 0.29 % from it, |S21|^2 at f0 0.0592 and
// 0.1507), while the window says once that the design detunes.
TEST(SirPhysics, Z2AwayFromTheSourceResistanceDetunesTheResonators) {
  const SirFilter kDetuned[] = {
      {"Butterworth", 3, "", "0.9", "1", "80", "40"},
      {"Butterworth", 3, "", "0.9", "1", "120", "60"},
  };
  for (const SirFilter& f : kDetuned) {
    SCOPED_TRACE("Z1=" + f.Z1 + " Z2=" + f.Z2);
    const SirDesign design = DesignSir(f);
    const double z2 = LeadingNumber(f.Z2);
    EXPECT_EQ(design.Messages,
              (std::vector<RecordedMessage>{{kDetuningTitle, DetuningMessage(z2, 50)}}));
    const double f0 = CentreOf(f);
    const double theta = ResonantTheta(z2, LeadingNumber(f.Z1));
    const double resonance = f0 * ResonantTheta(50, LeadingNumber(f.Z1)) / theta;
    EXPECT_LT(GainAt(design.Designed, f0), 0.2);
    const Band band = FirstBandAbove(design.Designed, 0.7 * f0, 1e-4 * f0);
    EXPECT_NEAR(band.Centre(), resonance, 0.005 * resonance);
  }
}

}  // namespace
}  // namespace qelmor
