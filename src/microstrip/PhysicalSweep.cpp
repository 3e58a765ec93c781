#include "microstrip/PhysicalSweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <system_error>
#include <thread>

#include "analyzer/Simulation.h"
#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/LineLoss.h"
#include "microstrip/LineSynthesis.h"
#include "microstrip/MicrostripLine.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

using Cx = std::complex<double>;

Complex ToComplex(Cx z) {
  return {z.real(), z.imag()};
}

// The phase constant, rad/m, of a mode of `effectivePermittivity`: a full turn per guided
// wavelength, the wavelength the realization sized its lengths by.
double PhaseConstant(double hertz, double effectivePermittivity) {
  if (hertz <= 0) return 0;
  return 2 * std::numbers::pi / LengthForDegrees(360, hertz, effectivePermittivity);
}

// A matched lossy line: cosh and sinh of gamma l in the chain matrix.
ChainMatrix LineMatrix(const Substrate& board, double width, double length, double hertz) {
  const LineProperties line = DispersiveLine(board, width, hertz);
  const double alpha =
      LineConductorLoss(board, width, line.Impedance, line.EffectivePermittivity, hertz) +
      DielectricLoss(board, line.EffectivePermittivity, hertz);
  const Cx gl = Cx(alpha, PhaseConstant(hertz, line.EffectivePermittivity)) * length;
  const Cx sinh = std::sinh(gl);
  ChainMatrix m;
  m.A = ToComplex(std::cosh(gl));
  m.D = m.A;
  m.B = ToComplex(line.Impedance * sinh);
  m.C = ToComplex(sinh / line.Impedance);
  return m;
}

// Z11 = Z22 = (Ze coth(ge l) + Zo coth(go l)) / 2 and Z21 = (Ze csch(ge l) - Zo csch(go l)) / 2
// turned into A = Z11 / Z21, B = (Z11^2 - Z21^2) / Z21, C = 1 / Z21 with every term multiplied
// through by sinh(ge l) sinh(go l): no coth or csch grows without bound where a sinh passes zero.
ChainMatrix CoupledMatrix(const PhysicalSection& section, const Substrate& board,
                          const CoupledPairLoss& rule, double hertz) {
  const CoupledProperties pair =
      DispersiveCoupled(board, section.WidthMetres, section.GapMetres, hertz);
  const ModeLosses loss = rule.At(hertz, pair);
  const double length = section.LengthMetres + section.OpenEndMetres;
  const Cx ge = Cx(loss.Even, PhaseConstant(hertz, pair.EvenPermittivity)) * length;
  const Cx go = Cx(loss.Odd, PhaseConstant(hertz, pair.OddPermittivity)) * length;
  const Cx se = std::sinh(ge), ce = std::cosh(ge);
  const Cx so = std::sinh(go), co = std::cosh(go);
  const double ze = pair.EvenImpedance;
  const double zo = pair.OddImpedance;
  const Cx delta = ze * so - zo * se;
  ChainMatrix m;
  m.A = ToComplex((ze * ce * so + zo * co * se) / delta);
  m.D = m.A;
  m.B = ToComplex(((ze * ze + zo * zo) * se * so + 2 * ze * zo * (1.0 + ce * co)) / (2.0 * delta));
  m.C = ToComplex(2.0 * se * so / delta);
  return m;
}

// A swept section with what does not change over the sweep found once.
struct SweptSection {
  const PhysicalSection* Section = nullptr;
  std::optional<CoupledPairLoss> Loss;  // coupled pairs only
};

ChainMatrix SweptMatrix(const SweptSection& swept, const Substrate& board, double hertz) {
  const PhysicalSection& section = *swept.Section;
  if (swept.Loss) return CoupledMatrix(section, board, *swept.Loss, hertz);
  return LineMatrix(board, section.WidthMetres, section.LengthMetres, hertz);
}

// The copper sweep's threads, and the points each takes at least: fewer are not worth a thread's
// start.
constexpr std::size_t kSweepThreads = 2;
constexpr std::size_t kPointsPerThread = 32;

PolarValue PolarDegrees(Complex value) {
  const Polar polar = RectToPolar(value);
  return {polar.Magnitude, polar.Angle * 180 / kSimulationPi};
}

bool Finite(const PolarValue& value) {
  return std::isfinite(value.Magnitude) && std::isfinite(value.AngleDegrees);
}

}  // namespace

ChainMatrix PhysicalMatrix(const PhysicalSection& section, const Substrate& board, double hertz) {
  if (section.Kind == StripKind::CoupledPair) {
    return CoupledMatrix(section, board,
                         CoupledPairLoss(board, section.WidthMetres, section.GapMetres), hertz);
  }
  return LineMatrix(board, section.WidthMetres, section.LengthMetres, hertz);
}

std::vector<Scattering> SweepRealization(const MicrostripRealization& realization,
                                         const std::vector<double>& hertz, double r1, double r2) {
  const Substrate& board = realization.Board;
  std::vector<SweptSection> swept;
  for (const PhysicalSection& section : realization.Sections) {
    if (section.Kind == StripKind::Feed) continue;
    SweptSection& next = swept.emplace_back();
    next.Section = &section;
    if (section.Kind == StripKind::CoupledPair) {
      next.Loss.emplace(board, section.WidthMetres, section.GapMetres);
    }
  }
  const ScatteringConversion conversion(r1, r2);
  std::vector<Scattering> result(hertz.size());
  // Each point on its own, so the split between threads never changes a result.
  const auto sweep = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      ChainMatrix running;
      for (const SweptSection& section : swept) {
        running = ChainMultiply(running, SweptMatrix(section, board, hertz[i]));
      }
      result[i] = conversion(running);
    }
  };
  // Contiguous shares of the points, the last on this thread; fewer threads for a short sweep.
  const std::size_t count = hertz.size();
  const std::size_t threads = std::clamp<std::size_t>(count / kPointsPerThread, 1, kSweepThreads);
  std::vector<std::jthread> others;
  others.reserve(threads - 1);
  std::size_t begin = 0;
  for (std::size_t n = 1; n < threads; ++n) {
    const std::size_t end = count * n / threads;
    try {
      others.emplace_back(sweep, begin, end);
    } catch (const std::system_error&) {
      break;  // no thread to be had: this one sweeps the rest
    }
    begin = end;
  }
  sweep(begin, count);
  for (std::jthread& other : others) other.join();
  return result;
}

std::optional<std::string> RunRealizationSweep(Workspace& workspace) {
  SweepData& copper = workspace.RealizationSweep;
  const SweepData& ideal = workspace.Sweep;
  const MicrostripRealization& realization = workspace.Realization;
  const int steps = ideal.SweepSteps;
  if (!ideal.Completed || !realization.ShownInAnalyzer ||
      !realization.Realizes(workspace.Circuit.Elements) || steps < 0 || steps >= kSweepSlots) {
    copper.Completed = false;
    return std::nullopt;
  }
  const std::vector<double> hertz(ideal.SweepFrequencies.begin(),
                                  ideal.SweepFrequencies.begin() + steps + 1);
  const auto [r1, r2] = SweepPortResistances(workspace);
  const std::vector<Scattering> points = SweepRealization(realization, hertz, r1, r2);
  // Collected aside: a point with no finite response leaves the tables as they were.
  std::array<std::array<PolarValue, kSweepSlots>, 4> result{};
  for (int i = 0; i <= steps; ++i) {
    const Scattering& s = points[i];
    result[S11][i] = PolarDegrees(s.S11);
    result[S21][i] = PolarDegrees(s.S21);
    result[S12][i] = PolarDegrees(s.S12);
    result[S22][i] = PolarDegrees(s.S22);
    for (int n = 0; n < 4; ++n) {
      if (Finite(result[n][i])) continue;
      copper.Completed = false;
      const CircuitDescription& circuit = workspace.Circuit;
      return " The microstrip realization has no finite response at " +
             PlainNumber(hertz[i] / circuit.FrequencyScale) + " " + circuit.FrequencyUnit +
             ", the copper cannot be simulated...";
    }
  }
  copper.SweepSteps = steps;
  std::copy(hertz.begin(), hertz.end(), copper.SweepFrequencies.begin());
  for (int n = 0; n < 4; ++n) {
    std::copy_n(result[n].begin(), steps + 1, copper.SweepResult[n].begin());
  }
  copper.Completed = true;
  return std::nullopt;
}

}  // namespace qelmor
