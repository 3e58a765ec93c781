/*
 * Varies the parts of an element list and sweeps the varied lists to see how |S21| responds.
 * PartsOf turns the list into references of element index and value index, and PartValue resolves
 * such a reference in whichever copy of the list is being changed. Sensitivities sweeps two copies
 * per part; RankSensitivities sorts its rows, and WorstCases takes the signs of the same rows to
 * build two extreme lists per frequency. The workspace is read but not written, and a response
 * that is missing or not finite empties the whole result instead of leaving a gap.
 */
#include "parts/Sensitivity.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "netlist/PartNames.h"

namespace qelmor {
namespace {

// |S21| in dB of `network` at each of `hertz`, or nothing without a finite response.
std::optional<std::vector<double>> TransmissionDb(const Network& network,
                                                  const std::vector<double>& hertz,
                                                  std::pair<double, double> ports) {
  const auto response = SweepNetwork(network, hertz, ports.first, ports.second);
  if (!response) return std::nullopt;
  std::vector<double> db(hertz.size());
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    db[i] = MagnitudeDb((*response)[i].S21);
  }
  return db;
}

// Every part's d|S21|dB for +1 %, in cascade order, by central differences of +-step.
std::optional<std::vector<SensitivityRow>> Sensitivities(const Workspace& workspace,
                                                         const std::vector<double>& hertz,
                                                         double step) {
  const Network& network = workspace.Circuit.Elements;
  const auto ports = SweepPortResistances(workspace);
  std::vector<SensitivityRow> rows;
  for (const PartReference& part : PartsOf(network)) {
    Network up = network;
    Network down = network;
    // The step is relative to the part's own value, so a picofarad and a microhenry are moved by
    // the same proportion. Both copies start from the untouched network, which keeps the other
    // parts at their design values.
    PartValue(up[part.Element], part.Value) *= 1 + step;
    PartValue(down[part.Element], part.Value) *= 1 - step;
    const auto upDb = TransmissionDb(up, hertz, ports);
    const auto downDb = TransmissionDb(down, hertz, ports);
    if (!upDb || !downDb) return std::nullopt;
    SensitivityRow row{part, std::vector<double>(hertz.size()), 0};
    for (std::size_t i = 0; i < hertz.size(); ++i) {
      // The two points lie 2 * step apart, so the quotient is dB per unit of relative change and
      // 0.01 brings it to 1 %. With a step of 0.001 and a difference of 0.0004 dB this gives 0.2,
      // then 0.002 dB per percent.
      row.DbPerPercent[i] = ((*upDb)[i] - (*downDb)[i]) / (2 * step) * 0.01;
      // At a transmission zero the dB values can be infinite, and their difference is then
      // infinite or not a number; such a row could not be ranked.
      if (!std::isfinite(row.DbPerPercent[i])) return std::nullopt;
      row.Largest = std::max(row.Largest, std::fabs(row.DbPerPercent[i]));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// The default case takes 3, and with it any other index, so callers must pass the indices that
// PartsOf hands out.
double& PartValue(NetworkElement& element, int value) {
  switch (value) {
    case 0:
      return element.Henry;
    case 1:
      return element.Farad;
    case 2:
      return element.Henry2;
    default:
      return element.Farad2;
  }
}

double PartValue(const NetworkElement& element, int value) {
  // The cast lets both overloads share one mapping. The reference is only read here and returned
  // by value, so the const element is not changed.
  return PartValue(const_cast<NetworkElement&>(element), value);
}

// The order of the values within an element is part of the result: a four-element arm gives Henry,
// Farad, Henry2, Farad2. Callers that show the parts in a table match rows to this order.
std::vector<PartReference> PartsOf(const Network& network) {
  std::vector<PartReference> parts;
  for (int index = 0; index < static_cast<int>(network.size()); ++index) {
    const auto add = [&](std::initializer_list<int> values) {
      for (const int value : values) parts.push_back({index, value, PartName(index, value)});
    };
    switch (network[index].Kind) {
      case ElementKind::SeriesInductor:
      case ElementKind::ShuntInductor:
        add({0});
        break;
      case ElementKind::SeriesCapacitor:
      case ElementKind::ShuntCapacitor:
        add({1});
        break;
      case ElementKind::SeriesArmSeriesLC:
      case ElementKind::ShuntArmParallelLC:
      case ElementKind::SeriesArmParallelLC:
      case ElementKind::ShuntArmSeriesLC:
        add({0, 1});
        break;
      case ElementKind::SeriesArmFourElement:
      case ElementKind::ShuntArmFourElement:
        add({0, 1, 2, 3});
        break;
      case ElementKind::CoupledLineSection:
      case ElementKind::Line:
        break;
    }
  }
  return parts;
}

std::vector<SensitivityRow> RankSensitivities(const Workspace& workspace,
                                              const std::vector<double>& hertz) {
  return RankSensitivities(workspace, hertz, kSensitivityStep);
}

std::vector<SensitivityRow> RankSensitivities(const Workspace& workspace,
                                              const std::vector<double>& hertz,
                                              double relativeStep) {
  // Written as a negated test so that NaN is refused as well. A step below 1 keeps the lowered
  // copy's factor 1 - step above zero.
  if (!(relativeStep > 0 && relativeStep < 1)) return {};
  auto rows = Sensitivities(workspace, hertz, relativeStep);
  if (!rows) return {};
  std::stable_sort(
      rows->begin(), rows->end(),
      [](const SensitivityRow& a, const SensitivityRow& b) { return a.Largest > b.Largest; });
  return std::move(*rows);
}

std::vector<WorstCase> WorstCases(const Workspace& workspace, const PartTolerances& tolerances,
                                  const std::vector<double>& hertz) {
  if (!TolerancesUsable(tolerances)) return {};
  const auto rows = Sensitivities(workspace, hertz, kSensitivityStep);
  if (!rows) return {};
  const Network& network = workspace.Circuit.Elements;
  const auto ports = SweepPortResistances(workspace);
  std::vector<WorstCase> cases;
  // The corners are built anew for each frequency because a part can raise |S21| at one edge and
  // lower it at the other.
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    // The corner that lowers |S21| moves each part against the sign of its sensitivity.
    Network lowest = network;
    Network highest = network;
    for (const SensitivityRow& row : *rows) {
      const double s = row.DbPerPercent[i];
      const double t = PartTolerance(tolerances, row.Part.Element, row.Part.Inductance());
      const double sign = s > 0 ? 1 : s < 0 ? -1 : 0;
      // With a tolerance of 0.05 and a negative sensitivity the sign is -1, so the part takes the
      // factor 1.05 in the lowest list and 0.95 in the highest.
      PartValue(lowest[row.Part.Element], row.Part.Value) *= 1 - sign * t;
      PartValue(highest[row.Part.Element], row.Part.Value) *= 1 + sign * t;
    }
    const std::vector<double> at{hertz[i]};
    const auto low = TransmissionDb(lowest, at, ports);
    const auto high = TransmissionDb(highest, at, ports);
    if (!low || !high || !std::isfinite((*low)[0]) || !std::isfinite((*high)[0])) return {};
    cases.push_back({hertz[i], (*low)[0], (*high)[0]});
  }
  return cases;
}

}  // namespace qelmor
