#include "analyzer/Plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/RecordingSurface.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::RecordingSurface;
using testing::ScriptedDialogs;
using testing::SurfaceCall;
using Kind = SurfaceCall::Kind;

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = MakeStartupWorkspace();
    workspace_.Design.PlotTitle = "Plot";
    AnalyzerSettings& settings = workspace_.Analyzer;
    settings.PlotStart = 0.1;
    settings.PlotStop = 2.5;
    settings.PlotUnit = "GHZ";
    settings.PlotScale = 1e9;
    form_.MinYtxt = "-20";
    form_.MaxYtxt = "0";
  }

  // A one-segment sweep on a 0..100 Hz axis in "ANG" format, where y is the angle itself.
  void SetSegment(double x0, double y0, double x1, double y1) {
    AnalyzerSettings& settings = workspace_.Analyzer;
    settings.PlotFormat = "ANG";
    settings.PlotStart = 0;
    settings.PlotStop = 100;
    settings.PlotScale = 1;
    settings.Traces = {true, false, false, false};
    form_.MinYtxt = "0";
    form_.MaxYtxt = "100";
    workspace_.Sweep.SweepSteps = 1;
    workspace_.Sweep.SweepFrequencies[0] = x0;
    workspace_.Sweep.SweepFrequencies[1] = x1;
    workspace_.Sweep.SweepResult[S11][0].AngleDegrees = y0;
    workspace_.Sweep.SweepResult[S11][1].AngleDegrees = y1;
  }

  // A short sweep on every trace, inside the 0.1..2.5 GHz dB plot.
  void SetFourTraces() {
    workspace_.Sweep.SweepSteps = 2;
    for (int i = 0; i <= 2; ++i) {
      workspace_.Sweep.SweepFrequencies[i] = (0.5 + i * 0.5) * 1e9;
      for (int s = S11; s <= S22; ++s) workspace_.Sweep.SweepResult[s][i].Magnitude = 0.5;
    }
  }

  Workspace workspace_;
  AnalyzerForm form_;
  RecordingSurface surface_;
};

std::vector<double> DottedRows(const RecordingSurface& surface) {
  std::vector<double> rows;
  for (const SurfaceCall& line : surface.Lines()) {
    if (line.Style == LineStyle::Dot && line.Y0 == line.Y1) rows.push_back(line.Y0);
  }
  return rows;
}

std::vector<double> DottedColumns(const RecordingSurface& surface) {
  std::vector<double> columns;
  for (const SurfaceCall& line : surface.Lines()) {
    if (line.Style == LineStyle::Dot && line.X0 == line.X1) columns.push_back(line.X0);
  }
  return columns;
}

struct GridCase {
  double Count;
  std::vector<double> Rows;
};

TEST_F(PlotTest, HorizontalGridRoundsHalvesToEven) {
  const GridCase cases[] = {
      {8, {12, 25, 38, 50, 62, 75, 88, 100}},
      {3, {33, 67, 100}},
      {2.5, {40, 80}},
      {3.5, {29, 57, 86, 114}},
      {0, {}},
      // Counts above 10 are refused by the Sweep, but a refused Sweep leaves them stored and a
      // title change draws them as they stand; only a count too large to draw is left out.
      {11, {9, 18, 27, 36, 45, 55, 64, 73, 82, 91, 100}},
      {1e9, {}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.Count);
    RecordingSurface surface;
    workspace_.Analyzer.GridLinesX = 0;
    workspace_.Analyzer.GridLinesY = c.Count;
    DrawAxes(workspace_, surface, PlotMedium::Screen);
    EXPECT_EQ(DottedRows(surface), c.Rows);
    // Each grid line has its solid tick left of the box.
    for (double y : c.Rows) {
      const auto lines = surface.Lines();
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const SurfaceCall& l) {
        return l.X0 == -1 && l.X1 == 0 && l.Y0 == y && l.Style == LineStyle::Solid;
      }));
    }
  }
}

TEST_F(PlotTest, VerticalGridIsNotRounded) {
  workspace_.Analyzer.GridLinesY = 0;
  workspace_.Analyzer.GridLinesX = 3.5;
  DrawAxes(workspace_, surface_, PlotMedium::Screen);
  const std::vector<double> columns = DottedColumns(surface_);
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_DOUBLE_EQ(columns[0], 100 / 3.5);
  EXPECT_NEAR(columns[3], 114.2857, 1e-4);

  RecordingSurface ten;
  workspace_.Analyzer.GridLinesX = 10;
  DrawAxes(workspace_, ten, PlotMedium::Screen);
  EXPECT_EQ(DottedColumns(ten), (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

struct TextPlace {
  std::string Text;
  double X, ScreenY, PaperY;
};

TEST_F(PlotTest, AxesTextsSitAtTheirPlacesOnScreenAndPaper) {
  // Texts are 2 units a character wide and 5 high.
  const TextPlace places[] = {
      {"Plot", 46, 120, 100}, {"-20.0", -13, 7.5, -2.5},       {"0.0", -9, 107.5, 97.5},
      {"0.1000", -6, -2, -2}, {"Frequency - GHZ", 35, -2, -2}, {"2.5000", 94, -2, -2},
  };
  workspace_.Analyzer.PlotMinY = -20;
  workspace_.Analyzer.PlotMaxY = 0;
  RecordingSurface paper;
  DrawAxes(workspace_, surface_, PlotMedium::Screen);
  DrawAxes(workspace_, paper, PlotMedium::Paper);
  for (const TextPlace& place : places) {
    SCOPED_TRACE(place.Text);
    const SurfaceCall screenText = surface_.TextCall(place.Text);
    const SurfaceCall paperText = paper.TextCall(place.Text);
    ASSERT_EQ(screenText.What, Kind::Text);
    ASSERT_EQ(paperText.What, Kind::Text);
    EXPECT_DOUBLE_EQ(screenText.X0, place.X);
    EXPECT_DOUBLE_EQ(screenText.Y0, place.ScreenY);
    EXPECT_DOUBLE_EQ(paperText.X0, place.X);
    EXPECT_DOUBLE_EQ(paperText.Y0, place.PaperY);
  }
  const SurfaceCall& coordinates = surface_.Calls.front();
  EXPECT_EQ(coordinates.What, Kind::Coordinates);
  EXPECT_EQ((std::vector<double>{coordinates.X0, coordinates.Y0, coordinates.X1, coordinates.Y1}),
            (std::vector<double>{-25, 120, 140, -15}));
  for (const SurfaceCall& line : surface_.Lines()) {
    EXPECT_EQ(line.Width, 1);
    EXPECT_EQ(line.Colour, kForeground);
  }
}

struct ClipCase {
  const char* Name;
  double X0, Y0, X1, Y1;
  std::vector<double> Drawn;  // x0, y0, x1, y1, or empty when nothing is drawn
};

TEST_F(PlotTest, SegmentsAreClippedInYOnly) {
  const ClipCase cases[] = {
      {"inside", 10, 50, 20, 60, {10, 50, 20, 60}},
      {"edges count as inside", 10, 0, 20, 100, {10, 0, 20, 100}},
      {"up through the top", 10, 50, 20, 150, {10, 50, 15, 100}},
      {"down through the bottom", 10, 50, 20, -50, {10, 50, 15, 0}},
      {"in from above", 10, 150, 20, 50, {15, 100, 20, 50}},
      {"in from below", 10, -50, 20, 50, {15, 0, 20, 50}},
      {"across the whole box", 10, -50, 20, 150, {}},
      {"left of the plot start", -5, 50, 5, 50, {}},
      {"right of the plot stop", 95, 50, 105, 50, {}},
      {"above the box", 10, 120, 20, 130, {}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingSurface surface;
    SetSegment(c.X0, c.Y0, c.X1, c.Y1);
    DrawTraces(workspace_, form_, surface, PlotMedium::Screen);
    const auto lines = surface.Lines();
    if (c.Drawn.empty()) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].X0, c.Drawn[0], 1e-9);
    EXPECT_NEAR(lines[0].Y0, c.Drawn[1], 1e-9);
    EXPECT_NEAR(lines[0].X1, c.Drawn[2], 1e-9);
    EXPECT_NEAR(lines[0].Y1, c.Drawn[3], 1e-9);
    EXPECT_EQ(lines[0].Width, 2);
    EXPECT_EQ(lines[0].Style, LineStyle::Solid);
    EXPECT_EQ(lines[0].Colour, 11);
  }
}

TEST_F(PlotTest, ValuesFollowThePlotFormat) {
  struct FormatCase {
    std::string Format, Min, Max;
    double MinValue;
    PolarValue First, Second;
    double Y0, Y1;
  };
  const FormatCase cases[] = {
      // A magnitude of 0 is -220 dB.
      {"dB", "-300", "0", -300, {0, 0}, {1, 0}, 80.0 / 3, 100},
      {"MAG", "0", "0.2", 0, {0, 0}, {0.1, 0}, 0, 50},
      {"ANG", "-180", "180", -180, {1, -90}, {1, 90}, 25, 75},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.Format);
    RecordingSurface surface;
    SetSegment(10, 0, 20, 0);
    workspace_.Analyzer.PlotFormat = c.Format;
    form_.MinYtxt = c.Min;
    form_.MaxYtxt = c.Max;
    workspace_.Sweep.SweepResult[S11][0] = c.First;
    workspace_.Sweep.SweepResult[S11][1] = c.Second;
    DrawTraces(workspace_, form_, surface, PlotMedium::Screen);
    const auto lines = surface.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].Y0, c.Y0, 1e-6);
    EXPECT_NEAR(lines[0].Y1, c.Y1, 1e-6);
    EXPECT_EQ(workspace_.Analyzer.PlotMinY, -20) << "drawing the traces stores nothing";
  }
}

TEST_F(PlotTest, EqualYBoxesLeaveTheTracesOut) {
  SetSegment(10, 50, 20, 60);
  form_.MinYtxt = "7";
  form_.MaxYtxt = "7";
  DrawTraces(workspace_, form_, surface_, PlotMedium::Screen);
  EXPECT_TRUE(surface_.Lines().empty());
}

TEST_F(PlotTest, ScreenTracesTakeTheirPaletteColours) {
  SetFourTraces();
  workspace_.Analyzer.Traces = {true, true, true, true};
  DrawTraces(workspace_, form_, surface_, PlotMedium::Screen);
  std::vector<int> colours;
  for (const SurfaceCall& line : surface_.Lines()) colours.push_back(line.Colour);
  EXPECT_EQ(colours, (std::vector<int>{11, 11, 12, 12, 13, 13, 14, 14}));
}

TEST_F(PlotTest, EachTickedTraceIsOneCallOfItsClippedSegments) {
  SetFourTraces();
  workspace_.Analyzer.Traces = {true, true, false, true};
  // S21 leaves the top of the box after its first point: one clipped segment, one left out.
  workspace_.Sweep.SweepResult[S21][1].Magnitude = 10;
  workspace_.Sweep.SweepResult[S21][2].Magnitude = 10;
  DrawTraces(workspace_, form_, surface_, PlotMedium::Screen);
  EXPECT_EQ(surface_.LineBatches, (std::vector<std::size_t>{2, 1, 2}));
  std::vector<int> colours;
  for (const SurfaceCall& line : surface_.Lines()) colours.push_back(line.Colour);
  EXPECT_EQ(colours, (std::vector<int>{11, 11, 12, 14, 14}));
}

struct StyleCase {
  std::array<bool, 4> Ticked;
  std::vector<LineStyle> Styles;  // per ticked trace, in the order S11, S21, S12, S22
};

TEST_F(PlotTest, PaperTracesAndLegendShareOneStyleOrder) {
  using S = LineStyle;
  const StyleCase cases[] = {
      {{true, true, true, true}, {S::Dash, S::Solid, S::Dot, S::DashDot}},
      {{true, false, false, true}, {S::Solid, S::Dash}},
      {{false, true, false, false}, {S::Solid}},
      {{false, false, true, true}, {S::Solid, S::Dash}},
  };
  SetFourTraces();
  for (const StyleCase& c : cases) {
    workspace_.Analyzer.Traces = c.Ticked;
    RecordingSurface traces;
    DrawTraces(workspace_, form_, traces, PlotMedium::Paper);
    RecordingSurface legend;
    DrawLegend(workspace_.Analyzer, legend, PlotMedium::Paper);
    std::vector<LineStyle> traceStyles;
    const auto traceLines = traces.Lines();
    for (std::size_t i = 0; i < traceLines.size(); i += 2)
      traceStyles.push_back(traceLines[i].Style);
    std::vector<LineStyle> legendStyles;
    for (const SurfaceCall& line : legend.Lines()) {
      legendStyles.push_back(line.Style);
      EXPECT_EQ(line.Width, 1);
      EXPECT_EQ(line.Colour, kForeground);
    }
    EXPECT_EQ(traceStyles, c.Styles);
    EXPECT_EQ(legendStyles, c.Styles);
    for (const SurfaceCall& line : traceLines) {
      EXPECT_EQ(line.Width, 1);
      EXPECT_EQ(line.Colour, kForeground);
    }
  }
}

struct LegendCase {
  std::array<bool, 4> Ticked;
  double TextHigh;
  std::vector<std::string> Texts;
  std::vector<double> Tops;
};

TEST_F(PlotTest, LegendEntriesStackUpwardFromTheFirstTickedTrace) {
  const LegendCase cases[] = {
      {{true, false, false, false}, 5, {"dB[S11]"}, {75}},
      {{false, true, false, false}, 5, {"dB[S21]"}, {75}},
      {{true, true, false, true}, 5, {"dB[S11]", "dB[S21]", "dB[S22]"}, {75, 82.5, 90}},
      // A height of 4.5 rounds to 4.
      {{false, false, true, true}, 4.5, {"dB[S12]", "dB[S22]"}, {78, 84}},
  };
  for (const LegendCase& c : cases) {
    RecordingSurface surface;
    surface.TextHigh = c.TextHigh;
    workspace_.Analyzer.Traces = c.Ticked;
    DrawLegend(workspace_.Analyzer, surface, PlotMedium::Screen);
    const auto texts = surface.Texts();
    const auto lines = surface.Lines();
    ASSERT_EQ(texts.size(), c.Texts.size());
    ASSERT_EQ(lines.size(), c.Texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].Text, c.Texts[i]);
      EXPECT_EQ(texts[i].X0, 112);
      EXPECT_EQ(texts[i].Y0, c.Tops[i]);
      EXPECT_EQ(lines[i].X0, 105);
      EXPECT_EQ(lines[i].X1, 110);
      EXPECT_EQ(lines[i].Y0, c.Tops[i] - 4);
      EXPECT_EQ(lines[i].Width, 2);
      EXPECT_EQ(lines[i].Style, LineStyle::Solid);
    }
  }
  RecordingSurface paper;
  workspace_.Analyzer.PlotFormat = "MAG";
  workspace_.Analyzer.Traces = {false, true, false, false};
  DrawLegend(workspace_.Analyzer, paper, PlotMedium::Paper);
  EXPECT_EQ(paper.Texts().at(0).Text, "MAG[S21]");
  EXPECT_EQ(paper.Lines().at(0).Y0, 74) << "paper lines sit 1 below the text top";
}

// Index of the first call that matches, or the number of calls.
template <typename Match>
std::size_t FirstCall(const RecordingSurface& surface, Match match) {
  const auto it = std::find_if(surface.Calls.begin(), surface.Calls.end(), match);
  return static_cast<std::size_t>(it - surface.Calls.begin());
}

TEST_F(PlotTest, RedrawClearsThenDrawsAxesTracesAndLegend) {
  SetFourTraces();
  RedrawPlot(workspace_, form_, surface_);
  ASSERT_FALSE(surface_.Calls.empty());
  EXPECT_EQ(surface_.Calls[0].What, Kind::Clear);
  const std::size_t lastAxisText =
      FirstCall(surface_, [](const SurfaceCall& c) { return c.Text == "2.5000"; });
  const std::size_t firstTrace = FirstCall(
      surface_, [](const SurfaceCall& c) { return c.What == Kind::Line && c.Colour == 11; });
  const std::size_t legend =
      FirstCall(surface_, [](const SurfaceCall& c) { return c.Text == "dB[S11]"; });
  EXPECT_LT(lastAxisText, firstTrace);
  EXPECT_LT(firstTrace, legend);
  EXPECT_LT(legend, surface_.Calls.size());
}

class FakePrinter : public PlotPrinter {
 public:
  bool HasPrinter = true;
  bool EndSucceeds = true;
  int Ended = 0;
  RecordingSurface Page;
  Surface* BeginDocument() override { return HasPrinter ? &Page : nullptr; }
  bool EndDocument() override {
    ++Ended;
    return EndSucceeds;
  }
};

TEST_F(PlotTest, PrintingDrawsAxesLegendAndTracesOnOnePage) {
  SetFourTraces();
  FakePrinter printer;
  ScriptedDialogs dialogs;
  PrintPlot(workspace_, form_, printer, dialogs);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_EQ(printer.Ended, 1);
  const RecordingSurface& page = printer.Page;
  EXPECT_EQ(page.TextCall("Plot").Y0, 100);
  const std::size_t legend =
      FirstCall(page, [](const SurfaceCall& c) { return c.Text == "dB[S21]"; });
  const std::size_t lastAxisText =
      FirstCall(page, [](const SurfaceCall& c) { return c.Text == "2.5000"; });
  const std::size_t firstTrace = FirstCall(page, [](const SurfaceCall& c) {
    return c.What == Kind::Line && c.X0 > 0 && c.X0 < 100 && c.Style == LineStyle::Dash;
  });
  EXPECT_LT(lastAxisText, legend);
  EXPECT_LT(legend, firstTrace);
  EXPECT_LT(firstTrace, page.Calls.size());
}

TEST_F(PlotTest, PrinterFailuresAreReported) {
  const RecordedMessage failure{"QELMOR", "Please check your printer or printer connection"};
  FakePrinter missing;
  missing.HasPrinter = false;
  ScriptedDialogs noPrinter;
  PrintPlot(workspace_, form_, missing, noPrinter);
  EXPECT_EQ(noPrinter.Messages, std::vector<RecordedMessage>{failure});
  EXPECT_EQ(missing.Ended, 0);

  FakePrinter failing;
  failing.EndSucceeds = false;
  ScriptedDialogs endFails;
  PrintPlot(workspace_, form_, failing, endFails);
  EXPECT_EQ(endFails.Messages, std::vector<RecordedMessage>{failure});
}

// Y boxes edited after the Sweep scale the traces at once; the axis labels follow from the next
// drawing on, on the screen and on paper alike.
TEST_F(PlotTest, TheAxisLabelsFollowEditedYBoxesOneDrawingLater) {
  SetFourTraces();
  form_.MinYtxt = "-40";
  form_.MaxYtxt = "10";
  const auto labels = [](const RecordingSurface& surface) {
    return std::make_pair(surface.TextCall("-20.0").What == Kind::Text,
                          surface.TextCall("-40.0").What == Kind::Text);
  };
  RedrawPlot(workspace_, form_, surface_);
  EXPECT_EQ(labels(surface_), std::make_pair(true, false));
  // 0.5 is -6.02 dB: 68 % up the -40..10 range.
  const std::size_t trace = FirstCall(
      surface_, [](const SurfaceCall& c) { return c.What == Kind::Line && c.Colour == 11; });
  ASSERT_LT(trace, surface_.Calls.size());
  EXPECT_NEAR(surface_.Calls[trace].Y0, (MagnitudeDb(0.5) + 40) / 50 * 100, 1e-9);
  RecordingSurface next;
  RedrawPlot(workspace_, form_, next);
  EXPECT_EQ(labels(next), std::make_pair(false, true));

  workspace_.Analyzer.PlotMinY = -20;
  workspace_.Analyzer.PlotMaxY = 0;
  FakePrinter printer;
  ScriptedDialogs dialogs;
  PrintPlot(workspace_, form_, printer, dialogs);
  EXPECT_EQ(workspace_.Analyzer.PlotMinY, -40);
  EXPECT_EQ(workspace_.Analyzer.PlotMaxY, 10);
}

}  // namespace
}  // namespace qelmor
