#include "analyzer/Simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "analyzer/ChainMatrix.h"
#include "analyzer/Complex.h"
#include "analyzer/SweepCascade.h"
#include "model/NumberText.h"
#include "model/Transformations.h"

namespace qelmor {
namespace {

constexpr double kPi = kSimulationPi;

// Highest position the simulator numbers.
constexpr int kLastPosition = kPositionSlots - 1;

double GridFrequency(const Workspace& workspace, int i) {
  const CircuitDescription& circuit = workspace.Circuit;
  const double step = (circuit.SweepStop - circuit.SweepStart) / workspace.Sweep.SweepSteps *
                      circuit.FrequencyScale;
  return i * step + circuit.SweepStart * circuit.FrequencyScale;
}

void FillGrid(const Workspace& workspace, SweepGrid& grid) {
  std::vector<double> hertz(workspace.Sweep.SweepSteps + 1);
  for (int i = 0; i < static_cast<int>(hertz.size()); ++i) hertz[i] = GridFrequency(workspace, i);
  grid.Fill(hertz);
}

PolarValue PolarDegrees(Complex value) {
  const Polar polar = RectToPolar(value);
  return {polar.Magnitude, polar.Angle * 180 / kPi};
}

bool SameBits(Complex a, Complex b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The four S-parameters of one point, magnitude and angle in degrees, in SParameter order.
std::array<PolarValue, 4> PointResult(const ScatteringConversion& conversion,
                                      const ChainMatrix& running) {
  const Scattering s = conversion(running);
  std::array<PolarValue, 4> result;
  result[S11] = PolarDegrees(s.S11);
  result[S21] = PolarDegrees(s.S21);
  // A lumped network's S12 is its S21 to the bit.
  result[S12] = SameBits(s.S12, s.S21) ? result[S21] : PolarDegrees(s.S12);
  result[S22] = PolarDegrees(s.S22);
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
  const ScatteringConversion conversion(r1, r2);
  // Results are collected aside and kept only when every point is finite: values that pass
  // one by one can still give no finite response, for example at a zero frequency where a
  // series capacitor is an open circuit.
  struct Work {
    SweepGrid Grid;
    RunningProducts Running;
    std::array<std::array<PolarValue, kSweepSlots>, 4> Result;
  };
  const auto work = std::make_unique_for_overwrite<Work>();
  FillGrid(workspace, work->Grid);
  const SweepGrid& grid = work->Grid;
  CascadeAll(work->Running, SweptElements(circuit.Elements), grid);
  int window = 0;  // the first progress window the points have not passed
  for (int i = 0; i <= steps; ++i) {
    const std::array<PolarValue, 4> result = PointResult(conversion, work->Running.At(i));
    if (!IsFinite(result)) {
      return " The network has no finite response at " +
             PlainNumber(grid.Frequency[i] / circuit.FrequencyScale) + " " + circuit.FrequencyUnit +
             kCannotSimulate;
    }
    for (int n = 0; n < 4; ++n) work->Result[n][i] = result[n];
    if (!progress) continue;
    const double r = static_cast<double>(i) / steps;
    while (window < 9 && r >= kProgressWindows[window][1]) ++window;
    if (window < 9 && r > kProgressWindows[window][0]) progress(10 * (window + 1));
  }
  SweepData& sweep = workspace.Sweep;
  std::copy_n(grid.Frequency.begin(), steps + 1, sweep.SweepFrequencies.begin());
  for (int n = 0; n < 4; ++n) {
    std::copy_n(work->Result[n].begin(), steps + 1, sweep.SweepResult[n].begin());
  }
  sweep.Completed = true;
  if (progress) progress(100);
  return std::nullopt;
}

}  // namespace qelmor
