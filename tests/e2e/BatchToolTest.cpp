// The batch tool end to end: the files a user would save, compared byte for byte, the exit
// statuses and messages of refused input, and the S-parameter, CSV and plot files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "model/NumberText.h"
#include "model/Version.h"
#include "support/CsvReader.h"
#include "support/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

std::string Golden(const std::string& name) {
  return ReadTestData(name);
}

struct GoldenCase {
  std::string Golden;
  Arguments Options;
};

class BatchGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// The netlist on standard output is the saved circuit file: report box text and one CRLF.
TEST_P(BatchGoldenTest, WritesTheSavedCircuitFile) {
  const GoldenCase& c = GetParam();
  const std::string expected = Golden(c.Golden);
  ASSERT_FALSE(expected.empty()) << "missing golden file " << c.Golden;
  const ProgramResult run = RunBatch(c.Options);
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, BatchGoldenTest,
    ::testing::Values(GoldenCase{"batch_lowpass_mmicad.ckt", {"--order", "3", "--cutoff", "1E9"}},
                      GoldenCase{"batch_lowpass_touchstone.ckt",
                                 {"--order", "3", "--cutoff", "1E9", "--format", "touchstone"}},
                      GoldenCase{"batch_lowpass_pspice.cir",
                                 {"--order", "3", "--cutoff", "1E9", "--format", "pspice"}},
                      GoldenCase{"batch_normalized_pspice.cir",
                                 {"--order", "3", "--transform", "nlpf", "--format", "pspice"}},
                      GoldenCase{"batch_highpass_mmicad.ckt",
                                 {"--order", "3", "--transform", "hpf", "--cutoff", "1E9"}},
                      GoldenCase{"batch_bandpass_mmicad.ckt",
                                 {"--order", "3", "--transform", "bpf"}},
                      GoldenCase{"batch_bandpass_shunt_pspice.cir",
                                 {"--order", "3", "--transform", "bpf", "--leading", "shunt",
                                  "--f1", "1E9", "--f2", "2E9", "--format", "pspice"}},
                      GoldenCase{"batch_chebyshev_touchstone.ckt",
                                 {"--response", "chebyshev", "--ripple", "0.5", "--order", "3",
                                  "--rl", "100", "--cutoff", "1E9", "--format", "touchstone"}},
                      GoldenCase{"batch_bessel_lowpass_mmicad.ckt",
                                 {"--response", "user", "--table", "bessel", "--cutoff", "1E6"}},
                      GoldenCase{"batch_bessel_lowpass_touchstone.ckt",
                                 {"--response", "user", "--table", "bessel", "--cutoff", "1E6",
                                  "--format", "touchstone"}},
                      GoldenCase{"batch_bessel_lowpass_pspice.cir",
                                 {"--response", "user", "--table", "bessel", "--cutoff", "1E6",
                                  "--format", "pspice"}},
                      GoldenCase{"batch_topc_unequal_pspice.cir",
                                 {"--transform", "topc", "--order", "4", "--rl", "100", "--unit",
                                  "MHZ", "--f1", "10", "--f2", "11", "--ls", "1,1.2,1.2,1",
                                  "--ls-unit", "uH", "--format", "pspice"}},
                      GoldenCase{"batch_pcl_chebyshev_mmicad.ckt",
                                 {"--response", "chebyshev", "--ripple", "0.1", "--transform",
                                  "pcl", "--order", "5", "--f1", "2", "--f2", "2.2"}}),
    [](const auto& info) {
      std::string name = info.param.Golden.substr(6);
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

struct SmallValueCase {
  std::string Format;
  Arguments Design;
  std::string Line;
};

// Values far below the unit the designer chose keep five significant digits in every format
// instead of rounding away to "0.00".
TEST(BatchSmallValues, KeepFiveDigitsInEveryFormat) {
  const Arguments onePercentBand = {"--response",  "chebyshev", "--ripple",    "0.1",
                                    "--normalize", "3db",       "--transform", "bpf",
                                    "--f1",        "1e9",       "--f2",        "1.01e9"};
  const Arguments justAboveAMicrohenry = {"--order", "3", "--cutoff", "7953769.03"};
  const SmallValueCase cases[] = {
      {"mmicad", onePercentBand, " PLC 2 0 L=0.000050638 C=495.271471\r\n"},
      {"touchstone", onePercentBand, " PLC 2 0 L=0.000050638 C=495.2715\r\n"},
      {"pspice", onePercentBand, " L2  2  0  0.000050638uH\r\n"},
      {"mmicad", justAboveAMicrohenry, " IND 1 2 L=0.0000010005\r\n"},
      {"touchstone", justAboveAMicrohenry, " IND 1 2 L=0.0000010005\r\n"},
      {"pspice", justAboveAMicrohenry, " L1  1  2 0.0000010005\r\n"},
  };
  for (const SmallValueCase& c : cases) {
    Arguments options = c.Design;
    options.insert(options.end(), {"--format", c.Format});
    const ProgramResult run = RunBatch(options);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Out.find(c.Line), std::string::npos) << c.Format << "\n" << run.Out;
  }
}

TEST(BatchNetlistFile, HoldsExactlyWhatStandardOutputWouldAndNothingElse) {
  ScratchDirectory dir;
  const Arguments design{"--order", "3", "--cutoff", "1E9"};
  Arguments toFile = design;
  toFile.insert(toFile.end(), {"--netlist", dir.File("lowpass.ckt")});
  const ProgramResult run = RunBatch(toFile);
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(ReadFileBytes(dir.File("lowpass.ckt")), RunBatch(design).Out);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"lowpass.ckt"});
}

TEST(BatchNetlistFile, ReplacesAnExistingFileWhole) {
  ScratchDirectory dir;
  const std::string path = dir.File("old.ckt");
  std::filesystem::create_directories(dir.Path());
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(20000, 'x');
  }
  const ProgramResult run = RunBatch({"--order", "3", "--cutoff", "1E9", "--netlist", path});
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(path), Golden("batch_lowpass_mmicad.ckt"));
}

// A link names the file to replace: the file gets the netlist and the link stays.
TEST(BatchNetlistFile, ReplacesTheFileALinkNamesAndKeepsTheLink) {
  ScratchDirectory dir;
  { std::ofstream(dir.File("real.ckt"), std::ios::binary) << "old"; }
  std::filesystem::create_symlink("real.ckt", dir.File("link.ckt"));
  const ProgramResult run =
      RunBatch({"--order", "3", "--cutoff", "1E9", "--netlist", dir.File("link.ckt")});
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.ckt")));
  EXPECT_EQ(ReadFileBytes(dir.File("real.ckt")), Golden("batch_lowpass_mmicad.ckt"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.ckt", "real.ckt"}));
}

// A pipe (like /dev/stdout or /dev/null, which are not files either) is written into, not
// replaced by a file.
TEST(BatchNetlistFile, WritesIntoAPipeInsteadOfReplacingIt) {
  ScratchDirectory dir;
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The read end is open before the batch tool starts, so its open for writing does not wait;
  // the netlist fits into the pipe's buffer.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProgramResult run = RunBatch({"--order", "3", "--cutoff", "1E9", "--netlist", pipe});
  std::string received(4096, '\0');
  const ssize_t size = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  received.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  EXPECT_EQ(received, Golden("batch_lowpass_mmicad.ckt"));
  EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
}

TEST(BatchNetlistFile, AnUnwritableTargetIsReportedAndLeavesNoFile) {
  ScratchDirectory dir;
  const ProgramResult run =
      RunBatch({"--order", "3", "--cutoff", "1E9", "--netlist", dir.File("no-such-dir/out.ckt")});
  EXPECT_EQ(run.ExitStatus, 74);
  EXPECT_NE(run.Err.find("no-such-dir"), std::string::npos) << run.Err;
  EXPECT_TRUE(dir.Entries().empty());
}

struct RefusalCase {
  std::string Name;
  Arguments Options;
  int ExitStatus;
  std::string ErrContains;
};

class BatchRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Whatever stops the run, no output file is written, not even in part.
TEST_P(BatchRefusalTest, StopsWithItsStatusAndMessageAndWritesNothing) {
  const RefusalCase& c = GetParam();
  ScratchDirectory dir;
  Arguments options = c.Options;
  options.insert(options.end(), {"--netlist", dir.File("out.ckt")});
  const ProgramResult run = RunBatch(options);
  EXPECT_EQ(run.ExitStatus, c.ExitStatus) << run.Err;
  EXPECT_NE(run.Err.find(c.ErrContains), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BatchRefusalTest,
    ::testing::Values(
        RefusalCase{"CutoffOfZeroWouldBeAskedAgain",
                    {"--order", "3", "--cutoff", "0"},
                    2,
                    "Error in Cutoff Frequency!: {0} is outside the acceptable range of cutoff "
                    "frequencies, please try again...\r\n"},
        RefusalCase{"HighPassCancelWouldBeAskedAgain",
                    {"--transform", "hpf", "--cutoff", ""},
                    2,
                    "Error in Cutoff Frequency!: {} is outside the acceptable range of cutoff "
                    "frequencies, please try again...\r\n"},
        RefusalCase{"UpperEdgeBelowTheLowerWouldBeAskedAgain",
                    {"--transform", "bpf", "--f1", "2E9", "--f2", "1E9"},
                    2,
                    "Error in Cutoff Frequency!: {1E9} is outside the acceptable range of cutoff "
                    "frequencies, please try again...\r\n"},
        RefusalCase{"LowerEdgeAboveTheLimitWouldBeAskedAgain",
                    {"--transform", "bpf", "--f1", "2E12"},
                    2,
                    "Error in Cutoff Frequency!: {2E12} is outside"},
        // Answers and terminations whose design would hold a value that is not a number.
        RefusalCase{"CutoffWhoseValuesOverflowWouldBeAskedAgain",
                    {"--cutoff", "1e308"},
                    2,
                    "Error in Cutoff Frequency!: {1e308} is outside the acceptable range for "
                    "this design, please try again...\r\n"},
        RefusalCase{"TinyCutoffWouldBeAskedAgain",
                    {"--transform", "hpf", "--cutoff", "1e-310"},
                    2,
                    "{1e-310} is outside the acceptable range for this design"},
        RefusalCase{"TinyLowerEdgeWouldBeAskedAgain",
                    {"--transform", "bpf", "--f1", "5e-324"},
                    2,
                    "{5e-324} is outside the acceptable range for this design"},
        RefusalCase{"TinySourceResistanceStopsTheRun",
                    {"--response", "chebyshev", "--rs", "1e-308"},
                    1,
                    "Error in Source Resistance!: {1e-308} is outside the acceptable range for "
                    "this design, please try again...\r\n"},
        RefusalCase{"TinyTerminationsStopTheNormalizedRun",
                    {"--transform", "nlpf", "--rs", "1e-320", "--rl", "1e-320"},
                    1,
                    "Error in Source Resistance!: {1e-320}"},
        RefusalCase{"RippleOutOfRangeWouldBeAskedAgain",
                    {"--response", "chebyshev", "--ripple", "20"},
                    2,
                    "Error in Ripple Parameter!: {20 dB} is outside the acceptable range, please "
                    "try again...\r\n"},
        RefusalCase{"UnrealizableChebyshevStopsTheRun",
                    {"--response", "chebyshev", "--ripple", "0.5", "--order", "4"},
                    1,
                    "* ERROR-THIS FILTER IS NOT REALIZABLE *\r\n"},
        RefusalCase{"SourceResistanceOfZeroStopsTheRun",
                    {"--rs", "0"},
                    1,
                    "Error in Source Resistance!: {0} is outside the acceptable range, please "
                    "try again...\r\n"},
        // The user-defined window: its lists and tables must fit the design.
        RefusalCase{"PrototypeListOfTheWrongLength",
                    {"--response", "user", "--order", "3", "--g", "1,2"},
                    64,
                    "--g gives 2 values for order 3"},
        RefusalCase{"TableWithUnequalTerminations",
                    {"--response", "user", "--rl", "100", "--table", "bessel"},
                    64,
                    "--table needs equal terminations"},
        RefusalCase{"TableBeyondItsOrders",
                    {"--response", "user", "--order", "11", "--table", "gaussian"},
                    64,
                    "orders 2 to 10"},
        RefusalCase{
            "TableWithoutTheUserDefinedResponse", {"--table", "bessel"}, 64, "--response user"},
        RefusalCase{"PrototypeValueOfZeroWouldBeAskedAgain",
                    {"--response", "user", "--order", "3", "--g", "1,0,1"},
                    2,
                    "Error in Prototype Value!: {g2=0} is outside the acceptable range, please "
                    "try again...\r\n"},
        // The designer windows run one update with the options' boxes.
        RefusalCase{"UnrealizableTopCWouldBeAskedAgain",
                    {"--transform", "topc", "--order", "3", "--ls", "0.3"},
                    2,
                    "Network not realizable with current nodal \r\ninductor values  Please choose "
                    "Ls1>3.789E-10\r\nand LsN>3.789E-10     then update the filter design\r\n"},
        RefusalCase{"TopCEdgesInTheWrongOrderWouldBeAskedAgain",
                    {"--transform", "topc", "--f1", "2", "--f2", "1"},
                    2,
                    "Error in Pass Band Frequencies!:  Upper band frequency must be greater than "
                    "lower band frequency...\r\n"},
        RefusalCase{"CoupledLineEdgeAboveTheLimitWouldBeAskedAgain",
                    {"--transform", "pcl", "--f2", "100.0001"},
                    2,
                    "Error in Upper Band Edge Frequency!: { 100.0001  GHZ } is outside"},
        RefusalCase{"ResonatorImpedanceOfZeroWouldBeAskedAgain",
                    {"--transform", "sir", "--z1", "0"},
                    2,
                    "Error in Resonator Impedance!: {Z1=0} is outside the acceptable range, "
                    "please try again...\r\n"},
        RefusalCase{"InductorsOfAnotherTransformation", {"--ls", "2"}, 64, "--transform topc"},
        RefusalCase{"ResonatorImpedanceOfAnotherTransformation",
                    {"--transform", "pcl", "--z2", "50"},
                    64,
                    "--z2 is for --transform sir, not pcl"},
        RefusalCase{"BandUnitOfAPromptingTransformation",
                    {"--transform", "bpf", "--unit", "MHZ"},
                    64,
                    "--unit is for --transform topc, pcl or sir, not bpf"},
        RefusalCase{"InductorListOfTheWrongLength",
                    {"--transform", "topc", "--order", "3", "--ls", "1,2"},
                    64,
                    "one per resonator box (3 for order 3)"},
        // The analyzer's boxes: the window keeps them for the user to change.
        RefusalCase{
            "SweepStartOfZeroWouldBeAskedAgain",
            {"--order", "3", "--cutoff", "1E9", "--s2p", "/dev/null/never", "--sweep-start", "0"},
            2,
            "Error in Start Frequency!: { 0  GHZ } is outside the acceptable range (>0 "
            "to 100 GHz), please try again...\r\n"},
        RefusalCase{"PlotStopOfZeroWouldBeAskedAgain",
                    {"--plot", "/dev/null/never.svg", "--plot-stop", "0"},
                    2,
                    "Error in Grid Stop Frequency!: { 0  GHZ } is outside the acceptable range "
                    "(>0 to 100 GHz), please try again...\r\n"},
        RefusalCase{
            "PlotStopConvertedBeyondTheLimitWouldBeAskedAgain",
            {"--plot", "/dev/null/never.svg", "--plot-unit", "MHZ", "--plot-stop", "100.5GHz"},
            2,
            "Error in Grid Stop Frequency!: { 100500  MHZ } is outside"},
        RefusalCase{"PlotRangeUpsideDownWouldBeAskedAgain",
                    {"--plot", "/dev/null/never.svg", "--plot-start", "2", "--plot-stop", "1"},
                    2,
                    "Error in Vertical Grid Range!:  Grid Stop frequency must be greater than "
                    "grid start frequency...\r\n"},
        RefusalCase{"YRangeUpsideDownWouldBeAskedAgain",
                    {"--plot", "/dev/null/never.svg", "--y-min", "0", "--y-max", "-10"},
                    2,
                    "Error in Vertical Grid Range!:  Max Y must be greater than Min Y...\r\n"},
        RefusalCase{"GridLinesBeyondTenWouldBeAskedAgain",
                    {"--plot", "/dev/null/never.svg", "--grid-y", "11"},
                    2,
                    "Error in Number of Vertical Grid Lines!:  Number of Grid Lines must fall in "
                    "the range {0 to 10}...\r\n"},
        // Numbers with a prefix reach the boxes' checks converted into the box's unit.
        RefusalCase{"PrefixedCutoffBelowZeroWouldBeAskedAgain",
                    {"--cutoff", "-1GHz"},
                    2,
                    "Error in Cutoff Frequency!: {-1000000000} is outside the acceptable range"},
        RefusalCase{"PrefixedDesignerEdgeAboveTheLimitWouldBeAskedAgain",
                    {"--transform", "pcl", "--f2", "100000.1MHz"},
                    2,
                    "Error in Upper Band Edge Frequency!: { 100.0001  GHZ } is outside"},
        RefusalCase{"PrefixedCutoffBeyondAnyNumberWouldBeAskedAgain",
                    {"--cutoff", "1e400G"},
                    2,
                    "Error in Cutoff Frequency!: {1E409} is outside"},
        // Numbers in other forms than a number, an SI prefix and the option's unit word.
        RefusalCase{"CutoffWithAnUnknownSuffix",
                    {"--cutoff", "1GHzz"},
                    64,
                    "bad value \"1GHzz\" for option --cutoff (a number, optionally followed by an "
                    "SI prefix (T, G, M or meg, k, m, u, n, p, f) and Hz, as in 1E9, 1GHz, 1G, "
                    "100meg, 2.5kHz)\r\n"},
        RefusalCase{"CutoffWithABlank", {"--cutoff", "1 GHz"}, 64, "bad value \"1 GHz\""},
        RefusalCase{"CutoffWithoutANumber", {"--cutoff", "GHz"}, 64, "bad value \"GHz\""},
        RefusalCase{"ExponentWithoutDigits", {"--cutoff", "1E"}, 64, "bad value \"1E\""},
        RefusalCase{"ResistanceInHertz",
                    {"--rs", "50Hz"},
                    64,
                    "bad value \"50Hz\" for option --rs (a number, optionally followed by an SI "
                    "prefix (T, G, M or meg, k, m, u, n, p, f) and ohm"},
        RefusalCase{"RippleWithAPrefix",
                    {"--response", "chebyshev", "--ripple", "100mdB"},
                    64,
                    "bad value \"100mdB\" for option --ripple (a number, optionally followed by "
                    "dB"},
        RefusalCase{"OrderWithAPrefix",
                    {"--order", "1k"},
                    64,
                    "bad value \"1k\" for option --order (a number without a unit"},
        RefusalCase{"InductanceListWithAFrequency",
                    {"--transform", "topc", "--order", "2", "--ls", "2nH,1GHz"},
                    64,
                    "bad value \"2nH,1GHz\" for option --ls"},
        RefusalCase{"ReferenceOfZero",
                    {"--s2p", "/dev/null/never", "--s2p-reference", "0ohm"},
                    64,
                    "bad value \"0ohm\" for option --s2p-reference"},
        // Options that the chosen response, transformation or outputs do not use.
        RefusalCase{"CutoffOfABandPass",
                    {"--transform", "bpf", "--cutoff", "10E6"},
                    64,
                    "--cutoff is for --transform lpf or hpf, not bpf; bpf takes --rs, --rl, "
                    "--order, --f1, --f2, --leading, --stop-f1, --stop-f2, --stop-attenuation "
                    "and --ladder\r\n"},
        RefusalCase{"BandEdgeOfTheDefaultLowPass",
                    {"--f1", "1E9"},
                    64,
                    "--f1 is for --transform bpf, topc, pcl, sir or bsf, not lpf; lpf takes --rs, "
                    "--rl, --order, --cutoff, --leading, --stop-edge, --stop-attenuation and "
                    "--ladder\r\n"},
        RefusalCase{"BandEdgeOfTheNormalizedLowPass",
                    {"--transform", "nlpf", "--f2", "2E9"},
                    64,
                    "not nlpf; nlpf takes --rs, --rl, --order and --leading\r\n"},
        RefusalCase{"CutoffOfADesigner",
                    {"--transform", "sir", "--cutoff", "1E9"},
                    64,
                    "--cutoff is for --transform lpf or hpf, not sir; sir takes --rs, --order, "
                    "--f1, --f2, --unit, --z1, --z2, --substrate, --recentre, --layout and "
                    "--realization\r\n"},
        RefusalCase{"LoadOfTheCoupledLines",
                    {"--transform", "pcl", "--rl", "75"},
                    64,
                    "--rl is for --transform nlpf, lpf, hpf, bpf, topc or bsf, not pcl"},
        RefusalCase{"LeadingElementOfADesigner",
                    {"--transform", "topc", "--leading", "shunt"},
                    64,
                    "--leading is for --transform nlpf, lpf, hpf or bpf, not topc"},
        RefusalCase{"LeadingElementOfUnequalTerminations",
                    {"--rl", "100", "--leading", "shunt"},
                    64,
                    "--leading answers the leading-element dialog, which this design does not "
                    "show"},
        RefusalCase{"LeadingElementOfAUserDefinedUnequalDesign",
                    {"--response", "user", "--order", "3", "--rl", "100", "--leading", "series"},
                    64,
                    "--leading answers the leading-element dialog"},
        RefusalCase{"RippleWithoutChebyshev",
                    {"--ripple", "0.5"},
                    64,
                    "--ripple is for --response chebyshev or a design from a mask, not --response "
                    "butterworth"},
        RefusalCase{"NormalizationOfAUserDefinedDesign",
                    {"--response", "user", "--normalize", "3db"},
                    64,
                    "--normalize is for --response chebyshev, not user"},
        RefusalCase{"SweepPointsWithoutASweep",
                    {"--points", "51"},
                    64,
                    "--points needs --s2p, --csv or --plot, which sweep the design"},
        RefusalCase{"SweepStartWithoutASweep",
                    {"--sweep-start", "1"},
                    64,
                    "--sweep-start needs --s2p, --csv or --plot"},
        RefusalCase{"PlotFormatWithoutAPlot",
                    {"--s2p", "/dev/null/never", "--plot-format", "mag"},
                    64,
                    "--plot-format needs --plot"},
        RefusalCase{"YMinimumWithoutAPlot",
                    {"--s2p", "/dev/null/never", "--y-min", "-40"},
                    64,
                    "--y-min needs --plot"},
        RefusalCase{"TitleWithoutAPlot", {"--title", "Filter"}, 64, "--title needs --plot"},
        RefusalCase{"ReferenceWithoutAnS2pFile",
                    {"--s2p-reference", "75"},
                    64,
                    "--s2p-reference needs --s2p"},
        RefusalCase{"PlotFileOfAnotherFormat",
                    {"--plot", "/dev/null/plot.png"},
                    64,
                    "--plot writes SVG: its file name must end in .svg"},
        RefusalCase{"UnknownOption", {"--order", "3", "--colour", "red"}, 64, "--colour"},
        RefusalCase{"BadFormatWord", {"--format", "spice"}, 64, "mmicad|touchstone|pspice|ngspice"},
        RefusalCase{"BadPointCount", {"--points", "100"}, 64, "51|101|201|301"},
        RefusalCase{"BadTraceList", {"--traces", "s11,s33"}, 64, "--traces"},
        RefusalCase{"MissingValue", {"--order"}, 64, "--order"},
        RefusalCase{"StrayArgument", {"lowpass"}, 64, "lowpass"}),
    [](const auto& info) { return info.param.Name; });

struct NumberFormCase {
  std::string Name;
  Arguments Written;  // "S2P" and "SVG" stand for output files of the run
  Arguments Plain;    // the same design with the numbers as the boxes and prompts get them
};

class BatchNumberFormTest : public ::testing::TestWithParam<NumberFormCase> {};

// A number with an SI prefix or unit word designs, sweeps and plots exactly what the plain
// number in the box's own unit does.
TEST_P(BatchNumberFormTest, DesignsWhatThePlainNumberDoes) {
  const NumberFormCase& c = GetParam();
  ScratchDirectory dir;
  const auto run = [&](Arguments options, const std::string& side) {
    for (std::string& option : options) {
      if (option == "S2P" || option == "SVG") option = dir.File(side + "." + option);
    }
    options.insert(options.end(), {"--netlist", dir.File(side + ".net")});
    const ProgramResult result = RunBatch(options);
    EXPECT_EQ(result.ExitStatus, 0) << side << ": " << result.Err;
  };
  run(c.Written, "written");
  run(c.Plain, "plain");
  const std::vector<std::string> files = dir.Entries();
  ASSERT_EQ(files.size() % 2, 0u);
  for (std::size_t i = 0; i < files.size() / 2; ++i) {
    const std::string& plain = files[i];
    const std::string& written = files[i + files.size() / 2];
    ASSERT_EQ(plain.substr(plain.find('.')), written.substr(written.find('.')));
    EXPECT_EQ(ReadFileBytes(dir.File(written)), ReadFileBytes(dir.File(plain))) << plain;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BatchNumberFormTest,
    ::testing::Values(
        NumberFormCase{"CutoffWithPrefixAndUnit",
                       {"--order", "3", "--cutoff", "1GHz"},
                       {"--order", "3", "--cutoff", "1E9"}},
        NumberFormCase{"CutoffWithPrefixOnly",
                       {"--order", "3", "--cutoff", "1G"},
                       {"--order", "3", "--cutoff", "1E9"}},
        NumberFormCase{"CutoffWithUnitOnly",
                       {"--order", "3", "--cutoff", "25E6hz"},
                       {"--order", "3", "--cutoff", "25E6"}},
        NumberFormCase{"CapitalMIsMega",
                       {"--order", "3", "--cutoff", "10M"},
                       {"--order", "3", "--cutoff", "10E6"}},
        NumberFormCase{"SmallMIsMilli",
                       {"--order", "3", "--cutoff", "10mHz"},
                       {"--order", "3", "--cutoff", "0.01"}},
        NumberFormCase{"MegInAnyCaseIsMega",
                       {"--transform", "bpf", "--f1", "10meg", "--f2", "12MEGHZ"},
                       {"--transform", "bpf", "--f1", "10E6", "--f2", "12E6"}},
        NumberFormCase{"KiloInEitherCase",
                       {"--transform", "hpf", "--cutoff", "2.5kHz", "--rs", "1K", "--rl", "2kohm"},
                       {"--transform", "hpf", "--cutoff", "2500", "--rs", "1000", "--rl", "2000"}},
        NumberFormCase{"ResistanceWithItsUnit",
                       {"--rs", "50ohm", "--rl", "75OHM"},
                       {"--rs", "50", "--rl", "75"}},
        NumberFormCase{"RippleWithItsUnit",
                       {"--response", "chebyshev", "--ripple", "0.5dB"},
                       {"--response", "chebyshev", "--ripple", "0.5"}},
        NumberFormCase{"DesignerEdgesIntoTheDefaultUnit",
                       {"--transform", "pcl", "--f1", "1900MHz", "--f2", "2.1G"},
                       {"--transform", "pcl", "--f1", "1.9", "--f2", "2.1"}},
        NumberFormCase{"DesignerEdgesIntoTheChosenUnit",
                       {"--transform", "sir", "--unit", "MHZ", "--f1", "0.9GHz", "--f2", "1000"},
                       {"--transform", "sir", "--unit", "MHZ", "--f1", "900", "--f2", "1000"}},
        NumberFormCase{"InductancesIntoTheChosenUnit",
                       {"--transform", "topc", "--order", "4", "--unit", "MHZ", "--f1", "10",
                        "--f2", "11", "--ls-unit", "uH", "--ls", "1000nH,1.2u,1200n,1uH"},
                       {"--transform", "topc", "--order", "4", "--unit", "MHZ", "--f1", "10",
                        "--f2", "11", "--ls-unit", "uH", "--ls", "1,1.2,1.2,1"}},
        NumberFormCase{"ImpedancesWithAPrefix",
                       {"--transform", "sir", "--z1", "0.1k", "--z2", "50ohm"},
                       {"--transform", "sir", "--z1", "100", "--z2", "50"}},
        NumberFormCase{"SweepBoxesIntoTheSweepUnit",
                       {"--order", "3", "--s2p", "S2P", "--sweep-unit", "GHZ", "--sweep-start",
                        "500MHz", "--sweep-stop", "1.5G"},
                       {"--order", "3", "--s2p", "S2P", "--sweep-unit", "GHZ", "--sweep-start",
                        "0.5", "--sweep-stop", "1.5"}},
        NumberFormCase{
            "PlotBoxesIntoThePlotUnit",
            {"--order", "3", "--plot", "SVG", "--plot-start", "500MHz", "--plot-stop", "1.5GHz"},
            {"--order", "3", "--plot", "SVG", "--plot-start", "0.5", "--plot-stop", "1.5"}}),
    [](const auto& info) { return info.param.Name; });

// The SIR designer's one update: the netlist on standard output, the resonator summary the
// window would show beside it on standard error, and the advisory when Z2 detunes the resonators.
TEST(BatchSirDesigner, WritesTheNetlistAndTheResonatorSummary) {
  const struct {
    Arguments Options;
    std::string Err;
    std::string Line;  // of the netlist
  } cases[] = {
      {{"--transform", "sir", "--order", "3"},
       "sir.K=0.50\nsir.theta_deg=35.264419\nsir.fs1=3.568537\nsir.fs2=5.738826\n"
       "sir.fs3=7.137075\nsir.unit=GHZ\n",
       " TLIN 4 5 Z=100.00 E=70.528839 F=1.398249\r\n"},
      {{"--transform", "sir", "--order", "1", "--unit", "MHZ", "--f1", "900", "--f2", "1000",
        "--z1", "50", "--z2", "50"},
       "sir.K=1.00\nsir.theta_deg=45.000038\nsir.fs1=1897.364993\nsir.fs2=2846.046689\n"
       "sir.fs3=3794.729987\nsir.unit=MHZ\n",
       " TLIN 4 5 Z=50.00 E=90.000076 F=948.683298\r\n"},
      {{"--transform", "sir", "--order", "3", "--f1", "0.9", "--f2", "1", "--z1", "80", "--z2",
        "40"},
       "Resonator Impedance Z2:  The coupled sections are designed on the system impedance, so "
       "the resonators tune at the centre frequency only when Z2 equals it: Z2 is 40 ohm and the "
       "system impedance is 50 ohm. The design is written as asked; set Z2=50 (and Z1 from the K "
       "you want) for a tuned filter...\r\nsir.K=0.50\nsir.theta_deg=35.264419\n"
       "sir.fs1=2.42118\nsir.fs2=3.893676\nsir.fs3=4.842359\nsir.unit=GHZ\n",
       " TLIN 4 5 Z=80.00 E=70.528839 F=0.948683\r\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = RunBatch(c.Options);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_NE(run.Out.find(c.Line), std::string::npos) << run.Out;
  }
}

// Continuing the user-defined window with the Butterworth values it shows designs the Butterworth
// network: the netlists differ only in the response's name.
TEST(BatchUserDefined, UnchangedEntriesDesignTheButterworthNetwork) {
  const Arguments designs[] = {
      {"--order", "3", "--rl", "100", "--cutoff", "1E9"},
      {"--order", "4", "--rs", "75", "--rl", "25", "--transform", "hpf", "--cutoff", "1E8",
       "--format", "pspice"},
      {"--order", "5", "--leading", "shunt", "--transform", "bpf", "--format", "touchstone"}};
  for (const Arguments& design : designs) {
    const ProgramResult butterworth = RunBatch(design);
    Arguments userDefined = design;
    userDefined.insert(userDefined.end(), {"--response", "user"});
    const ProgramResult typed = RunBatch(userDefined);
    ASSERT_EQ(butterworth.ExitStatus, 0) << butterworth.Err;
    ASSERT_EQ(typed.ExitStatus, 0) << typed.Err;
    std::string expected = butterworth.Out;
    const std::size_t name = expected.find("Butterworth ");
    ASSERT_NE(name, std::string::npos);
    expected.replace(name, std::string("Butterworth ").size(), "User defined ");
    EXPECT_EQ(typed.Out, expected);
  }
}

TEST(BatchHelp, ListsEveryOptionWithinAHundredColumns) {
  const ProgramResult run = RunBatch({"--help"});
  EXPECT_EQ(run.ExitStatus, 0);
  for (const char* option :
       {"--response",  "--ripple",      "--normalize",  "--transform",  "--rs",
        "--rl",        "--order",       "--leading",    "--cutoff",     "--f1",
        "--f2",        "--format",      "--netlist",    "--s2p",        "--s2p-reference",
        "--csv",       "--sweep-start", "--sweep-stop", "--sweep-unit", "--points",
        "--plot",      "--plot-format", "--traces",     "--plot-start", "--plot-stop",
        "--plot-unit", "--y-min",       "--y-max",      "--grid-x",     "--grid-y",
        "--title",     "--g",           "--table",      "--unit",       "--ls",
        "--ls-unit",   "--z1",          "--z2",         "--version",    "--substrate",
        "--recentre",  "--layout",      "--realization"}) {
    EXPECT_NE(run.Out.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(run.Out.find("  -h, --help "), std::string::npos);
  std::size_t start = 0;
  for (std::size_t end = run.Out.find("\r\n"); end != std::string::npos;
       start = end + 2, end = run.Out.find("\r\n", start)) {
    EXPECT_LE(end - start, 100u) << run.Out.substr(start, end - start);
  }
  EXPECT_EQ(start, run.Out.size()) << "every line ends in CRLF";
  EXPECT_EQ(RunBatch({"-h"}).Out, run.Out);
}

// The examples of --help run as they are written, each output into the scratch directory.
TEST(BatchHelp, ExamplesRunAsWritten) {
  const std::string help = RunBatch({"--help"}).Out;
  std::vector<Arguments> examples;
  std::istringstream lines(help);
  bool continued = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!continued && !line.starts_with("    qelmor-batch ")) continue;
    if (!continued) examples.emplace_back();
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      // A word in single quotes, as the shell takes it ('s21>=-0.1dB@0..90MHz').
      if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') {
        word = word.substr(1, word.size() - 2);
      }
      if (word != "qelmor-batch" && word != "\\") examples.back().push_back(word);
    }
    continued = line.ends_with("\\");
  }
  ASSERT_GE(examples.size(), 3u) << help;
  for (Arguments& example : examples) {
    ScratchDirectory dir;
    std::size_t outputs = 0;
    for (std::size_t i = 0; i + 1 < example.size(); ++i) {
      if (example[i] == "--netlist" || example[i] == "--s2p" || example[i] == "--csv" ||
          example[i] == "--plot" || example[i] == "--layout") {
        example[i + 1] = dir.File(example[i + 1]);
        ++outputs;
      }
    }
    const ProgramResult run = RunBatch(example);
    EXPECT_EQ(run.ExitStatus, 0) << example[0] << " " << example[1] << "\n" << run.Err;
    EXPECT_EQ(dir.Entries().size(), outputs) << example[0] << " " << example[1];
  }
}

TEST(BatchVersion, IsTheProgramsVersion) {
  const ProgramResult run = RunBatch({"--version"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_EQ(run.Out, "qelmor-batch " + std::string(kVersion) + "\r\n");
  EXPECT_EQ(run.Err, "");
}

// Sweeps the design and reads the file back.
TouchstoneFile SweepToTouchstone(const Arguments& design, const ScratchDirectory& dir) {
  Arguments options = design;
  options.insert(options.end(), {"--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p")});
  const ProgramResult run = RunBatch(options);
  EXPECT_EQ(run.ExitStatus, 0) << run.Err;
  std::string problem;
  auto file = ReadTouchstone(ReadFileBytes(dir.File("s.s2p")), problem);
  EXPECT_TRUE(file.has_value()) << problem;
  return file.value_or(TouchstoneFile{});
}

struct SweepFileCase {
  std::string Name;
  Arguments Design;
  std::string Version;
  double Reference1, Reference2;
  std::size_t Points;
};

class BatchSweepFileTest : public ::testing::TestWithParam<SweepFileCase> {};

// A lossless reciprocal ladder: S12 = S21 and |S11|^2 + |S21|^2 = 1 at every point, which holds
// only when the file's references are the ones the simulation used.
TEST_P(BatchSweepFileTest, IsATouchstoneFileOfALosslessReciprocalNetwork) {
  const SweepFileCase& c = GetParam();
  ScratchDirectory dir;
  const TouchstoneFile file = SweepToTouchstone(c.Design, dir);
  EXPECT_EQ(file.Version, c.Version);
  EXPECT_EQ(file.Reference1, c.Reference1);
  EXPECT_EQ(file.Reference2, c.Reference2);
  ASSERT_EQ(file.Points.size(), c.Points);
  for (const TouchstonePoint& p : file.Points) {
    EXPECT_NEAR(std::abs(p.S[2] - p.S[1]), 0, 1e-9) << p.Hertz;
    EXPECT_NEAR(std::norm(p.S[0]) + std::norm(p.S[1]), 1, 1e-9) << p.Hertz;
    EXPECT_NEAR(std::abs(p.S[0]), std::abs(p.S[3]), 1e-9) << p.Hertz;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, BatchSweepFileTest,
    ::testing::Values(
        SweepFileCase{"EqualTerminations", {"--order", "3", "--cutoff", "1E9"}, "1", 50, 50, 101},
        SweepFileCase{"UnequalTerminations",
                      {"--order", "4", "--rl", "100", "--cutoff", "1E9", "--points", "201"},
                      "2.0",
                      50,
                      100,
                      201},
        SweepFileCase{
            "RenormalizedToOneReference",
            {"--order", "4", "--rl", "100", "--cutoff", "1E9", "--s2p-reference", "75ohm"},
            "1",
            75,
            75,
            101},
        SweepFileCase{
            "NormalizedPrototype",
            {"--order", "3", "--rs", "50", "--rl", "75", "--transform", "nlpf", "--points", "51"},
            "2.0",
            1,
            1.5,
            51}),
    [](const auto& info) { return info.param.Name; });

TEST(BatchSweepFile, ButterworthLowPassIsThreeDecibelsDownAtItsCutoff) {
  ScratchDirectory dir;
  const TouchstoneFile file =
      SweepToTouchstone({"--order", "5", "--cutoff", "1E9", "--sweep-start", "0.5", "--sweep-stop",
                         "1.5", "--sweep-unit", "GHZ", "--points", "51"},
                        dir);
  ASSERT_EQ(file.Points.size(), 51u);
  EXPECT_EQ(file.OptionLine, "# HZ S MA R 50");
  EXPECT_NEAR(file.Points.front().Hertz, 0.5e9, 1e-3);
  EXPECT_NEAR(file.Points.back().Hertz, 1.5e9, 1e-3);
  const TouchstonePoint& cutoff = file.Points[25];
  EXPECT_NEAR(cutoff.Hertz, 1e9, 1e-3);
  EXPECT_NEAR(std::abs(cutoff.S[1]), 1 / std::sqrt(2.0), 1e-3);
}

// Columns of the CSV: frequency, then magnitude, dB and degrees of S11, S21, S12 and S22, then
// the delay of S21.
constexpr std::size_t kCsvFrequency = 0, kCsvS21Magnitude = 4, kCsvS21Degrees = 6,
                      kCsvS21Delay = 13;

TEST(BatchSweepCsv, HoldsTheFrequenciesAndTransmissionOfTheS2pFileOfTheRun) {
  ScratchDirectory dir;
  const TouchstoneFile file = SweepToTouchstone(
      {"--order", "5", "--cutoff", "1E9", "--points", "201", "--csv", dir.File("sweep.csv")}, dir);
  std::string problem;
  const auto csv = ReadSweepCsv(ReadFileBytes(dir.File("sweep.csv")), problem);
  ASSERT_TRUE(csv.has_value()) << problem;
  ASSERT_EQ(file.Points.size(), 201u);
  ASSERT_EQ(csv->Rows.size(), file.Points.size());
  ASSERT_EQ(csv->Header.size(), 14u);
  for (std::size_t i = 0; i < csv->Rows.size(); ++i) {
    const std::vector<double>& row = csv->Rows[i];
    EXPECT_DOUBLE_EQ(row[kCsvFrequency], file.Points[i].Hertz);
    const std::complex<double> s21 =
        std::polar(row[kCsvS21Magnitude], row[kCsvS21Degrees] * std::numbers::pi / 180);
    EXPECT_NEAR(std::abs(s21 - file.Points[i].S[1]), 0, 1e-12) << file.Points[i].Hertz;
    EXPECT_GT(row[kCsvS21Delay], 0) << "a passive ladder delays at every frequency";
  }
}

// --csv alone sweeps: the sweep options are its own, and "-" writes it to standard output.
TEST(BatchSweepCsv, SweepsWithoutAnyOtherSweptOutput) {
  ScratchDirectory dir;
  const ProgramResult run = RunBatch(
      {"--order", "3", "--cutoff", "1E9", "--netlist", dir.File("net.ckt"), "--csv", "-",
       "--sweep-unit", "MHZ", "--sweep-start", "500", "--sweep-stop", "1.5GHz", "--points", "51"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_TRUE(run.Out.starts_with("Frequency (Hz),")) << run.Out.substr(0, 100);
  std::string problem;
  const auto csv = ReadSweepCsv(run.Out, problem);
  ASSERT_TRUE(csv.has_value()) << problem;
  const std::vector<std::vector<double>>& rows = csv->Rows;
  ASSERT_EQ(rows.size(), 51u);
  EXPECT_DOUBLE_EQ(rows.front()[kCsvFrequency], 0.5e9);
  EXPECT_DOUBLE_EQ(rows[25][kCsvFrequency], 1e9);
  EXPECT_DOUBLE_EQ(rows.back()[kCsvFrequency], 1.5e9);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"net.ckt"});
}

struct PlotCase {
  std::string Name;
  Arguments Options;
  std::vector<std::string> Present;
  std::vector<std::string> Absent;
};

class BatchPlotTest : public ::testing::TestWithParam<PlotCase> {};

TEST_P(BatchPlotTest, DrawsTheTickedTracesInTheirColours) {
  const PlotCase& c = GetParam();
  ScratchDirectory dir;
  Arguments options{"--order",           "3",      "--cutoff",          "1E9", "--netlist",
                    dir.File("net.ckt"), "--plot", dir.File("plot.svg")};
  options.insert(options.end(), c.Options.begin(), c.Options.end());
  const ProgramResult run = RunBatch(options);
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  const std::string svg = ReadFileBytes(dir.File("plot.svg"));
  ASSERT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"825\" height=\"675\""),
            std::string::npos);
  EXPECT_NE(svg.find("fill=\"#0000C0\""), std::string::npos) << "dark blue background";
  EXPECT_TRUE(svg.ends_with("</svg>\r\n"));
  for (const std::string& text : c.Present) EXPECT_NE(svg.find(text), std::string::npos) << text;
  for (const std::string& text : c.Absent) EXPECT_EQ(svg.find(text), std::string::npos) << text;
}

// S11 light cyan, S21 light red, S12 light magenta, S22 light yellow, each a polyline of width 2.
INSTANTIATE_TEST_SUITE_P(
    Traces, BatchPlotTest,
    ::testing::Values(
        PlotCase{"DefaultTracesInDecibels",
                 {},
                 {"stroke=\"#FF0000\" stroke-width=\"2\"", "stroke=\"#00FFFF\" stroke-width=\"2\"",
                  ">dB[S21]</text>", ">Frequency - GHZ</text>", ">-20.0</text>", ">0.1000</text>",
                  ">2.5000</text>"},
                 {"#FF00FF", "#FFFF00", "MAG["}},
        PlotCase{"TransmissionOnlyInMagnitude",
                 {"--traces", "s21", "--plot-format", "mag"},
                 {"stroke=\"#FF0000\" stroke-width=\"2\"", ">MAG[S21]</text>", ">1.0</text>"},
                 {"#00FFFF", "dB["}},
        PlotCase{"ReverseTracesAsAngles",
                 {"--traces", "s12,s22", "--plot-format", "ang"},
                 {"stroke=\"#FF00FF\" stroke-width=\"2\"", "stroke=\"#FFFF00\" stroke-width=\"2\"",
                  ">ANG[S22]</text>", ">-180.0</text>"},
                 {"#FF0000", "#00FFFF"}},
        PlotCase{"AxesOfTheirOwn",
                 {"--plot-start", "500MHz", "--plot-stop", "1500", "--plot-unit", "MHZ", "--y-min",
                  "-40", "--y-max", "10"},
                 {">500.0000</text>", ">1500.0000</text>", ">Frequency - MHZ</text>",
                  ">-40.0</text>", ">10.0</text>"},
                 {">0.1000</text>", ">-20.0</text>"}},
        PlotCase{"PlotUnitAloneKeepsTheSweepRange",
                 {"--plot-unit", "MHZ"},
                 {">100.0000</text>", ">2500.0000</text>", ">Frequency - MHZ</text>"},
                 {">0.1000</text>"}},
        PlotCase{"TitleAsTyped",
                 {"--title", "Low pass <N=3> & co"},
                 {">Low pass &lt;N=3&gt; &amp; co</text>"},
                 {"QELMOR Filter Program"}},
        PlotCase{"DefaultTitle", {}, {">QELMOR Filter Program V" + std::string(kVersion)}, {}}),
    [](const auto& info) { return info.param.Name; });

// Each grid line is one dotted line across the plot box; the traces are solid.
TEST(BatchPlot, DrawsTheAskedForGridLines) {
  const struct {
    Arguments Options;
    std::size_t DottedLines;
  } cases[] = {{{}, 20}, {{"--grid-x", "5", "--grid-y", "4"}, 9}, {{"--grid-x", "0"}, 10}};
  for (const auto& c : cases) {
    ScratchDirectory dir;
    Arguments options{"--order",           "3",      "--netlist",
                      dir.File("net.ckt"), "--plot", dir.File("plot.svg")};
    options.insert(options.end(), c.Options.begin(), c.Options.end());
    const ProgramResult run = RunBatch(options);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string svg = ReadFileBytes(dir.File("plot.svg"));
    std::size_t dotted = 0;
    for (std::size_t at = svg.find("stroke-dasharray"); at != std::string::npos;
         at = svg.find("stroke-dasharray", at + 1)) {
      ++dotted;
    }
    EXPECT_EQ(dotted, c.DottedLines) << ::testing::PrintToString(c.Options);
  }
}

// Two outputs to one place are refused before anything runs, however the place is written.
TEST(BatchOutputs, TwoOutputsToOnePlaceAreRefused) {
  ScratchDirectory dir;
  std::filesystem::create_symlink("real.ckt", dir.File("link.ckt"));
  const std::string dotted = (dir.Path() / "." / "out.ckt").string();
  const std::string roundabout = (dir.Path() / "missing" / ".." / "out.svg").string();
  const struct {
    Arguments Options;
    std::string Err;
  } cases[] = {
      {{"--netlist", dir.File("out.ckt"), "--s2p", dotted},
       "--netlist and --s2p both write to \"" + dotted + "\"; give each output its own place"},
      {{"--s2p", "-"}, "--netlist and --s2p both write to standard output"},
      {{"--netlist", dir.File("net.ckt"), "--s2p", "-", "--plot", "-"},
       "--s2p and --plot both write to standard output"},
      {{"--netlist", dir.File("out.svg"), "--plot", roundabout}, "--netlist and --plot both"},
      {{"--netlist", dir.File("link.ckt"), "--s2p", dir.File("real.ckt")},
       "--netlist and --s2p both"},
      {{"--csv", "-"}, "--netlist and --csv both write to standard output"},
      {{"--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p"), "--csv", dir.File("s.s2p")},
       "--s2p and --csv both write to"},
  };
  for (const auto& c : cases) {
    Arguments options{"--order", "3"};
    options.insert(options.end(), c.Options.begin(), c.Options.end());
    const ProgramResult run = RunBatch(options);
    EXPECT_EQ(run.ExitStatus, 64) << run.Err;
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"link.ckt"});
}

// The outputs are one transaction: when one cannot be written, none is.
TEST(BatchOutputs, OneUnwritableOutputLeavesEveryOtherUnwritten) {
  ScratchDirectory dir;
  const Arguments cases[] = {
      {"--netlist", dir.File("net.ckt"), "--s2p", dir.File("no-such-dir/s.s2p")},
      {"--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p"), "--plot",
       dir.File("no-such-dir/plot.svg")},
      {"--netlist", dir.File("no-such-dir/net.ckt"), "--plot", dir.File("plot.svg")},
      {"--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p"), "--csv",
       dir.File("no-such-dir/sweep.csv")},
  };
  for (const Arguments& outputs : cases) {
    Arguments options{"--order", "3"};
    options.insert(options.end(), outputs.begin(), outputs.end());
    const ProgramResult run = RunBatch(options);
    EXPECT_EQ(run.ExitStatus, 74) << run.Err;
    EXPECT_NE(run.Err.find("no-such-dir"), std::string::npos) << run.Err;
    EXPECT_TRUE(dir.Entries().empty()) << ::testing::PrintToString(dir.Entries());
  }
}

// --format ngspice designs as PSPICE (the same elements and sweep) and writes the deck that
// ngspice runs in batch mode instead of the probe request, each value in full: the PSPICE
// netlist's value is the deck's in the netlist's pattern.
TEST(BatchNgspiceFormat, WritesThePspiceDesignAsAnNgspiceDeck) {
  for (const Arguments& design : {Arguments{"--order", "3", "--cutoff", "1E9"},
                                  Arguments{"--transform", "bpf", "--rl", "75"}}) {
    ScratchDirectory dir;
    const auto run = [&](const std::string& format) {
      Arguments options = design;
      options.insert(options.end(), {"--format", format, "--netlist", dir.File(format + ".cir"),
                                     "--s2p", dir.File(format + ".s2p")});
      const ProgramResult result = RunBatch(options);
      EXPECT_EQ(result.ExitStatus, 0) << result.Err;
      return ReadFileBytes(dir.File(format + ".cir"));
    };
    const std::string pspice = run("pspice");
    const std::string deck = run("ngspice");
    EXPECT_EQ(ReadFileBytes(dir.File("ngspice.s2p")), ReadFileBytes(dir.File("pspice.s2p")));
    EXPECT_NE(pspice.find(".PROBE"), std::string::npos);
    EXPECT_EQ(deck.find(".PROBE"), std::string::npos) << deck;
    std::istringstream lines(pspice);
    for (std::string line; std::getline(lines, line);) {
      // The element lines: " L1  1  2 7.9577nH", " Rs 100 1 50.00".
      if (line.size() > 2 && line[0] == ' ' && std::isalpha(static_cast<unsigned char>(line[1]))) {
        line.pop_back();  // the carriage return
        const std::size_t valueAt = line.rfind(' ') + 1;
        const std::string element = "\n" + line.substr(0, valueAt);
        const std::size_t at = deck.find(element);
        ASSERT_NE(at, std::string::npos) << line << "\n" << deck;
        const std::size_t from = at + element.size();
        const std::string value = deck.substr(from, deck.find('\r', from) - from);
        const std::size_t unitAt =
            std::min(value.find_first_not_of("0123456789.E+-"), value.size());
        EXPECT_EQ(FormatTwoToFourDecimalsKeepingDigits(LeadingNumber(value)) + value.substr(unitAt),
                  line.substr(valueAt))
            << value;
      }
    }
  }
}

}  // namespace
}  // namespace qelmor::testing
