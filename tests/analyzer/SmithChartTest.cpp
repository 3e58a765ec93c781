#include "analyzer/SmithChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Simulation.h"
#include "model/NumberText.h"
#include "support/RecordingSurface.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::RecordingSurface;
using testing::SurfaceCall;

constexpr double kPi = std::numbers::pi;
constexpr SurfaceSize kWide{800, 600};

// The low pass swept over 0.1..2.5 GHz in 100 steps into a 75 ohm load, S11 and S22 ticked.
class SmithChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::SweepReadyLowPass();
    workspace_.Design.LoadResistance = 75;
    LoadAnalyzerDefaults(workspace_);
    workspace_.Analyzer.Traces = {true, true, false, true};
    ASSERT_FALSE(RunSweep(workspace_, nullptr));
    workspace_.Design.PlotTitle = "Plot";
    // Texts of a realistic size for a chart of radius 1.
    surface_.CharWidth = 0.02;
    surface_.TextHigh = 0.05;
    surface_.Aspect = kWide.Width / kWide.Height;
  }

  // A sweep of three points at 1, 1.05 and 1.1 GHz with these S11 values.
  void SetReflections(const std::array<std::complex<double>, 3>& s11) {
    SweepData& sweep = workspace_.Sweep;
    sweep.SweepSteps = 2;
    for (int i = 0; i < 3; ++i) {
      sweep.SweepFrequencies[i] = (1 + 0.05 * i) * 1e9;
      sweep.SweepResult[S11][i] = {std::abs(s11[i]), std::arg(s11[i]) * 180 / kSimulationPi};
      sweep.SweepResult[S22][i] = {0.5, 180};
    }
  }

  Workspace workspace_;
  RecordingSurface surface_;
};

// The sweep's value, read independently of the chart.
std::complex<double> Expected(const Workspace& workspace, SParameter trace, int point) {
  const PolarValue& v = workspace.Sweep.SweepResult[trace][point];
  return std::polar(v.Magnitude, v.AngleDegrees * kPi / 180);
}

struct Curve {
  const char* Name;
  double CentreX, CentreY, Radius;
  double Length;  // of the part drawn inside the rim
};

TEST_F(SmithChartTest, GridCurvesAreWhereTheClosedFormPutsThem) {
  std::vector<Curve> curves{{"rim", 0, 0, 1, 2 * kPi}};
  for (double v : {0.2, 0.5, 1.0, 2.0, 5.0}) {
    // Resistance r: |G - r/(1+r)| = 1/(1+r). Reactance x: |G - (1 + j/x)| = 1/|x|, inside the
    // rim from G = 1 round 2 atan(|x|) of its centre.
    curves.push_back({"resistance", v / (1 + v), 0, 1 / (1 + v), 2 * kPi / (1 + v)});
    curves.push_back({"reactance", 1, 1 / v, 1 / v, 2 * std::atan(v) / v});
    curves.push_back({"negative reactance", 1, -1 / v, 1 / v, 2 * std::atan(v) / v});
  }
  DrawSmithChart(workspace_, surface_, PlotMedium::Screen);
  auto realAxis = [](const SurfaceCall& l) {
    return l.X0 == -1 && l.Y0 == 0 && l.X1 == 1 && l.Y1 == 0 && l.Style == LineStyle::Solid;
  };
  // The grid's curves, without the real axis (a chord of the rim).
  std::vector<SurfaceCall> grid;
  for (const SurfaceCall& line : surface_.Lines()) {
    if (line.Colour == kForeground && !realAxis(line)) grid.push_back(line);
  }
  for (const Curve& c : curves) {
    SCOPED_TRACE(std::string(c.Name) + " radius " + std::to_string(c.Radius));
    auto onCurve = [&](double x, double y) {
      return std::abs(std::hypot(x - c.CentreX, y - c.CentreY) - c.Radius) < 1e-9;
    };
    double length = 0;
    for (const SurfaceCall& line : grid) {
      if (!onCurve(line.X0, line.Y0) || !onCurve(line.X1, line.Y1)) continue;
      const double chord = std::hypot(line.X1 - line.X0, line.Y1 - line.Y0);
      // Short enough to look round at 1200 pixels across.
      EXPECT_LE(chord, 0.025);
      EXPECT_LE(std::hypot(line.X1, line.Y1), 1 + 1e-9);
      length += chord;
    }
    EXPECT_NEAR(length, c.Length, 1e-3 * c.Length);
  }
  const std::vector<SurfaceCall> lines = surface_.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), realAxis));
  for (const char* label : {"0.2", "0.5", "1", "2", "5", "j0.2", "-j0.5", "j1", "-j2", "j5"}) {
    EXPECT_EQ(surface_.TextCall(label).What, SurfaceCall::Kind::Text) << label;
  }
}

struct LociCase {
  std::array<bool, 4> Ticked;
  std::vector<SParameter> Shown;
};

TEST_F(SmithChartTest, LociAreTheTickedReflectionsOfTheSweep) {
  const LociCase cases[] = {
      {{true, true, false, true}, {S11, S22}},
      {{true, false, false, false}, {S11}},
      {{false, true, true, true}, {S22}},
      {{false, true, true, false}, {}},
  };
  for (const LociCase& c : cases) {
    RecordingSurface surface;
    workspace_.Analyzer.Traces = c.Ticked;
    surface.Aspect = kWide.Width / kWide.Height;
    DrawSmithChart(workspace_, surface, PlotMedium::Screen);
    std::set<int> colours;
    for (const SurfaceCall& line : surface.Lines()) {
      if (line.Width == 2) colours.insert(line.Colour);
    }
    std::set<int> expectedColours;
    for (SParameter trace : c.Shown) {
      SCOPED_TRACE(TraceName(trace));
      expectedColours.insert(ScreenTraceColour(trace));
      std::vector<SurfaceCall> locus;
      for (const SurfaceCall& line : surface.Lines()) {
        // The locus inside the rim, not the legend's stretch of its pen below the chart.
        if (line.Width == 2 && line.Colour == ScreenTraceColour(trace) &&
            std::hypot(line.X0, line.Y0) <= 1) {
          locus.push_back(line);
        }
      }
      ASSERT_EQ(locus.size(), 100u);
      for (int i = 0; i < 100; ++i) {
        const std::complex<double> from = Expected(workspace_, trace, i);
        const std::complex<double> to = Expected(workspace_, trace, i + 1);
        EXPECT_NEAR(locus[i].X0, from.real(), 1e-8);
        EXPECT_NEAR(locus[i].Y0, from.imag(), 1e-8);
        EXPECT_NEAR(locus[i].X1, to.real(), 1e-8);
        EXPECT_NEAR(locus[i].Y1, to.imag(), 1e-8);
      }
    }
    EXPECT_EQ(colours, expectedColours);
    // Each trace named with its port's reference: the sweep's S22 is referred to the 75 ohm load.
    EXPECT_EQ(surface.TextCall("S11 (50 ohm)").What == SurfaceCall::Kind::Text, c.Ticked[S11]);
    EXPECT_EQ(surface.TextCall("S22 (75 ohm)").What == SurfaceCall::Kind::Text, c.Ticked[S22]);
  }
}

struct MarkerCase {
  const char* Name;
  double DetailStart, DetailStop;  // GHz
  std::vector<double> Inner;       // the marked edges between the sweep's ends, GHz
};

TEST_F(SmithChartTest, MarkersSitOnTheLocusAtTheSweepEndsAndBandEdges) {
  const MarkerCase cases[] = {
      {"edge at the sweep start", 0.1, 1.0, {1.0}},
      {"both edges inside", 0.5, 1.5, {0.5, 1.5}},
      {"edges outside the sweep", 0.05, 3.0, {}},
  };
  workspace_.Analyzer.Traces = {true, false, false, false};
  const auto& f = workspace_.Sweep.SweepFrequencies;
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    workspace_.Circuit.DetailStart = c.DetailStart;
    workspace_.Circuit.DetailStop = c.DetailStop;
    std::vector<double> expected{f[0]};
    for (double edge : c.Inner) expected.push_back(edge * 1e9);
    expected.push_back(f[100]);

    const std::vector<SmithMarker> markers = SmithMarkers(workspace_);
    ASSERT_EQ(markers.size(), expected.size());
    RecordingSurface surface;
    surface.CharWidth = 0.02;
    surface.TextHigh = 0.05;
    surface.Aspect = kWide.Width / kWide.Height;
    DrawSmithChart(workspace_, surface, PlotMedium::Screen);
    for (std::size_t m = 0; m < markers.size(); ++m) {
      EXPECT_EQ(markers[m].Trace, S11);
      EXPECT_NEAR(markers[m].Hertz, expected[m], 1e-3);
      EXPECT_EQ(surface.TextCall(FormatFourDecimals(expected[m] / 1e9)).What,
                SurfaceCall::Kind::Text);
      // On the drawn segment between the sweep points either side of its frequency.
      int i = 0;
      while (i < 99 && f[i + 1] < markers[m].Hertz) ++i;
      const std::complex<double> a = Expected(workspace_, S11, i);
      const std::complex<double> b = Expected(workspace_, S11, i + 1);
      const std::complex<double> g{markers[m].Reflection.Re, markers[m].Reflection.Im};
      const double t = (markers[m].Hertz - f[i]) / (f[i + 1] - f[i]);
      EXPECT_GE(t, -1e-9);
      EXPECT_LE(t, 1 + 1e-9);
      EXPECT_NEAR(std::abs(g - (a + t * (b - a))), 0, 1e-8);
    }
    EXPECT_EQ(surface.TextCall("Markers - GHZ").What, SurfaceCall::Kind::Text);
  }
}

struct ImpedanceCase {
  Complex Reflection;
  std::optional<Complex> Impedance;
};

TEST(SmithImpedanceTest, ImpedanceOfReflection) {
  const ImpedanceCase cases[] = {
      {{0, 0}, Complex{1, 0}},         {{-1, 0}, Complex{0, 0}},    {{0, 1}, Complex{0, 1}},
      {{0.5, 0}, Complex{3, 0}},       {{0.6, 0.8}, Complex{0, 2}}, {{1, 0}, std::nullopt},
      {{0, -0.5}, Complex{0.6, -0.8}},
  };
  for (const ImpedanceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Reflection.Re) + " " + std::to_string(c.Reflection.Im));
    const std::optional<Complex> z = NormalizedImpedance(c.Reflection);
    ASSERT_EQ(z.has_value(), c.Impedance.has_value());
    if (!z) continue;
    EXPECT_NEAR(z->Re, c.Impedance->Re, 1e-12);
    EXPECT_NEAR(z->Im, c.Impedance->Im, 1e-12);
  }
}

struct ReadingCase {
  const char* Name;
  bool S22Ticked;
  ChartPoint Mouse;
  std::optional<std::string> Text;
};

TEST_F(SmithChartTest, ReadoutNamesTheNearestPointOfAShownTrace) {
  // A matched load, an open circuit and j0.5 on S11; -0.5 on S22 at every point.
  SetReflections({0.0, 1.0, std::complex<double>(0, 0.5)});
  const ReadingCase cases[] = {
      {"matched load", false, {0.01, -0.01}, "S11  1.0000 GHZ  z = 1.00 + j0.00"},
      {"open circuit", false, {0.98, 0.01}, "S11  1.0500 GHZ  z = infinite"},
      {"inductive", false, {0, 0.52}, "S11  1.1000 GHZ  z = 0.60 + j0.80"},
      {"far from every point", true, {0.5, -0.5}, std::nullopt},
      {"S22 not ticked", false, {-0.5, 0}, std::nullopt},
      {"S22 ticked", true, {-0.49, 0}, "S22  1.0000 GHZ  z = 0.3333 + j0.00"},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    workspace_.Analyzer.Traces = {true, false, false, c.S22Ticked};
    const std::optional<SmithReading> reading = SmithReadingAt(workspace_, c.Mouse);
    ASSERT_EQ(reading.has_value(), c.Text.has_value());
    if (reading) {
      EXPECT_EQ(SmithReadingText(workspace_.Analyzer, *reading), *c.Text);
    }
  }
}

TEST(SmithCoordinatesTest, ChartStaysRoundOnAnySurface) {
  for (SurfaceSize size :
       {SurfaceSize{1200, 600}, SurfaceSize{600, 1200}, SurfaceSize{446, 485}, SurfaceSize{0, 0}}) {
    SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
    const UserBox box = SmithCoordinates(size);
    const double width = size.Width > 0 ? size.Width : 1;
    const double height = size.Height > 0 ? size.Height : 1;
    // A user unit as many pixels across as down, the rim inside with room to spare.
    EXPECT_NEAR((box.Right - box.Left) / width, (box.Top - box.Bottom) / height, 1e-12);
    EXPECT_DOUBLE_EQ(box.Left, -box.Right);
    EXPECT_LT(box.Left, -1.2);
    EXPECT_GT(box.Top, 1.2);
    EXPECT_LT(box.Bottom, -1.2);

    // Drawn on a surface of that shape, the chart sets the same edges.
    RecordingSurface surface;
    surface.Aspect = size.Width > 0 && size.Height > 0 ? size.Width / size.Height : 0;
    Workspace workspace = MakeStartupWorkspace();
    DrawSmithChart(workspace, surface, PlotMedium::Screen);
    const SurfaceCall& set = surface.Calls.front();
    ASSERT_EQ(set.What, SurfaceCall::Kind::Coordinates);
    for (const auto& [drawn, expected] :
         {std::pair{set.X0, box.Left}, std::pair{set.Y0, box.Top}, std::pair{set.X1, box.Right},
          std::pair{set.Y1, box.Bottom}}) {
      EXPECT_NEAR(drawn, expected, 1e-12);
    }

    // The mouse: the surface's corners are the edges the chart set.
    const ChartPoint topLeft = SmithPointAtPixel(size, 0, 0);
    EXPECT_DOUBLE_EQ(topLeft.X, box.Left);
    EXPECT_DOUBLE_EQ(topLeft.Y, box.Top);
    const ChartPoint bottomRight = SmithPointAtPixel(size, width, height);
    EXPECT_DOUBLE_EQ(bottomRight.X, box.Right);
    EXPECT_DOUBLE_EQ(bottomRight.Y, box.Bottom);
  }
}

}  // namespace
}  // namespace qelmor
