#include "analyzer/DelayPlot.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/GroupDelay.h"
#include "analyzer/Simulation.h"
#include "model/NumberText.h"
#include "support/RecordingSurface.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::RecordingSurface;
using testing::SurfaceCall;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The low pass swept over 0.1..2.5 GHz in 100 steps, plotted over the same range.
class DelayPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::SweepReadyLowPass();
    LoadAnalyzerDefaults(workspace_);
    ASSERT_FALSE(RunSweep(workspace_, nullptr));
    workspace_.Design.PlotTitle = "Plot";
  }

  Workspace workspace_;
  RecordingSurface surface_;
};

// The trace lines: two pixels wide, where the frame and grid are one, and inside the box, where
// the legend's stretches of the pens are right of it.
std::vector<SurfaceCall> TraceLines(const RecordingSurface& surface) {
  std::vector<SurfaceCall> lines;
  for (const SurfaceCall& line : surface.Lines()) {
    if (line.Width == 2 && line.X0 <= 100) lines.push_back(line);
  }
  return lines;
}

std::set<int> TraceColours(const RecordingSurface& surface) {
  std::set<int> colours;
  for (const SurfaceCall& line : TraceLines(surface)) colours.insert(line.Colour);
  return colours;
}

struct UnitCase {
  double Seconds;
  std::string Unit;
  double UnitSeconds;
};

TEST(DelayUnitTest, UnitFollowsTheLargestDelay) {
  const UnitCase cases[] = {
      {0, "ps", 1e-12},      {4e-13, "ps", 1e-12}, {999e-12, "ps", 1e-12}, {1e-9, "ns", 1e-9},
      {-3.2e-8, "ns", 1e-9}, {1e-6, "us", 1e-6},   {4.5e-4, "us", 1e-6},   {1e-3, "ms", 1e-3},
      {2.5, "ms", 1e-3},     {kNaN, "ps", 1e-12},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.Seconds);
    const DelayUnit unit = DelayUnitFor(c.Seconds);
    EXPECT_EQ(unit.Name, c.Unit);
    EXPECT_EQ(unit.Seconds, c.UnitSeconds);
  }
}

struct AxisCase {
  const char* Name;
  double Lowest, Highest;  // seconds
};

TEST(DelayAxisTest, AxisHoldsTheDelaysInNiceSteps) {
  const AxisCase cases[] = {
      {"low pass delay", 0.31e-9, 1.17e-9},
      {"picoseconds", 12e-12, 740e-12},
      {"negative part", -2e-10, 5e-10},
      {"flat delay", 1e-9, 1e-9},
      {"zero delay", 0, 0},
      {"milliseconds", 1e-3, 3.7e-3},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const DelayAxis axis = NiceDelayAxis(c.Lowest, c.Highest);
    const double unit = axis.Unit.Seconds;
    EXPECT_LE(axis.Low * unit, c.Lowest);
    EXPECT_GE(axis.High * unit, c.Highest);
    const double decade = std::pow(10.0, std::floor(std::log10(axis.Step) + 1e-9));
    const double mantissa = axis.Step / decade;
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << axis.Step;
    const double steps = (axis.High - axis.Low) / axis.Step;
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_GE(std::round(steps), 4);
    EXPECT_LE(std::round(steps), 10);
    EXPECT_NEAR(axis.Low / axis.Step, std::round(axis.Low / axis.Step), 1e-9);
  }
  const DelayAxis lowPass = NiceDelayAxis(0.31e-9, 1.17e-9);
  EXPECT_EQ(std::string(lowPass.Unit.Name), "ns");
  EXPECT_NEAR(lowPass.Low, 0.2, 1e-12);
  EXPECT_NEAR(lowPass.High, 1.2, 1e-12);
  EXPECT_NEAR(lowPass.Step, 0.2, 1e-12);
}

TEST_F(DelayPlotTest, DrawsTheDelayInsideTheBoxOverTheXRange) {
  AnalyzerSettings& settings = workspace_.Analyzer;
  settings.PlotStart = 0.5;
  settings.PlotStop = 2;
  DrawDelayPlot(workspace_, surface_, PlotMedium::Screen);

  const std::optional<DelayAxis> axis = DelayPlotAxis(workspace_);
  ASSERT_TRUE(axis);
  EXPECT_EQ(std::string(axis->Unit.Name), "ps");
  const std::vector<double> delay = GroupDelaySeconds(workspace_.Sweep, S21);
  std::vector<std::size_t> inside;
  for (std::size_t i = 0; i < delay.size(); ++i) {
    const double hertz = workspace_.Sweep.SweepFrequencies[i];
    if (hertz >= 0.5e9 && hertz <= 2e9) inside.push_back(i);
  }

  // One batch of the segments between the points inside the X range, all inside the box.
  const std::vector<SurfaceCall> lines = TraceLines(surface_);
  ASSERT_EQ(surface_.LineBatches.size(), 1u);
  ASSERT_EQ(lines.size(), inside.size() - 1);
  for (const SurfaceCall& line : lines) {
    EXPECT_EQ(line.Colour, ScreenTraceColour(S21));
    for (double v : {line.X0, line.Y0, line.X1, line.Y1}) {
      EXPECT_GE(v, -1e-9);
      EXPECT_LE(v, 100 + 1e-9);
    }
  }
  // The first segment starts at the first point inside, read back through the axis.
  const double span = (axis->High - axis->Low) * axis->Unit.Seconds;
  EXPECT_NEAR(axis->Low * axis->Unit.Seconds + lines[0].Y0 / 100 * span, delay[inside[0]],
              1e-9 * span);
  EXPECT_NEAR(lines[0].X0, 100 * (workspace_.Sweep.SweepFrequencies[inside[0]] - 0.5e9) / 1.5e9,
              1e-9);

  const std::vector<std::string> texts{"Plot",      "Group Delay - ps",     "Frequency - GHZ",
                                       "0.5000",    PlainNumber(axis->Low), PlainNumber(axis->High),
                                       "Delay[S21]"};
  for (const std::string& text : texts) {
    EXPECT_EQ(surface_.TextCall(text).What, SurfaceCall::Kind::Text) << text;
  }
}

struct TracesCase {
  std::array<bool, 4> Ticked;
  std::set<int> Colours;
};

TEST_F(DelayPlotTest, ShowsS21AlwaysAndS12WhenTicked) {
  const TracesCase cases[] = {
      {{true, true, false, false}, {ScreenTraceColour(S21)}},
      {{false, false, false, true}, {ScreenTraceColour(S21)}},
      {{false, false, true, false}, {ScreenTraceColour(S21), ScreenTraceColour(S12)}},
      {{true, true, true, true}, {ScreenTraceColour(S21), ScreenTraceColour(S12)}},
  };
  for (const TracesCase& c : cases) {
    RecordingSurface surface;
    workspace_.Analyzer.Traces = c.Ticked;
    DrawDelayPlot(workspace_, surface, PlotMedium::Screen);
    EXPECT_EQ(TraceColours(surface), c.Colours);
    EXPECT_EQ(surface.TextCall("Delay[S12]").What == SurfaceCall::Kind::Text, c.Ticked[S12]);
  }
}

struct BrokenCase {
  const char* Name;
  void (*Break)(Workspace&);
  bool TraceDrawn;
};

TEST_F(DelayPlotTest, DrawsNoNumberThatIsNotFinite) {
  const BrokenCase cases[] = {
      {"no sweep yet", [](Workspace& w) { w.Sweep = SweepData{}; }, false},
      {"one point", [](Workspace& w) { w.Sweep.SweepSteps = 0; }, false},
      {"more points chosen since the sweep", [](Workspace& w) { SelectSweepSteps(w, 300); }, false},
      {"the same points chosen again", [](Workspace& w) { SelectSweepSteps(w, 100); }, true},
      {"every angle not a number",
       [](Workspace& w) {
         for (PolarValue& v : w.Sweep.SweepResult[S21]) v.AngleDegrees = kNaN;
       },
       false},
      {"empty X range", [](Workspace& w) { w.Analyzer.PlotStop = w.Analyzer.PlotStart; }, false},
      {"one angle not a number",
       [](Workspace& w) { w.Sweep.SweepResult[S21][50].AngleDegrees = kNaN; }, true},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Workspace workspace = workspace_;
    c.Break(workspace);
    RecordingSurface surface;
    DrawDelayPlot(workspace, surface, PlotMedium::Screen);
    for (const SurfaceCall& call : surface.Calls) {
      for (double v : {call.X0, call.Y0, call.X1, call.Y1}) EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_EQ(!TraceLines(surface).empty(), c.TraceDrawn);
    EXPECT_EQ(surface.TextCall(NoDelayText()).What == SurfaceCall::Kind::Text, !c.TraceDrawn);
    EXPECT_EQ(surface.TextCall("Frequency - GHZ").What, SurfaceCall::Kind::Text);
  }
}

}  // namespace
}  // namespace qelmor
