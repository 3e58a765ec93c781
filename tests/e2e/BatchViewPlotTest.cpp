// The batch tool's --plot of the analyzer's other views: the group delay view and the Smith
// chart, drawn as the views draw them, and the main plot's options refused where a view has no
// use for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/DelayPlot.h"
#include "analyzer/Simulation.h"
#include "analyzer/SmithChart.h"
#include "analyzer/SvgSurface.h"
#include "e2e/ProgramRun.h"
#include "support/ScriptedDesign.h"
#include "support/ScriptedDialogs.h"
#include "support/XmlCheck.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

struct ViewCase {
  std::string Name;
  Arguments Options;
  std::vector<std::string> Present;
  std::vector<std::string> Absent;
};

class BatchViewPlotTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(BatchViewPlotTest, DrawsTheViewAsAnSvgDocument) {
  const ViewCase& c = GetParam();
  ScratchDirectory dir;
  const ProgramResult run = RunBatch(LowPassPlotArguments(dir, c.Options));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  const std::string svg = ReadFileBytes(dir.File("plot.svg"));
  ASSERT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg ")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\r\n"));
  std::string problem;
  EXPECT_TRUE(WellFormedXml(svg, problem)) << problem;
  for (const std::string& text : c.Present) EXPECT_NE(svg.find(text), std::string::npos) << text;
  for (const std::string& text : c.Absent) EXPECT_EQ(svg.find(text), std::string::npos) << text;
}

// Trace colours: S11 light cyan, S21 light red, S12 light magenta, S22 light yellow, width 2.
INSTANTIATE_TEST_SUITE_P(
    Views, BatchViewPlotTest,
    ::testing::Values(
        ViewCase{"DelayOfTheTransmission",
                 {"--plot-format", "delay"},
                 {">Group Delay - ps</text>", ">Delay[S21]</text>", ">Frequency - GHZ</text>",
                  ">0.1000</text>", ">2.5000</text>", "stroke=\"#FF0000\" stroke-width=\"2\""},
                 {"Delay[S12]", "#00FFFF", "dB[", "No group delay"}},
        // The reflections ticked by default are not the delay view's; S12 is.
        ViewCase{"DelayOfBothTransmissionsInTheirXRange",
                 {"--plot-format", "delay", "--traces", "s11,s12", "--plot-start", "500MHz",
                  "--plot-stop", "1500", "--plot-unit", "MHZ", "--grid-x", "5"},
                 {">Delay[S21]</text>", ">Delay[S12]</text>", ">Frequency - MHZ</text>",
                  ">500.0000</text>", ">1500.0000</text>", "stroke=\"#FF00FF\" stroke-width=\"2\""},
                 {"#00FFFF", ">0.1000</text>"}},
        ViewCase{"SmithChartOfTheInput",
                 {"--plot-format", "smith"},
                 {">0.2</text>", ">5</text>", ">j0.5</text>", ">-j2</text>", ">S11 (50 ohm)</text>",
                  ">Markers - GHZ</text>", ">0.1000</text>", ">2.5000</text>",
                  "stroke=\"#00FFFF\" stroke-width=\"2\""},
                 {"S22 (", "#FF0000", "Frequency -", "dB["}},
        // Each reflection on its own port's reference, the markers in the plot unit.
        ViewCase{"SmithChartOfBothPortsInMegahertz",
                 {"--plot-format", "smith", "--rl", "100", "--traces", "s11,s22", "--plot-unit",
                  "MHZ", "--title", "Both ports"},
                 {">S11 (50 ohm)</text>", ">S22 (100 ohm)</text>", ">Markers - MHZ</text>",
                  ">100.0000</text>", ">2500.0000</text>", ">Both ports</text>",
                  "stroke=\"#FFFF00\" stroke-width=\"2\""},
                 {"Markers - GHZ", "QELMOR Filter Program"}},
        // The last --plot-format wins, and with it the main plot's options.
        ViewCase{"MainPlotAfterAView",
                 {"--plot-format", "smith", "--plot-format", "mag", "--y-max", "2"},
                 {">MAG[S21]</text>", ">2.0</text>"},
                 {"Markers -", "Group Delay"}}),
    [](const auto& info) { return info.param.Name; });

// The tool's picture is the one the view draws on an SvgSurface for the same design and sweep.
TEST(BatchViewPlot, IsWhatTheViewDrawsInProcess) {
  const struct {
    std::string Format;
    std::function<void(const Workspace&, SvgSurface&)> Redraw;
  } views[] = {
      {"delay", [](const Workspace& w, SvgSurface& svg) { RedrawDelayPlot(w, svg); }},
      {"smith", [](const Workspace& w, SvgSurface& svg) { RedrawSmithChart(w, svg); }},
  };
  for (const auto& view : views) {
    std::vector<RecordedMessage> messages;
    Workspace workspace =
        Synthesize({.Boxes = {.LoadText = "75", .OrderText = "3"}, .Prompts = {"1E9"}}, messages);
    ASSERT_TRUE(messages.empty()) << messages.front().Text;
    PrepareSimulation(workspace);
    const AnalyzerForm form = LoadAnalyzerDefaults(workspace);
    workspace.Analyzer.Traces = {true, true, true, true};
    ScriptedDialogs analyzer;
    ASSERT_TRUE(SweepClicked(workspace, analyzer, form, {}));
    SvgSurface expected;
    view.Redraw(workspace, expected);

    ScratchDirectory dir;
    const ProgramResult run = RunBatch(LowPassPlotArguments(
        dir, {"--rl", "75", "--traces", "s11,s21,s12,s22", "--plot-format", view.Format}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(ReadFileBytes(dir.File("plot.svg")), expected.Document()) << view.Format;
  }
}

// An option of the main plot that the view has no use for is refused before anything runs.
TEST(BatchViewPlot, RefusesTheOptionsTheViewDoesNotUse) {
  const struct {
    Arguments Options;
    std::string Problem;
  } cases[] = {
      {{"--plot-format", "delay", "--y-min", "-40"},
       "--y-min is for --plot-format mag, db or ang, not delay"},
      {{"--y-max", "10", "--plot-format", "delay"},
       "--y-max is for --plot-format mag, db or ang, not delay"},
      {{"--plot-format", "delay", "--grid-y", "4"},
       "--grid-y is for --plot-format mag, db or ang, not delay"},
      {{"--plot-format", "smith", "--y-min", "0"},
       "--y-min is for --plot-format mag, db or ang, not smith"},
      {{"--plot-format", "smith", "--grid-y", "4"},
       "--grid-y is for --plot-format mag, db or ang, not smith"},
      {{"--plot-format", "db", "--plot-format", "smith", "--grid-x", "5"},
       "--grid-x is for --plot-format mag, db, ang or delay, not smith"},
      {{"--plot-format", "smith", "--plot-start", "0.5"},
       "--plot-start is for --plot-format mag, db, ang or delay, not smith"},
      {{"--plot-format", "smith", "--plot-stop", "2"},
       "--plot-stop is for --plot-format mag, db, ang or delay, not smith"},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    const ProgramResult run = RunBatch(LowPassPlotArguments(dir, c.Options));
    EXPECT_EQ(run.ExitStatus, 64) << run.Err;
    EXPECT_EQ(run.Err,
              "qelmor-batch: " + c.Problem + "\r\nTry qelmor-batch --help for the options.\r\n");
    EXPECT_TRUE(dir.Entries().empty()) << c.Problem;
  }
}

}  // namespace
}  // namespace qelmor::testing
