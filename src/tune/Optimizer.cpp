#include "tune/Optimizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <nlopt.hpp>
#include <stdexcept>

namespace qelmor {
namespace {

// The error of a list with no finite response at a goal frequency: worse than any real one.
constexpr double kNoResponseError = 1e12;

// The global pass draws its points from NLopt's generator with this seed, so that the same
// inputs give the same result.
constexpr unsigned long kSeed = 32017;

// The local search ends when a step moves no value by more than this (a logarithm: 1 ppm) or
// changes the error by less than kErrorTolerance (dB).
constexpr double kValueTolerance = 1e-6;
constexpr double kErrorTolerance = 1e-7;

// The local search starts with steps of this (10 % of each value), and restarts from its end
// with kRestartStep while it still improves: a min-max error has kinks a single run stops at.
constexpr double kFirstStep = 0.1;
constexpr double kRestartStep = 0.02;
constexpr int kMostRestarts = 4;

bool IsPartValue(TuneQuantity quantity) {
  return quantity == TuneQuantity::Henry || quantity == TuneQuantity::Farad ||
         quantity == TuneQuantity::Henry2 || quantity == TuneQuantity::Farad2;
}

// A group delay margin counts in parts of its level (a shortfall of the whole level as much as
// 1 dB), so that seconds and decibels weigh alike; in nanoseconds for a level of zero.
double MarginScale(const Goal& goal) {
  if (goal.Quantity != GoalQuantity::GroupDelay) return 1;
  return goal.Level > 0 ? 1 / goal.Level : 1e9;
}

double ErrorOf(const std::vector<double>& margins, const std::vector<Goal>& goals, ErrorForm form) {
  double error = form == ErrorForm::MinMax ? -std::numeric_limits<double>::infinity() : 0;
  for (std::size_t i = 0; i < goals.size() && i < margins.size(); ++i) {
    const double margin = margins[i] * MarginScale(goals[i]);
    if (!std::isfinite(margin)) return kNoResponseError;
    if (form == ErrorForm::MinMax) {
      error = std::max(error, -margin * goals[i].Weight);
    } else if (margin < 0) {
      error += goals[i].Weight * margin * margin;
    }
  }
  return std::isfinite(error) ? error : kNoResponseError;
}

// The value one step up (or down) the series from a value on it.
double SeriesNeighbour(double value, ESeries series, bool up) {
  const double ratio = std::pow(10.0, 1.0 / static_cast<double>(SeriesValues(series).size()));
  for (double step = ratio; step < 2 * ratio * ratio; step *= std::sqrt(ratio)) {
    const double next = RoundToSeries(up ? value * step : value / step, series);
    if (up ? next > value : next < value) return next;
  }
  return value;
}

// One optimization: the values it may change, every evaluation's count, and the best list.
class Search {
 public:
  Search(const Network& start, const std::vector<TuneParameter>& parameters, const GoalSet& goals,
         const OptimizeSettings& settings,
         const std::function<void(const OptimizeProgress&)>& progress,
         const std::atomic<bool>* stop)
      : goals_(goals), settings_(settings), progress_(progress), stop_(stop), trial_(start) {
    best_.Best = start;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const bool locked = i < settings.Locked.size() && settings.Locked[i];
      const double value = ParameterValue(start, parameters[i]);
      // A value of zero has no logarithm and no scale to move on.
      if (!locked && std::isfinite(value) && value > 0) {
        free_.push_back(parameters[i]);
        startValues_.push_back(value);
      }
    }
  }

  std::size_t Dimension() const { return free_.size(); }
  bool Stopped() const { return stopped_; }
  int Evaluations() const { return evaluations_; }
  int Remaining() const { return std::max(0, settings_.MostEvaluations - evaluations_); }
  double BestError() const { return bestError_; }
  const Network& Best() const { return best_.Best; }

  // The error of the start list; nothing when it has no response.
  std::optional<double> Begin() {
    const std::optional<std::vector<double>> margins = goals_.Margins(trial_);
    ++evaluations_;
    if (!margins) return std::nullopt;
    bestError_ = ErrorOf(*margins, goals_.Goals(), settings_.Form);
    bestPoint_.assign(free_.size(), 0.0);
    Report(true);
    return bestError_;
  }

  // The error at the point x (the logarithms of the free values over their start values).
  double At(const std::vector<double>& x) {
    for (std::size_t i = 0; i < free_.size(); ++i) {
      SetParameterValue(trial_, free_[i], startValues_[i] * std::exp(x[i]));
    }
    return Evaluate(&x);
  }

  // The error of the current trial list (values set already), kept when it is the best.
  double Evaluate(const std::vector<double>* x = nullptr) {
    if (stop_ != nullptr && stop_->load()) {
      stopped_ = true;
      throw nlopt::forced_stop();
    }
    if (Remaining() == 0) throw nlopt::forced_stop();
    const std::optional<std::vector<double>> margins = goals_.Margins(trial_);
    ++evaluations_;
    const double error =
        margins ? ErrorOf(*margins, goals_.Goals(), settings_.Form) : kNoResponseError;
    const bool better = error < bestError_;
    if (better) {
      bestError_ = error;
      best_.Best = trial_;
      if (x != nullptr) bestPoint_ = *x;
    }
    Report(better);
    return error;
  }

  // Minimizes from the best point with one NLopt algorithm; false when it cannot run.
  bool Run(nlopt::algorithm algorithm, int most, double step) {
    if (most <= 0 || stopped_) return true;
    const unsigned n = static_cast<unsigned>(free_.size());
    try {
      nlopt::opt opt(algorithm, n);
      opt.set_lower_bounds(std::vector<double>(n, std::log(kTuneLowFactor)));
      opt.set_upper_bounds(std::vector<double>(n, std::log(kTuneHighFactor)));
      opt.set_min_objective(
          [](unsigned, const double* x, double*, void* data) {
            Search& search = *static_cast<Search*>(data);
            return search.At(std::vector<double>(x, x + search.free_.size()));
          },
          this);
      opt.set_maxeval(std::min(most, Remaining()));
      opt.set_xtol_abs(kValueTolerance);
      opt.set_ftol_abs(kErrorTolerance);
      if (step > 0) opt.set_initial_step(step);
      // Within the bounds: a best point of a bounded run always is.
      std::vector<double> x = bestPoint_;
      double error = 0;
      opt.optimize(x, error);
    } catch (const nlopt::forced_stop&) {
    } catch (const nlopt::roundoff_limited&) {
    } catch (const std::invalid_argument&) {
      return false;
    } catch (const std::runtime_error&) {
      return false;
    }
    return true;
  }

  // Every L and C to its nearest series value, then (unless stopped) one step down or up the
  // series for each while that lowers the error. The rounded list is the result even when the
  // continuous one was better.
  void KeepOnSeries(ESeries series) {
    for (const TuneParameter& parameter : free_) {
      if (IsPartValue(parameter.Quantity)) {
        SetParameterValue(best_.Best, parameter,
                          RoundToSeries(ParameterValue(best_.Best, parameter), series));
      }
    }
    const std::optional<std::vector<double>> margins = goals_.Margins(best_.Best);
    ++evaluations_;
    bestError_ = margins ? ErrorOf(*margins, goals_.Goals(), settings_.Form) : kNoResponseError;
    Report(true);
    try {
      for (bool improved = !stopped_; improved;) {
        improved = false;
        for (const TuneParameter& parameter : free_) {
          if (!IsPartValue(parameter.Quantity)) continue;
          for (const bool up : {false, true}) {
            trial_ = best_.Best;
            const double value = ParameterValue(trial_, parameter);
            const double next = SeriesNeighbour(value, series, up);
            if (next == value) continue;
            SetParameterValue(trial_, parameter, next);
            const double before = bestError_;
            Evaluate();
            if (bestError_ < before) {
              improved = true;
              break;
            }
          }
        }
      }
    } catch (const nlopt::forced_stop&) {
    }
  }

 private:
  void Report(bool improved) {
    if (!progress_ || (!improved && evaluations_ % kProgressEvaluations != 0)) return;
    progress_(OptimizeProgress{evaluations_, bestError_, best_.Best});
  }

  const GoalSet& goals_;
  const OptimizeSettings& settings_;
  const std::function<void(const OptimizeProgress&)>& progress_;
  const std::atomic<bool>* stop_;
  std::vector<TuneParameter> free_;
  std::vector<double> startValues_;
  Network trial_;
  OptimizeResult best_;
  double bestError_ = std::numeric_limits<double>::infinity();
  std::vector<double> bestPoint_;
  int evaluations_ = 0;
  bool stopped_ = false;
};

// The global pass's share of the evaluations: a hundred per value and one more hundred, from
// 300 to 2000, and never more than half of all.
int GlobalEvaluations(std::size_t dimension, int most) {
  const int wanted = std::clamp(100 * (static_cast<int>(dimension) + 1), 300, 2000);
  return std::min(wanted, most / 2);
}

}  // namespace

OptimizeResult Optimize(const Network& start, const std::vector<TuneParameter>& parameters,
                        const GoalSet& goals, const OptimizeSettings& settings,
                        const std::function<void(const OptimizeProgress&)>& progress,
                        const std::atomic<bool>* stop) {
  OptimizeResult result;
  result.Best = start;
  Search search(start, parameters, goals, settings, progress, stop);
  if (search.Dimension() == 0) {
    result.Problem = "There is no unlocked value to optimize.";
    return result;
  }
  if (goals.Goals().empty()) {
    result.Problem = "There is no goal to optimize for.";
    return result;
  }
  if (!search.Begin()) {
    result.Problem = "The values to start from have no finite response at the goals' frequencies.";
    result.Evaluations = search.Evaluations();
    return result;
  }

  if (settings.GlobalFirst) {
    nlopt::srand(kSeed);
    search.Run(nlopt::GN_CRS2_LM, GlobalEvaluations(search.Dimension(), settings.MostEvaluations),
               0);
  }
  // BOBYQA's quadratic models suit the smooth weighted sum; on the kinks of the min-max error
  // they stall where the simplex method goes on.
  const nlopt::algorithm local =
      settings.Form == ErrorForm::MinMax ? nlopt::LN_NELDERMEAD : nlopt::LN_BOBYQA;
  double step = kFirstStep;
  for (int run = 0; run <= kMostRestarts && search.Remaining() > 0 && !search.Stopped(); ++run) {
    const double before = search.BestError();
    // BOBYQA needs two values at least; the simplex method takes one.
    if (!search.Run(local, search.Remaining(), step)) {
      search.Run(nlopt::LN_SBPLX, search.Remaining(), step);
    }
    if (!(search.BestError() < before - kErrorTolerance)) break;
    step = kRestartStep;
  }
  if (settings.Series) search.KeepOnSeries(*settings.Series);

  result.Best = search.Best();
  result.Margins = goals.Margins(result.Best).value_or(std::vector<double>{});
  result.AllMet =
      !result.Margins.empty() && std::all_of(result.Margins.begin(), result.Margins.end(),
                                             [](double margin) { return margin >= 0; });
  result.Stopped = search.Stopped();
  result.Evaluations = search.Evaluations();
  return result;
}

}  // namespace qelmor
