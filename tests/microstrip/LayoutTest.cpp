// The copper drawn from a realization: the pairs of a coupled-line filter climb a staircase, a
// stepped-impedance line runs on along the strip between its pairs, pieces of one strip touch
// edge to edge (a wider piece on the lower edge, a narrower one on the upper), no copper comes
// nearer another strip than the smallest gap, and every section carries its dimensions in mm.
#include "microstrip/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "distributed/CoupledLineDesigner.h"
#include "distributed/SirDesigner.h"
#include "microstrip/RealizeNetwork.h"
#include "support/DesignFields.h"
#include "support/ScriptedDialogs.h"

namespace qelmor {
namespace {

struct Rectangle {
  double X0, Y0, X1, Y1;  // mm
};

PhysicalSection Feed(double widthMm, double lengthMm) {
  return {.Kind = StripKind::Feed, .WidthMetres = widthMm * 1e-3, .LengthMetres = lengthMm * 1e-3};
}
PhysicalSection Pair(int element, double widthMm, double gapMm, double lengthMm) {
  return {.Kind = StripKind::CoupledPair,
          .Element = element,
          .WidthMetres = widthMm * 1e-3,
          .GapMetres = gapMm * 1e-3,
          .LengthMetres = lengthMm * 1e-3,
          .OpenEndMetres = 0.4e-3};
}
PhysicalSection Line(int element, double widthMm, double lengthMm) {
  return {.Kind = StripKind::Line,
          .Element = element,
          .WidthMetres = widthMm * 1e-3,
          .LengthMetres = lengthMm * 1e-3};
}

MicrostripRealization RealizationOf(std::vector<PhysicalSection> sections) {
  MicrostripRealization realization;
  realization.CentreHertz = 2e9;
  realization.Sections = std::move(sections);
  return realization;
}

// Each outline is the rectangle expected, corner by corner from the lower left, counter-clockwise.
void ExpectOutlines(const Layout& layout, const std::vector<Rectangle>& expected) {
  ASSERT_EQ(layout.Copper.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("outline " + std::to_string(i));
    const Rectangle& r = expected[i];
    const std::vector<LayoutPoint> corners = {
        {r.X0, r.Y0}, {r.X1, r.Y0}, {r.X1, r.Y1}, {r.X0, r.Y1}};
    ASSERT_EQ(layout.Copper[i].Points.size(), corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k) {
      EXPECT_NEAR(layout.Copper[i].Points[k].X, corners[k].X, 1e-9) << "corner " << k;
      EXPECT_NEAR(layout.Copper[i].Points[k].Y, corners[k].Y, 1e-9) << "corner " << k;
    }
  }
}

void ExpectBox(const Layout& layout, const Rectangle& box) {
  EXPECT_NEAR(layout.MinX, box.X0, 1e-9);
  EXPECT_NEAR(layout.MinY, box.Y0, 1e-9);
  EXPECT_NEAR(layout.MaxX, box.X1, 1e-9);
  EXPECT_NEAR(layout.MaxY, box.Y1, 1e-9);
}

// Three pairs between 3 mm feeds: each pair's second strip sits W + S above its first and the
// next pair's first strip continues it; the output feed leaves the last strip. A narrower piece
// keeps the upper edge of the strip it continues, a wider one the lower edge. The corners are
// worked out by hand from the widths, gaps and lengths.
TEST(LayOut, CoupledPairsClimbAStaircase) {
  const Layout layout = LayOut(RealizationOf(
      {Feed(3, 10), Pair(0, 2, 0.5, 20), Pair(1, 2.5, 1, 18), Pair(2, 2, 0.5, 20), Feed(3, 10)}));
  ExpectOutlines(layout, {
                             {0, -1.5, 10, 1.5},   // input feed centred on y = 0
                             {10, -0.5, 30, 1.5},  // first pair, narrower: the feed's top edge
                             {10, 2, 30, 4},       // its second strip, 0.5 higher
                             {30, 2, 48, 4.5},     // second pair, wider: the strip's lower edge
                             {30, 5.5, 48, 8},     // 4.5 + 1
                             {48, 6, 68, 8},       // third pair, narrower: top edge at 8
                             {48, 8.5, 68, 10.5},  // 8 + 0.5
                             {68, 8.5, 78, 11.5},  // output feed, wider: lower edge at 8.5
                         });
  ExpectBox(layout, {0, -1.5, 78, 11.5});
}

// A stepped-impedance filter: the narrow centre line runs on along the top edge of the pair's
// second strip before it, and the wider next pair starts from the line's lower edge.
TEST(LayOut, SirLineRunsAlongTheStripBetweenPairs) {
  const Layout layout = LayOut(RealizationOf(
      {Feed(3, 10), Pair(0, 4, 0.3, 12), Line(1, 1, 24), Pair(2, 4, 0.3, 12), Feed(3, 10)}));
  ExpectOutlines(layout, {
                             {0, -1.5, 10, 1.5},
                             {10, -1.5, 22, 2.5},   // wider than the feed: its lower edge
                             {10, 2.8, 22, 6.8},    // 2.5 + 0.3
                             {22, 5.8, 46, 6.8},    // the line under the strip's top edge
                             {46, 5.8, 58, 9.8},    // the next pair from the line's lower edge
                             {46, 10.1, 58, 14.1},  // 9.8 + 0.3
                             {58, 11.1, 68, 14.1},  // the narrower feed under the top edge
                         });
  ExpectBox(layout, {0, -1.5, 68, 14.1});
}

// The bounding box of an outline, which must be an axis-parallel rectangle.
Rectangle BoxOf(const CopperOutline& outline) {
  EXPECT_EQ(outline.Points.size(), 4u);
  Rectangle box{outline.Points.at(0).X, outline.Points.at(0).Y, outline.Points.at(0).X,
                outline.Points.at(0).Y};
  for (const LayoutPoint& p : outline.Points) {
    box = {std::min(box.X0, p.X), std::min(box.Y0, p.Y), std::max(box.X1, p.X),
           std::max(box.Y1, p.Y)};
  }
  return box;
}

// The shortest distance between two rectangles; zero where they touch or overlap.
double Distance(const Rectangle& a, const Rectangle& b) {
  const double dx = std::max({0.0, a.X0 - b.X1, b.X0 - a.X1});
  const double dy = std::max({0.0, a.Y0 - b.Y1, b.Y0 - a.Y1});
  return std::hypot(dx, dy);
}

// The copper a board house would etch: every pair's strips exactly its gap apart along their
// whole span; adjacent pieces of one strip joined along an edge, a wider piece sharing the lower
// edge and a narrower one the upper; any other two outlines at least the smallest gap apart.
void ExpectCleanCopper(const MicrostripRealization& realization) {
  const Layout layout = LayOut(realization);
  std::vector<Rectangle> boxes;
  for (const CopperOutline& outline : layout.Copper) boxes.push_back(BoxOf(outline));
  // Which outlines are consecutive pieces of one strip, from the cascade order alone.
  std::vector<std::pair<std::size_t, std::size_t>> joined;
  double smallestGap = 1e300;
  std::size_t next = 0, continued = 0;
  for (const PhysicalSection& section : realization.Sections) {
    ASSERT_LT(next, boxes.size());
    if (next > 0) joined.emplace_back(continued, next);
    continued = next++;
    if (section.Kind != StripKind::CoupledPair) continue;
    ASSERT_LT(next, boxes.size());
    const Rectangle& lower = boxes[continued];
    const Rectangle& upper = boxes[next];
    const double gap = section.GapMetres * 1e3, width = section.WidthMetres * 1e3;
    smallestGap = std::min(smallestGap, gap);
    EXPECT_NEAR(upper.X0, lower.X0, 1e-9);
    EXPECT_NEAR(upper.X1, lower.X1, 1e-9);
    EXPECT_NEAR(upper.Y0 - lower.Y1, gap, 1e-9) << "pair " << section.Element;
    EXPECT_NEAR(lower.Y1 - lower.Y0, width, 1e-9);
    EXPECT_NEAR(upper.Y1 - upper.Y0, width, 1e-9);
    continued = next++;
  }
  ASSERT_EQ(next, boxes.size());
  ASSERT_LT(smallestGap, 1e300) << "no coupled pair";
  for (const auto& [i, k] : joined) {
    SCOPED_TRACE("pieces " + std::to_string(i) + " and " + std::to_string(k));
    const Rectangle &a = boxes[i], &b = boxes[k];
    EXPECT_NEAR(a.X1, b.X0, 1e-9);
    if (b.Y1 - b.Y0 >= a.Y1 - a.Y0) {
      EXPECT_NEAR(b.Y0, a.Y0, 1e-9) << "a wider piece keeps the lower edge";
    } else {
      EXPECT_NEAR(b.Y1, a.Y1, 1e-9) << "a narrower piece keeps the upper edge";
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t k = i + 1; k < boxes.size(); ++k) {
      if (std::find(joined.begin(), joined.end(), std::pair(i, k)) != joined.end()) continue;
      EXPECT_GE(Distance(boxes[i], boxes[k]), smallestGap - 1e-9)
          << "outlines " << i << " and " << k;
    }
  }
}

// A Butterworth order 2 coupled-line band pass of 50 ohm, 2.28 to 2.52 GHz, on RO4003C: its
// 50 ohm feeds are wider than the end pairs' strips.
MicrostripRealization Ro4003BandPass() {
  Workspace workspace = testing::DistributedWorkspace("PCL BP", {std::sqrt(2.0), std::sqrt(2.0)});
  testing::ScriptedDialogs dialogs;
  OpenCoupledLineDesigner(workspace);
  EXPECT_TRUE(UpdateCoupledLineDesign(workspace, {"2.28", "2.52", "GHZ"}, dialogs));
  const RealizationResult result = RealizeDesign(workspace, {3.38, 0.813e-3, 35e-6, 0.0027, 5.8e7});
  EXPECT_TRUE(result.Realization) << result.Refusal;
  return result.Realization.value_or(MicrostripRealization{});
}

// A Butterworth order 3 stepped-impedance band pass, 1.36 to 1.44 GHz, on FR4.
MicrostripRealization Fr4SirBandPass() {
  Workspace workspace = testing::DistributedWorkspace("SIR BP", {1, 2, 1});
  testing::ScriptedDialogs dialogs;
  SirDesignerView view = OpenSirDesigner(workspace);
  view.Entries.Band = {"1.36", "1.44", "GHZ"};
  EXPECT_TRUE(UpdateSirDesign(workspace, view, dialogs));
  const RealizationResult result = RealizeDesign(workspace, Substrate{});
  EXPECT_TRUE(result.Realization) << result.Refusal;
  return result.Realization.value_or(MicrostripRealization{});
}

TEST(LayOut, NoCopperComesNearerThanTheSmallestGap) {
  const struct {
    const char* Name;
    MicrostripRealization Realization;
  } cases[] = {
      {"feed wider in, narrower out, strips stepping up and down",
       RealizationOf({Feed(4, 10), Pair(0, 1, 0.1, 15), Pair(1, 3, 0.2, 15), Pair(2, 0.5, 0.05, 15),
                      Pair(3, 2, 0.3, 15), Feed(0.3, 10)})},
      {"feed narrower in, wider out",
       RealizationOf({Feed(0.2, 5), Pair(0, 2, 0.15, 12), Pair(1, 0.4, 0.6, 12),
                      Pair(2, 2.5, 0.15, 12), Feed(5, 5)})},
      {"SIR lines narrower and wider than the pairs",
       RealizationOf({Feed(3, 10), Pair(0, 4, 0.1, 12), Line(1, 0.5, 24), Pair(2, 1, 0.2, 12),
                      Line(3, 5, 20), Pair(4, 4, 0.1, 12), Feed(3, 10)})},
      {"SIR band pass on FR4", Fr4SirBandPass()},
      {"PCL band pass on RO4003C", Ro4003BandPass()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectCleanCopper(c.Realization);
  }
}

struct DimensionCase {
  PhysicalSection Section;
  std::vector<std::string> Texts;
};

// Each section's width, gap (pairs only) and length in mm, to 10 um and to 1 um below 0.1 mm; the
// width's line spans the strip across and the length's runs along it.
TEST(LayOut, DimensionsNameEverySectionInMillimetres) {
  const DimensionCase cases[] = {
      {Pair(0, 2.954, 0.4149, 18.6247), {"L 18.62", "W 2.95", "S 0.41"}},
      {Pair(0, 0.3, 0.04562, 9.996), {"L 10", "W 0.3", "S 0.046"}},
      {Line(1, 1.006, 24.25), {"L 24.25", "W 1.01"}},
      {Feed(3.0449, 10), {"L 10", "W 3.04"}},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(c.Texts.front());
    const Layout layout = LayOut(RealizationOf({c.Section}));
    ASSERT_EQ(layout.Dimensions.size(), c.Texts.size());
    const double width = c.Section.WidthMetres * 1e3, length = c.Section.LengthMetres * 1e3;
    for (std::size_t i = 0; i < c.Texts.size(); ++i) {
      const LayoutDimension& d = layout.Dimensions[i];
      EXPECT_EQ(d.Text, c.Texts[i]);
      const double span = std::hypot(d.B.X - d.A.X, d.B.Y - d.A.Y);
      const char letter = c.Texts[i][0];
      const double expected = letter == 'L'   ? length
                              : letter == 'W' ? width
                                              : c.Section.GapMetres * 1e3;
      EXPECT_NEAR(span, expected, 1e-9) << c.Texts[i];
      // Placed by the piece: within its span along x.
      EXPECT_GE(std::min(d.A.X, d.B.X), -1e-9);
      EXPECT_LE(std::max(d.A.X, d.B.X), length + 1e-9);
    }
  }
}

TEST(LayOut, NoSectionsNoCopper) {
  const Layout layout = LayOut(MicrostripRealization{});
  EXPECT_TRUE(layout.Copper.empty());
  EXPECT_TRUE(layout.Dimensions.empty());
  ExpectBox(layout, {0, 0, 0, 0});
}

}  // namespace
}  // namespace qelmor
