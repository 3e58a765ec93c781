#include "parts/PartLosses.h"

#include <cmath>
#include <numbers>

#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kQRange = " must be a number above zero (0 for lossless parts)...";

bool UsableQ(double q) {
  return q == 0 || (std::isfinite(q) && q > 0);
}

bool AnyQ(const std::map<int, double>& perElement) {
  for (const auto& [element, q] : perElement) {
    if (q != 0) return true;
  }
  return false;
}

std::optional<std::string> PerElementProblem(const std::map<int, double>& perElement,
                                             const char* parts) {
  for (const auto& [element, q] : perElement) {
    if (!UsableQ(q)) {
      return std::string(" The ") + parts + "' Q of element " + PlainNumber(element + 1) + kQRange;
    }
  }
  return std::nullopt;
}

// The loss of a part whose reactance is 2 pi f x at the reference frequency: that reactance over
// Q, whatever the value's sign, so that a part always dissipates.
double LossOf(double value, double q, double hertz) {
  if (q == 0) return 0;
  return 2 * std::numbers::pi * hertz * std::fabs(value) / q;
}

}  // namespace

bool PartQ::Lossless() const {
  return Inductors == 0 && Capacitors == 0 && !AnyQ(InductorsPerElement) &&
         !AnyQ(CapacitorsPerElement);
}

double QOfPart(const PartQ& q, int element, bool inductance) {
  const std::map<int, double>& own = inductance ? q.InductorsPerElement : q.CapacitorsPerElement;
  if (const auto found = own.find(element); found != own.end()) return found->second;
  return inductance ? q.Inductors : q.Capacitors;
}

std::optional<std::string> PartQProblem(const PartQ& q) {
  if (!UsableQ(q.Inductors)) return std::string(" The inductors' Q") + kQRange;
  if (!UsableQ(q.Capacitors)) return std::string(" The capacitors' Q") + kQRange;
  if (auto problem = PerElementProblem(q.InductorsPerElement, "inductors")) return problem;
  if (auto problem = PerElementProblem(q.CapacitorsPerElement, "capacitors")) return problem;
  if (!q.Lossless() && !(std::isfinite(q.ReferenceHertz) && q.ReferenceHertz > 0)) {
    return " The frequency at which the Qs hold must be a number above zero...";
  }
  return std::nullopt;
}

double SeriesResistance(double henry, double q, double hertz) {
  return LossOf(henry, q, hertz);
}

double ParallelConductance(double farad, double q, double hertz) {
  return LossOf(farad, q, hertz);
}

Network WithLosses(const Network& network, const PartQ& q) {
  Network lossy = network;
  const double f = q.ReferenceHertz;
  for (int i = 0; i < static_cast<int>(lossy.size()); ++i) {
    NetworkElement& e = lossy[i];
    const double ql = QOfPart(q, i, true);
    const double qc = QOfPart(q, i, false);
    switch (e.Kind) {
      case ElementKind::SeriesInductor:
      case ElementKind::ShuntInductor:
        e.HenryOhm = SeriesResistance(e.Henry, ql, f);
        break;
      case ElementKind::SeriesCapacitor:
      case ElementKind::ShuntCapacitor:
        e.FaradSiemens = ParallelConductance(e.Farad, qc, f);
        break;
      case ElementKind::SeriesArmFourElement:
      case ElementKind::ShuntArmFourElement:
        e.Henry2Ohm = SeriesResistance(e.Henry2, ql, f);
        e.Farad2Siemens = ParallelConductance(e.Farad2, qc, f);
        [[fallthrough]];
      case ElementKind::SeriesArmSeriesLC:
      case ElementKind::ShuntArmParallelLC:
      case ElementKind::SeriesArmParallelLC:
      case ElementKind::ShuntArmSeriesLC:
        e.HenryOhm = SeriesResistance(e.Henry, ql, f);
        e.FaradSiemens = ParallelConductance(e.Farad, qc, f);
        break;
      case ElementKind::CoupledLineSection:
      case ElementKind::Line:
        break;
    }
  }
  return lossy;
}

}  // namespace qelmor
