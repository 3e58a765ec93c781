#include "analyzer/RealizationTraces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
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
// The ideal lines' and the copper's transmission delays, flat across the sweep.
constexpr double kIdealDelay = 1e-9;
constexpr double kCopperDelay = 2e-9;

// Degrees of a flat delay at a frequency, folded into -180..180 as the sweep stores angles.
double DelayedDegrees(double hertz, double seconds) {
  return std::remainder(-360 * hertz * seconds, 360.0);
}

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
      value.AngleDegrees = (s == S21 || s == S12) ? DelayedDegrees(hertz, delay) : 30 + 0.5 * i;
    }
  }
  sweep.Completed = true;
  return sweep;
}

// The low pass with an ideal sweep and a shown copper sweep of half its magnitudes and twice its
// delay, plotted in magnitude over 0..1 so that a value v sits at y = 100 v.
class RealizationTracesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::SweepReadyLowPass();
    LoadAnalyzerDefaults(workspace_);
    workspace_.Design.PlotTitle = "Plot";
    workspace_.Analyzer.PlotFormat = "MAG";
    workspace_.Analyzer.Traces = {true, true, false, false};
    form_.MinYtxt = "0";
    form_.MaxYtxt = "1";
    workspace_.Sweep = FlatSweep(1, kIdealDelay);
    workspace_.RealizationSweep = FlatSweep(0.5, kCopperDelay);
    MicrostripRealization& realization = workspace_.Realization;
    realization.Source = workspace_.Circuit.Elements;
    realization.Sections.push_back({StripKind::CoupledPair, 0, 1e-3, 2e-4, 0.02, 1e-4});
    realization.ShownInAnalyzer = true;
  }

  Workspace workspace_;
  AnalyzerForm form_;
};

struct ShownCase {
  const char* Name;
  std::function<void(Workspace&)> Change;
  bool Shown;
};

TEST_F(RealizationTracesTest, CopperSweepIsShownOnlyWhileItBelongsToTheSweepAndTheDesign) {
  const ShownCase cases[] = {
      {"shown", [](Workspace&) {}, true},
      {"not shown in the analyzer", [](Workspace& w) { w.Realization.ShownInAnalyzer = false; },
       false},
      {"copper sweep not completed", [](Workspace& w) { w.RealizationSweep.Completed = false; },
       false},
      {"ideal sweep not completed", [](Workspace& w) { w.Sweep.Completed = false; }, false},
      {"a new design", [](Workspace& w) { w.Circuit.Elements.back().Farad += 1e-12; }, false},
      {"no sections", [](Workspace& w) { w.Realization.Sections.clear(); }, false},
      {"another number of points",
       [](Workspace& w) {
         w.Sweep.SweepSteps = 50;
         w.RealizationSweep.SweepSteps = 100;
       },
       false},
      {"another frequency range",
       [](Workspace& w) { w.RealizationSweep.SweepFrequencies[kSteps] *= 1.01; }, false},
      {"slots past the last point differ",
       [](Workspace& w) { w.RealizationSweep.SweepFrequencies[kSteps + 1] = 7; }, true},
  };
  for (const ShownCase& c : cases) {
    Workspace workspace = workspace_;
    c.Change(workspace);
    const SweepData* shown = ShownRealizationSweep(workspace);
    EXPECT_EQ(shown != nullptr, c.Shown) << c.Name;
    if (shown) {
      EXPECT_EQ(shown, &workspace.RealizationSweep) << c.Name;
    }
  }
}

// The trace lines inside the plot box, where the legend's stretches of the pens lie right of it.
std::vector<SurfaceCall> BoxLines(const RecordingSurface& surface, int width) {
  std::vector<SurfaceCall> lines;
  for (const SurfaceCall& line : surface.Lines()) {
    if (line.Width == width && line.X0 < 101 && line.X1 < 101) lines.push_back(line);
  }
  return lines;
}

// The lines of a colour whose both ends satisfy `on`.
template <typename On>
std::vector<SurfaceCall> Where(const std::vector<SurfaceCall>& lines, int colour, On on) {
  std::vector<SurfaceCall> picked;
  for (const SurfaceCall& line : lines) {
    if (line.Colour == colour && on(line.X0, line.Y0) && on(line.X1, line.Y1)) {
      picked.push_back(line);
    }
  }
  return picked;
}

// Their length on a surface of that scale.
double LengthOf(const std::vector<SurfaceCall>& lines, const DashScale& scale) {
  double length = 0;
  for (const SurfaceCall& l : lines) {
    length += std::hypot((l.X1 - l.X0) * scale.XStretch, l.Y1 - l.Y0);
  }
  return length;
}

// Dashes of 1.2 % of the surface's height and gaps of 0.8 %: 60 % of a trace is drawn.
constexpr double kDrawnPart = 0.6;

struct DashCase {
  const char* Name;
  std::vector<LineSegment> Trace;
  double XStretch;
  // The drawn stretches along x, pieces that meet joined.
  std::vector<std::pair<double, double>> Drawn;
};

// On a surface 100 units high: dashes of 1.2, gaps of 0.8.
TEST(DashPieces, DashesRunOnAlongTheTraceAndStartAgainAfterABreak) {
  auto steps = [](double from, double to, int count) {
    std::vector<LineSegment> trace;
    for (int k = 0; k < count; ++k) {
      trace.push_back({from + (to - from) * k / count, 5, from + (to - from) * (k + 1) / count, 5});
    }
    return trace;
  };
  const std::vector<std::pair<double, double>> fiveDashes{
      {0, 1.2}, {2, 3.2}, {4, 5.2}, {6, 7.2}, {8, 9.2}};
  std::vector<LineSegment> broken = steps(0, 3, 3);
  broken.push_back({10, 5, 13, 5});
  const DashCase cases[] = {
      {"one segment", {{0, 5, 10, 5}}, 1, fiveDashes},
      {"short segments that meet", steps(0, 10, 25), 1, fiveDashes},
      {"x units twice as long",
       {{0, 5, 5, 5}},
       2,
       {{0, 0.6}, {1, 1.6}, {2, 2.6}, {3, 3.6}, {4, 4.6}}},
      {"a break starts a dash", broken, 1, {{0, 1.2}, {2, 3}, {10, 11.2}, {12, 13}}},
      {"a segment of no length", {{1, 5, 1, 5}}, 1, {}},
  };
  for (const DashCase& c : cases) {
    const std::vector<LineSegment> pieces = DashPieces(c.Trace, {100, c.XStretch});
    std::vector<std::pair<double, double>> drawn;
    for (const LineSegment& p : pieces) {
      EXPECT_EQ(p.Y0, 5) << c.Name;
      EXPECT_EQ(p.Y1, 5) << c.Name;
      if (!drawn.empty() && std::abs(drawn.back().second - p.X0) < 1e-9) {
        drawn.back().second = p.X1;
      } else {
        drawn.emplace_back(p.X0, p.X1);
      }
    }
    ASSERT_EQ(drawn.size(), c.Drawn.size()) << c.Name;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].first, c.Drawn[i].first, 1e-9) << c.Name << " " << i;
      EXPECT_NEAR(drawn[i].second, c.Drawn[i].second, 1e-9) << c.Name << " " << i;
    }
  }
}

TEST_F(RealizationTracesTest, PlotDrawsEachTickedTraceOfTheCopperDashedInItsColour) {
  RecordingSurface surface;
  DrawTraces(workspace_, form_, surface, PlotMedium::Screen);
  const auto lines = BoxLines(surface, 2);
  const DashScale scale = DashScaleOf(surface.Aspect, kPlotFrameWide, kPlotFrameHigh);
  const struct {
    SParameter Trace;
    double Magnitude;
  } traces[] = {{S11, 0.3}, {S21, 0.8}};
  std::size_t drawn = 0;
  for (const auto& t : traces) {
    const int colour = ScreenTraceColour(t.Trace);
    auto at = [](double y) { return [y](double, double v) { return std::abs(v - y) < 1e-9; }; };
    const auto ideal = Where(lines, colour, at(100 * t.Magnitude));
    const auto copper = Where(lines, colour, at(50 * t.Magnitude));
    EXPECT_EQ(ideal.size(), std::size_t{kSteps}) << TraceName(t.Trace);
    for (const SurfaceCall& line : copper) EXPECT_EQ(line.Style, LineStyle::Solid);
    // The copper spans the whole sweep, 60 % of it drawn.
    ASSERT_FALSE(copper.empty()) << TraceName(t.Trace);
    EXPECT_NEAR(copper.front().X0, 0, 1e-9);
    EXPECT_NEAR(LengthOf(copper, scale), kDrawnPart * 100 * scale.XStretch, 1.5);
    drawn += ideal.size() + copper.size();
  }
  EXPECT_EQ(drawn, lines.size()) << "every line is one of the four traces";
  // The ideal traces come first, the copper's over them.
  EXPECT_NEAR(lines.front().Y0, 30, 1e-9);
  EXPECT_NEAR(lines.back().Y0, 40, 1e-9);
}

TEST_F(RealizationTracesTest, PaperTracesOfTheCopperAreWideGreyInTheIdealStyle) {
  workspace_.Analyzer.Traces = {true, true, true, true};
  RecordingSurface surface;
  DrawTraces(workspace_, form_, surface, PlotMedium::Paper);
  const auto ideal = BoxLines(surface, 1);
  const auto copper = BoxLines(surface, 2);
  ASSERT_EQ(ideal.size(), 4u * kSteps);
  ASSERT_EQ(copper.size(), 4u * kSteps);
  for (std::size_t i = 0; i < copper.size(); ++i) {
    EXPECT_EQ(ideal[i].Colour, kForeground);
    EXPECT_EQ(copper[i].Colour, 8) << "grey";
    EXPECT_EQ(copper[i].Style, ideal[i].Style);
  }
  // The four styles of the ticked traces carry over, one per trace.
  EXPECT_EQ(copper[0].Style, LineStyle::Dash) << "S11 after S21";
  EXPECT_EQ(copper[kSteps].Style, LineStyle::Solid) << "S21";
  EXPECT_EQ(copper[2 * kSteps].Style, LineStyle::Dot) << "S12";
  EXPECT_EQ(copper[3 * kSteps].Style, LineStyle::DashDot) << "S22";
}

TEST_F(RealizationTracesTest, PlotLegendNamesBothSetsBelowTheTraceRows) {
  const struct {
    PlotMedium Medium;
    double Drop;  // how far a sample lies below its text's top
    int IdealWidth;
    int CopperWidth;
    int CopperColour;
    bool CopperDashed;
  } media[] = {
      {PlotMedium::Screen, 4, 2, 2, kForeground, true},
      {PlotMedium::Paper, 1, 1, 2, 8, false},
  };
  for (const auto& m : media) {
    RecordingSurface surface;
    DrawLegend(workspace_.Analyzer, surface, m.Medium);
    DrawSetLegend(workspace_, surface, m.Medium);
    const auto texts = surface.Texts();
    const auto lines = surface.Lines();
    ASSERT_EQ(texts.size(), 4u);
    ASSERT_GE(lines.size(), 4u);
    // Text height 5: the first trace row at 75, the next trace above, the two sets below.
    EXPECT_EQ(texts[0].Text, "MAG[S11]");
    EXPECT_EQ(texts[0].Y0, 75);
    EXPECT_EQ(texts[1].Y0, 82.5);
    EXPECT_EQ(texts[2].Text, "ideal lines");
    EXPECT_EQ(texts[2].Y0, 67.5);
    EXPECT_EQ(texts[3].Text, "microstrip");
    EXPECT_EQ(texts[3].Y0, 60);
    const SurfaceCall& ideal = lines[2];
    EXPECT_EQ(ideal.X0, 105);
    EXPECT_EQ(ideal.X1, 110);
    EXPECT_EQ(ideal.Y0, 67.5 - m.Drop);
    EXPECT_EQ(ideal.Width, m.IdealWidth);
    EXPECT_EQ(ideal.Style, LineStyle::Solid);
    EXPECT_EQ(ideal.Colour, kForeground);
    // The copper's sample: dashes between 105 and 110 on the screen, one grey line on paper.
    const std::vector<SurfaceCall> copper(lines.begin() + 3, lines.end());
    EXPECT_EQ(copper.size() > 1, m.CopperDashed);
    EXPECT_EQ(copper.front().X0, 105);
    for (const SurfaceCall& line : copper) {
      EXPECT_EQ(line.Y0, 60 - m.Drop);
      EXPECT_LE(line.X1, 110);
      EXPECT_EQ(line.Width, m.CopperWidth);
      EXPECT_EQ(line.Colour, m.CopperColour);
      EXPECT_EQ(line.Style, LineStyle::Solid);
    }
  }
  workspace_.Analyzer.Traces = {false, false, false, false};
  RecordingSurface none;
  DrawSetLegend(workspace_, none, PlotMedium::Screen);
  EXPECT_TRUE(none.Calls.empty()) << "no trace ticked: no traces of either set";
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

TEST_F(RealizationTracesTest, StaleOrHiddenCopperLeavesEveryPictureAsWithoutARealization) {
  const struct {
    const char* Name;
    Picture Draw;
  } pictures[] = {
      {"plot", [](Workspace& w, const AnalyzerForm& f, Surface& s) { RedrawPlot(w, f, s); }},
      {"delay", [](Workspace& w, const AnalyzerForm&, Surface& s) { RedrawDelayPlot(w, s); }},
      {"smith", [](Workspace& w, const AnalyzerForm&, Surface& s) { RedrawSmithChart(w, s); }},
  };
  const ShownCase states[] = {
      {"a new design", [](Workspace& w) { w.Circuit.Elements.back().Farad += 1e-12; }, false},
      {"hidden", [](Workspace& w) { w.Realization.ShownInAnalyzer = false; }, false},
      {"copper sweep of other points",
       [](Workspace& w) { w.RealizationSweep.SweepFrequencies[0] *= 2; }, false},
      {"shown", [](Workspace&) {}, true},
  };
  Workspace without = workspace_;
  without.Realization = {};
  without.RealizationSweep = {};
  for (const auto& picture : pictures) {
    const DrawingRecord plain = Record(picture.Draw, without, form_);
    for (const ShownCase& state : states) {
      Workspace workspace = workspace_;
      state.Change(workspace);
      const bool same = Record(picture.Draw, workspace, form_) == plain;
      EXPECT_EQ(same, !state.Shown) << picture.Name << ", " << state.Name;
    }
  }
}

TEST_F(RealizationTracesTest, CopperTracesAreDrawnWithTheTracesNotTheLayerUnderThem) {
  struct Parts {
    DrawingRecord Under, Traces;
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
    });
    return recorded;
  };
  Workspace hidden = workspace_;
  hidden.Realization.ShownInAnalyzer = false;
  const Parts shown = parts(workspace_);
  const Parts plain = parts(hidden);
  EXPECT_TRUE(shown.Under == plain.Under);
  EXPECT_FALSE(shown.Traces == plain.Traces);
}

TEST_F(RealizationTracesTest, DelayViewDrawsTheCopperDelayOnAnAxisHoldingBoth) {
  workspace_.Analyzer.Traces = {false, true, true, false};
  const std::optional<DelayAxis> axis = DelayPlotAxis(workspace_);
  ASSERT_TRUE(axis);
  EXPECT_STREQ(axis->Unit.Name, "ns");
  EXPECT_LE(axis->Low, 1.0);
  EXPECT_GE(axis->High, 2.0);

  RecordingSurface surface;
  DrawDelayPlot(workspace_, surface, PlotMedium::Screen);
  const auto lines = BoxLines(surface, 2);
  const double span = axis->High - axis->Low;
  auto at = [&](double nanoseconds) {
    const double y = 100 * (nanoseconds - axis->Low) / span;
    return [y](double, double v) { return std::abs(v - y) < 1e-6; };
  };
  const DashScale scale = DashScaleOf(surface.Aspect, kPlotFrameWide, kPlotFrameHigh);
  for (SParameter trace : {S21, S12}) {
    const int colour = ScreenTraceColour(trace);
    EXPECT_EQ(Where(lines, colour, at(1)).size(), std::size_t{kSteps}) << TraceName(trace);
    const auto copper = Where(lines, colour, at(2));
    EXPECT_NEAR(LengthOf(copper, scale), kDrawnPart * 100 * scale.XStretch, 1.5)
        << TraceName(trace);
  }
  auto top = [&](const std::string& text) { return surface.TextCall(text).Y0; };
  EXPECT_GT(top("Delay[S12]"), top("ideal lines"));
  EXPECT_GT(top("ideal lines"), top("microstrip"));
}

TEST_F(RealizationTracesTest, SmithChartDrawsTheCopperLociDashedAndKeepsItsMarkers) {
  workspace_.Analyzer.Traces = {true, false, false, true};
  Workspace hidden = workspace_;
  hidden.Realization.ShownInAnalyzer = false;
  // Text of about the chart's own size.
  RecordingSurface plain;
  plain.CharWidth = 0.03;
  plain.TextHigh = 0.06;
  RecordingSurface surface = plain;
  DrawSmithChart(hidden, plain, PlotMedium::Screen);
  DrawSmithChart(workspace_, surface, PlotMedium::Screen);

  // The markers are one pixel wide crosses in the traces' colours, on the ideal loci only.
  auto markerLines = [](const RecordingSurface& s) {
    std::size_t count = 0;
    for (const SurfaceCall& line : s.Lines()) {
      count += line.Width == 1 && line.Colour != kForeground ? 1 : 0;
    }
    return count;
  };
  EXPECT_EQ(markerLines(surface), markerLines(plain));

  // Each locus is an arc of its magnitude from 30 to 80 degrees, the copper's of half of it.
  const struct {
    SParameter Trace;
    double Magnitude;
  } traces[] = {{S11, 0.3}, {S22, 0.4}};
  const UserBox box = SmithCoordinates({surface.Aspect, 1});
  const DashScale scale{box.Top - box.Bottom, 1};
  std::vector<SurfaceCall> loci;
  for (const SurfaceCall& line : surface.Lines()) {
    if (line.Width == 2 && line.Y0 > box.Bottom + 0.5) loci.push_back(line);
  }
  for (const auto& t : traces) {
    auto onArc = [](double radius) {
      return [radius](double x, double y) {
        const double degrees = std::atan2(y, x) * 180 / std::numbers::pi;
        return std::abs(std::hypot(x, y) - radius) < 1e-6 && degrees > 29.99 && degrees < 80.01;
      };
    };
    const int colour = ScreenTraceColour(t.Trace);
    EXPECT_EQ(Where(loci, colour, onArc(t.Magnitude)).size(), std::size_t{kSteps});
    const auto copper = Where(loci, colour, onArc(0.5 * t.Magnitude));
    // The arc of 50 degrees, within a dash of where its last period ends.
    const double arc = 0.5 * t.Magnitude * 50 * std::numbers::pi / 180;
    EXPECT_NEAR(LengthOf(copper, scale), kDrawnPart * arc, 0.012 * scale.UnitsHigh)
        << TraceName(t.Trace);
  }
  // A second legend row under the first names both sets.
  const SurfaceCall markers = surface.TextCall("Markers - GHZ");
  const SurfaceCall ideal = surface.TextCall("ideal lines");
  const SurfaceCall copper = surface.TextCall("microstrip");
  EXPECT_LT(ideal.Y0, markers.Y0);
  EXPECT_EQ(copper.Y0, ideal.Y0);
  EXPECT_GT(copper.X0, ideal.X0);
  EXPECT_GT(copper.Y0 - surface.TextHigh, -1.5) << "inside the chart's frame";
}

}  // namespace
}  // namespace qelmor
