#include "analyzer/PartsTraces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/DelayPlot.h"
#include "analyzer/DrawingRecord.h"
#include "analyzer/Plot.h"
#include "analyzer/SmithChart.h"
#include "support/RecordingSurface.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::RecordingSurface;
using testing::SurfaceCall;

constexpr int kSteps = 100;
constexpr double kIdealDelay = 1e-9;
constexpr double kRealDelay = 2e-9;
constexpr const char* kDescription = "Q 50 (L), 200 (C) at 1 GHz, E24";

// A sweep of 0.1..2.5 GHz whose every magnitude is `scale` times a fixed one per trace and whose
// transmissions have a flat delay.
SweepData FlatSweep(double scale, double delay) {
  SweepData sweep;
  sweep.SweepSteps = kSteps;
  const double magnitudes[4] = {0.3, 0.8, 0.8, 0.4};
  for (int i = 0; i <= kSteps; ++i) {
    const double hertz = (0.1 + 0.024 * i) * 1e9;
    sweep.SweepFrequencies[i] = hertz;
    for (int s = S11; s <= S22; ++s) {
      PolarValue& value = sweep.SweepResult[s][i];
      value.Magnitude = scale * magnitudes[s];
      value.AngleDegrees =
          (s == S21 || s == S12) ? std::remainder(-360 * hertz * delay, 360.0) : 30 + 0.5 * i;
    }
  }
  sweep.Completed = true;
  return sweep;
}

// dB values that lie on whole y: the plot spans -40..0 dB, so v dB sits at y = 2.5 (v + 40).
double YOfDb(double db) {
  return 2.5 * (db + 40);
}

// A run at 0.1, 0.7, 1.3, 1.9 and 2.5 GHz (x = 0, 25, 50, 75, 100) with flat lines, but for
// S21's maximum, which leaves the plot's top after 1.9 GHz.
MonteCarloResult FlatRun() {
  MonteCarloResult run;
  run.Hertz = {0.1e9, 0.7e9, 1.3e9, 1.9e9, 2.5e9};
  run.Percents = {5, 95};
  auto flat = [](double db) { return std::vector<double>(5, db); };
  run.S21Db = {flat(-30), {-10, -10, -10, -10, 10}, {flat(-25), flat(-20)}};
  run.S11Db = {flat(-36), flat(-24), {flat(-32), flat(-28)}};
  run.Yield = YieldEstimate{1000, 931, 0.931, 0.926, 0.936};
  run.Boards = 1000;
  return run;
}

// The low pass with an ideal sweep, a shown real-parts sweep of half its magnitudes and twice its
// delay, and a shown Monte Carlo run, plotted in dB over -40..0.
class PartsTracesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::SweepReadyLowPass();
    LoadAnalyzerDefaults(workspace_);
    workspace_.Design.PlotTitle = "Plot";
    AnalyzerSettings& settings = workspace_.Analyzer;
    settings.PlotFormat = "dB";
    settings.PlotStart = 0.1;
    settings.PlotStop = 2.5;
    settings.PlotScale = 1e9;
    settings.Traces = {true, true, false, false};
    form_.MinYtxt = "-40";
    form_.MaxYtxt = "0";
    workspace_.Sweep = FlatSweep(1, kIdealDelay);
    PartsResponse& parts = workspace_.Parts;
    parts.Source = workspace_.Circuit.Elements;
    parts.Real = parts.Source;
    parts.Description = kDescription;
    parts.RealSweep = FlatSweep(0.5, kRealDelay);
    parts.MonteCarlo = FlatRun();
    parts.ShownInAnalyzer = true;
  }

  Workspace workspace_;
  AnalyzerForm form_;
};

// The lines of each DrawLines call, in order.
std::vector<std::vector<SurfaceCall>> Batches(const RecordingSurface& surface) {
  const std::vector<SurfaceCall> lines = surface.Lines();
  std::vector<std::vector<SurfaceCall>> batches;
  std::size_t next = 0;
  for (std::size_t count : surface.LineBatches) {
    batches.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(next),
                         lines.begin() + static_cast<std::ptrdiff_t>(next + count));
    next += count;
  }
  return batches;
}

struct StateCase {
  const char* Name;
  std::function<void(Workspace&)> Change;
  bool Shown;
};

TEST_F(PartsTracesTest, RealSweepIsShownOnlyWhileItBelongsToTheSweepAndTheDesign) {
  const StateCase cases[] = {
      {"shown", [](Workspace&) {}, true},
      {"not shown in the analyzer", [](Workspace& w) { w.Parts.ShownInAnalyzer = false; }, false},
      {"real sweep not completed", [](Workspace& w) { w.Parts.RealSweep.Completed = false; },
       false},
      {"ideal sweep not completed", [](Workspace& w) { w.Sweep.Completed = false; }, false},
      {"a new design", [](Workspace& w) { w.Circuit.Elements.back().Farad += 1e-12; }, false},
      {"no parts set", [](Workspace& w) { w.Parts.Source.clear(); }, false},
      {"another number of points", [](Workspace& w) { w.Parts.RealSweep.SweepSteps = 50; }, false},
      {"another frequency", [](Workspace& w) { w.Parts.RealSweep.SweepFrequencies[7] *= 1.01; },
       false},
      {"slots past the last point differ",
       [](Workspace& w) { w.Parts.RealSweep.SweepFrequencies[kSteps + 1] = 7; }, true},
  };
  for (const StateCase& c : cases) {
    Workspace workspace = workspace_;
    c.Change(workspace);
    const SweepData* shown = ShownRealPartsSweep(workspace);
    EXPECT_EQ(shown != nullptr, c.Shown) << c.Name;
    if (shown) {
      EXPECT_EQ(shown, &workspace.Parts.RealSweep) << c.Name;
    }
  }
}

TEST_F(PartsTracesTest, EnvelopeLinesLieUnderTheTracesAtTheirDbInTheTracesColours) {
  // S12 and S22 ticked too: they have no envelope of their own.
  workspace_.Analyzer.Traces = {true, true, true, true};
  workspace_.Parts.RealSweep.Completed = false;
  struct Expected {
    SParameter Trace;
    double Db;
    bool Bound;
  };
  // Trace by trace, lowest line first.
  const Expected lines[] = {
      {S11, -36, true}, {S11, -32, false}, {S11, -28, false}, {S11, -24, true},
      {S21, -30, true}, {S21, -25, false}, {S21, -20, false}, {S21, -10, true},
  };
  const struct {
    PlotMedium Medium;
    int TraceWidth;
  } media[] = {{PlotMedium::Screen, 2}, {PlotMedium::Paper, 1}};
  for (const auto& m : media) {
    RecordingSurface surface;
    DrawTraces(workspace_, form_, surface, m.Medium);
    const auto batches = Batches(surface);
    ASSERT_EQ(batches.size(), 8u + 4u) << "eight envelope lines, then the four traces";
    for (std::size_t k = 0; k < 8; ++k) {
      const Expected& e = lines[k];
      const std::vector<SurfaceCall>& line = batches[k];
      ASSERT_EQ(line.size(), 4u) << k;
      const bool screen = m.Medium == PlotMedium::Screen;
      // Paper: S21 solid, S11 dashed after it, as their traces; percentiles dotted.
      const LineStyle boundStyle = screen || e.Trace == S21 ? LineStyle::Solid : LineStyle::Dash;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const SurfaceCall& s = line[i];
        EXPECT_EQ(s.Width, 1) << k;
        EXPECT_EQ(s.Colour, screen ? ScreenTraceColour(e.Trace) : 8) << k;
        EXPECT_EQ(s.Style, e.Bound ? boundStyle : LineStyle::Dot) << k;
        EXPECT_DOUBLE_EQ(s.X0, 25.0 * static_cast<double>(i)) << k;
        EXPECT_DOUBLE_EQ(s.Y0, YOfDb(e.Db)) << k;
        if (k == 7 && i == 3) {
          // From (75, 75) towards (100, 125): cut where it meets the top.
          EXPECT_DOUBLE_EQ(s.X1, 87.5);
          EXPECT_DOUBLE_EQ(s.Y1, 100);
        } else {
          EXPECT_DOUBLE_EQ(s.X1, 25.0 * static_cast<double>(i + 1)) << k;
          EXPECT_DOUBLE_EQ(s.Y1, YOfDb(e.Db)) << k;
        }
      }
    }
    // The traces follow over the envelope in their own pens.
    EXPECT_EQ(batches[8].front().Width, m.TraceWidth);
    EXPECT_EQ(batches[8].size(), std::size_t{kSteps});
  }
}

TEST_F(PartsTracesTest, RealTracesAreDashedInTheTracesColoursAndNoEnvelopeOutsideDb) {
  // In magnitude over 0..1 a value v sits at y = 100 v; the run is not drawn.
  workspace_.Analyzer.PlotFormat = "MAG";
  form_.MinYtxt = "0";
  form_.MaxYtxt = "1";
  RecordingSurface surface;
  DrawTraces(workspace_, form_, surface, PlotMedium::Screen);
  const auto lines = surface.Lines();
  std::size_t ideal = 0;
  double realLength = 0;
  for (const auto& [trace, magnitude] : {std::pair{S11, 0.3}, std::pair{S21, 0.8}}) {
    for (const SurfaceCall& line : lines) {
      EXPECT_EQ(line.Width, 2);
      EXPECT_EQ(line.Style, LineStyle::Solid);
      if (line.Colour != ScreenTraceColour(trace)) continue;
      if (std::abs(line.Y0 - 100 * magnitude) < 1e-9) ++ideal;
      if (std::abs(line.Y0 - 50 * magnitude) < 1e-9) realLength += line.X1 - line.X0;
    }
  }
  EXPECT_EQ(ideal, 2u * kSteps);
  // Dashes of 60 % of the length, on both traces across the whole box.
  const double stretch = DashScaleOf(surface.Aspect, kPlotFrameWide, kPlotFrameHigh).XStretch;
  EXPECT_NEAR(realLength * stretch, 2 * 0.6 * 100 * stretch, 3);
  EXPECT_EQ(surface.LineBatches.size(), 4u) << "two ideal traces, then two real ones";
}

TEST(MonteCarloText, GivesTheYieldWithItsIntervalElseTheBoards) {
  const struct {
    std::optional<YieldEstimate> Yield;
    int Boards;
    const char* Text;
  } cases[] = {
      {YieldEstimate{1000, 931, 0.931, 0.926, 0.936}, 1000, "yield 93.1 % (92.6 to 93.6)"},
      {YieldEstimate{500, 500, 1, 0.99236, 1}, 500, "yield 100.0 % (99.2 to 100.0)"},
      {YieldEstimate{20, 0, 0, 0, 0.16113}, 20, "yield 0.0 % (0.0 to 16.1)"},
      {std::nullopt, 1000, "1000 boards"},
      {std::nullopt, 1, "1 board"},
  };
  for (const auto& c : cases) {
    MonteCarloResult run;
    run.Yield = c.Yield;
    run.Boards = c.Boards;
    EXPECT_EQ(MonteCarloText(run), c.Text);
  }
}

TEST(WrappedLines, BreaksAtBlanksIntoLinesThatFit) {
  RecordingSurface surface;  // two units a character
  const struct {
    const char* Text;
    double Width;
    std::vector<std::string> Lines;
  } cases[] = {
      {"E24", 20, {"E24"}},
      {"Q 80 (L) at 1 GHz", 34, {"Q 80 (L) at 1 GHz"}},
      {"Q 80 (L) at 1 GHz", 33.9, {"Q 80 (L) at 1", "GHz"}},
      {"Q 80 (L) at 1 GHz", 8, {"Q 80", "(L)", "at 1", "GHz"}},
      {"yield 93.1 % (92.6 to 93.6)", 28, {"yield 93.1 %", "(92.6 to 93.6)"}},
      {"yield 93.1 % (92.6 to 93.6)", 12, {"yield", "93.1 %", "(92.6", "to", "93.6)"}},
      {"a longword here", 4, {"a", "longword", "here"}},
      {"", 10, {""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrappedLines(surface, c.Text, c.Width), c.Lines) << c.Text << " in " << c.Width;
  }
}

TEST_F(PartsTracesTest, LegendNamesTheSetsThenTheRunBelowTheTraceRows) {
  struct Row {
    std::string Text;
    double X, Y;
  };
  const struct {
    const char* Name;
    std::function<void(Workspace&)> Change;
    std::vector<Row> Rows;  // after the two trace rows
  } cases[] = {
      // 13 characters fit right of the samples (x 112 to 139), 17 from x 105: the description
      // and the yield wrap at blanks, but for the one before "%".
      {"sets and yield",
       [](Workspace&) {},
       {{"ideal parts", 112, 67.5},
        {"Q 50 (L), 200", 112, 60},
        {"(C) at 1 GHz,", 112, 55},
        {"E24", 112, 50},
        {"yield 93.1 %", 105, 42.5},
        {"(92.6 to 93.6)", 105, 37.5}}},
      {"boards without a mask",
       [](Workspace& w) {
         w.Parts.MonteCarlo->Yield.reset();
         w.Parts.Description = "E12";
       },
       {{"ideal parts", 112, 67.5}, {"E12", 112, 60}, {"1000 boards", 105, 52.5}}},
      {"the run alone",
       [](Workspace& w) { w.Parts.RealSweep.Completed = false; },
       {{"yield 93.1 %", 105, 67.5}, {"(92.6 to 93.6)", 105, 62.5}}},
      {"no run in a magnitude plot",
       [](Workspace& w) {
         w.Analyzer.PlotFormat = "MAG";
         w.Parts.Description = "E12";
       },
       {{"ideal parts", 112, 67.5}, {"E12", 112, 60}}},
      {"no run without S21 and S11",
       [](Workspace& w) {
         w.Analyzer.Traces = {false, false, true, true};
         w.Parts.Description = "E12";
       },
       {{"ideal parts", 112, 67.5}, {"E12", 112, 60}}},
  };
  for (const auto& c : cases) {
    Workspace workspace = workspace_;
    c.Change(workspace);
    RecordingSurface surface;
    DrawLegend(workspace.Analyzer, surface, PlotMedium::Screen);
    const std::size_t traceRows = surface.Texts().size();
    DrawSetLegend(workspace, surface, PlotMedium::Screen);
    const auto texts = surface.Texts();
    ASSERT_EQ(texts.size(), traceRows + c.Rows.size()) << c.Name;
    for (std::size_t i = 0; i < c.Rows.size(); ++i) {
      const SurfaceCall& text = texts[traceRows + i];
      EXPECT_EQ(text.Text, c.Rows[i].Text) << c.Name;
      EXPECT_EQ(text.X0, c.Rows[i].X) << c.Name << ", " << text.Text;
      EXPECT_EQ(text.Y0, c.Rows[i].Y) << c.Name << ", " << text.Text;
    }
  }
  // The real set's sample is dashed beside the ideal one's single line, 4 below its text's top.
  RecordingSurface surface;
  DrawSetLegend(workspace_, surface, PlotMedium::Screen);
  const auto lines = surface.Lines();
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0].Y0, 63.5);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].Y0, 56);
}

// A picture as the calls it made, measured on a recording surface.
using Picture = std::function<void(Workspace&, const AnalyzerForm&, Surface&)>;

DrawingRecord Record(const Picture& picture, Workspace workspace, const AnalyzerForm& form) {
  RecordingSurface measure;
  measure.Aspect = 1.25;
  DrawingRecorder recorder(measure);
  DrawingRecord record;
  recorder.RecordInto(record);
  picture(workspace, form, recorder);
  return record;
}

TEST_F(PartsTracesTest, StaleHiddenOrUnshownPartsLeaveEveryPictureAsWithoutThem) {
  const struct {
    const char* Name;
    Picture Draw;
    bool DrawsTheRun;
  } pictures[] = {
      {"plot", [](Workspace& w, const AnalyzerForm& f, Surface& s) { RedrawPlot(w, f, s); }, true},
      {"delay", [](Workspace& w, const AnalyzerForm&, Surface& s) { RedrawDelayPlot(w, s); },
       false},
      {"smith", [](Workspace& w, const AnalyzerForm&, Surface& s) { RedrawSmithChart(w, s); },
       false},
  };
  auto noRealSweep = [](Workspace& w) { w.Parts.RealSweep.Completed = false; };
  const struct {
    const char* Name;
    std::function<void(Workspace&)> Change;
    bool RealSweepShown;
    bool RunShown;
  } states[] = {
      {"shown", [](Workspace&) {}, true, true},
      {"a new design", [](Workspace& w) { w.Circuit.Elements.back().Farad += 1e-12; }, false,
       false},
      {"hidden", [](Workspace& w) { w.Parts.ShownInAnalyzer = false; }, false, false},
      {"the run alone", noRealSweep, false, true},
      {"the run in a magnitude plot",
       [&](Workspace& w) {
         noRealSweep(w);
         w.Analyzer.PlotFormat = "MAG";
       },
       false, false},
      {"the run in an angle plot",
       [&](Workspace& w) {
         noRealSweep(w);
         w.Analyzer.PlotFormat = "ANG";
       },
       false, false},
      {"the run with only S12 and S22 ticked",
       [&](Workspace& w) {
         noRealSweep(w);
         w.Analyzer.Traces = {false, false, true, true};
       },
       false, false},
      {"a real sweep of other points",
       [](Workspace& w) {
         w.Parts.RealSweep.SweepFrequencies[0] *= 2;
         w.Parts.MonteCarlo.reset();
       },
       false, false},
  };
  for (const auto& picture : pictures) {
    for (const auto& state : states) {
      Workspace workspace = workspace_;
      state.Change(workspace);
      Workspace without = workspace;
      without.Parts = {};
      const bool differs =
          !(Record(picture.Draw, workspace, form_) == Record(picture.Draw, without, form_));
      EXPECT_EQ(differs, state.RealSweepShown || (picture.DrawsTheRun && state.RunShown))
          << picture.Name << ", " << state.Name;
    }
  }
}

TEST_F(PartsTracesTest, PartsAreDrawnWithTheTracesAndTheLegendNotTheLayerUnderThem) {
  struct Parts {
    DrawingRecord Under, Traces, Over;
  };
  auto parts = [this](Workspace workspace) {
    RecordingSurface measure;
    DrawingRecorder recorder(measure);
    Parts recorded;
    RedrawPlotParts(workspace, form_, [&](const PictureParts& p) {
      recorder.RecordInto(recorded.Under);
      p.Under(recorder);
      recorder.RecordInto(recorded.Traces);
      p.Traces(recorder);
      recorder.RecordInto(recorded.Over);
      p.Over(recorder);
    });
    return recorded;
  };
  Workspace without = workspace_;
  without.Parts = {};
  const Parts shown = parts(workspace_);
  const Parts plain = parts(without);
  EXPECT_TRUE(shown.Under == plain.Under);
  EXPECT_FALSE(shown.Traces == plain.Traces);
  EXPECT_FALSE(shown.Over == plain.Over);
}

TEST_F(PartsTracesTest, DelayViewAndSmithChartDrawTheRealSweepAndNameTheSets) {
  workspace_.Analyzer.Traces = {true, true, false, true};
  const std::optional<DelayAxis> axis = DelayPlotAxis(workspace_);
  ASSERT_TRUE(axis);
  EXPECT_LE(axis->Low, 1.0);
  EXPECT_GE(axis->High, 2.0) << "the axis holds the real parts' 2 ns";

  RecordingSurface delay;
  DrawDelayPlot(workspace_, delay, PlotMedium::Screen);
  const double y2ns = 100 * (2 - axis->Low) / (axis->High - axis->Low);
  const DashScale scale = DashScaleOf(delay.Aspect, kPlotFrameWide, kPlotFrameHigh);
  double realLength = 0;
  for (const SurfaceCall& line : delay.Lines()) {
    if (line.Width == 2 && line.X0 < 101 && std::abs(line.Y0 - y2ns) < 1e-6) {
      realLength += std::hypot((line.X1 - line.X0) * scale.XStretch, line.Y1 - line.Y0);
    }
  }
  EXPECT_NEAR(realLength, 0.6 * 100 * scale.XStretch, 1.5) << "S21's real delay in dashes";
  auto top = [](const RecordingSurface& s, const std::string& text) { return s.TextCall(text).Y0; };
  EXPECT_GT(top(delay, "Delay[S21]"), top(delay, "ideal parts"));
  EXPECT_GT(top(delay, "ideal parts"), top(delay, kDescription));
  EXPECT_TRUE(delay.TextCall("yield 93.1 % (92.6 to 93.6)").Text.empty()) << "no run here";

  RecordingSurface smith;
  smith.CharWidth = 0.03;
  smith.TextHigh = 0.06;
  DrawSmithChart(workspace_, smith, PlotMedium::Screen);
  // S11's real locus: an arc of radius 0.15, drawn in dashes.
  std::size_t arcPieces = 0;
  for (const SurfaceCall& line : smith.Lines()) {
    if (line.Width == 2 && line.Colour == ScreenTraceColour(S11) &&
        std::abs(std::hypot(line.X0, line.Y0) - 0.15) < 1e-6) {
      ++arcPieces;
    }
  }
  EXPECT_GT(arcPieces, 10u);
  const SurfaceCall ideal = smith.TextCall("ideal parts");
  const SurfaceCall real = smith.TextCall(kDescription);
  EXPECT_LT(ideal.Y0, smith.TextCall("Markers - GHZ").Y0);
  EXPECT_EQ(real.Y0, ideal.Y0);
  EXPECT_GT(real.X0, ideal.X0);
}

}  // namespace
}  // namespace qelmor
