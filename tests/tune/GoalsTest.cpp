// The goals: the texts read and refused, a mask's goals, and the margins of one-element lists
// against their closed forms (|S21|, |S11| and the group delay of a series inductor).
#include "tune/Goals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analyzer/Complex.h"
#include "model/PlainText.h"

namespace qelmor {
namespace {

using K = ElementKind;
using G = GoalQuantity;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ReadCase {
  std::string Text;
  G Quantity;
  bool AtMost;
  double Level, LowHertz, HighHertz, Weight;
};

TEST(GoalsTest, ReadsLevelsUnitsRangesAndWeights) {
  const std::vector<ReadCase> cases = {
      {"s21>=-0.1dB@0..90MHz", G::S21, false, -0.1, 0, 90e6, 1},
      {"s21<=-30dB@140MHz..1GHz", G::S21, true, -30, 140e6, 1e9, 1},
      {"s11<=-15dB@1GHz..1.05GHz", G::S11, true, -15, 1e9, 1.05e9, 1},
      {"gd<=2ns@1GHz..1.1GHz", G::GroupDelay, true, 2e-9, 1e9, 1.1e9, 1},
      // Blanks anywhere, quantity and unit words in any case, a weight.
      {" S21 >= -1 DB @ 0 .. 1 GHZ * 2 ", G::S21, false, -1, 0, 1e9, 2},
      {"GD<=1.5us@10..20kHz*0.5", G::GroupDelay, true, 1.5e-6, 10e3, 20e3, 0.5},
      // Each end with its own unit; plain hertz; exponents; a prefix without the unit word.
      {"s21>=-3dB@500kHz..1.5MHz", G::S21, false, -3, 500e3, 1.5e6, 1},
      {"s21>=-3dB@1e9..2e9Hz", G::S21, false, -3, 1e9, 2e9, 1},
      {"s21<=-40dB@2.5G..3G*1e1", G::S21, true, -40, 2.5e9, 3e9, 10},
      {"gd<=2E-10s@1GHz..2GHz", G::GroupDelay, true, 2e-10, 1e9, 2e9, 1},
      {"gd<=300p@1GHz..2GHz", G::GroupDelay, true, 300e-12, 1e9, 2e9, 1},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const GoalReading reading = ReadGoal(c.Text);
    ASSERT_TRUE(reading.Read.has_value()) << reading.Problem;
    EXPECT_TRUE(reading.Problem.empty());
    const Goal& goal = *reading.Read;
    EXPECT_EQ(goal.Quantity, c.Quantity);
    EXPECT_EQ(goal.AtMost, c.AtMost);
    EXPECT_DOUBLE_EQ(goal.Level, c.Level);
    EXPECT_DOUBLE_EQ(goal.LowHertz, c.LowHertz);
    EXPECT_DOUBLE_EQ(goal.HighHertz, c.HighHertz);
    EXPECT_DOUBLE_EQ(goal.Weight, c.Weight);
    EXPECT_EQ(goal.Text, TrimBlanks(c.Text));
  }
}

struct RefusedCase {
  std::string Text;
  std::string Reason;  // a part of the message
};

TEST(GoalsTest, RefusesWhatIsNotAGoalSayingWhatIsWrong) {
  const std::vector<RefusedCase> cases = {
      {"s12<=-1dB@0..1GHz", "needs s21, s11 or gd first"},
      {"db>=-1dB@0..1GHz", "needs s21, s11 or gd first"},
      {"s21=-1dB@0..1GHz", "needs >= or <= after s21"},
      {"s21>-1dB@0..1GHz", "needs >= or <= after s21"},
      {"s11>=-15dB@1GHz..2GHz", "|S11| only has an upper goal"},
      {"gd>=2ns@1GHz..2GHz", "gd needs <="},
      {"s21>=-0.1@0..90MHz", "needs a level in dB after >="},
      {"s11<=-15ns@1GHz..2GHz", "needs a level in dB after <="},
      {"s21>=dB@0..90MHz", "needs a level in dB"},
      {"s21>=-1e999dB@0..90MHz", "needs a level in dB"},
      {"gd<=2@1GHz..2GHz", "needs a level in s"},
      {"gd<=2dB@1GHz..2GHz", "needs a level in s"},
      {"gd<=0ns@1GHz..2GHz", "needs a flatness above 0 s"},
      {"gd<=-1ns@1GHz..2GHz", "needs a flatness above 0 s"},
      {"s21>=-1dB", "needs @ and a frequency range"},
      {"s21>=-1dB@1GHz", "as low..high"},
      {"s21>=-1dB@..1GHz", "a frequency at each end"},
      {"s21>=-1dB@1GHz..", "a frequency at each end"},
      {"s21>=-1dB@1GHz..2GHzz", "a frequency at each end"},
      {"s21>=-1dB@0..90", "needs a unit"},
      {"s21>=-1dB@1GHz..2", "needs a unit"},
      {"s21>=-1dB@2GHz..1GHz", "low end of its range below its high end"},
      {"s21>=-1dB@1GHz..1GHz", "low end of its range below its high end"},
      {"s21>=-1dB@-1..1GHz", "from 0 Hz up"},
      {"s21>=-1dB@0..1e999Hz", "finite frequencies"},
      {"s21>=-1dB@0..1GHz*0", "weight above zero"},
      {"s21>=-1dB@0..1GHz*-2", "weight above zero"},
      {"s21>=-1dB@0..1GHz*", "weight above zero"},
      {"s21>=-1dB@0..1GHz*two", "weight above zero"},
      {"s21>=-1dB@0..1GHz*1e999", "weight above zero"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const GoalReading reading = ReadGoal(c.Text);
    EXPECT_FALSE(reading.Read.has_value());
    EXPECT_TRUE(reading.Problem.starts_with("The goal '" + c.Text + "' ")) << reading.Problem;
    EXPECT_NE(reading.Problem.find(c.Reason), std::string::npos) << reading.Problem;
  }
  EXPECT_EQ(ReadGoal("s21>=-0.1@0..90MHz").Problem,
            "The goal 's21>=-0.1@0..90MHz' needs a level in dB after >=, as -0.1dB "
            "(s21>=-0.1dB@0..90MHz).");
  EXPECT_FALSE(ReadGoal("  ").Read.has_value());
  EXPECT_NE(ReadGoal("  ").Problem.find("empty"), std::string::npos);
}

TEST(GoalsTest, MaskGivesOneS21GoalPerArea) {
  const DesignMask mask{{{0, 100e6, -0.5, true},
                         {200e6, kInfinity, -40, false},
                         {1e9, 1.2e9, -20, false},
                         {0, kInfinity, -60, false},
                         {3e9, 3e9, -1, true}}};
  const std::vector<Goal> goals = GoalsOfMask(mask);
  // The empty area at 3 GHz sets no goal; an area over all frequencies ends at ten times the
  // mask's highest finite frequency.
  ASSERT_EQ(goals.size(), 4u);
  const std::vector<ReadCase> expected = {
      {"s21>=-0.5dB@0..100MHz", G::S21, false, -0.5, 0, 100e6, 1},
      {"s21<=-40dB@200..400MHz", G::S21, true, -40, 200e6, 400e6, 1},
      {"s21<=-20dB@1..1.2GHz", G::S21, true, -20, 1e9, 1.2e9, 1},
      {"s21<=-60dB@0..30GHz", G::S21, true, -60, 0, 30e9, 1},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].Text);
    EXPECT_EQ(goals[i].Quantity, expected[i].Quantity);
    EXPECT_EQ(goals[i].AtMost, expected[i].AtMost);
    EXPECT_EQ(goals[i].Level, expected[i].Level);
    EXPECT_EQ(goals[i].LowHertz, expected[i].LowHertz);
    EXPECT_EQ(goals[i].HighHertz, expected[i].HighHertz);
    EXPECT_EQ(goals[i].Weight, 1);
    EXPECT_EQ(goals[i].Text, expected[i].Text);
    // The text reads back as the goal, for the reports and the batch tool.
    const auto back = ReadGoal(goals[i].Text);
    ASSERT_TRUE(back.Read.has_value()) << back.Problem;
    EXPECT_DOUBLE_EQ(back.Read->HighHertz, goals[i].HighHertz);
  }
  EXPECT_TRUE(GoalsOfMask({}).empty());
}

Goal Read(const std::string& text) {
  const GoalReading reading = ReadGoal(text);
  EXPECT_TRUE(reading.Read.has_value()) << reading.Problem;
  return reading.Read.value_or(Goal{});
}

// A series inductor L between r1 and r2: S21 = 2 sqrt(r1 r2) / (r1 + r2 + j w L).
constexpr double kHenry = 100e-9;
double Omega(double hertz) {
  return 2 * kSimulationPi * hertz;
}
double SeriesInductorS21Db(double hertz, double r1, double r2) {
  const double x = Omega(hertz) * kHenry;
  return 10 * std::log10(4 * r1 * r2 / ((r1 + r2) * (r1 + r2) + x * x));
}
// |S11|^2 = ((r2 - r1)^2 + (w L)^2) / ((r1 + r2)^2 + (w L)^2).
double SeriesInductorS11Db(double hertz, double r1, double r2) {
  const double x = Omega(hertz) * kHenry;
  return 10 * std::log10(((r2 - r1) * (r2 - r1) + x * x) / ((r1 + r2) * (r1 + r2) + x * x));
}
const Network kSeriesInductor{LumpedElement(K::SeriesInductor, {1, 2}, kHenry)};

TEST(GoalsTest, MarginsOfASeriesInductorFollowItsClosedForm) {
  struct Case {
    double SourceOhm, LoadOhm;
  };
  for (const Case ports : {Case{50, 50}, Case{50, 200}}) {
    SCOPED_TRACE(ports.LoadOhm);
    const double r1 = ports.SourceOhm, r2 = ports.LoadOhm;
    // |S21| falls and |S11| rises with frequency: ">=" is worst at a range's high end, "<="
    // of |S21| at its low end, "<=" of |S11| at its high end.
    const GoalSet set({Read("s21>=-1dB@0..50MHz"), Read("s21<=-3dB@100MHz..300MHz*4"),
                       Read("s11<=-10dB@10MHz..60MHz")},
                      r1, r2);
    const auto margins = set.Margins(kSeriesInductor);
    ASSERT_TRUE(margins.has_value());
    ASSERT_EQ(margins->size(), 3u);
    EXPECT_NEAR((*margins)[0], SeriesInductorS21Db(50e6, r1, r2) + 1, 1e-9);
    EXPECT_NEAR((*margins)[1], -3 - SeriesInductorS21Db(100e6, r1, r2), 1e-9);
    EXPECT_NEAR((*margins)[2], -10 - SeriesInductorS11Db(60e6, r1, r2), 1e-9);
  }
  // Met and unmet have the signs: -0.5 dB is met at 50 MHz (-0.41 dB), missed at 60 MHz.
  EXPECT_GT(GoalSet({Read("s21>=-0.5dB@0..50MHz")}, 50, 50).Margins(kSeriesInductor)->at(0), 0);
  EXPECT_LT(GoalSet({Read("s21>=-0.5dB@0..60MHz")}, 50, 50).Margins(kSeriesInductor)->at(0), 0);
}

// The group delay of the series inductor, -d(phase)/dw with phase = -atan(w L / R), by the
// analyzer's rule: secant slopes at the two ends (where the delay is largest and smallest, the
// delay falling with frequency), so the flatness is the first secant's less the last one's.
TEST(GoalsTest, DelayFlatnessOfASeriesInductorFollowsItsPhase) {
  const double r = 100;  // 50 ohm ports
  const double low = 50e6, high = 150e6;
  const double step = (high - low) / (kGoalPoints - 1);
  const auto phase = [&](double hertz) { return -std::atan(Omega(hertz) * kHenry / r); };
  const auto secantDelay = [&](double f0, double f1) {
    return -(phase(f1) - phase(f0)) / (Omega(f1) - Omega(f0));
  };
  const double flatness = secantDelay(low, low + step) - secantDelay(high - step, high);
  ASSERT_GT(flatness, 100e-12);  // about 0.3 ns over this range

  const GoalSet set({Read("gd<=1ns@50MHz..150MHz"), Read("gd<=100ps@50MHz..150MHz")}, 50, 50);
  const auto margins = set.Margins(kSeriesInductor);
  ASSERT_TRUE(margins.has_value());
  EXPECT_NEAR((*margins)[0], 1e-9 - flatness, 1e-6 * flatness);
  EXPECT_NEAR((*margins)[1], 100e-12 - flatness, 1e-6 * flatness);
  EXPECT_LT((*margins)[1], 0);

  // A shunt capacitor between the same ports has the same phase with C R / 4 for L / R.
  const Network capacitor{LumpedElement(K::ShuntCapacitor, {1, 0}, 4 * kHenry / (r * r))};
  const auto capacitorMargins = set.Margins(capacitor);
  ASSERT_TRUE(capacitorMargins.has_value());
  EXPECT_NEAR((*capacitorMargins)[0], 1e-9 - flatness, 1e-6 * flatness);
}

TEST(GoalsTest, FrequenciesSpanEachRangeEvenlyAndStartAboveZero) {
  const GoalSet set({Read("s21>=-1dB@1GHz..2GHz"), Read("gd<=1ns@0..100MHz")}, 50, 50);
  const auto first = set.HertzOf(0);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kGoalPoints));
  for (int i = 0; i < kGoalPoints; ++i) EXPECT_NEAR(first[i], 1e9 + 1e9 * i / 100.0, 1e-3);
  EXPECT_EQ(first.front(), 1e9);
  EXPECT_EQ(first.back(), 2e9);
  const auto fromZero = set.HertzOf(1);
  ASSERT_EQ(fromZero.size(), static_cast<std::size_t>(kGoalPoints));
  EXPECT_GT(fromZero.front(), 0);
  EXPECT_LT(fromZero.front(), 1e6);
  EXPECT_EQ(fromZero.back(), 100e6);
  // The delay from (almost) 0 Hz is finite: L / R at DC falling to L / R / (1 + 0.39).
  const auto margins = set.Margins(kSeriesInductor);
  ASSERT_TRUE(margins.has_value());
  EXPECT_TRUE(std::isfinite((*margins)[1]));
  EXPECT_GT((*margins)[1], 1e-9 - 1e-9 * 0.3);
  EXPECT_LT((*margins)[1], 1e-9 - 1e-9 * 0.2);
}

TEST(GoalsTest, ListThatCannotBeSweptHasNoMargins) {
  const GoalSet set({Read("s21>=-1dB@0..1GHz")}, 50, 50);
  EXPECT_FALSE(set.Margins({LumpedElement(K::SeriesCapacitor, {1, 2}, 0)}).has_value());
  EXPECT_TRUE(GoalSet({}, 50, 50).Margins(kSeriesInductor).value().empty());
}

}  // namespace
}  // namespace qelmor
