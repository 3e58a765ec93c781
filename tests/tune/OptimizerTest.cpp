// The optimizer: a seven-pole Chebyshev low pass restored from +10 % on every part, what locks,
// the stop flag and an E series keep, the same result for the same inputs, the refusals, and a
// coupled-line band pass re-centred from lengths 2 % long.
#include "tune/Optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/NetworkSweep.h"
#include "analyzer/Simulation.h"
#include "support/ScriptedDesign.h"

namespace qelmor {
namespace {

// The designers compute with pi = 3.14159: the ripple edge of a 1 GHz design lies just below.
constexpr double kEdgeHertz = 1e9 * 3.14159 / kSimulationPi;
constexpr double kRippleDb = 0.1;
constexpr int kOrder = 7;

Workspace Designed(testing::ScriptedDesign design) {
  std::vector<testing::RecordedMessage> messages;
  Workspace workspace = testing::Synthesize(design, messages);
  EXPECT_TRUE(messages.empty()) << messages.front().Text;
  return workspace;
}

// The published closed form of a Chebyshev low pass: |S21|^2 = 1 / (1 + e^2 T_N(w)^2).
double ChebyshevS21Db(double hertz) {
  const double w = hertz / kEdgeHertz;
  const double t = w <= 1 ? std::cos(kOrder * std::acos(w)) : std::cosh(kOrder * std::acosh(w));
  const double e2 = std::pow(10.0, kRippleDb / 10) - 1;
  return -10 * std::log10(1 + e2 * t * t);
}

double S21Db(const Network& network, double hertz) {
  const std::vector<double> at{hertz};
  const auto s = SweepNetwork(network, at, 50, 50);
  return s ? MagnitudeDb(s->front().S21) : -1e9;
}

Network Scaled(Network network, const std::vector<TuneParameter>& parameters, double factor) {
  for (const TuneParameter& p : parameters) {
    SetParameterValue(network, p, ParameterValue(network, p) * factor);
  }
  return network;
}

double WorstMargin(const std::vector<double>& margins) {
  return margins.empty() ? -1e9 : *std::min_element(margins.begin(), margins.end());
}

// A seven-pole 0.1 dB Chebyshev low pass to 1 GHz between 50 ohm (L1 C2 ... L7), its goals
// (the pass band's |S21| and |S11| at the ripple's levels, and |S21| from 2 GHz up at most
// 0.5 dB above the ideal's), and the design with each value 10 % high.
struct SevenPole : ::testing::Test {
  SevenPole()
      : ideal(Designed({.Response = "Chebyshev",
                        .Transformation = "LPF",
                        .Boxes = {"50", "50", "7"},
                        .Prompts = {"1E9"},
                        .Leading = 1,
                        .Ripple = {"0.1", true}})
                  .Circuit.Elements),
        parameters(TuneParametersOf(ideal)),
        goals(
            {
                Goal{GoalQuantity::S21, false, -kRippleDb, 0, 1e9, 1, "s21>=-0.1dB@0..1GHz"},
                Goal{GoalQuantity::S11, true, ReturnLossDb(), 0, 1e9, 1, "s11<=-16.4dB@0..1GHz"},
                Goal{GoalQuantity::S21, true, ChebyshevS21Db(2e9) + 0.5, 2e9, 3e9, 1,
                     "s21<=-57.2dB@2..3GHz"},
            },
            50, 50),
        start(Scaled(ideal, parameters, 1.1)) {}

  static double ReturnLossDb() { return 10 * std::log10(1 - std::pow(10.0, -kRippleDb / 10)); }

  Network ideal;
  std::vector<TuneParameter> parameters;
  GoalSet goals;
  Network start;
};

TEST_F(SevenPole, RestoresThePassBandFromTenPercentHigh) {
  ASSERT_EQ(parameters.size(), 7u);
  // The fixture is the published response, and the error moved it well off.
  double startWorst = 0;
  for (int i = 0; i <= 100; ++i) {
    const double hertz = 1e9 * i / 100;
    ASSERT_NEAR(S21Db(ideal, hertz), ChebyshevS21Db(hertz), 1e-4) << hertz;
    startWorst = std::max(startWorst, std::fabs(S21Db(start, hertz) - ChebyshevS21Db(hertz)));
  }
  EXPECT_GT(startWorst, 1.0);

  const OptimizeResult result = Optimize(start, parameters, goals, {});
  ASSERT_EQ(result.Problem, "");
  EXPECT_FALSE(result.Stopped);
  ASSERT_EQ(result.Margins.size(), 3u);
  EXPECT_TRUE(result.AllMet);
  EXPECT_LE(result.Evaluations, OptimizeSettings{}.MostEvaluations);
  for (int i = 0; i <= 100; ++i) {
    const double hertz = 1e9 * i / 100;
    EXPECT_NEAR(S21Db(result.Best, hertz), ChebyshevS21Db(hertz), 0.05) << hertz;
  }
  // Each value came back near the design's: the pass band fixes the ladder, but for what the
  // min-max trades of ripple (about 0.01 dB) for margin at the other goals.
  for (const TuneParameter& p : parameters) {
    EXPECT_NEAR(ParameterValue(result.Best, p) / p.Design, 1.0, 0.05) << p.Name;
  }
}

// Both error forms, with and without the global pass, from the same inputs: the same list
// twice, locked values as they started, and never worse than the start.
TEST_F(SevenPole, LockedValuesStayAndTheSameInputsGiveTheSameResult) {
  for (const ErrorForm form : {ErrorForm::MinMax, ErrorForm::Weighted}) {
    for (const bool global : {true, false}) {
      OptimizeSettings settings;
      settings.Form = form;
      settings.GlobalFirst = global;
      settings.Locked = {true, false, false, true};  // L1 and L4; the rest unlocked
      settings.MostEvaluations = 3000;
      const OptimizeResult first = Optimize(start, parameters, goals, settings);
      const OptimizeResult second = Optimize(start, parameters, goals, settings);
      const std::string name = std::string(form == ErrorForm::MinMax ? "minmax" : "weighted") +
                               (global ? " global" : " local");
      ASSERT_EQ(first.Problem, "") << name;
      EXPECT_EQ(first.Best, second.Best) << name;
      EXPECT_EQ(first.Evaluations, second.Evaluations) << name;
      EXPECT_LE(first.Evaluations, 3000) << name;
      EXPECT_EQ(first.Best[0], start[0]) << name;
      EXPECT_EQ(first.Best[3], start[3]) << name;
      EXPECT_GT(WorstMargin(first.Margins), WorstMargin(*goals.Margins(start)) + 1) << name;
      // The free values moved.
      EXPECT_NE(first.Best[1], start[1]) << name;
    }
  }
}

TEST_F(SevenPole, StopFlagSetAtOnceReturnsTheStart) {
  const std::atomic<bool> stop{true};
  int reports = 0;
  const OptimizeResult result = Optimize(
      start, parameters, goals, {}, [&](const OptimizeProgress&) { ++reports; }, &stop);
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(result.Problem, "");
  EXPECT_EQ(result.Best, start);
  EXPECT_EQ(result.Margins, *goals.Margins(start));
  EXPECT_LE(result.Evaluations, 1);
  EXPECT_LE(reports, 1);
}

// A flag set from the progress call mid-run: the run ends soon after and keeps its best, which
// the progress had shown.
TEST_F(SevenPole, StopFlagMidRunKeepsTheBestSoFar) {
  std::atomic<bool> stop{false};
  OptimizeProgress last;
  int reports = 0;
  const OptimizeResult result = Optimize(
      start, parameters, goals, {},
      [&](const OptimizeProgress& progress) {
        EXPECT_GE(progress.Evaluations, last.Evaluations);
        if (reports > 0) {
          EXPECT_LE(progress.BestError, last.BestError);
        }
        last = progress;
        ++reports;
        if (progress.Evaluations >= 200) stop = true;
      },
      &stop);
  EXPECT_TRUE(result.Stopped);
  EXPECT_LE(result.Evaluations, 200 + kProgressEvaluations);
  EXPECT_EQ(result.Best, last.Best);
  EXPECT_GE(WorstMargin(result.Margins), WorstMargin(*goals.Margins(start)));
}

// The values next to a value on a series, one step down and up, from the standard's table.
std::vector<double> SeriesNeighbours(double value, ESeries series) {
  const std::span<const double> table = SeriesValues(series);
  const double decade = std::pow(10.0, std::floor(std::log10(value) + 1e-9));
  std::size_t at = 0;
  while (at + 1 < table.size() && std::fabs(table[at] * decade / value - 1) > 1e-6) ++at;
  const double below = at == 0 ? table.back() * decade / 10 : table[at - 1] * decade;
  const double above = at + 1 == table.size() ? 10 * decade : table[at + 1] * decade;
  return {below, above};
}

// Every free L and C on the series, better than rounding the start, and no single step of one
// part along the series improves the result (the descent ran to its end).
TEST_F(SevenPole, SeriesKeepsEveryPartOnIt) {
  for (const ESeries series : {ESeries::E12, ESeries::E96}) {
    OptimizeSettings settings;
    settings.Series = series;
    settings.Locked = {false, false, false, false, false, false, true};  // L7
    const OptimizeResult result = Optimize(start, parameters, goals, settings);
    ASSERT_EQ(result.Problem, "") << SeriesName(series);
    Network rounded = start;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const double value = ParameterValue(result.Best, parameters[i]);
      if (i == 6) {
        EXPECT_EQ(value, ParameterValue(start, parameters[i]));
        continue;
      }
      EXPECT_EQ(RoundToSeries(value, series), value) << SeriesName(series) << parameters[i].Name;
      SetParameterValue(rounded, parameters[i],
                        RoundToSeries(ParameterValue(start, parameters[i]), series));
    }
    EXPECT_GT(WorstMargin(result.Margins), WorstMargin(*goals.Margins(rounded)))
        << SeriesName(series);
    for (std::size_t i = 0; i + 1 < parameters.size(); ++i) {
      for (const double next :
           SeriesNeighbours(ParameterValue(result.Best, parameters[i]), series)) {
        Network stepped = result.Best;
        SetParameterValue(stepped, parameters[i], next);
        EXPECT_LE(WorstMargin(*goals.Margins(stepped)), WorstMargin(result.Margins) + 1e-9)
            << SeriesName(series) << " " << parameters[i].Name << " " << next;
      }
    }
  }
}

// The group delay's flatness counts in parts of its level, so that nanoseconds and decibels weigh
// alike: from the ideal design, a pass band with 30 % less delay ripple and |S21| kept, in
// either form.
TEST_F(SevenPole, FlattensTheGroupDelay) {
  const auto flatness = [&](const Network& network) {
    const GoalSet delay({Goal{GoalQuantity::GroupDelay, true, 0, 0, 7e8, 1, "gd<=0s@0..0.7GHz"}},
                        50, 50);
    return -(*delay.Margins(network))[0];
  };
  const double designFlatness = flatness(ideal);
  ASSERT_GT(designFlatness, 1e-10);
  const GoalSet delayGoals(
      {Goal{GoalQuantity::S21, false, -0.5, 0, 7e8, 1, "s21>=-0.5dB@0..0.7GHz"},
       Goal{GoalQuantity::GroupDelay, true, 0.7 * designFlatness, 0, 7e8, 1, "gd<=0.7x"}},
      50, 50);
  for (const ErrorForm form : {ErrorForm::MinMax, ErrorForm::Weighted}) {
    OptimizeSettings settings;
    settings.Form = form;
    const OptimizeResult result = Optimize(ideal, parameters, delayGoals, settings);
    ASSERT_EQ(result.Problem, "");
    EXPECT_TRUE(result.AllMet) << result.Margins[0] << " " << result.Margins[1];
    EXPECT_LT(flatness(result.Best), 0.7 * designFlatness);
    // The min-max grows the smaller of the two (in parts of its level for the delay): |S21|
    // keeps nearly all of its 0.5 dB, where seconds counted as dB would give it away.
    if (form == ErrorForm::MinMax) {
      EXPECT_GT(result.Margins[0], 0.45);
    }
  }
}

// One value free (BOBYQA needs two; the search goes on without it): C4 alone 10 % high comes
// back to the design's, in either form, and nothing else moves.
TEST_F(SevenPole, RestoresASingleFreeValue) {
  Network oneOff = ideal;
  SetParameterValue(oneOff, parameters[3], parameters[3].Design * 1.1);
  for (const ErrorForm form : {ErrorForm::MinMax, ErrorForm::Weighted}) {
    OptimizeSettings settings;
    settings.Form = form;
    settings.Locked.assign(parameters.size(), true);
    settings.Locked[3] = false;
    const OptimizeResult result = Optimize(oneOff, parameters, goals, settings);
    ASSERT_EQ(result.Problem, "");
    EXPECT_NEAR(ParameterValue(result.Best, parameters[3]) / parameters[3].Design, 1, 0.01);
    for (std::size_t i = 0; i < ideal.size(); ++i) {
      if (i != 3) {
        EXPECT_EQ(result.Best[i], ideal[i]);
      }
    }
  }
}

TEST(Optimize, RefusesWhatCannotBeOptimized) {
  const Network ladder{LumpedElement(ElementKind::SeriesInductor, {1, 2}, 8e-9),
                       LumpedElement(ElementKind::ShuntCapacitor, {2, 0}, 3e-12)};
  const std::vector<TuneParameter> parameters = TuneParametersOf(ladder);
  const GoalSet goals({Goal{GoalQuantity::S21, false, -1, 0, 1e9, 1, "s21>=-1dB@0..1GHz"}}, 50, 50);
  const GoalSet noGoals({}, 50, 50);
  // A short to ground: no finite |S21| in dB.
  Network shorted = ladder;
  shorted.push_back(LumpedElement(ElementKind::ShuntInductor, {2, 0}, 0));
  OptimizeSettings allLocked;
  allLocked.Locked = {true, true};
  struct Case {
    const char* Name;
    const Network& Start;
    const GoalSet& Goals;
    OptimizeSettings Settings;
    const char* Problem;
  } const cases[] = {
      {"every value locked", ladder, goals, allLocked, "There is no unlocked value to optimize."},
      {"no goal", ladder, noGoals, {}, "There is no goal to optimize for."},
      {"no response",
       shorted,
       goals,
       {},
       "The values to start from have no finite response at the goals' frequencies."},
  };
  for (const Case& c : cases) {
    const OptimizeResult result = Optimize(c.Start, TuneParametersOf(c.Start), c.Goals, c.Settings);
    EXPECT_EQ(result.Problem, c.Problem) << c.Name;
    EXPECT_EQ(result.Best, c.Start) << c.Name;
    EXPECT_FALSE(result.AllMet) << c.Name;
  }
}

// The geometric mean of the -3 dB edges of |S21| around `centre`, swept finely.
double PassBandCentre(const Network& network, double centre) {
  std::vector<double> hertz;
  for (int i = 0; i <= 4000; ++i) hertz.push_back(centre * (0.8 + 0.4 * i / 4000));
  const auto s = SweepNetwork(network, hertz, 50, 50);
  if (!s) return 0;
  double peak = -1e9;
  for (const Scattering& point : *s) peak = std::max(peak, MagnitudeDb(point.S21));
  double lower = 0, upper = 0;
  for (std::size_t i = 1; i < hertz.size(); ++i) {
    const double a = MagnitudeDb((*s)[i - 1].S21) - peak + 3;
    const double b = MagnitudeDb((*s)[i].S21) - peak + 3;
    const double crossing = hertz[i - 1] + (hertz[i] - hertz[i - 1]) * a / (a - b);
    if (a < 0 && b >= 0 && lower == 0) lower = crossing;
    if (a >= 0 && b < 0) upper = crossing;
  }
  return std::sqrt(lower * upper);
}

// A five-pole 0.1 dB Chebyshev parallel coupled-line band pass, 1 to 1.05 GHz, its lengths all
// 2 % long: only the lengths free, the goals its pass band and both stop bands.
TEST(Optimize, RecentresCoupledLinesFromLengthsTwoPercentLong) {
  const Workspace workspace = Designed({.Response = "Chebyshev",
                                        .Transformation = "PCL BP",
                                        .Boxes = {"50", "50", "5"},
                                        .Prompts = {},
                                        .Leading = 1,
                                        .Ripple = {"0.1", true},
                                        .Window = testing::CoupledLines()});
  const Network& ideal = workspace.Circuit.Elements;
  const double f0 = workspace.Circuit.CenterFrequency * workspace.Circuit.FrequencyScale;
  ASSERT_NEAR(f0, std::sqrt(1.05) * 1e9, 1e3);
  const std::vector<TuneParameter> parameters = TuneParametersOf(ideal);
  OptimizeSettings settings;
  std::vector<TuneParameter> lengths;
  for (const TuneParameter& p : parameters) {
    settings.Locked.push_back(p.Quantity != TuneQuantity::Degrees);
    if (p.Quantity == TuneQuantity::Degrees) lengths.push_back(p);
  }
  ASSERT_EQ(lengths.size(), 6u);
  const Network start = Scaled(ideal, lengths, 1.02);
  const double idealCentre = PassBandCentre(ideal, f0);
  ASSERT_NEAR(idealCentre / f0, 1, 0.002);
  ASSERT_GT(std::fabs(PassBandCentre(start, f0) / f0 - 1), 0.015);

  const GoalSet goals(
      {
          Goal{GoalQuantity::S21, false, -0.3, 1e9, 1.05e9, 1, "s21>=-0.3dB@1..1.05GHz"},
          Goal{GoalQuantity::S21, true, -20, 0.9e9, 0.985e9, 1, "s21<=-20dB@0.9..0.985GHz"},
          Goal{GoalQuantity::S21, true, -20, 1.066e9, 1.17e9, 1, "s21<=-20dB@1.066..1.17GHz"},
      },
      50, 50);
  const OptimizeResult result = Optimize(start, parameters, goals, settings);
  ASSERT_EQ(result.Problem, "");
  EXPECT_NEAR(PassBandCentre(result.Best, f0) / f0, 1, 0.005);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (settings.Locked[i]) {
      EXPECT_EQ(ParameterValue(result.Best, parameters[i]), ParameterValue(start, parameters[i]));
    }
  }
}

}  // namespace
}  // namespace qelmor
