#include "batch/OptimizeRun.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/DelayPlot.h"
#include "analyzer/Simulation.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchHelp.h"
#include "batch/OptionWords.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "tune/ApplyTuned.h"
#include "tune/Goals.h"
#include "tune/Optimizer.h"
#include "tune/TuneParameters.h"

namespace qelmor {
namespace {

constexpr const char* kToolName = "qelmor-batch: ";

// The options that only an optimization uses, the first given; empty when none is.
std::string FirstOptimizeOption(const OptimizeOptions& o) {
  if (!o.Locked.empty()) return "--lock";
  if (o.MinMax) return "--minmax";
  if (o.Weighted) return "--weighted";
  if (o.Series) return "--optimize-series";
  return "";
}

// A margin rounded to three decimals with its sign, "+0.012" or "-1.5"; never "-0".
std::string SignedText(double value) {
  double rounded = std::round(value * 1e3) / 1e3;
  if (rounded == 0) rounded = 0;
  return (rounded >= 0 ? "+" : "") + PlainNumber(rounded);
}

// A goal's margin in its quantity's unit: dB, or the delay unit of the goal's level.
std::string MarginText(const Goal& goal, double margin) {
  if (goal.Quantity != GoalQuantity::GroupDelay) return SignedText(margin) + " dB";
  const DelayUnit unit = DelayUnitFor(std::max(std::abs(goal.Level), std::abs(margin)));
  return SignedText(margin / unit.Seconds) + " " + unit.Name;
}

// Which parameters the lock names keep; the first name that none has, when one is unknown.
struct Locks {
  std::vector<bool> Locked;
  std::string Unknown;
};
Locks LocksOf(const std::vector<TuneParameter>& parameters, const std::vector<std::string>& names) {
  Locks locks{std::vector<bool>(parameters.size(), false), ""};
  for (const std::string& name : names) {
    const std::string wanted = LowerCase(name);
    bool found = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (LowerCase(parameters[i].Name) != wanted) continue;
      locks.Locked[i] = true;
      found = true;
    }
    if (!found) {
      locks.Unknown = name;
      return locks;
    }
  }
  return locks;
}

// The design's value names, as "L1, C2 and L3", for a refused lock name.
std::string NamesOf(const std::vector<TuneParameter>& parameters) {
  std::vector<std::string> names;
  for (const TuneParameter& parameter : parameters) names.push_back(parameter.Name);
  return Alternatives(names, "and");
}

OptimizeOutcome Refuse(const std::string& problem) {
  WriteToStandardError(UsageErrorText(problem));
  return OptimizeOutcome::Refused;
}

}  // namespace

bool OptimizesTheDesign(const BatchOptions& options) {
  return !options.Optimize.Goals.empty();
}

std::string OptimizeMisfit(const BatchOptions& options, const Transformation& transformation) {
  const OptimizeOptions& o = options.Optimize;
  if (const std::string first = FirstOptimizeOption(o); !first.empty() && o.Goals.empty()) {
    return first + " needs --goal, which optimizes the design";
  }
  if (o.MinMax && o.Weighted) return "--minmax and --weighted exclude each other";
  if (o.Series && (transformation.Topology == kCoupledLineTopology ||
                   transformation.Topology == kSirTopology)) {
    return "--optimize-series keeps inductances and capacitances on a series; --transform " +
           std::string(transformation.BatchWord) + " designs only lines";
  }
  return "";
}

std::optional<std::vector<std::string>> ReadLockNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    std::string name = TrimBlanks(std::string_view(text).substr(
        start, comma == std::string::npos ? std::string::npos : comma - start));
    if (name.empty()) return std::nullopt;
    names.push_back(std::move(name));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

OptimizeOutcome OptimizeForBatch(Workspace& workspace, const BatchOptions& options) {
  const OptimizeOptions& o = options.Optimize;
  const Network design = workspace.Circuit.Elements;
  const std::vector<TuneParameter> parameters = TuneParametersOf(design);
  const Locks locks = LocksOf(parameters, o.Locked);
  if (!locks.Unknown.empty()) {
    return Refuse("--lock names " + locks.Unknown + ", which the design has not; its values are " +
                  NamesOf(parameters));
  }
  if (std::all_of(locks.Locked.begin(), locks.Locked.end(), [](bool locked) { return locked; })) {
    return Refuse("--lock keeps every value of the design; --goal has nothing left to move");
  }
  if (const std::optional<std::string> problem = SweepProblem(workspace)) {
    return Refuse("--goal needs a design that can be swept: " + TrimBlanks(*problem));
  }
  const auto [sourceOhm, loadOhm] = SweepPortResistances(workspace);
  const GoalSet goals(o.Goals, sourceOhm, loadOhm);
  if (!goals.Margins(design)) {
    return Refuse("--goal needs a design with a finite response over every goal's range");
  }

  OptimizeSettings settings;
  settings.Form = o.Weighted ? ErrorForm::Weighted : ErrorForm::MinMax;
  settings.Locked = locks.Locked;
  settings.GlobalFirst = true;
  settings.Series = o.Series;
  const OptimizeResult result = Optimize(design, parameters, goals, settings);
  if (!result.Problem.empty()) return Refuse("--goal cannot be optimized: " + result.Problem);

  for (std::size_t i = 0; i < goals.Goals().size() && i < result.Margins.size(); ++i) {
    const Goal& goal = goals.Goals()[i];
    WriteToStandardError(kToolName + std::string("goal ") + goal.Text + ": worst margin " +
                         MarginText(goal, result.Margins[i]) + "\r\n");
  }
  const auto unlocked = std::count(locks.Locked.begin(), locks.Locked.end(), false);
  WriteToStandardError(kToolName + std::string("optimized ") +
                       PlainNumber(static_cast<double>(unlocked)) + " of " +
                       PlainNumber(static_cast<double>(parameters.size())) + " values in " +
                       PlainNumber(result.Evaluations) + " evaluations: " +
                       (result.AllMet ? "every goal met"
                                      : "a goal is unmet, the best design found "
                                        "is written") +
                       "\r\n");
  if (const std::optional<std::string> problem = ApplyTunedNetwork(workspace, result.Best)) {
    WriteToStandardError(kToolName + TrimBlanks(*problem) + "\r\n");
    return OptimizeOutcome::Failed;
  }
  return result.AllMet ? OptimizeOutcome::GoalsMet : OptimizeOutcome::GoalUnmet;
}

}  // namespace qelmor
