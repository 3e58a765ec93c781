// From an element list to copper: which lists are realized, the dimensions of real coupled-line
// and stepped-impedance designs on FR4 and RO4003C, the warnings, and the refusals that name
// their element.
#include "microstrip/RealizeNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "distributed/CoupledLineDesigner.h"
#include "distributed/SirDesigner.h"
#include "microstrip/CoupledMicrostrip.h"
#include "microstrip/LineSynthesis.h"
#include "microstrip/MicrostripLine.h"
#include "microstrip/ModelValidity.h"
#include "microstrip/OpenEnd.h"
#include "support/DesignFields.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

using testing::ScriptedDialogs;

constexpr double kSpeedOfLight = 299792458.0;
const Substrate kFr4{};
const Substrate kRo4003{3.55, 0.813e-3, 35e-6, 0.0027, 5.8e7};

double Relative(double value, double target) {
  return std::fabs(value - target) / std::fabs(target);
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// A Butterworth N = 3 coupled-line band pass of 50 ohm, 0.95 to 1.05 GHz.
Workspace CoupledLineDesign() {
  Workspace workspace = testing::DistributedWorkspace("PCL BP", {1, 2, 1});
  ScriptedDialogs dialogs;
  OpenCoupledLineDesigner(workspace);
  EXPECT_TRUE(UpdateCoupledLineDesign(workspace, {"0.95", "1.05", "GHZ"}, dialogs));
  return workspace;
}

// A Butterworth N = 3 stepped-impedance band pass, Z1 = 100 ohm and Z2 = 50 ohm, 1.36 to 1.44 GHz.
Workspace SirDesign() {
  Workspace workspace = testing::DistributedWorkspace("SIR BP", {1, 2, 1});
  ScriptedDialogs dialogs;
  SirDesignerView view = OpenSirDesigner(workspace);
  view.Entries.Band = {"1.36", "1.44", "GHZ"};
  EXPECT_TRUE(UpdateSirDesign(workspace, view, dialogs));
  return workspace;
}

NetworkElement Section(double even, double odd, double degrees = 90, double hertz = 1e9) {
  return CoupledLineElement({1, 4, 2, 3}, even, odd, degrees, hertz);
}
NetworkElement Line(double ohms, double degrees = 90, double hertz = 1e9) {
  return LineElement({0, 1, 2}, ohms, degrees, hertz);
}

// What every realization must show: feeds at both ends, every element once in order, each
// strip's width (and gap) giving back its element's impedances at the centre frequency, each
// length its degrees (a coupled pair's with its open end added back), sensible copper.
void ExpectRealizes(const MicrostripRealization& r, const Network& network, const Substrate& board,
                    double sourceOhms, double loadOhms) {
  EXPECT_EQ(r.Board, board);
  EXPECT_EQ(r.Source, network);
  EXPECT_EQ(r.LengthScale, 1);
  EXPECT_FALSE(r.ShownInAnalyzer);
  ASSERT_EQ(r.Sections.size(), network.size() + 2);
  const double f0 = network.front().ReferenceHertz;
  EXPECT_EQ(r.CentreHertz, f0);
  const double longest = kSpeedOfLight / f0;  // a wavelength in air
  for (std::size_t k : {std::size_t{0}, r.Sections.size() - 1}) {
    const PhysicalSection& feed = r.Sections[k];
    EXPECT_EQ(feed.Kind, StripKind::Feed);
    EXPECT_EQ(feed.Element, -1);
    const double ohms = k == 0 ? sourceOhms : loadOhms;
    const LineProperties line = DispersiveLine(board, feed.WidthMetres, f0);
    EXPECT_LT(Relative(line.Impedance, ohms), 1e-9) << k;
    // A quarter of the guided wavelength.
    EXPECT_LT(Relative(feed.LengthMetres * 4 * std::sqrt(line.EffectivePermittivity), longest),
              1e-12);
  }
  for (std::size_t i = 0; i < network.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i + 1));
    const NetworkElement& element = network[i];
    const PhysicalSection& s = r.Sections[i + 1];
    EXPECT_EQ(s.Element, static_cast<int>(i));
    EXPECT_GE(s.WidthMetres, kNarrowestWidthMetres);
    EXPECT_LT(s.WidthMetres, 10 * board.HeightMetres);
    EXPECT_GT(s.LengthMetres, 0);
    if (element.Kind == ElementKind::CoupledLineSection) {
      EXPECT_EQ(s.Kind, StripKind::CoupledPair);
      EXPECT_GE(s.GapMetres, kNarrowestGapMetres);
      EXPECT_LT(s.GapMetres, 10 * board.HeightMetres);
      const CoupledProperties p = DispersiveCoupled(board, s.WidthMetres, s.GapMetres, f0);
      EXPECT_LT(Relative(p.EvenImpedance, element.Impedance), 1e-9);
      EXPECT_LT(Relative(p.OddImpedance, element.OddImpedance), 1e-9);
      // The phase of the mean of the two modes' phase constants over the etched length and
      // one open end is the element's.
      const double beta = std::numbers::pi * f0 / kSpeedOfLight *
                          (std::sqrt(p.EvenPermittivity) + std::sqrt(p.OddPermittivity));
      EXPECT_NEAR(beta * (s.LengthMetres + s.OpenEndMetres) * 180 / std::numbers::pi,
                  element.Degrees, 1e-9 * element.Degrees);
      EXPECT_GT(s.OpenEndMetres, 0);
      EXPECT_LT(s.OpenEndMetres, board.HeightMetres);
      EXPECT_EQ(s.OpenEndMetres, OpenEndExtension(board, s.WidthMetres,
                                                  (p.EvenPermittivity + p.OddPermittivity) / 2));
    } else {
      EXPECT_EQ(s.Kind, StripKind::Line);
      EXPECT_EQ(s.GapMetres, 0);
      EXPECT_EQ(s.OpenEndMetres, 0);
      const LineProperties line = DispersiveLine(board, s.WidthMetres, f0);
      EXPECT_LT(Relative(line.Impedance, element.Impedance), 1e-9);
      const double degrees =
          360 * s.LengthMetres * f0 * std::sqrt(line.EffectivePermittivity) / kSpeedOfLight;
      EXPECT_NEAR(degrees, element.Degrees, 1e-9 * element.Degrees);
    }
    // Between the element's length in the board's dielectric and in air.
    const double degreesInAir = (s.LengthMetres + s.OpenEndMetres) / longest * 360;
    EXPECT_LT(degreesInAir, element.Degrees);
    EXPECT_GT(degreesInAir * std::sqrt(board.RelativePermittivity), element.Degrees);
  }
}

// The warnings: the substrate's first, then each element's at the centre frequency with its
// name in front, none twice and none repeating a substrate warning.
void ExpectWarnings(const MicrostripRealization& r) {
  const std::vector<std::string> board = SubstrateWarnings(r.Board);
  ASSERT_GE(r.Warnings.size(), board.size());
  EXPECT_TRUE(std::equal(board.begin(), board.end(), r.Warnings.begin()));
  for (std::size_t i = 0; i < r.Warnings.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(r.Warnings[i], r.Warnings[j]);
  }
  std::vector<std::string> expected = board;
  for (std::size_t i = 0; i < r.Source.size(); ++i) {
    const PhysicalSection& s = r.Sections[i + 1];
    const bool pair = s.Kind == StripKind::CoupledPair;
    const std::string name = (pair ? "Section " : "Line ") + std::to_string(i + 1) + ": ";
    const std::vector<std::string> own =
        pair ? CoupledWarnings(r.Board, s.WidthMetres, s.GapMetres, r.CentreHertz)
             : LineWarnings(r.Board, s.WidthMetres, r.CentreHertz);
    for (const std::string& text : own) {
      if (std::find(board.begin(), board.end(), text) == board.end())
        expected.push_back(name + text);
    }
  }
  EXPECT_EQ(r.Warnings, expected);
}

TEST(UnrealizableNetwork, OnlyCoupledSectionsAndLines) {
  const struct {
    const char* Name;
    Network Elements;
    std::optional<std::string> Message;
  } cases[] = {
      {"coupled sections", {Section(70, 40), Section(55, 45)}, std::nullopt},
      {"sections and lines", {Section(70, 40), Line(100, 60), Section(70, 40)}, std::nullopt},
      {"empty", {}, "There is no design to realize in microstrip."},
      {"lines only",
       {Line(50), Line(70)},
       "The element list has no coupled-line section: microstrip realizes the coupled-line and "
       "stepped-impedance designs."},
      {"a lumped element",
       {Section(70, 40), LumpedElement(ElementKind::ShuntCapacitor, {0, 1}, 1e-12)},
       "Element 2 (ParCap) is neither a coupled-line section nor a line: microstrip realizes the "
       "coupled-line and stepped-impedance designs only."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(UnrealizableNetwork(c.Elements), c.Message);
    const RealizationResult result = RealizeNetwork(c.Elements, kFr4, 50, 50);
    EXPECT_EQ(result.Realization.has_value(), !c.Message);
    if (c.Message) {
      EXPECT_EQ(result.Refusal, *c.Message);
    }
  }
}

TEST(RealizeDesign, CoupledLineDesignOnFr4AndRo4003) {
  const Workspace workspace = CoupledLineDesign();
  const Network& network = workspace.Circuit.Elements;
  ASSERT_EQ(network.size(), 4u);
  for (const Substrate& board : {kFr4, kRo4003}) {
    SCOPED_TRACE(board.RelativePermittivity);
    const RealizationResult result = RealizeDesign(workspace, board);
    ASSERT_TRUE(result.Realization) << result.Refusal;
    EXPECT_TRUE(result.Refusal.empty());
    const MicrostripRealization& r = *result.Realization;
    ExpectRealizes(r, network, board, 50, 50);
    ExpectWarnings(r);
    // The symmetric design etches symmetric copper; the end sections couple hardest.
    EXPECT_EQ(r.Sections[1], (PhysicalSection{r.Sections[4].Kind, 0, r.Sections[4].WidthMetres,
                                              r.Sections[4].GapMetres, r.Sections[4].LengthMetres,
                                              r.Sections[4].OpenEndMetres}));
    EXPECT_LT(r.Sections[1].GapMetres, r.Sections[2].GapMetres);
    EXPECT_EQ(r.Sections[2].GapMetres, r.Sections[3].GapMetres);
  }
}

TEST(RealizeDesign, SteppedImpedanceDesignOnFr4AndRo4003) {
  const Workspace workspace = SirDesign();
  const Network& network = workspace.Circuit.Elements;
  ASSERT_EQ(network.size(), 7u);
  for (const Substrate& board : {kFr4, kRo4003}) {
    SCOPED_TRACE(board.RelativePermittivity);
    const RealizationResult result = RealizeDesign(workspace, board);
    ASSERT_TRUE(result.Realization) << result.Refusal;
    const MicrostripRealization& r = *result.Realization;
    ExpectRealizes(r, network, board, 50, 50);
    ExpectWarnings(r);
    // The 100 ohm centre lines are one width, narrower than the 50 ohm feeds.
    for (std::size_t k : {2u, 4u, 6u}) {
      EXPECT_EQ(r.Sections[k].Kind, StripKind::Line);
      EXPECT_EQ(r.Sections[k].WidthMetres, r.Sections[2].WidthMetres);
      EXPECT_LT(r.Sections[k].WidthMetres, r.Sections[0].WidthMetres / 2);
    }
  }
}

// The feeds follow the ports the sweep uses.
TEST(RealizeDesign, FeedsOfThePortResistances) {
  Workspace workspace = CoupledLineDesign();
  workspace.Design.SourceResistance = 35;
  workspace.Design.LoadResistance = 75;
  const RealizationResult result = RealizeDesign(workspace, kRo4003);
  ASSERT_TRUE(result.Realization) << result.Refusal;
  ExpectRealizes(*result.Realization, workspace.Circuit.Elements, kRo4003, 35, 75);
}

// A quarter wave of very low impedance on FR4 at a high frequency: a wide strip, far outside the
// range of the dispersion formulas, still gets finite copper, and a warning says so.
TEST(RealizeNetwork, LowImpedanceQuarterWaveOnFr4IsFiniteAndWarned) {
  const Network network{Section(70, 40, 90, 6e9), Line(5, 90, 6e9), Section(70, 40, 90, 6e9)};
  const RealizationResult result = RealizeNetwork(network, kFr4, 50, 50);
  ASSERT_TRUE(result.Realization) << result.Refusal;
  const MicrostripRealization& r = *result.Realization;
  for (const PhysicalSection& s : r.Sections) {
    EXPECT_TRUE(std::isfinite(s.WidthMetres) && s.WidthMetres > 0);
    EXPECT_TRUE(std::isfinite(s.LengthMetres) && s.LengthMetres > 0);
    EXPECT_TRUE(std::isfinite(s.GapMetres) && std::isfinite(s.OpenEndMetres));
  }
  ExpectWarnings(r);
  EXPECT_TRUE(std::any_of(r.Warnings.begin(), r.Warnings.end(),
                          [](const std::string& w) { return StartsWith(w, "Line 2: "); }));
}

TEST(RealizeNetwork, RefusalsNameTheElement) {
  const struct {
    const char* Name;
    Network Elements;
    double Source, Load;
    std::string Start;
  } cases[] = {
      {"gap too tight",
       {Section(70, 40), Section(130, 30), Section(70, 40)},
       50,
       50,
       "Section 2: ZE = 130 ohm, ZO = 30 ohm need a gap of "},
      {"odd above even",
       {Section(70, 40), Line(100), Section(40, 70)},
       50,
       50,
       "Section 3: ZO = 70 ohm is not below ZE = 40 ohm"},
      {"impossible line",
       {Section(70, 40), Line(1), Section(70, 40)},
       50,
       50,
       "Line 2: No strip width gives 1 ohm on this substrate (h = 1.6 mm, er = 4.4): "},
      {"no length",
       {Section(70, 40), Line(100, 0)},
       50,
       50,
       "Line 2 has no positive electrical length to realize."},
      {"two centre frequencies",
       {Section(70, 40, 90, 1e9), Section(70, 40, 90, 2e9)},
       50,
       50,
       "Section 2 holds its length at 2000000000 Hz, the first element at 1000000000 Hz"},
      {"no frequency",
       {Section(70, 40, 90, 0)},
       50,
       50,
       "Section 1 has no reference frequency at which its length holds."},
      {"source feed",
       {Section(70, 40)},
       1,
       50,
       "The feed of the source: No strip width gives 1 ohm"},
      {"load feed",
       {Section(70, 40)},
       50,
       2000,
       "The feed of the load: No strip width gives 2000 ohm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const RealizationResult result = RealizeNetwork(c.Elements, kFr4, c.Source, c.Load);
    EXPECT_FALSE(result.Realization);
    EXPECT_TRUE(StartsWith(result.Refusal, c.Start)) << result.Refusal;
  }
}

}  // namespace
}  // namespace qelmor
