/*
 * Puts an optimization into words, as a short line while it runs and as a full account at its end.
 * Both take margins in the order of the goals and share the same wording for counts and margins,
 * with decibels and seconds kept apart.
 */
#include "tune/OptimizeReport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/NumberText.h"
#include "parts/RoundedParts.h"

namespace qelmor {
namespace {

bool InDecibels(const Goal& goal) {
  return goal.Quantity != GoalQuantity::GroupDelay;
}

// A margin in its goal's unit: "-0.83 dB", "120 ps".
std::string MarginText(const Goal& goal, double margin) {
  if (!InDecibels(goal)) return PrefixedValue(margin, "s");
  // Adding 0 turns a rounded -0 into 0.
  return FormatTwoToFourDecimals(std::round(margin * 100) / 100 + 0.0) + " dB";
}

}  // namespace

std::string EvaluationsText(int evaluations) {
  return PlainNumber(evaluations) + (evaluations == 1 ? " evaluation" : " evaluations");
}

// Margins that do not match the goals one to one are left out, since each needs its goal to give
// it a unit.
std::string OptimizeProgressText(int evaluations, const std::vector<Goal>& goals,
                                 const std::optional<std::vector<double>>& margins) {
  std::string text = EvaluationsText(evaluations);
  if (!margins || margins->size() != goals.size()) return text;
  std::string worst;
  // One pass per unit, decibels first, because a margin in dB cannot be ranked against one in
  // seconds. Weights play no part, and the first of equal margins is shown.
  for (const bool decibels : {true, false}) {
    std::optional<std::size_t> least;
    for (std::size_t g = 0; g < goals.size(); ++g) {
      if (InDecibels(goals[g]) != decibels) continue;
      if (!least || (*margins)[g] < (*margins)[*least]) least = g;
    }
    if (!least) continue;
    worst += (worst.empty() ? "" : " and ") + MarginText(goals[*least], (*margins)[*least]);
  }
  return text + ", worst margin " + worst;
}

std::string OptimizeMarginsReport(const OptimizeResult& result, const std::vector<Goal>& goals) {
  // A margin of exactly 0 counts as met, the same rule that Optimize uses for AllMet: margins 0.2,
  // -0.83 and 0 give "1 of 3 goals unmet".
  const auto unmet = static_cast<int>(
      std::count_if(result.Margins.begin(), result.Margins.end(), [](double m) { return m < 0; }));
  std::string text = result.Stopped ? "Stopped after " : "Ended after ";
  text += EvaluationsText(result.Evaluations) + ": ";
  text += result.AllMet
              ? std::string("every goal met")
              : PlainNumber(unmet) + " of " + PlainNumber(static_cast<double>(goals.size())) +
                    (goals.size() == 1 ? " goal unmet" : " goals unmet");
  text += "\r\n";
  // Stops at the shorter list, so a result without margins yields the head line alone.
  for (std::size_t g = 0; g < goals.size() && g < result.Margins.size(); ++g) {
    const double margin = result.Margins[g];
    // The verdict uses the unrounded margin, so -0.004 dB is shown as zero and still reads unmet.
    text += goals[g].Text + ": margin " + MarginText(goals[g], margin) +
            (margin >= 0 ? ", met" : ", unmet") + "\r\n";
  }
  return text;
}

}  // namespace qelmor
