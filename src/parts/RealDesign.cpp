#include "parts/RealDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepCascade.h"
#include "model/NumberText.h"
#include "parts/RoundedParts.h"

namespace qelmor {
namespace {

bool AnyQ(const std::map<int, double>& perElement) {
  for (const auto& [element, q] : perElement) {
    if (q != 0) return true;
  }
  return false;
}

// The resonance of the first resonator of the list, for designs that keep no band edges.
double FirstResonanceHertz(const Network& network) {
  for (const NetworkElement& e : network) {
    switch (e.Kind) {
      case ElementKind::SeriesArmSeriesLC:
      case ElementKind::ShuntArmParallelLC:
      case ElementKind::SeriesArmParallelLC:
      case ElementKind::ShuntArmSeriesLC: {
        const double lc = e.Henry * e.Farad;
        if (lc > 0 && std::isfinite(lc)) return 1 / (2 * std::numbers::pi * std::sqrt(lc));
        break;
      }
      // Single parts, four-element arms and lines have no one resonance of their own.
      case ElementKind::SeriesInductor:
      case ElementKind::ShuntInductor:
      case ElementKind::SeriesCapacitor:
      case ElementKind::ShuntCapacitor:
      case ElementKind::SeriesArmFourElement:
      case ElementKind::ShuntArmFourElement:
      case ElementKind::CoupledLineSection:
      case ElementKind::Line:
        break;
    }
  }
  return 0;
}

PolarValue PolarDegrees(Complex value) {
  const Polar polar = RectToPolar(value);
  return {polar.Magnitude, polar.Angle * 180 / kSimulationPi};
}

bool SameBits(Complex a, Complex b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

Network RealNetwork(const Network& design, const RealParts& parts) {
  Network real = parts.Series ? RoundNetwork(design, *parts.Series) : design;
  if (!parts.Q.Lossless()) real = WithLosses(real, parts.Q);
  return real;
}

std::string RealPartsDescription(const RealParts& parts) {
  if (parts.Ideal()) return "ideal parts";
  std::string text;
  const PartQ& q = parts.Q;
  if (!q.Lossless()) {
    std::string kinds;
    if (q.Inductors != 0) kinds += PlainNumber(q.Inductors) + " (L)";
    if (q.Capacitors != 0) {
      kinds += (kinds.empty() ? "" : ", ") + PlainNumber(q.Capacitors) + " (C)";
    }
    const bool perPart = AnyQ(q.InductorsPerElement) || AnyQ(q.CapacitorsPerElement);
    text = "Q " + (kinds.empty() ? std::string("per part") : kinds) + " at " +
           PrefixedValue(q.ReferenceHertz, "Hz");
    if (perPart && !kinds.empty()) text += ", per part";
  }
  if (parts.Series) {
    if (!text.empty()) text += ", ";
    text += SeriesName(*parts.Series);
  }
  return text;
}

double DefaultQHertz(const Workspace& workspace) {
  const CircuitDescription& circuit = workspace.Circuit;
  const double scale = circuit.FrequencyScale;
  switch (circuit.TopologyCode) {
    case kNormalizedLowPassTopology:
    case kLowPassTopology:
      return circuit.DetailStop * scale;
    case kHighPassTopology:
      return circuit.DetailStart * scale;
    case kBandPassTopology:
    case kTopCBandPassTopology:
    case kCoupledLineTopology:
    case kSirTopology:
      return std::sqrt(circuit.DetailStart * circuit.DetailStop) * scale;
    case kBandStopTopology:
      return FirstResonanceHertz(circuit.Elements);
    default:
      return 0;
  }
}

Workspace RealWorkspace(const Workspace& workspace, const RealParts& parts) {
  Workspace real = workspace;
  real.Circuit.Elements = RealNetwork(workspace.Circuit.Elements, parts);
  return real;
}

std::optional<std::string> ApplyRealParts(Workspace& workspace, const RealParts& parts) {
  if (auto problem = PartQProblem(parts.Q)) return problem;
  PartsResponse& response = workspace.Parts;
  response.Source = workspace.Circuit.Elements;
  response.Real = RealNetwork(response.Source, parts);
  response.Description = RealPartsDescription(parts);
  response.MonteCarlo.reset();
  response.RealSweep.Completed = false;
  return RunRealPartsSweep(workspace);
}

std::optional<std::string> RunRealPartsSweep(Workspace& workspace) {
  SweepData& real = workspace.Parts.RealSweep;
  const SweepData& ideal = workspace.Sweep;
  const int steps = ideal.SweepSteps;
  real.Completed = false;
  if (!ideal.Completed || !workspace.Parts.Belongs(workspace.Circuit.Elements) || steps < 1 ||
      steps >= kSweepSlots) {
    return std::nullopt;
  }
  const Network& network = workspace.Parts.Real;
  const std::vector<CascadePart> parts = CascadeParts(network);
  for (int k = 1; k <= static_cast<int>(parts.size()); ++k) {
    if (auto problem = ElementProblem(parts[k - 1], k)) return problem;
  }
  const std::vector<double> hertz(ideal.SweepFrequencies.begin(),
                                  ideal.SweepFrequencies.begin() + steps + 1);
  const auto [r1, r2] = SweepPortResistances(workspace);
  const auto points = SweepNetwork(network, hertz, r1, r2);
  if (!points) {
    // The first point with no finite response, for the message.
    std::size_t i = 0;
    while (i + 1 < hertz.size() && SweepNetwork(network, {&hertz[i], 1}, r1, r2)) ++i;
    const CircuitDescription& circuit = workspace.Circuit;
    return " The real parts have no finite response at " +
           PlainNumber(hertz[i] / circuit.FrequencyScale) + " " + circuit.FrequencyUnit +
           kCannotSimulate;
  }
  for (int i = 0; i <= steps; ++i) {
    const Scattering& s = (*points)[i];
    real.SweepResult[S11][i] = PolarDegrees(s.S11);
    real.SweepResult[S21][i] = PolarDegrees(s.S21);
    real.SweepResult[S12][i] =
        SameBits(s.S12, s.S21) ? real.SweepResult[S21][i] : PolarDegrees(s.S12);
    real.SweepResult[S22][i] = PolarDegrees(s.S22);
  }
  real.SweepSteps = steps;
  std::copy(hertz.begin(), hertz.end(), real.SweepFrequencies.begin());
  real.Completed = true;
  return std::nullopt;
}

}  // namespace qelmor
