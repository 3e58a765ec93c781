// The whole chain, from a SYNTHESIZE click to the swept S-parameters, against the analytic
// responses of the prototypes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Complex.h"
#include "analyzer/Simulation.h"
#include "model/NumberText.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::ScriptedDialogs;

struct Design {
  std::string Response = "Butterworth";
  std::string Transformation = "LPF";
  std::string Rs = "50";
  std::string Rl = "50";
  std::string Order = "5";
  int Leading = 1;  // the leading-element answer, when the dialog is offered
  RippleAnswer Ripple;
  std::vector<std::string> Frequencies = {"1E9"};  // answers to the frequency prompts
  testing::WindowScript Window = {};               // what the user does in a designer window
};

// Synthesizes the design, then SIMULATE and a 101-point Sweep from startHz to stopHz.
Workspace SynthesizeAndSweep(const Design& design, double startHz, double stopHz) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize({.Response = design.Response,
                                             .Transformation = design.Transformation,
                                             .Boxes = {design.Rs, design.Rl, design.Order},
                                             .Prompts = design.Frequencies,
                                             .Leading = design.Leading,
                                             .Ripple = design.Ripple,
                                             .Window = design.Window},
                                            messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Text;

  PrepareSimulation(workspace);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  form.SimStartFreq = form.StartFreqTextBox = PlainNumber(startHz);
  form.SimStopFreq = form.StopFreqTextBox = PlainNumber(stopHz);
  form.SimFreqCombo = form.FreqCombo = "HZ";
  ScriptedDialogs analyzer;
  EXPECT_TRUE(SweepClicked(workspace, analyzer, form, nullptr));
  EXPECT_TRUE(analyzer.Messages.empty()) << analyzer.Messages.front().Text;
  return workspace;
}

double Chebyshev(int n, double x) {
  if (std::fabs(x) <= 1) return std::cos(n * std::acos(x));
  return std::cosh(n * std::acosh(std::fabs(x))) * (x < 0 && n % 2 == 1 ? -1 : 1);
}

double Epsilon(double rippleDb) {
  return std::sqrt(std::pow(10, rippleDb / 10) - 1);
}

// |S21|^2 of the prototypes at the normalized frequency x (1 at the cutoff).
std::function<double(double)> ButterworthGain(int n, double dcGain = 1) {
  return [=](double x) { return dcGain / (1 + std::pow(x, 2 * n)); };
}

std::function<double(double)> ChebyshevGain(int n, double rippleDb) {
  const double eps = Epsilon(rippleDb);
  return [=](double x) {
    const double t = Chebyshev(n, x);
    return 1 / (1 + eps * eps * t * t);
  };
}

// |S21|^2 of the Chebyshev prototype between 1 ohm and a load of ratio ohm: the mismatch at DC
// is 4 ratio / (1 + ratio)^2, where an even order sits at a ripple valley.
std::function<double(double)> ChebyshevGainBetween(int n, double rippleDb, double ratio) {
  const double eps = Epsilon(rippleDb);
  const double mismatch = 4 * ratio / ((1 + ratio) * (1 + ratio));
  const double dc = n % 2 == 0 ? mismatch * (1 + eps * eps) : mismatch;
  return [=](double x) {
    const double t = Chebyshev(n, x);
    return dc / (1 + eps * eps * t * t);
  };
}

// The Chebyshev ripple band edge when fc is the 3 dB frequency.
double ThreeDbToRippleEdge(int n, double rippleDb) {
  return 1 / std::cosh(std::acosh(1 / Epsilon(rippleDb)) / n);
}

struct PhysicsCase {
  const char* Name;
  Design Input;
  double StartHz, StopHz;
  std::function<double(double)> NormalizedFrequency;  // f in hertz to the prototype's x
  std::function<double(double)> Gain;                 // |S21|^2 at x
};

// The designers compute with pi = 3.14159 and the simulation with 3.141592654, so a designed
// element resonates where the simulation's frequency f is the designers' f * kDesignShift.
constexpr double kDesignShift = kSimulationPi / 3.14159;

std::function<double(double)> NormalizedMap() {
  return [](double f) { return 2 * kSimulationPi * f; };
}
std::function<double(double)> LowPassMap(double fc) {
  return [=](double f) { return f * kDesignShift / fc; };
}
std::function<double(double)> HighPassMap(double fc) {
  return [=](double f) { return fc / (f * kDesignShift); };
}
std::function<double(double)> BandPassMap(double f1, double f2) {
  const double f0 = std::sqrt(f1 * f2);
  return [=](double f) {
    const double shifted = f * kDesignShift;
    return std::fabs(shifted * shifted - f0 * f0) / (shifted * (f2 - f1));
  };
}

Design Make(std::string response, std::string transformation, std::string order, int leading,
            std::vector<std::string> frequencies = {"1E9"}) {
  Design design;
  design.Response = std::move(response);
  design.Transformation = std::move(transformation);
  design.Order = std::move(order);
  design.Leading = leading;
  design.Frequencies = std::move(frequencies);
  return design;
}

Design WithRipple(Design design, std::string rippleDb, bool rippleBand) {
  design.Ripple = {std::move(rippleDb), rippleBand};
  return design;
}

Design WithLoad(Design design, std::string rl) {
  design.Rl = std::move(rl);
  return design;
}

TEST(PhysicsTest, SweptDesignsFollowTheirPrototypes) {
  const double fc = 1e9;
  const double mismatch = 4.0 * 50 * 100 / (150.0 * 150.0);
  const PhysicsCase cases[] = {
      {"Butterworth low pass N=3 series first", Make("Butterworth", "LPF", "3", 1), 0.05e9, 2.5e9,
       LowPassMap(fc), ButterworthGain(3)},
      {"Butterworth low pass N=5 shunt first", Make("Butterworth", "LPF", "5", 2), 0.05e9, 2.5e9,
       LowPassMap(fc), ButterworthGain(5)},
      {"Butterworth low pass N=8 series first", Make("Butterworth", "LPF", "8", 1), 0.05e9, 2.5e9,
       LowPassMap(fc), ButterworthGain(8)},
      {"Butterworth low pass N=4 into 100 ohm", WithLoad(Make("Butterworth", "LPF", "4", 1), "100"),
       0.05e9, 2.5e9, LowPassMap(fc), ButterworthGain(4, mismatch)},
      {"Butterworth normalized low pass N=5", Make("Butterworth", "NLPF", "5", 1, {}), 0.001, 0.4,
       NormalizedMap(), ButterworthGain(5)},
      {"Chebyshev 0.5 dB low pass N=3", WithRipple(Make("Chebyshev", "LPF", "3", 1), "0.5", true),
       0.05e9, 2.5e9, LowPassMap(fc), ChebyshevGain(3, 0.5)},
      {"Chebyshev 0.1 dB low pass N=5 shunt first",
       WithRipple(Make("Chebyshev", "LPF", "5", 2), "0.1", true), 0.05e9, 2.5e9, LowPassMap(fc),
       ChebyshevGain(5, 0.1)},
      {"Chebyshev 1 dB low pass N=5 to its 3 dB frequency",
       WithRipple(Make("Chebyshev", "LPF", "5", 1), "1", false), 0.05e9, 2.5e9,
       LowPassMap(fc * ThreeDbToRippleEdge(5, 1)), ChebyshevGain(5, 1)},
      {"Butterworth high pass N=5", Make("Butterworth", "HPF", "5", 1), 0.2e9, 5e9, HighPassMap(fc),
       ButterworthGain(5)},
      {"Chebyshev 0.5 dB high pass N=3 shunt first",
       WithRipple(Make("Chebyshev", "HPF", "3", 2), "0.5", true), 0.2e9, 5e9, HighPassMap(fc),
       ChebyshevGain(3, 0.5)},
      {"Butterworth band pass N=3", Make("Butterworth", "BPF", "3", 1, {"1E9", "1.2E9"}), 0.7e9,
       1.5e9, BandPassMap(1e9, 1.2e9), ButterworthGain(3)},
      {"Chebyshev 0.5 dB band pass N=5 shunt first",
       WithRipple(Make("Chebyshev", "BPF", "5", 2, {"2E9", "2.1E9"}), "0.5", true), 1.8e9, 2.3e9,
       BandPassMap(2e9, 2.1e9), ChebyshevGain(5, 0.5)},
  };
  for (const PhysicsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = SynthesizeAndSweep(c.Input, c.StartHz, c.StopHz);
    const SweepData& sweep = workspace.Sweep;
    for (int i = 0; i <= sweep.SweepSteps; ++i) {
      const double f = sweep.SweepFrequencies[i];
      const PolarValue& s11 = sweep.SweepResult[S11][i];
      const PolarValue& s21 = sweep.SweepResult[S21][i];
      const PolarValue& s12 = sweep.SweepResult[S12][i];
      const double gain = s21.Magnitude * s21.Magnitude;
      // The prototypes' own formulas also take pi as 3.14159, which moves the gain by ~1e-6.
      EXPECT_NEAR(gain, c.Gain(c.NormalizedFrequency(f)), 1e-4) << "at " << f << " Hz";
      // Lossless and reciprocal.
      EXPECT_NEAR(s11.Magnitude * s11.Magnitude + gain, 1, 1e-9) << "at " << f << " Hz";
      EXPECT_NEAR(s12.Magnitude, s21.Magnitude, 1e-9) << "at " << f << " Hz";
      EXPECT_NEAR(s12.AngleDegrees, s21.AngleDegrees, 1e-6) << "at " << f << " Hz";
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Top-C designs on 1 % bands between unequal terminations, every combination of response,
// parity and side of the load: the prototype's load is a resistance after a shunt element and a
// conductance after a series one, so each follows its prototype's band-pass image, mismatch
// included, within the narrow-band approximation of the capacitive inverters.
TEST(PhysicsTest, TopCDesignsFollowTheirPrototypesBetweenUnequalTerminations) {
  struct TerminationCase {
    std::string Response;
    int Order;
    std::string Rl;
  };
  const TerminationCase cases[] = {
      {"Butterworth", 3, "25"},  {"Butterworth", 3, "100"}, {"Butterworth", 4, "25"},
      {"Butterworth", 4, "100"}, {"Chebyshev", 3, "25"},    {"Chebyshev", 5, "250"},
      {"Chebyshev", 4, "25"},    {"Chebyshev", 4, "100"},   {"Chebyshev", 5, "10"},
  };
  const double f1 = 1000e6;
  const double f2 = 1010e6;
  const double rippleDb = 0.5;
  for (const TerminationCase& c : cases) {
    SCOPED_TRACE(c.Response + " N=" + std::to_string(c.Order) + " into " + c.Rl + " ohm");
    Design design = Make(c.Response, "TOP-C BP", std::to_string(c.Order), 1, {});
    design.Rl = c.Rl;
    design.Ripple = {"0.5", true};
    design.Window = testing::TopC(BandEdgeBoxes{"1000", "1010", "MHZ"}, {"2"});
    const double ratio = std::stod(c.Rl) / 50;
    const auto gain = c.Response == "Butterworth"
                          ? ButterworthGain(c.Order, 4 * ratio / ((1 + ratio) * (1 + ratio)))
                          : ChebyshevGainBetween(c.Order, rippleDb, ratio);
    const auto x = BandPassMap(f1, f2);
    const Workspace workspace = SynthesizeAndSweep(design, 975e6, 1035e6);
    const SweepData& sweep = workspace.Sweep;
    double worst = 0;
    for (int i = 0; i <= sweep.SweepSteps; ++i) {
      const double f = sweep.SweepFrequencies[i];
      const double ideal = std::sqrt(gain(x(f)));
      worst = std::max(worst, std::fabs(sweep.SweepResult[S21][i].Magnitude - ideal));
    }
    EXPECT_LT(worst, 0.03);
  }
}

// Lossless: what is not transmitted is reflected, at either port. Reciprocal: S12 = S21, its
// magnitude compared relatively since deep in a stop band |S21| falls to 1e-40 and below.
::testing::AssertionResult LosslessAndReciprocalAt(const SweepData& sweep, int i) {
  const PolarValue& s11 = sweep.SweepResult[S11][i];
  const PolarValue& s21 = sweep.SweepResult[S21][i];
  const PolarValue& s12 = sweep.SweepResult[S12][i];
  const PolarValue& s22 = sweep.SweepResult[S22][i];
  const double forward = s11.Magnitude * s11.Magnitude + s21.Magnitude * s21.Magnitude;
  const double backward = s22.Magnitude * s22.Magnitude + s12.Magnitude * s12.Magnitude;
  const double angle = std::remainder(s12.AngleDegrees - s21.AngleDegrees, 360.0);
  if (std::fabs(forward - 1) <= 1e-9 && std::fabs(backward - 1) <= 1e-9 &&
      std::fabs(s12.Magnitude - s21.Magnitude) <= 1e-9 * s21.Magnitude &&
      std::fabs(angle) <= 1e-6) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "at " << sweep.SweepFrequencies[i] << " Hz: |S11|^2 + |S21|^2 = " << forward
         << ", |S22|^2 + |S12|^2 = " << backward << ", |S21| = " << s21.Magnitude
         << ", |S12| = " << s12.Magnitude << ", angle S12 - S21 = " << angle << " degrees";
}

// The first failing point of a sweep, if any.
void ExpectLosslessAndReciprocal(const SweepData& sweep) {
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    const ::testing::AssertionResult point = LosslessAndReciprocalAt(sweep, i);
    EXPECT_TRUE(point);
    if (!point) return;
  }
}

struct LadderFamily {
  const char* Name;
  std::string Transformation;
  std::vector<std::string> Frequencies;
};

struct Prototype {
  std::string Response;
  std::string Order;
  std::string RippleDb;  // empty for Butterworth
  std::string Rl = "50";
};

TEST(PhysicsTest, HighOrderLaddersStayLosslessAndReciprocalDeepInTheStopBand) {
  // 50 MHz to 20 GHz reaches 1e-39 and below in |S21| at order 30 around a 1 GHz cutoff.
  const LadderFamily families[] = {{"low pass", "LPF", {"1E9"}},
                                   {"high pass", "HPF", {"1E9"}},
                                   {"band pass", "BPF", {"1E9", "1.2E9"}}};
  const Prototype prototypes[] = {{"Butterworth", "3", ""},         {"Butterworth", "10", ""},
                                  {"Butterworth", "19", ""},        {"Butterworth", "30", ""},
                                  {"Butterworth", "20", "", "100"}, {"Chebyshev", "9", "0.5"},
                                  {"Chebyshev", "29", "0.1"}};
  for (const LadderFamily& family : families) {
    for (const Prototype& prototype : prototypes) {
      for (const int leading : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << prototype.Response << " " << family.Name << " N="
                                          << prototype.Order << " into " << prototype.Rl << " ohm, "
                                          << (leading == 1 ? "series" : "shunt") << " first");
        Design design = WithLoad(Make(prototype.Response, family.Transformation, prototype.Order,
                                      leading, family.Frequencies),
                                 prototype.Rl);
        if (!prototype.RippleDb.empty()) design = WithRipple(design, prototype.RippleDb, true);
        ExpectLosslessAndReciprocal(SynthesizeAndSweep(design, 0.05e9, 20e9).Sweep);
      }
    }
  }
}

struct Section {
  ElementKind Kind;
  std::array<double, 4> Params;
};

// A parallel coupled line cascade of order n, n + 1 sections a quarter wave at 1.024695 GHz.
std::vector<Section> CoupledLineCascade(int n) {
  const Section end{ElementKind::CoupledLineSection, {67.671741, 39.990674, 90, 1.024695}};
  const Section inner{ElementKind::CoupledLineSection, {52.855854, 47.437709, 90, 1.024695}};
  std::vector<Section> sections(n + 1, inner);
  sections.front() = sections.back() = end;
  return sections;
}

// A stepped impedance cascade of order n: n + 1 coupled sections joined by n 100 ohm lines.
std::vector<Section> SteppedImpedanceCascade(int n) {
  const double e = 35.264419;
  const double f0 = 1.398249;
  const Section end{ElementKind::CoupledLineSection, {114.885304, 34.185751, e, f0}};
  const Section inner{ElementKind::CoupledLineSection, {58.820783, 43.492952, e, f0}};
  const Section line{ElementKind::Line, {100, 2 * e, f0, 0}};
  std::vector<Section> sections;
  for (int k = 0; k <= n; ++k) {
    sections.push_back(k == 0 || k == n ? end : inner);
    if (k < n) sections.push_back(line);
  }
  return sections;
}

struct CascadeCase {
  const char* Name;
  int Topology;
  std::vector<Section> (*Sections)(int);
  double StartGHz, StopGHz;
};

TEST(PhysicsTest, DistributedCascadesStayLosslessAndReciprocalDeepInTheStopBand) {
  const CascadeCase cases[] = {
      {"coupled line", kCoupledLineTopology, CoupledLineCascade, 0.1, 1.9},
      {"stepped impedance", kSirTopology, SteppedImpedanceCascade, 0.1, 4},
  };
  for (const CascadeCase& c : cases) {
    for (const int order : {3, 10, 30}) {
      SCOPED_TRACE(::testing::Message() << c.Name << " N=" << order);
      Workspace workspace = MakeStartupWorkspace();
      CircuitDescription& circuit = workspace.Circuit;
      circuit.TopologyCode = c.Topology;
      const std::vector<Section> sections = c.Sections(order);
      // Frequencies in gigahertz.
      for (const Section& section : sections) {
        const auto& p = section.Params;
        circuit.Elements.push_back(section.Kind == ElementKind::Line
                                       ? LineElement({}, p[0], p[1], 1e9 * p[2])
                                       : CoupledLineElement({}, p[0], p[1], p[2], 1e9 * p[3]));
      }
      workspace.Design.SourceResistance = 50;
      workspace.Design.LoadResistance = 50;
      circuit.SweepStart = c.StartGHz;
      circuit.SweepStop = c.StopGHz;
      circuit.FrequencyUnit = "GHZ";
      circuit.FrequencyScale = 1e9;
      workspace.Sweep.SweepSteps = 200;
      ASSERT_FALSE(SweepProblem(workspace).has_value());
      RunSweep(workspace, nullptr);
      ExpectLosslessAndReciprocal(workspace.Sweep);
    }
  }
}

}  // namespace
}  // namespace qelmor
