/*
 * Turns goal texts and mask areas into goals, and measures element lists against them. ReadGoal
 * takes a text apart from left to right and returns at the first part it cannot accept;
 * GoalsOfMask builds the same Goal values from a mask. A GoalSet lays the goals' frequencies end
 * to end once, at construction, so that Margins needs one sweep per element list and gives each
 * goal its own slice of the response.
 */
#include "tune/Goals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analyzer/GroupDelay.h"
#include "analyzer/NetworkSweep.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "model/QuantityText.h"
#include "model/SweepData.h"

namespace qelmor {
namespace {

// A range from 0 Hz is checked from this fraction of its high end: the sweep needs f > 0.
constexpr double kZeroStartFraction = 1e-3;

// Two points at least, because the spacing divides by kGoalPoints - 1; no more than the slots,
// because DelayFlatness writes one table entry per point.
static_assert(kGoalPoints >= 2 && kGoalPoints <= kSweepSlots,
              "a goal's points are one sweep table of the group delay's rule");

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string WithoutBlanks(std::string_view text) {
  std::string packed;
  for (const char c : text) {
    if (!IsBlank(c)) packed.push_back(c);
  }
  return packed;
}

struct QuantityWord {
  std::string_view Word;
  GoalQuantity Quantity;
};
// The words must stay in lower case, since ReadGoal lowers only the typed text before comparing.
// None may begin another, because the search there does not stop at its first match.
constexpr QuantityWord kQuantityWords[] = {
    {"s21", GoalQuantity::S21}, {"s11", GoalQuantity::S11}, {"gd", GoalQuantity::GroupDelay}};

// What a refusal shows of the right form, for each quantity.
std::string_view ExampleOf(GoalQuantity quantity) {
  switch (quantity) {
    case GoalQuantity::S11:
      return "s11<=-15dB@1GHz..1.05GHz";
    case GoalQuantity::GroupDelay:
      return "gd<=2ns@1GHz..1.1GHz";
    case GoalQuantity::S21:
      break;
  }
  return "s21>=-0.1dB@0..90MHz";
}

// The value of a number text of `unit` that names its unit (a prefix or the unit word).
std::optional<double> AbsoluteValue(std::string_view text, NumberUnit unit) {
  const auto number = ReadQuantity(text, unit);
  if (!number || number->Typed.empty() || !number->Absolute) return std::nullopt;
  return QuantityValue(*number, 0);
}

// Reads "low..high" in hertz; the high end's unit serves a low end written without one.
struct RangeReading {
  double Low = 0, High = 0;
  std::string Problem;
};
// Splits at the first "..", so a decimal point inside a number, as in 1..1.05GHz, does no harm. A
// non-empty Problem means that Low and High are not to be used.
RangeReading ReadRange(std::string_view text) {
  const std::size_t dots = text.find("..");
  if (dots == std::string_view::npos) {
    return {0, 0, "needs its frequency range as low..high, as 0..90MHz"};
  }
  const auto low = ReadQuantity(text.substr(0, dots), NumberUnit::Hertz);
  const auto high = ReadQuantity(text.substr(dots + 2), NumberUnit::Hertz);
  if (!low || !high || low->Typed.empty() || high->Typed.empty()) {
    return {0, 0, "needs a frequency at each end of its range, as 0..90MHz or 140MHz..1GHz"};
  }
  if (!high->Absolute) {
    return {0, 0, "needs a unit (Hz, kHz, MHz, GHz) on the high end of its range, as 0..90MHz"};
  }
  QuantityNumber lowNumber = *low;
  // A bare low end takes the high end's prefix: 140..1000MHz starts at 140 MHz, while 140..1GHz
  // means 140 GHz and is refused below as not under its high end.
  if (!lowNumber.Absolute) {
    lowNumber.Absolute = true;
    lowNumber.Power = high->Power;
  }
  const auto lowHertz = QuantityValue(lowNumber, 0);
  const auto highHertz = QuantityValue(*high, 0);
  if (!lowHertz || !highHertz) return {0, 0, "needs finite frequencies at both ends of its range"};
  if (*lowHertz < 0) return {0, 0, "needs a range from 0 Hz up"};
  if (!(*lowHertz < *highHertz)) return {0, 0, "needs the low end of its range below its high end"};
  return {*lowHertz, *highHertz, ""};
}

// The range as the goal texts write it, in the largest unit the high end reaches.
std::string RangeText(double low, double high) {
  // Both ends share one unit, picked by the high end alone: 0 to 90e6 gives 0..90MHz, and 140e6 to
  // 1e9 gives 0.14..1GHz. The units must run from largest to smallest, as the first that fits
  // wins; a high end under 1 Hz keeps Hz.
  struct Unit {
    double Scale;
    std::string_view Word;
  };
  constexpr Unit kUnits[] = {{1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1, "Hz"}};
  Unit unit = kUnits[3];
  for (const Unit& u : kUnits) {
    if (high >= u.Scale) {
      unit = u;
      break;
    }
  }
  return PlainNumber(low / unit.Scale) + ".." + PlainNumber(high / unit.Scale) +
         std::string(unit.Word);
}

// The group delay's largest less its smallest over a goal's points, by the analyzer's rule;
// nothing when the rule gives no delay.
std::optional<double> DelayFlatness(std::span<const double> hertz,
                                    std::span<const Scattering> response, SweepData& table) {
  // The table counts steps, one fewer than its points. It is the caller's and is reused from goal
  // to goal, so each call overwrites the same leading entries.
  table.SweepSteps = static_cast<int>(hertz.size()) - 1;
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    const Polar polar = RectToPolar(response[i].S21);
    table.SweepFrequencies[i] = hertz[i];
    // The table holds angles in degrees, while RectToPolar gives radians.
    table.SweepResult[S21][i] = {polar.Magnitude, polar.Angle * 180 / kSimulationPi};
  }
  const std::vector<double> delay = GroupDelaySeconds(table, S21);
  if (delay.empty()) return std::nullopt;
  const auto [least, most] = std::minmax_element(delay.begin(), delay.end());
  return *most - *least;
}

}  // namespace

// Works on a copy without blanks, so every part can be found by plain character searches, while
// refusals quote the text as typed, with only its outer blanks trimmed.
GoalReading ReadGoal(std::string_view text) {
  const std::string shown = TrimBlanks(text);
  const auto refuse = [&shown](std::string_view what) {
    return GoalReading{std::nullopt, "The goal '" + shown + "' " + std::string(what) + "."};
  };
  const std::string packed = WithoutBlanks(text);
  if (packed.empty())
    return {std::nullopt, "The goal is empty; write one as s21>=-0.1dB@0..90MHz."};

  const QuantityWord* quantity = nullptr;
  for (const QuantityWord& word : kQuantityWords) {
    if (LowerCase(std::string_view(packed).substr(0, word.Word.size())) == word.Word) {
      quantity = &word;
    }
  }
  if (quantity == nullptr) {
    return refuse("needs s21, s11 or gd first, as s21>=-0.1dB@0..90MHz or gd<=2ns@1GHz..1.1GHz");
  }
  Goal goal{.Quantity = quantity->Quantity, .Text = shown};
  // A view into packed, which must therefore stay alive and unchanged until the last part is read.
  std::string_view rest = std::string_view(packed).substr(quantity->Word.size());
  const std::string word(quantity->Word);
  const std::string example(ExampleOf(goal.Quantity));

  if (!rest.starts_with(">=") && !rest.starts_with("<=")) {
    return refuse("needs >= or <= after " + word + ", as " + example);
  }
  goal.AtMost = rest.starts_with("<=");
  rest.remove_prefix(2);
  if (!goal.AtMost && goal.Quantity == GoalQuantity::S11) {
    return refuse("asks for |S11| at least a level; |S11| only has an upper goal, as " + example);
  }
  if (!goal.AtMost && goal.Quantity == GoalQuantity::GroupDelay) {
    return refuse("asks for a group delay flatness at least a level; gd needs <=, as " + example);
  }

  const std::size_t at = rest.find('@');
  const bool delay = goal.Quantity == GoalQuantity::GroupDelay;
  const std::string relation = goal.AtMost ? "<=" : ">=";
  const std::string levelForm = delay ? "a level in s after " + relation + ", as 2ns"
                                      : "a level in dB after " + relation + ", as -0.1dB";
  // Without an @ the whole remainder is tried as the level, so a faulty level is reported before a
  // missing range.
  const auto level =
      AbsoluteValue(rest.substr(0, at), delay ? NumberUnit::Second : NumberUnit::Decibel);
  if (!level) return refuse("needs " + levelForm + " (" + example + ")");
  // The optimizer divides delay margins by this level, so a typed delay goal has to have one above
  // zero.
  if (delay && !(*level > 0)) return refuse("needs a flatness above 0 s, as " + example);
  goal.Level = *level;
  if (at == std::string_view::npos) {
    return refuse("needs @ and a frequency range after its level, as " + example);
  }
  rest.remove_prefix(at + 1);

  // Searched for only after the @ part is cut off, so a star belongs to the weight; without one,
  // substr takes the rest as the range and Weight keeps its default of 1.
  const std::size_t star = rest.find('*');
  const RangeReading range = ReadRange(rest.substr(0, star));
  if (!range.Problem.empty()) return refuse(range.Problem);
  goal.LowHertz = range.Low;
  goal.HighHertz = range.High;

  if (star != std::string_view::npos) {
    const auto weight = ReadQuantity(rest.substr(star + 1), NumberUnit::None);
    const auto value = weight ? QuantityValue(*weight, 0) : std::nullopt;
    // Written as a negated comparison so that NaN is refused along with zero and negative weights.
    // The optimizer multiplies by the weight, and a negative one would reward a shortfall.
    if (!value || !(*value > 0)) return refuse("needs a finite weight above zero after *, as *2");
    goal.Weight = *value;
  }
  return {goal, ""};
}

// First finds the highest finite edge of the whole mask, which serves as the yardstick for an
// open-ended area starting at 0 Hz.
std::vector<Goal> GoalsOfMask(const DesignMask& mask) {
  double highestFinite = 0;
  for (const MaskArea& area : mask.Areas) {
    for (const double f : {area.LowHertz, area.HighHertz}) {
      if (std::isfinite(f)) highestFinite = std::max(highestFinite, f);
    }
  }
  std::vector<Goal> goals;
  for (const MaskArea& area : mask.Areas) {
    double high = area.HighHertz;
    // An open area from 140 MHz is checked up to 280 MHz. One from 0 Hz ends at ten times the
    // highest finite edge; if the mask has none, this gives 0 and the area is skipped below.
    if (std::isinf(high)) high = area.LowHertz > 0 ? 2 * area.LowHertz : 10 * highestFinite;
    // Also drops areas with a NaN edge, as every comparison with NaN fails.
    if (!(area.LowHertz >= 0 && area.LowHertz < high && std::isfinite(high))) continue;
    Goal goal{.Quantity = GoalQuantity::S21,
              .AtMost = !area.Below,
              .Level = area.EdgeDb,
              .LowHertz = area.LowHertz,
              .HighHertz = high,
              .Text = std::string("s21") + (area.Below ? ">=" : "<=") + PlainNumber(area.EdgeDb) +
                      "dB@" + RangeText(area.LowHertz, high)};
    goals.push_back(std::move(goal));
  }
  return goals;
}

GoalSet::GoalSet(std::vector<Goal> goals, double sourceOhm, double loadOhm)
    : goals_(std::move(goals)), sourceOhm_(sourceOhm), loadOhm_(loadOhm) {
  // Reads goals_, not the parameter, which has been moved from by now.
  for (const Goal& goal : goals_) {
    first_.push_back(hertz_.size());
    const double high = goal.HighHertz;
    const double low = goal.LowHertz > 0 ? goal.LowHertz : high * kZeroStartFraction;
    for (int i = 0; i < kGoalPoints; ++i) {
      // The last point is set to the high end itself rather than computed, so rounding cannot push
      // it past the range. For 0..90MHz the points start at 90 kHz and lie 0.8991 MHz apart.
      hertz_.push_back(i + 1 == kGoalPoints ? high : low + (high - low) * i / (kGoalPoints - 1));
    }
  }
}

// The view stays valid as long as the set keeps its frequencies, which no method changes after
// construction. An index past the goals throws, through at().
std::span<const double> GoalSet::HertzOf(std::size_t goal) const {
  return std::span<const double>(hertz_).subspan(first_.at(goal), kGoalPoints);
}

// The response has one entry per frequency in hertz_, so first_ gives a goal's place in both. One
// goal without a delay result voids the margins of the whole list.
std::optional<std::vector<double>> GoalSet::Margins(const Network& network) const {
  const auto response = SweepNetwork(network, hertz_, sourceOhm_, loadOhm_);
  if (!response) return std::nullopt;
  std::optional<SweepData> table;  // the group delay's sweep table, made when a goal needs it
  std::vector<double> margins;
  margins.reserve(goals_.size());
  for (std::size_t g = 0; g < goals_.size(); ++g) {
    const Goal& goal = goals_[g];
    const std::span<const Scattering> at =
        std::span<const Scattering>(*response).subspan(first_[g], kGoalPoints);
    double least = std::numeric_limits<double>::infinity();
    double most = -least;
    if (goal.Quantity == GoalQuantity::GroupDelay) {
      if (!table) table.emplace();
      const auto flatness = DelayFlatness(HertzOf(g), at, *table);
      if (!flatness) return std::nullopt;
      // With both extremes set to the flatness, the margin line below serves delay goals as well.
      least = most = *flatness;
    } else {
      for (const Scattering& s : at) {
        const double db = MagnitudeDb(goal.Quantity == GoalQuantity::S21 ? s.S21 : s.S11);
        least = std::min(least, db);
        most = std::max(most, db);
      }
    }
    // The worst point decides. For s21>=-0.1dB with a lowest value of -0.35 dB the margin is
    // -0.25; for s11<=-15dB with a highest value of -17 dB it is 2.
    margins.push_back(goal.AtMost ? goal.Level - most : least - goal.Level);
  }
  return margins;
}

}  // namespace qelmor
