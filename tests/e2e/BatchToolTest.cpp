// The batch tool end to end: the files a user would save, compared byte for byte, the exit
// statuses and messages of refused input, and the S-parameter and plot files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "e2e/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

std::string Golden(const std::string& name) {
  return ReadFileBytes(std::filesystem::path(QELMOR_TEST_DATA) / name);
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
                    "--z1 and --z2 need --transform sir"},
        RefusalCase{"BandUnitOfAPromptingTransformation",
                    {"--transform", "bpf", "--unit", "MHZ"},
                    64,
                    "--unit needs"},
        RefusalCase{"InductorListOfTheWrongLength",
                    {"--transform", "topc", "--order", "3", "--ls", "1,2"},
                    64,
                    "one per resonator box (3 for order 3)"},
        RefusalCase{
            "SweepStartOfZeroStopsTheSweep",
            {"--order", "3", "--cutoff", "1E9", "--s2p", "/dev/null/never", "--sweep-start", "0"},
            1,
            "Error in Start Frequency!: { 0  GHZ } is outside the acceptable range (>0 "
            "to 100 GHz), please try again...\r\n"},
        RefusalCase{"UnknownOption", {"--order", "3", "--colour", "red"}, 64, "--colour"},
        RefusalCase{"BadFormatWord", {"--format", "spice"}, 64, "mmicad|touchstone|pspice"},
        RefusalCase{"BadPointCount", {"--points", "100"}, 64, "51|101|201|301"},
        RefusalCase{"BadTraceList", {"--traces", "s11,s33"}, 64, "--traces"},
        RefusalCase{"MissingValue", {"--order"}, 64, "--order"},
        RefusalCase{"StrayArgument", {"lowpass"}, 64, "lowpass"}),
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

TEST(BatchHelp, ListsEveryOption) {
  const ProgramResult run = RunBatch({"--help"});
  EXPECT_EQ(run.ExitStatus, 0);
  for (const char* option :
       {"--response", "--ripple",      "--normalize",   "--transform",  "--rs",         "--rl",
        "--order",    "--leading",     "--cutoff",      "--f1",         "--f2",         "--format",
        "--netlist",  "--s2p",         "--sweep-start", "--sweep-stop", "--sweep-unit", "--points",
        "--plot",     "--plot-format", "--traces",      "--g",          "--table",      "--unit",
        "--ls",       "--ls-unit",     "--z1",          "--z2"}) {
    EXPECT_NE(run.Out.find(std::string("  ") + option + " "), std::string::npos) << option;
  }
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
                 {"#FF0000", "#00FFFF"}}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
}  // namespace qelmor::testing
