// The layout's files read back by tools nobody here wrote: ezdxf reads the DXF, xmllint and
// Python's XML parser the SVG; the KiCad footprint goes through a small S-expression reader. In
// each, every outline lands within 1 um of the layout's.
#include "microstrip/LayoutFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "microstrip/Layout.h"
#include "support/ScratchDirectory.h"
#include "support/XmlCheck.h"

namespace qelmor::testing {
namespace {

constexpr double kMicron = 1e-3;  // mm

// The system's python3 carries the distribution's ezdxf (scripts/install-deps.sh).
const char* const kPython = "/usr/bin/python3";

PhysicalSection Piece(StripKind kind, double widthMm, double gapMm, double lengthMm) {
  return {.Kind = kind,
          .Element = kind == StripKind::Feed ? -1 : 0,
          .WidthMetres = widthMm * 1e-3,
          .GapMetres = gapMm * 1e-3,
          .LengthMetres = lengthMm * 1e-3};
}

// A stepped-impedance filter with awkward numbers: two pairs, a line and the feeds.
Layout SampleLayout() {
  MicrostripRealization realization;
  realization.Sections = {Piece(StripKind::Feed, 3.0571, 0, 20.33),
                          Piece(StripKind::CoupledPair, 1.8123, 0.2371, 11.917),
                          Piece(StripKind::Line, 0.4417, 0, 23.3071),
                          Piece(StripKind::CoupledPair, 1.8123, 0.2371, 11.917),
                          Piece(StripKind::Feed, 3.0571, 0, 20.33)};
  return LayOut(realization);
}

std::string WriteFile(const ScratchDirectory& dir, const std::string& name,
                      const std::string& text) {
  const std::string path = dir.File(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> numbers;
  for (std::string word; in >> word;) numbers.push_back(std::strtod(word.c_str(), nullptr));
  return numbers;
}

// Each outline as its points, one outline a line "x y x y ...", against the layout's, y as
// given or flipped.
void ExpectOutlines(const std::vector<std::vector<double>>& read, const Layout& layout,
                    double ySign) {
  ASSERT_EQ(read.size(), layout.Copper.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const std::vector<LayoutPoint>& points = layout.Copper[i].Points;
    ASSERT_EQ(read[i].size(), 2 * points.size()) << "outline " << i;
    for (std::size_t k = 0; k < points.size(); ++k) {
      EXPECT_NEAR(read[i][2 * k], points[k].X, kMicron) << "outline " << i << " point " << k;
      EXPECT_NEAR(ySign * read[i][2 * k + 1], points[k].Y, kMicron)
          << "outline " << i << " point " << k;
    }
  }
}

bool EveryLineEndsInCrLf(const std::string& text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') return false;
  }
  return !text.empty() && text.back() == '\n';
}

TEST(LayoutFiles, FormatOfTheExtension) {
  const struct {
    const char* Path;
    std::optional<LayoutFormat> Format;
  } cases[] = {
      {"board.dxf", LayoutFormat::Dxf},
      {"/tmp/A.DXF", LayoutFormat::Dxf},
      {"layout.svg", LayoutFormat::Svg},
      {"x.SvG", LayoutFormat::Svg},
      {"filter.kicad_mod", LayoutFormat::KicadFootprint},
      {"FILTER.KICAD_MOD", LayoutFormat::KicadFootprint},
      {"board.dxf.txt", std::nullopt},
      {"board.gbr", std::nullopt},
      {"dxf", std::nullopt},
      {"board", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutFormatOfPath(c.Path), c.Format) << c.Path;
}

// ezdxf 0.18 reads the file strictly: mm units, closed polylines on COPPER, the layout's points.
TEST(LayoutFiles, EzdxfReadsTheDxfOutlines) {
  const Layout layout = SampleLayout();
  const std::string text = LayoutText(layout, LayoutFormat::Dxf, "ignored");
  EXPECT_EQ(text, LayoutDxf(layout));
  EXPECT_TRUE(EveryLineEndsInCrLf(text));
  ScratchDirectory dir;
  const std::string path = WriteFile(dir, "layout.dxf", text);
  const ProgramResult result = RunProgram(
      kPython, {"-c",
                "import sys, ezdxf\n"
                "doc = ezdxf.readfile(sys.argv[1])\n"
                "print(doc.header.get('$INSUNITS'))\n"
                "for e in doc.modelspace():\n"
                "    print(e.dxftype(), e.dxf.layer, int(e.is_closed),\n"
                "          ' '.join(repr(c) for p in e.points() for c in (p[0], p[1])))\n",
                path});
  ASSERT_EQ(result.ExitStatus, 0) << "python3 with ezdxf (scripts/install-deps.sh): " << result.Err;
  std::istringstream lines(result.Out);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "4");  // millimetres
  std::vector<std::vector<double>> outlines;
  while (std::getline(lines, line)) {
    const std::string head = "POLYLINE COPPER 1 ";
    ASSERT_EQ(line.substr(0, head.size()), head) << line;
    outlines.push_back(Numbers(line.substr(head.size())));
  }
  ExpectOutlines(outlines, layout, 1);
}

// Well-formed, to scale in mm, and drawn the right way up: the view box covers the copper with y
// flipped, one filled path per outline.
TEST(LayoutFiles, SvgIsToScaleAndNotMirrored) {
  const Layout layout = SampleLayout();
  const std::string text = LayoutText(layout, LayoutFormat::Svg, "ignored");
  std::string problem;
  EXPECT_TRUE(WellFormedXml(text, problem)) << problem;
  ScratchDirectory dir;
  const std::string path = WriteFile(dir, "layout.svg", text);
  const ProgramResult result = RunProgram(
      kPython, {"-c",
                "import sys, re, xml.etree.ElementTree as ET\n"
                "root = ET.parse(sys.argv[1]).getroot()\n"
                "print(root.get('width'), root.get('height'))\n"
                "print(root.get('viewBox'))\n"
                "for p in root.iter('{http://www.w3.org/2000/svg}path'):\n"
                "    d = p.get('d')\n"
                "    assert d.startswith('M ') and d.endswith(' Z'), d\n"
                "    print(p.get('fill'), ' '.join(re.findall(r'-?[0-9.]+(?:E[-+][0-9]+)?', d)))\n",
                path});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  std::istringstream lines(result.Out);
  std::string size, viewBox, line;
  ASSERT_TRUE(std::getline(lines, size));
  ASSERT_TRUE(std::getline(lines, viewBox));
  const std::size_t blank = size.find(' ');
  ASSERT_NE(blank, std::string::npos);
  const std::string width = size.substr(0, blank), height = size.substr(blank + 1);
  ASSERT_TRUE(width.ends_with("mm") && height.ends_with("mm")) << size;
  EXPECT_NEAR(std::strtod(width.c_str(), nullptr), layout.MaxX - layout.MinX, kMicron);
  EXPECT_NEAR(std::strtod(height.c_str(), nullptr), layout.MaxY - layout.MinY, kMicron);
  const std::vector<double> box = Numbers(viewBox);
  ASSERT_EQ(box.size(), 4u) << viewBox;
  EXPECT_NEAR(box[0], layout.MinX, kMicron);
  EXPECT_NEAR(box[1], -layout.MaxY, kMicron);
  EXPECT_NEAR(box[2], layout.MaxX - layout.MinX, kMicron);
  EXPECT_NEAR(box[3], layout.MaxY - layout.MinY, kMicron);
  std::vector<std::vector<double>> outlines;
  while (std::getline(lines, line)) {
    const std::string fill = line.substr(0, line.find(' '));
    EXPECT_TRUE(fill.size() == 7 && fill[0] == '#' && fill != "#000000") << fill;
    outlines.push_back(Numbers(line.substr(fill.size())));
  }
  ExpectOutlines(outlines, layout, -1);
}

// A small S-expression reader: a list of atoms and lists; strings keep their quotes off.
struct Sexp {
  std::string Atom;
  std::vector<std::unique_ptr<Sexp>> Items;
  bool IsList = false;
  const Sexp* Child(const std::string& head) const {
    for (const auto& item : Items) {
      if (item->IsList && !item->Items.empty() && item->Items[0]->Atom == head) return item.get();
    }
    return nullptr;
  }
  std::vector<const Sexp*> Children(const std::string& head) const {
    std::vector<const Sexp*> found;
    for (const auto& item : Items) {
      if (item->IsList && !item->Items.empty() && item->Items[0]->Atom == head)
        found.push_back(item.get());
    }
    return found;
  }
  double Number(std::size_t i) const { return std::strtod(Items.at(i)->Atom.c_str(), nullptr); }
};

// Reads one expression from `at`; nothing on unbalanced parentheses or an open string.
std::unique_ptr<Sexp> ReadSexp(const std::string& text, std::size_t& at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at >= text.size() || text[at] == ')') return nullptr;
  auto node = std::make_unique<Sexp>();
  if (text[at] == '(') {
    node->IsList = true;
    ++at;
    for (;;) {
      while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
      if (at >= text.size()) return nullptr;
      if (text[at] == ')') {
        ++at;
        return node;
      }
      std::unique_ptr<Sexp> item = ReadSexp(text, at);
      if (!item) return nullptr;
      node->Items.push_back(std::move(item));
    }
  }
  if (text[at] == '"') {
    const std::size_t close = text.find('"', at + 1);
    if (close == std::string::npos) return nullptr;
    node->Atom = text.substr(at + 1, close - at - 1);
    at = close + 1;
    return node;
  }
  const std::size_t start = at;
  while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) &&
         text[at] != '(' && text[at] != ')')
    ++at;
  node->Atom = text.substr(start, at - start);
  return node;
}

// The footprint: one balanced expression, its copper polygons the layout's outlines with y
// flipped, filled, on F.Cu; two SMD pads 1 and 2 at the outer ends of the feeds, as wide as
// the feeds.
TEST(LayoutFiles, KicadFootprintHoldsTheOutlinesAndTwoPads) {
  const Layout layout = SampleLayout();
  const std::string text = LayoutText(layout, LayoutFormat::KicadFootprint, "bpf 2.4GHz/v1");
  EXPECT_TRUE(EveryLineEndsInCrLf(text));
  std::size_t at = 0;
  const std::unique_ptr<Sexp> root = ReadSexp(text, at);
  ASSERT_TRUE(root) << text;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  EXPECT_EQ(at, text.size()) << "text after the footprint";
  ASSERT_GE(root->Items.size(), 2u);
  EXPECT_EQ(root->Items[0]->Atom, "footprint");
  EXPECT_EQ(root->Items[1]->Atom, "bpf_2.4GHz_v1");
  ASSERT_TRUE(root->Child("layer"));
  EXPECT_EQ(root->Child("layer")->Items.at(1)->Atom, "F.Cu");

  std::vector<std::vector<double>> outlines;
  for (const Sexp* poly : root->Children("fp_poly")) {
    ASSERT_TRUE(poly->Child("layer") && poly->Child("fill") && poly->Child("pts"));
    EXPECT_EQ(poly->Child("layer")->Items.at(1)->Atom, "F.Cu");
    EXPECT_EQ(poly->Child("fill")->Items.at(1)->Atom, "solid");
    std::vector<double> points;
    for (const Sexp* xy : poly->Child("pts")->Children("xy")) {
      ASSERT_EQ(xy->Items.size(), 3u);
      points.push_back(xy->Number(1));
      points.push_back(xy->Number(2));
    }
    outlines.push_back(points);
  }
  ExpectOutlines(outlines, layout, -1);

  // The feeds: 3.0571 mm wide, the input's outer end at x = 0 on y = 0, the output's at the
  // right end on the last strip's centre line.
  const std::vector<const Sexp*> pads = root->Children("pad");
  ASSERT_EQ(pads.size(), 2u);
  const double feedWidth = 3.0571;
  const double outputCentre = -(layout.Copper.back().Points[0].Y + feedWidth / 2);
  const struct {
    const char* Number;
    double X, Y;
  } expected[] = {{"1", feedWidth / 2, 0}, {"2", layout.MaxX - feedWidth / 2, outputCentre}};
  for (std::size_t i = 0; i < pads.size(); ++i) {
    SCOPED_TRACE(expected[i].Number);
    const Sexp& pad = *pads[i];
    ASSERT_GE(pad.Items.size(), 4u);
    EXPECT_EQ(pad.Items[1]->Atom, expected[i].Number);
    EXPECT_EQ(pad.Items[2]->Atom, "smd");
    EXPECT_EQ(pad.Items[3]->Atom, "rect");
    ASSERT_TRUE(pad.Child("at") && pad.Child("size") && pad.Child("layers"));
    EXPECT_NEAR(pad.Child("at")->Number(1), expected[i].X, kMicron);
    EXPECT_NEAR(pad.Child("at")->Number(2), expected[i].Y, kMicron);
    EXPECT_NEAR(pad.Child("size")->Number(1), feedWidth, kMicron);
    EXPECT_NEAR(pad.Child("size")->Number(2), feedWidth, kMicron);
    EXPECT_EQ(pad.Child("layers")->Items.at(1)->Atom, "F.Cu");
  }
}

}  // namespace
}  // namespace qelmor::testing
