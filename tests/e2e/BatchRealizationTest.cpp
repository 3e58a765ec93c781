// The batch tool's microstrip realization of the coupled-line and SIR designs: the layout files,
// the board, the re-centring pass and the copper's sweep, held against published strip widths,
// ezdxf's reading of the DXF and the power a lossless board must keep; and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "microstrip/SubstrateEntries.h"
#include "support/CsvReader.h"
#include "support/ScratchDirectory.h"
#include "support/TouchstoneReader.h"
#include "support/XmlCheck.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

// A third-order 0.1 dB Chebyshev coupled-line band pass from 2 to 2.2 GHz.
const Arguments kCoupledLines = {"--transform", "pcl", "--response", "chebyshev", "--order", "3",
                                 "--unit",      "GHZ", "--f1",       "2",         "--f2",    "2.2"};
// A third-order SIR band pass from 1.95 to 2.05 GHz; from 1.7 to 2.3 GHz its first pair would
// need strips narrower than a board house etches.
const Arguments kSir = {"--transform", "sir",  "--order", "3",    "--unit",
                        "GHZ",         "--f1", "1.95",    "--f2", "2.05"};
const Arguments kWideSir = {"--transform", "sir",  "--order", "3",    "--unit",
                            "GHZ",         "--f1", "1.7",     "--f2", "2.3"};

struct Box {
  double X0, Y0, X1, Y1;  // mm
  double Width() const { return Y1 - Y0; }
  double Length() const { return X1 - X0; }
};

// The outlines of a DXF file as ezdxf (the system's python3) reads them, each as its box.
std::vector<Box> DxfBoxes(const std::string& path) {
  const ProgramResult read = RunProgram(
      "/usr/bin/python3", {"-c",
                           "import sys, ezdxf\n"
                           "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                           "    xs = [p[0] for p in e.points()]; ys = [p[1] for p in e.points()]\n"
                           "    print(min(xs), min(ys), max(xs), max(ys))\n",
                           path});
  EXPECT_EQ(read.ExitStatus, 0) << "python3 with ezdxf (scripts/install-deps.sh): " << read.Err;
  std::vector<Box> boxes;
  std::istringstream lines(read.Out);
  for (Box b; lines >> b.X0 >> b.Y0 >> b.X1 >> b.Y1;) boxes.push_back(b);
  return boxes;
}

TouchstoneFile ReadS2p(const std::string& path) {
  std::string problem;
  const std::optional<TouchstoneFile> file = ReadTouchstone(ReadFileBytes(path), problem);
  EXPECT_TRUE(file) << problem;
  return file.value_or(TouchstoneFile{});
}

double PowerSum(const TouchstonePoint& p) {
  return std::norm(p.S[0]) + std::norm(p.S[1]);
}

// A layout in each format, of both designs: the file its extension names, read by its tool.
TEST(BatchRealization, WritesTheLayoutInTheFormatOfItsExtension) {
  const struct {
    const Arguments* Design;
    const char* File;
  } cases[] = {{&kCoupledLines, "filter.dxf"},
               {&kCoupledLines, "filter.svg"},
               {&kCoupledLines, "filter.kicad_mod"},
               {&kSir, "sir.DXF"},
               {&kSir, "sir.kicad_mod"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    ScratchDirectory dir;
    const ProgramResult run =
        RunBatch(With(*c.Design, {"--netlist", dir.File("out.ckt"), "--layout", dir.File(c.File)}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string text = ReadFileBytes(dir.File(c.File));
    const std::string name(c.File);
    if (name.ends_with(".svg")) {
      std::string problem;
      EXPECT_TRUE(WellFormedXml(text, problem)) << problem;
      EXPECT_NE(text.find("mm\" viewBox="), std::string::npos);
    } else if (name.ends_with(".kicad_mod")) {
      const std::string stem = name.substr(0, name.find('.'));
      EXPECT_TRUE(text.starts_with("(footprint \"" + stem + "\"")) << text.substr(0, 80);
      EXPECT_NE(text.find("(pad \"1\" smd rect"), std::string::npos);
      EXPECT_NE(text.find("(pad \"2\" smd rect"), std::string::npos);
    } else {
      // Two feeds and two strips per pair at least; a SIR design has its lines between pairs.
      const std::vector<Box> boxes = DxfBoxes(dir.File(c.File));
      EXPECT_GE(boxes.size(), 6u);
    }
  }
}

// The 50 ohm feeds on FR4 (er 4.4, h 1.6 mm, 35 um copper) are about 3.0 mm wide, on 0.813 mm
// RO4003C (er 3.55) about 1.8 mm (published line-width tables of those laminates); the filter
// is symmetric, so the strips mirror from end to end; each pair is two strips of one width.
TEST(BatchRealization, SubstrateSetsTheStripWidths) {
  const struct {
    const char* Substrate;
    double FeedMm;
  } cases[] = {{nullptr, 3.0}, {"er=3.55,h=0.813mm,t=35um,tand=0.0027", 1.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Substrate ? c.Substrate : "default");
    ScratchDirectory dir;
    Arguments arguments =
        With(kCoupledLines, {"--netlist", dir.File("out.ckt"), "--layout", dir.File("f.dxf")});
    if (c.Substrate) arguments = With(arguments, {"--substrate", c.Substrate});
    const ProgramResult run = RunBatch(arguments);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::vector<Box> boxes = DxfBoxes(dir.File("f.dxf"));
    ASSERT_EQ(boxes.size(), 10u);  // two feeds, four pairs of a third-order design
    EXPECT_NEAR(boxes.front().Width(), c.FeedMm, 0.05 * c.FeedMm);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& mirror = boxes[boxes.size() - 1 - i];
      EXPECT_NEAR(boxes[i].Width(), mirror.Width(), 1e-3) << i;
      EXPECT_NEAR(boxes[i].Length(), mirror.Length(), 1e-3) << i;
    }
    for (std::size_t pair = 1; pair + 1 < boxes.size(); pair += 2) {
      EXPECT_NEAR(boxes[pair].Width(), boxes[pair + 1].Width(), 1e-6) << pair;
      EXPECT_NEAR(boxes[pair].X0, boxes[pair + 1].X0, 1e-6) << pair;
    }
  }
}

// Re-centring scales the lengths of the swept strips by one factor and keeps every width.
TEST(BatchRealization, RecentreScalesEveryStripLength) {
  ScratchDirectory dir;
  const Arguments base = With(kCoupledLines, {"--netlist", dir.File("out.ckt")});
  ASSERT_EQ(RunBatch(With(base, {"--layout", dir.File("plain.dxf")})).ExitStatus, 0);
  const ProgramResult run =
      RunBatch(With(base, {"--layout", dir.File("centred.dxf"), "--recentre"}));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  const std::vector<Box> plain = DxfBoxes(dir.File("plain.dxf"));
  const std::vector<Box> centred = DxfBoxes(dir.File("centred.dxf"));
  ASSERT_EQ(plain.size(), centred.size());
  ASSERT_GE(plain.size(), 4u);
  const double scale = centred[1].Length() / plain[1].Length();
  EXPECT_GT(std::fabs(scale - 1), 1e-4);
  EXPECT_LT(std::fabs(scale - 1), 0.2);
  for (std::size_t i = 1; i + 1 < plain.size(); ++i) {
    EXPECT_NEAR(centred[i].Width(), plain[i].Width(), 1e-6) << i;
    EXPECT_NEAR(centred[i].Length(), scale * plain[i].Length(), 1e-3) << i;
  }
}

// The copper's S-parameters: on a lossless board (tan delta 0, the highest conductivity) the
// power entering port 1 is all reflected or passed; on FR4 a good part of it is lost in the
// pass band, and the ideal lines lose none.
TEST(BatchRealization, MicrostripS2pLosesPowerTheIdealLinesKeep) {
  ScratchDirectory dir;
  const Arguments base = With(kCoupledLines, {"--netlist", dir.File("out.ckt")});
  ASSERT_EQ(RunBatch(With(base, {"--s2p", dir.File("ideal.s2p")})).ExitStatus, 0);
  const ProgramResult fr4 =
      RunBatch(With(base, {"--s2p", dir.File("fr4.s2p"), "--realization", "microstrip"}));
  ASSERT_EQ(fr4.ExitStatus, 0) << fr4.Err;
  const ProgramResult lossless =
      RunBatch(With(base, {"--s2p", dir.File("lossless.s2p"), "--realization", "microstrip",
                           "--substrate", "er=4.4,h=1.6mm,t=35um,tand=0,sigma=1e9"}));
  ASSERT_EQ(lossless.ExitStatus, 0) << lossless.Err;
  const TouchstoneFile ideal = ReadS2p(dir.File("ideal.s2p"));
  const TouchstoneFile copper = ReadS2p(dir.File("fr4.s2p"));
  const TouchstoneFile kept = ReadS2p(dir.File("lossless.s2p"));
  ASSERT_EQ(copper.Points.size(), ideal.Points.size());
  ASSERT_EQ(kept.Points.size(), ideal.Points.size());
  double leastIdeal = 2, leastCopper = 2, leastKept = 2;
  for (std::size_t i = 0; i < ideal.Points.size(); ++i) {
    EXPECT_EQ(copper.Points[i].Hertz, ideal.Points[i].Hertz);
    leastIdeal = std::min(leastIdeal, PowerSum(ideal.Points[i]));
    leastCopper = std::min(leastCopper, PowerSum(copper.Points[i]));
    leastKept = std::min(leastKept, PowerSum(kept.Points[i]));
  }
  EXPECT_GT(leastIdeal, 1 - 1e-9);
  EXPECT_GT(leastKept, 0.97);
  EXPECT_LT(leastCopper, 0.9);
}

// The ideal sweep stays what it was: without --realization, with --realization ideal and with a
// layout beside it, the S-parameters, the CSV and the plot are the same bytes; the copper's
// CSV and plot are not.
TEST(BatchRealization, IdealSweepFilesStayByteForByte) {
  ScratchDirectory dir;
  const auto files = [&](const std::string& tag, const Arguments& more) {
    const ProgramResult run = RunBatch(With(
        kCoupledLines, With({"--netlist", dir.File(tag + ".ckt"), "--s2p", dir.File(tag + ".s2p"),
                             "--csv", dir.File(tag + ".csv"), "--plot", dir.File(tag + ".svg")},
                            more)));
    EXPECT_EQ(run.ExitStatus, 0) << tag << ": " << run.Err;
    return std::vector<std::string>{ReadFileBytes(dir.File(tag + ".s2p")),
                                    ReadFileBytes(dir.File(tag + ".csv")),
                                    ReadFileBytes(dir.File(tag + ".svg"))};
  };
  const std::vector<std::string> plain = files("plain", {});
  ASSERT_FALSE(plain[0].empty());
  EXPECT_EQ(files("ideal", {"--realization", "ideal"}), plain);
  EXPECT_EQ(files("laid", {"--layout", dir.File("laid.dxf")}), plain);
  const std::vector<std::string> copper = files("copper", {"--realization", "microstrip"});
  for (std::size_t i = 0; i < copper.size(); ++i) EXPECT_NE(copper[i], plain[i]) << i;
  std::string problem;
  const std::optional<SweepCsvFile> ideal = ReadSweepCsv(plain[1], problem);
  const std::optional<SweepCsvFile> csv = ReadSweepCsv(copper[1], problem);
  ASSERT_TRUE(ideal && csv) << problem;
  EXPECT_EQ(csv->Header, ideal->Header);
  EXPECT_EQ(csv->Rows.size(), ideal->Rows.size());
  // The plot draws the copper's traces beside the ideal ones: more to it.
  EXPECT_GT(copper[2].size(), plain[2].size());
}

struct RealizationRefusal {
  std::string Name;
  Arguments Options;
  int ExitStatus;
  std::string ErrContains;
};

class BatchRealizationRefusal : public ::testing::TestWithParam<RealizationRefusal> {};

TEST_P(BatchRealizationRefusal, StopsWithItsMessageAndWritesNothing) {
  const RealizationRefusal& c = GetParam();
  ScratchDirectory dir;
  Arguments options;
  for (const std::string& option : c.Options) {
    options.push_back(option.starts_with("@") ? dir.File(option.substr(1)) : option);
  }
  options = With(options, {"--netlist", dir.File("out.ckt")});
  const ProgramResult run = RunBatch(options);
  EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
  EXPECT_NE(run.Err.find(c.ErrContains), std::string::npos) << run.Err;
  EXPECT_TRUE(dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BatchRealizationRefusal,
    ::testing::Values(
        RealizationRefusal{"SubstrateOfALowPass",
                           {"--transform", "lpf", "--substrate", "er=3.55", "--layout", "@a.dxf"},
                           64,
                           "--substrate is for --transform pcl or sir, not lpf"},
        RealizationRefusal{"LayoutOfATopC",
                           {"--transform", "topc", "--layout", "@a.dxf"},
                           64,
                           "--layout is for --transform pcl or sir, not topc"},
        RealizationRefusal{"RealizationOfABandPass",
                           {"--transform", "bpf", "--realization", "microstrip", "--s2p", "@a.s2p"},
                           64,
                           "--realization is for --transform pcl or sir, not bpf"},
        RealizationRefusal{"SubstrateOutOfRange",
                           With(kCoupledLines, {"--substrate", "er=0.5", "--layout", "@a.dxf"}), 64,
                           "bad value \"er=0.5\" for option --substrate: " +
                               ReadSubstrateOption("er=0.5").Message},
        RealizationRefusal{
            "SubstrateWithAnUnknownKey",
            With(kCoupledLines, {"--substrate", "eps=4", "--layout", "@a.dxf"}), 64,
            "bad value \"eps=4\" for option --substrate: " + ReadSubstrateOption("eps=4").Message},
        RealizationRefusal{"SubstrateWithoutACopperOutput",
                           With(kCoupledLines, {"--substrate", "er=3.55"}), 64,
                           "--substrate needs --layout or --realization microstrip"},
        RealizationRefusal{"RecentreWithoutACopperOutput",
                           With(kSir, {"--recentre", "--s2p", "@a.s2p"}), 64,
                           "--recentre needs --layout or --realization microstrip"},
        RealizationRefusal{"RecentreTakesNoValue",
                           With(kSir, {"--recentre=yes", "--layout", "@a.dxf"}), 64,
                           "option --recentre takes no value"},
        RealizationRefusal{"RealizationWithoutASweep",
                           With(kSir, {"--realization", "microstrip", "--layout", "@a.dxf"}), 64,
                           "--realization needs --s2p, --csv or --plot"},
        RealizationRefusal{"RealizationOfAnotherWord",
                           With(kSir, {"--realization", "copper", "--s2p", "@a.s2p"}), 64,
                           "bad value \"copper\" for option --realization"},
        RealizationRefusal{"StripsTooNarrowToEtch", With(kWideSir, {"--layout", "@a.dxf"}), 1,
                           "Section 1: ZE = "},
        RealizationRefusal{"StripsTooNarrowForTheCopperSweep",
                           With(kWideSir, {"--realization", "microstrip", "--s2p", "@a.s2p"}), 1,
                           "Section 1: ZE = "},
        RealizationRefusal{"LayoutOfAnotherFormat", With(kCoupledLines, {"--layout", "@a.gbr"}), 64,
                           "--layout writes the format its file name's extension names"},
        RealizationRefusal{"LayoutToStandardOutput", With(kCoupledLines, {"--layout", "-"}), 64,
                           "--layout writes the format its file name's extension names"},
        RealizationRefusal{"LayoutOverTheS2p",
                           With(kCoupledLines, {"--layout", "@a.svg", "--plot", "@a.svg"}), 64,
                           "--plot and --layout both write to"}),
    [](const ::testing::TestParamInfo<RealizationRefusal>& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
