#include "parts/MonteCarlo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <thread>

#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

// A board misses an edge only by more than rounding: a Chebyshev ripple meets it exactly.
constexpr double kEdgeSlackDb = 1e-9;

bool HasParts(const Network& network) {
  return std::any_of(network.begin(), network.end(), [](const NetworkElement& e) {
    return e.Kind != ElementKind::Line && e.Kind != ElementKind::CoupledLineSection;
  });
}

std::optional<std::string> SettingsProblem(const MonteCarloSettings& s) {
  if (!TolerancesUsable(s.Tolerances))
    return " A tolerance must be at least 0 % and below 100 %...";
  if (s.Boards < 1) return " The run needs at least one board...";
  if (s.Boards > kMostBoards) return " The run takes at most 1000000 boards...";
  for (const double p : s.Percentiles) {
    if (!(p >= 0 && p <= 100)) return " A percentile must lie from 0 to 100...";
  }
  return std::nullopt;
}

// Whether |S21| in dB at every sweep frequency inside an area stays out of it.
bool MeetsMask(const DesignMask& mask, std::span<const double> hertz,
               std::span<const Scattering> response) {
  for (const MaskArea& area : mask.Areas) {
    for (std::size_t i = 0; i < hertz.size(); ++i) {
      if (hertz[i] < area.LowHertz || hertz[i] > area.HighHertz) continue;
      const double db = MagnitudeDb(response[i].S21);
      if (area.Below ? db < area.EdgeDb - kEdgeSlackDb : db > area.EdgeDb + kEdgeSlackDb) {
        return false;
      }
    }
  }
  return true;
}

// Every board's dB, point by point: [point * boards + board].
struct BoardTable {
  int Boards = 0;
  std::vector<double> S21, S11;
  std::vector<char> Finite, Passing;
};

// The envelope of one point's column; the column is reordered.
void ColumnStatistics(std::span<double> column, const std::vector<double>& percentiles,
                      Envelope& envelope, int point) {
  const auto [low, high] = std::minmax_element(column.begin(), column.end());
  envelope.Minimum[point] = *low;
  envelope.Maximum[point] = *high;
  for (std::size_t k = 0; k < percentiles.size(); ++k) {
    envelope.Percentiles[k][point] = PercentileOf(column, percentiles[k]);
  }
}

}  // namespace

double PercentileOf(std::span<double> values, double percent) {
  const std::size_t n = values.size();
  const double h = static_cast<double>(n - 1) * percent / 100;
  const std::size_t lo = std::min(n - 1, static_cast<std::size_t>(std::floor(h)));
  std::nth_element(values.begin(), values.begin() + lo, values.end());
  const double below = values[lo];
  const double fraction = h - static_cast<double>(lo);
  if (lo + 1 >= n || fraction == 0 || !std::isfinite(below)) return below;
  const double above = *std::min_element(values.begin() + lo + 1, values.end());
  return below + fraction * (above - below);
}

YieldEstimate WilsonYield(int passing, int boards) {
  YieldEstimate estimate{.Boards = boards, .Passing = passing};
  if (boards <= 0) {
    estimate.High = 1;
    return estimate;
  }
  constexpr double z = 1.959963984540054;  // the two-sided 95 % point of the normal
  const double n = boards;
  const double p = passing / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
  estimate.Fraction = p;
  estimate.Low = std::max(0.0, centre - half);
  estimate.High = std::min(1.0, centre + half);
  return estimate;
}

MonteCarloOutcome RunMonteCarlo(const Workspace& workspace, const MonteCarloSettings& settings,
                                const DesignMask& mask, const std::function<void(int)>& progress) {
  if (!workspace.Sweep.Completed) return {std::nullopt, " Sweep the network first..."};
  if (auto problem = SettingsProblem(settings)) return {std::nullopt, *problem};
  const Network& network = workspace.Circuit.Elements;
  if (!HasParts(network)) return {std::nullopt, " The network has no part to vary..."};
  const std::span<const double> hertz(workspace.Sweep.SweepFrequencies.data(),
                                      workspace.Sweep.SweepSteps + 1);
  const auto [r1, r2] = SweepPortResistances(workspace);
  const int boards = settings.Boards;
  const int points = static_cast<int>(hertz.size());
  const int threads = std::clamp(settings.Threads, 1, boards);

  BoardTable table{boards, std::vector<double>(static_cast<std::size_t>(points) * boards),
                   std::vector<double>(static_cast<std::size_t>(points) * boards),
                   std::vector<char>(boards), std::vector<char>(boards)};
  std::atomic<int> done{0};
  const auto runBoards = [&](int first, int last) {
    for (int b = first; b < last; ++b) {
      const Network varied = VaryNetwork(network, settings.Tolerances, settings.Seed, b);
      const auto response = SweepNetwork(varied, hertz, r1, r2);
      table.Finite[b] = response.has_value();
      if (response) {
        for (int i = 0; i < points; ++i) {
          table.S21[static_cast<std::size_t>(i) * boards + b] = MagnitudeDb((*response)[i].S21);
          table.S11[static_cast<std::size_t>(i) * boards + b] = MagnitudeDb((*response)[i].S11);
        }
        table.Passing[b] = !mask.Empty() && MeetsMask(mask, hertz, *response);
      }
      done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  const auto rangeStart = [&](int t) {
    return static_cast<int>(static_cast<std::int64_t>(boards) * t / threads);
  };
  {
    std::vector<std::jthread> workers;
    for (int t = 1; t < threads; ++t)
      workers.emplace_back(runBoards, rangeStart(t), rangeStart(t + 1));
    // The calling thread takes the first range and reports how far all of them are.
    int reported = -1;
    for (int b = 0; b < rangeStart(1); ++b) {
      runBoards(b, b + 1);
      const int percent = static_cast<int>(90LL * done.load(std::memory_order_relaxed) / boards);
      if (progress && percent != reported) progress(reported = percent);
    }
  }
  for (int b = 0; b < boards; ++b) {
    if (!table.Finite[b]) {
      return {std::nullopt, " Board " + PlainNumber(b + 1) + " has no finite response" +
                                ", the Monte Carlo run stopped..."};
    }
  }

  MonteCarloResult result;
  result.Hertz.assign(hertz.begin(), hertz.end());
  result.Percents = settings.Percentiles;
  result.Boards = boards;
  for (Envelope* envelope : {&result.S21Db, &result.S11Db}) {
    envelope->Minimum.resize(points);
    envelope->Maximum.resize(points);
    envelope->Percentiles.assign(settings.Percentiles.size(), std::vector<double>(points));
  }
  // Each point's column on its own, so the split over threads changes nothing.
  const auto statistics = [&](int first, int last) {
    for (int i = first; i < last; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) * boards;
      ColumnStatistics({table.S21.data() + at, static_cast<std::size_t>(boards)},
                       settings.Percentiles, result.S21Db, i);
      ColumnStatistics({table.S11.data() + at, static_cast<std::size_t>(boards)},
                       settings.Percentiles, result.S11Db, i);
    }
  };
  {
    const int statThreads = std::min(threads, points);
    const auto pointStart = [&](int t) { return points * t / statThreads; };
    std::vector<std::jthread> workers;
    for (int t = 1; t < statThreads; ++t)
      workers.emplace_back(statistics, pointStart(t), pointStart(t + 1));
    statistics(0, pointStart(1));
  }
  if (!mask.Empty()) {
    const int passing = static_cast<int>(std::count(table.Passing.begin(), table.Passing.end(), 1));
    result.Yield = WilsonYield(passing, boards);
  }
  if (progress) progress(100);
  return {std::move(result), ""};
}

}  // namespace qelmor
