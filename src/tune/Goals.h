// What an optimization aims at: |S21| at least or at most a level, |S11| at most a level, or the
// group delay's flatness, each over a frequency range with a weight; read from the text
// "s21>=-0.1dB@0..90MHz", and each goal's margin (positive when met) for an element list.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/DesignMask.h"
#include "model/Network.h"

namespace qelmor {

enum class GoalQuantity {
  S21,         // |S21| in dB
  S11,         // |S11| in dB
  GroupDelay,  // the flatness of S21's group delay: its largest less its smallest, in seconds
};

struct Goal {
  GoalQuantity Quantity = GoalQuantity::S21;
  bool AtMost = false;  // "<=" (else ">=")
  double Level = 0;     // dB, or seconds for the group delay
  double LowHertz = 0, HighHertz = 0;
  double Weight = 1;
  std::string Text;  // as the user wrote it, for the reports
};

// "s21>=-0.1dB@0..90MHz", "s21<=-30dB@140MHz..1GHz", "s11<=-15dB@1GHz..1.05GHz",
// "gd<=2ns@1GHz..1.1GHz", optionally followed by "*W" for a weight W above zero ("s21>=-1dB@
// 0..1GHz*2"). Blanks are ignored; a quantity and unit in any case; the range's unit applies to
// both ends when only the second has one. The reason when the text is not a goal (a message
// naming the text and what is wrong).
struct GoalReading {
  std::optional<Goal> Read;
  std::string Problem;
};
GoalReading ReadGoal(std::string_view text);

// The goals a mask sets: each pass-band area |S21| >= its edge, each stop-band area |S21| <=
// its edge (an infinite upper end ends at twice the area's lower end, or 10 times its edge
// when that is 0).
std::vector<Goal> GoalsOfMask(const DesignMask& mask);

// The goals, with the frequencies each is checked at (kGoalPoints points evenly over its
// range, ends included), ready to evaluate element lists many times.
inline constexpr int kGoalPoints = 101;
class GoalSet {
 public:
  GoalSet(std::vector<Goal> goals, double sourceOhm, double loadOhm);
  const std::vector<Goal>& Goals() const { return goals_; }
  // The frequencies goal `goal` is checked at, lowest first.
  std::span<const double> HertzOf(std::size_t goal) const;
  // Each goal's margin, positive when met: for "<=" the least of Level - value over its
  // frequencies, for ">=" the least of value - Level (dB, or seconds). Nothing when the list
  // has no finite response at a goal frequency.
  std::optional<std::vector<double>> Margins(const Network& network) const;

 private:
  std::vector<Goal> goals_;
  double sourceOhm_ = 50, loadOhm_ = 50;
  std::vector<double> hertz_;       // every goal's frequencies, in goal order
  std::vector<std::size_t> first_;  // where each goal's frequencies start in hertz_
};

}  // namespace qelmor
