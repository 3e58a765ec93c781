#include "analyzer/Simulation.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "analyzer/ChainMatrix.h"
#include "analyzer/Complex.h"
#include "model/NumberText.h"
#include "model/Transformations.h"

namespace qelmor {
namespace {

constexpr double kPi = kSimulationPi;

// Highest position the simulator numbers.
constexpr int kLastPosition = kPositionSlots - 1;

// A parallel coupled line section between diagonally opposite ports with the other two open:
// an open stub, a line of impedance (ZE - ZO) / 2 and the stub again.
ChainMatrix CoupledLineMatrix(double ze, double zo, double theta) {
  ChainMatrix stub;
  stub.B = {0, -zo / std::tan(theta)};
  ChainMatrix line;
  line.A = {std::cos(theta), 0};
  line.D = {std::cos(theta), 0};
  line.B = {0, (ze - zo) / 2 * std::sin(theta)};
  line.C = {0, 2 * std::sin(theta) / (ze - zo)};
  return ChainMultiply(ChainMultiply(stub, line), stub);
}

// How one position acts in the cascade, found once per sweep.
enum class Arm {
  SeriesCapacitor,
  SeriesInductor,
  ShuntCapacitor,
  ShuntInductor,
  SeriesParallelLC,
  ShuntSeriesLC,
  Line,
  Coupled,
};

// A position with what its matrix needs at every frequency. For the lines, Length is the
// electrical length in radians at Reference hertz, so theta = Length * f / Reference.
struct SweptElement {
  Arm Kind = Arm::SeriesInductor;
  double Value = 0;  // the lumped value, or the line impedance Z
  double Even = 0, Odd = 0;
  double Length = 0, Reference = 1;
  double Henry = 0, Farad = 0;  // the parallel or series LC in one arm
};

SweptElement SweptElementOf(const CascadePart& part) {
  const NetworkElement& e = *part.Element;
  switch (part.Kind) {
    case ElementKind::SeriesCapacitor:
      return {Arm::SeriesCapacitor, part.Value};
    case ElementKind::SeriesInductor:
      return {Arm::SeriesInductor, part.Value};
    case ElementKind::ShuntCapacitor:
      return {Arm::ShuntCapacitor, part.Value};
    case ElementKind::ShuntInductor:
      return {Arm::ShuntInductor, part.Value};
    case ElementKind::SeriesArmParallelLC:
      return {.Kind = Arm::SeriesParallelLC, .Henry = e.Henry, .Farad = e.Farad};
    case ElementKind::ShuntArmSeriesLC:
      return {.Kind = Arm::ShuntSeriesLC, .Henry = e.Henry, .Farad = e.Farad};
    // CascadeParts splits these into their inductor and capacitor.
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
      break;
    case ElementKind::Line:
      return {Arm::Line, e.Impedance, 0, 0, e.Degrees * kPi / 180, e.ReferenceHertz};
    case ElementKind::CoupledLineSection:
      return {Arm::Coupled,    0, e.Impedance, e.OddImpedance, e.Degrees * kPi / 180,
              e.ReferenceHertz};
  }
  return {};
}

// The positions of a sweep in cascade order.
std::vector<SweptElement> SweptElements(const CircuitDescription& circuit) {
  std::vector<SweptElement> elements;
  for (const CascadePart& part : CascadeParts(circuit.Elements)) {
    elements.push_back(SweptElementOf(part));
  }
  return elements;
}

// The running product times a series impedance [1 z; 0 1] or a shunt admittance [1 0; y 1]:
// only two entries change, each as the full product would compute it (the entries times one
// and zero add nothing), and the determinant stays one.
void CascadeSeries(ChainMatrix& m, Complex z) {
  m.B = ComplexAdd(ComplexMul(m.A, z), m.B);
  m.D = ComplexAdd(ComplexMul(m.C, z), m.D);
}
void CascadeShunt(ChainMatrix& m, Complex y) {
  m.A = ComplexAdd(m.A, ComplexMul(m.B, y));
  m.C = ComplexAdd(m.C, ComplexMul(m.D, y));
}

// The running product times the element at f hertz. Every element is reciprocal, so each keeps the
// determinant 1 a ChainMatrix starts with (a line's cos^2 + sin^2, a coupled section's stub * line
// * stub).
void Cascade(ChainMatrix& m, const SweptElement& e, double f) {
  switch (e.Kind) {
    case Arm::SeriesCapacitor:
      return CascadeSeries(m, {0, -0.5 / kPi / f / e.Value});
    case Arm::SeriesInductor:
      return CascadeSeries(m, {0, 2 * kPi * f * e.Value});
    case Arm::ShuntCapacitor:
      return CascadeShunt(m, {0, 2 * kPi * f * e.Value});
    case Arm::ShuntInductor:
      return CascadeShunt(m, {0, -0.5 / kPi / f / e.Value});
    case Arm::Line: {
      const double theta = e.Length * f / e.Reference;
      ChainMatrix line;
      line.A = {std::cos(theta), 0};
      line.D = {std::cos(theta), 0};
      line.B = {0, e.Value * std::sin(theta)};
      line.C = {0, (1 / e.Value) * std::sin(theta)};
      m = ChainMultiply(m, line);
      return;
    }
    case Arm::Coupled:
      m = ChainMultiply(m, CoupledLineMatrix(e.Even, e.Odd, e.Length * f / e.Reference));
      return;
    case Arm::SeriesParallelLC: {
      const double susceptance = 2 * kPi * f * e.Farad - 0.5 / kPi / f / e.Henry;
      return CascadeSeries(m, {0, -1 / susceptance});
    }
    case Arm::ShuntSeriesLC: {
      const double reactance = 2 * kPi * f * e.Henry - 0.5 / kPi / f / e.Farad;
      return CascadeShunt(m, {0, -1 / reactance});
    }
  }
}

double GridFrequency(const Workspace& workspace, int i) {
  const CircuitDescription& circuit = workspace.Circuit;
  const double step = (circuit.SweepStop - circuit.SweepStart) / workspace.Sweep.SweepSteps *
                      circuit.FrequencyScale;
  return i * step + circuit.SweepStart * circuit.FrequencyScale;
}

// The four S-parameters at one frequency, magnitude and angle in degrees, in SParameter order.
std::array<PolarValue, 4> PointResult(const std::vector<SweptElement>& elements, double f,
                                      double r1, double r2) {
  ChainMatrix running;
  for (const SweptElement& element : elements) Cascade(running, element, f);
  const Scattering s = ChainToScattering(running, r1, r2);
  std::array<PolarValue, 4> result;
  const Complex values[4] = {s.S11, s.S21, s.S12, s.S22};
  for (int n = 0; n < 4; ++n) {
    const Polar polar = RectToPolar(values[n]);
    result[n] = {polar.Magnitude, polar.Angle * 180 / kPi};
  }
  return result;
}

bool IsFinite(const std::array<PolarValue, 4>& result) {
  for (const PolarValue& value : result) {
    if (!std::isfinite(value.Magnitude) || !std::isfinite(value.AngleDegrees)) return false;
  }
  return true;
}

// The frequency tables hold points 0..kSweepSlots-1, the element tables positions up to
// kLastPosition.
bool StepsFit(int steps) {
  return steps >= 1 && steps < kSweepSlots;
}
bool ElementCountFits(int count) {
  return count >= 0 && count <= kLastPosition;
}

std::string ElementText(int k, const std::string& kind) {
  return " Element " + PlainNumber(k) + " (" + kind + ")";
}

constexpr const char* kCannotSimulate = ", the network cannot be simulated...";

// What makes one position's matrix impossible to build, or nothing.
std::optional<std::string> ElementProblem(const CascadePart& part, int k) {
  const NetworkElement& e = *part.Element;
  const std::string element = ElementText(k, std::string(ElementKindWord(part.Kind)));
  switch (part.Kind) {
    case ElementKind::SeriesInductor:
    case ElementKind::ShuntCapacitor:
      return std::nullopt;
    case ElementKind::SeriesCapacitor:
    case ElementKind::ShuntInductor:
      if (part.Value == 0) return element + " has a value of zero" + kCannotSimulate;
      return std::nullopt;
    case ElementKind::SeriesArmParallelLC:
    case ElementKind::ShuntArmSeriesLC:
    case ElementKind::SeriesArmSeriesLC:
    case ElementKind::ShuntArmParallelLC:
      if (e.Henry == 0 || e.Farad == 0) return element + " has a value of zero" + kCannotSimulate;
      return std::nullopt;
    case ElementKind::Line:
      if (e.Impedance == 0) return element + " has a line impedance of zero" + kCannotSimulate;
      if (e.ReferenceHertz == 0) {
        return element + " has a reference frequency of zero" + kCannotSimulate;
      }
      return std::nullopt;
    case ElementKind::CoupledLineSection:
      if (e.Impedance == e.OddImpedance) {
        return element + " has equal even and odd mode impedances" + kCannotSimulate;
      }
      if (e.ReferenceHertz == 0) {
        return element + " has a reference frequency of zero" + kCannotSimulate;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

void PrepareSimulation(Workspace& workspace) {
  CircuitDescription& circuit = workspace.Circuit;
  circuit.ElementCount = static_cast<int>(CascadeParts(circuit.Elements).size());
  const Transformation* transformation = TransformationOfTopology(circuit.TopologyCode);
  // The designer windows name their file as they write it.
  if (transformation != nullptr && transformation->Entry != FrequencyEntry::DesignerWindow) {
    SetDefaultFileName(circuit, workspace.Design.NetlistFormat);
  }
}

std::pair<double, double> SweepPortResistances(const Workspace& workspace) {
  const CircuitDescription& circuit = workspace.Circuit;
  if (circuit.TopologyCode == kNormalizedLowPassTopology)
    return {1, circuit.LoadTermination / circuit.SourceTermination};
  return {workspace.Design.SourceResistance, workspace.Design.LoadResistance};
}

std::string SweepProblemTitle() {
  return "Error in Network Simulation!";
}

std::optional<std::string> SweepProblem(const Workspace& workspace) {
  const CircuitDescription& circuit = workspace.Circuit;
  const int steps = workspace.Sweep.SweepSteps;
  if (!StepsFit(steps)) {
    return " The sweep must have 1 to " + PlainNumber(kSweepSlots - 1) + " frequency steps, not " +
           PlainNumber(steps) + "...";
  }
  const std::vector<CascadePart> parts = CascadeParts(circuit.Elements);
  const int count = static_cast<int>(parts.size());
  if (!ElementCountFits(count)) {
    return " The network has " + PlainNumber(count) +
           " element positions, but the simulator "
           "holds 0 to " +
           PlainNumber(kLastPosition) + "...";
  }
  for (int k = 1; k <= count; ++k) {
    if (auto problem = ElementProblem(parts[k - 1], k)) return problem;
  }
  return std::nullopt;
}

// Each progress window is open at both ends: 10 for 0.1 < r < 0.15 up to 90 for 0.9 < r < 0.95.
constexpr double kProgressWindows[9][2] = {{0.1, 0.15}, {0.2, 0.25}, {0.3, 0.35},
                                           {0.4, 0.45}, {0.5, 0.55}, {0.6, 0.65},
                                           {0.7, 0.75}, {0.8, 0.85}, {0.9, 0.95}};

std::optional<std::string> RunSweep(Workspace& workspace,
                                    const std::function<void(int)>& progress) {
  const CircuitDescription& circuit = workspace.Circuit;
  const int steps = workspace.Sweep.SweepSteps;
  if (auto problem = SweepProblem(workspace)) return problem;
  const auto [r1, r2] = SweepPortResistances(workspace);
  const std::vector<SweptElement> elements = SweptElements(circuit);
  // Results are collected aside and kept only when every point is finite: values that pass
  // one by one can still give no finite response, for example at a zero frequency where a
  // series capacitor is an open circuit.
  SweepData next = workspace.Sweep;
  for (int i = 0; i <= steps; ++i) {
    const double f = GridFrequency(workspace, i);
    next.SweepFrequencies[i] = f;
    const std::array<PolarValue, 4> result = PointResult(elements, f, r1, r2);
    if (!IsFinite(result)) {
      return " The network has no finite response at " + PlainNumber(f / circuit.FrequencyScale) +
             " " + circuit.FrequencyUnit + kCannotSimulate;
    }
    for (int n = 0; n < 4; ++n) next.SweepResult[n][i] = result[n];
    const double r = static_cast<double>(i) / steps;
    for (int w = 0; w < 9; ++w) {
      if (r > kProgressWindows[w][0] && r < kProgressWindows[w][1] && progress) {
        progress(10 * (w + 1));
      }
    }
  }
  next.Completed = true;
  workspace.Sweep = next;
  if (progress) progress(100);
  return std::nullopt;
}

}  // namespace qelmor
