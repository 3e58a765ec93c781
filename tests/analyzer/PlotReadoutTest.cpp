#include "analyzer/PlotReadout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Simulation.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

// A picture of two pixels per plot unit: x = 2 (u + 25), y = 2 (120 - v) for the plot's user
// point (u, v); the box 0..100 spans pixels 50..250 across and 40..240 down.
constexpr double kWidth = 330;
constexpr double kHeight = 270;
constexpr double kMidBoxY = 140;

double PixelX(double plotX) {
  return 2 * (plotX + 25);
}

// Three points at 1, 1.05 and 1.1 GHz, plotted over 1..1.1 GHz, S11 and S21 ticked.
class PlotReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyzerSettings& settings = workspace_.Analyzer;
    settings.PlotStart = 1;
    settings.PlotStop = 1.1;
    settings.PlotUnit = "GHZ";
    settings.PlotScale = 1e9;
    settings.PlotFormat = "dB";
    settings.Traces = {true, true, false, false};
    SweepData& sweep = workspace_.Sweep;
    sweep.SweepSteps = 2;
    sweep.Completed = true;
    const std::array<double, 3> s11{0.1, 0.01, 1};
    const std::array<double, 3> s21{0.5, 1, 0};
    for (int i = 0; i < 3; ++i) {
      sweep.SweepFrequencies[i] = (1 + 0.05 * i) * 1e9;
      sweep.SweepResult[S11][i] = {s11[i], 30.0 * (i + 1)};
      sweep.SweepResult[S21][i] = {s21[i], -45.0 * (i + 1)};
      sweep.SweepResult[S22][i] = {0.25, 0};
    }
  }

  std::string At(double pixelX, double pixelY = kMidBoxY) const {
    return PlotReadoutAt(workspace_, pixelX, pixelY, kWidth, kHeight);
  }

  Workspace workspace_;
};

// 20 log10 of 0.1, 0.5, 0.01 and 1 are -20, -6.0206, -40 and 0 dB.
TEST_F(PlotReadoutTest, ReadsTheNearestPointInDecibels) {
  struct Case {
    const char* Name;
    double PlotX;
    const char* Text;
  };
  const Case cases[] = {
      {"left edge", 0, "1.0000 GHZ  S11 -20.00 dB  S21 -6.0206 dB"},
      {"nearer the first", 24, "1.0000 GHZ  S11 -20.00 dB  S21 -6.0206 dB"},
      {"nearer the middle", 26, "1.0500 GHZ  S11 -40.00 dB  S21 0.00 dB"},
      {"middle", 50, "1.0500 GHZ  S11 -40.00 dB  S21 0.00 dB"},
      {"right edge", 100, "1.1000 GHZ  S11 0.00 dB  S21 -220.00 dB"},
  };
  for (const Case& c : cases) EXPECT_EQ(At(PixelX(c.PlotX)), c.Text) << c.Name;
}

TEST_F(PlotReadoutTest, FollowsThePlotFormatAndTheTickedTraces) {
  struct Case {
    const char* Format;
    std::array<bool, 4> Traces;
    const char* Text;
  };
  const Case cases[] = {
      {"MAG", {true, true, false, false}, "1.0500 GHZ  S11 0.01  S21 1.00"},
      {"ANG", {true, true, false, false}, "1.0500 GHZ  S11 60.00 deg  S21 -90.00 deg"},
      {"dB", {false, false, false, true}, "1.0500 GHZ  S22 -12.0412 dB"},
      {"dB", {false, false, false, false}, "1.0500 GHZ"},
  };
  for (const Case& c : cases) {
    workspace_.Analyzer.PlotFormat = c.Format;
    workspace_.Analyzer.Traces = c.Traces;
    EXPECT_EQ(At(PixelX(50)), c.Text) << c.Format;
  }
}

TEST_F(PlotReadoutTest, ReadsNothingOutsideTheBoxOrTheSweep) {
  EXPECT_EQ(At(PixelX(-1)), "") << "left of the box";
  EXPECT_EQ(At(PixelX(101)), "") << "right of the box";
  EXPECT_EQ(At(PixelX(50), 2 * (120 - 101)), "") << "above the box";
  EXPECT_EQ(At(PixelX(50), 2 * (120 + 1)), "") << "below the box";

  // Plotted over 0.9..1.2 GHz: the box's ends lie outside the swept 1..1.1 GHz.
  workspace_.Analyzer.PlotStart = 0.9;
  workspace_.Analyzer.PlotStop = 1.2;
  EXPECT_EQ(At(PixelX(10)), "") << "below the sweep";
  EXPECT_EQ(At(PixelX(90)), "") << "above the sweep";
  EXPECT_EQ(At(PixelX(50)), "1.0500 GHZ  S11 -40.00 dB  S21 0.00 dB") << "inside";

  workspace_.Sweep.Completed = false;
  EXPECT_EQ(At(PixelX(50)), "") << "no completed sweep";
  EXPECT_EQ(PlotReadoutAt(workspace_, 100, 100, 0, 0), "") << "no picture";
}

// On the analyzer's own sweep of the low pass, the plotted range's ends read the sweep's ends.
TEST_F(PlotReadoutTest, TheBoxEdgesReadTheEndsOfARealSweep) {
  Workspace workspace = testing::SweepReadyLowPass();
  LoadAnalyzerDefaults(workspace);
  ASSERT_FALSE(RunSweep(workspace, nullptr));
  const SweepData& sweep = workspace.Sweep;
  EXPECT_EQ(NearestSweepPoint(sweep, sweep.SweepFrequencies[0]), 0);
  EXPECT_EQ(NearestSweepPoint(sweep, sweep.SweepFrequencies[sweep.SweepSteps]), sweep.SweepSteps);
  const auto start = PlotHertzAtPixel(workspace.Analyzer, PixelX(0), kMidBoxY, kWidth, kHeight);
  const auto stop = PlotHertzAtPixel(workspace.Analyzer, PixelX(100), kMidBoxY, kWidth, kHeight);
  ASSERT_TRUE(start && stop);
  EXPECT_DOUBLE_EQ(*start, sweep.SweepFrequencies[0]);
  EXPECT_DOUBLE_EQ(*stop, sweep.SweepFrequencies[sweep.SweepSteps]);
}

}  // namespace
}  // namespace qelmor
