// The batch tool's design from a mask, held against SciPy's order functions and ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/NgspicePrint.h"
#include "support/ScratchDirectory.h"
#include "support/TouchstoneReader.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

// The first python3 that imports scipy.signal: the one on PATH, else the system's own.
std::optional<std::string> PythonWithSciPy() {
  for (const char* candidate : {"python3", "/usr/bin/python3"}) {
    if (RunProgram(candidate, {"-c", "import scipy.signal"}).ExitStatus == 0) return candidate;
  }
  return std::nullopt;
}

// The order the netlist header names ("! N= 5").
int NetlistOrder(const std::string& netlist) {
  const std::size_t at = netlist.find("N= ");
  return at == std::string::npos ? -1 : std::atoi(netlist.c_str() + at + 3);
}

struct OrderCase {
  const char* Transform;
  const char* PassHertz;
  const char* StopHertz;
  const char* PassDb;
  const char* StopDb;
};

// ellipord(wp, ws, gpass, gstop, analog=True) for low and high passes of several selectivities.
TEST(MaskBatch, EllipticSmallestOrderIsSciPysEllipord) {
  const std::optional<std::string> python = PythonWithSciPy();
  ASSERT_TRUE(python) << "no python3 with scipy.signal; scripts/install-deps.sh installs it";
  const OrderCase cases[] = {
      {"lpf", "1000", "1500", "0.5", "40"}, {"lpf", "1000", "1100", "0.1", "60"},
      {"lpf", "1E9", "3E9", "1", "30"},     {"lpf", "1000", "1200", "0.05", "70"},
      {"hpf", "2000", "1000", "0.5", "50"}, {"hpf", "1E6", "0.9E6", "0.2", "45"},
  };
  for (const OrderCase& c : cases) {
    const std::string call = std::string("from scipy.signal import ellipord; print(ellipord(") +
                             c.PassHertz + ", " + c.StopHertz + ", " + c.PassDb + ", " + c.StopDb +
                             ", analog=True)[0])";
    const ProgramResult scipy = RunProgram(*python, {"-c", call});
    ASSERT_EQ(scipy.ExitStatus, 0) << scipy.Err;
    const ProgramResult batch =
        RunBatch({"--transform", c.Transform, "--response", "elliptic", "--cutoff", c.PassHertz,
                  "--stop-edge", c.StopHertz, "--ripple", c.PassDb, "--stop-attenuation", c.StopDb,
                  "--order", "auto"});
    ASSERT_EQ(batch.ExitStatus, 0) << batch.Err;
    EXPECT_EQ(NetlistOrder(batch.Out), std::atoi(scipy.Out.c_str()))
        << c.Transform << " " << c.PassHertz << " " << c.StopHertz;
  }
}

// An elliptic band stop with four-element arms: its ngspice deck, run as written, gives the
// S21 of the built-in sweep's Touchstone file (the design's sweep of 0.2 to 8 MHz, 51 points as
// the deck's .AC line) within 1e-4.
TEST(MaskBatch, BandStopDeckGivesTheBuiltInSweepsTransmission) {
  ASSERT_EQ(RunProgram("ngspice", {"--version"}).ExitStatus, 0) << "ngspice is not installed";
  ScratchDirectory dir;
  const Arguments design = {
      "--transform", "bsf",     "--response", "elliptic", "--ripple",
      "0.5",         "--f1",    "1MHz",       "--f2",     "4MHz",
      "--stop-f1",   "1.8MHz",  "--stop-f2",  "2.2MHz",   "--stop-attenuation",
      "35",          "--order", "auto",       "--ladder", "series"};
  Arguments deckRun = design;
  deckRun.insert(deckRun.end(), {"--format", "ngspice", "--netlist", dir.File("bs.cir")});
  const ProgramResult deck = RunBatch(deckRun);
  ASSERT_EQ(deck.ExitStatus, 0) << deck.Err;
  Arguments sweepRun = design;
  sweepRun.insert(sweepRun.end(),
                  {"--netlist", dir.File("bs.ckt"), "--s2p", dir.File("bs.s2p"), "--points", "51"});
  const ProgramResult sweep = RunBatch(sweepRun);
  ASSERT_EQ(sweep.ExitStatus, 0) << sweep.Err;

  std::string problem;
  const std::optional<TouchstoneFile> file =
      ReadTouchstone(ReadFileBytes(dir.File("bs.s2p")), problem);
  ASSERT_TRUE(file) << problem;
  const ProgramResult spice = RunProgram("ngspice", {"-b", dir.File("bs.cir")});
  ASSERT_EQ(spice.ExitStatus, 0) << spice.Out << spice.Err;
  const std::vector<Transmission> points = ReadPrintTable(spice.Out);
  ASSERT_EQ(points.size(), file->Points.size()) << spice.Out;
  bool deepNotch = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TouchstonePoint& builtIn = file->Points[i];
    ASSERT_NEAR(points[i].Hertz, builtIn.Hertz, 1e-6 * builtIn.Hertz) << i;
    EXPECT_NEAR(std::abs(points[i].S21 - builtIn.S[1]), 0, 1e-4) << "at " << builtIn.Hertz;
    deepNotch = deepNotch || std::abs(builtIn.S[1]) < std::pow(10, -35.0 / 20);
  }
  EXPECT_TRUE(deepNotch) << "the sweep never reaches the stop band";
}

struct BuildableCase {
  const char* Name;
  Arguments Response;  // what is added to the mask's options
  const char* Note;    // standard error's text
  int Order;           // 0: any
};

// A band stop Chebyshev meets at N=4, an even order that cannot be built between equal
// terminations (it reflects at DC). --order auto, with the choice open or Chebyshev asked for,
// designs the smallest ladder that can be built, and ngspice, sweeping the deck densely over
// both pass bands and the stop band, finds it inside the mask: at most 0.5 dB to 0.8 GHz and
// from 1.5 GHz, at least 50 dB from 1 to 1.2 GHz.
TEST(MaskBatch, AutoOrderDesignsALadderThatCanBeBuiltAndMeetsTheMask) {
  ASSERT_EQ(RunProgram("ngspice", {"--version"}).ExitStatus, 0) << "ngspice is not installed";
  const Arguments mask = {
      "--transform",        "bsf",  "--f1",      "0.8GHz", "--f2",     "1.5GHz",
      "--stop-f1",          "1GHz", "--stop-f2", "1.2GHz", "--ripple", "0.5",
      "--stop-attenuation", "50",   "--order",   "auto",   "--format", "ngspice"};
  const BuildableCase cases[] = {
      {"open choice", {}, "", 0},
      {"chebyshev",
       {"--response", "chebyshev"},
       "qelmor-batch: Chebyshev N=4 meets the mask, but its ladder cannot be built at these "
       "terminations and ladder form: N=5 is the smallest order that can.\r\n",
       5},
  };
  for (const BuildableCase& c : cases) {
    ScratchDirectory dir;
    Arguments run = mask;
    run.insert(run.end(), c.Response.begin(), c.Response.end());
    run.insert(run.end(), {"--netlist", dir.File("bs.cir")});
    const ProgramResult batch = RunBatch(run);
    ASSERT_EQ(batch.ExitStatus, 0) << c.Name << ": " << batch.Err;
    EXPECT_EQ(batch.Err, c.Note) << c.Name;
    std::string deck = ReadFileBytes(dir.File("bs.cir"));
    if (c.Order != 0) {
      EXPECT_EQ(NetlistOrder(deck), c.Order) << c.Name;
    }
    // 1 MHz steps from 0.1 to 2.2 GHz, every edge of the mask among them.
    const std::size_t ac = deck.find(".AC ");
    ASSERT_NE(ac, std::string::npos) << deck;
    deck.replace(ac, deck.find('\n', ac) - ac, ".AC LIN 2101 0.1GHZ 2.2GHZ\r");
    std::ofstream(dir.File("dense.cir"), std::ios::binary) << deck;
    const ProgramResult spice = RunProgram("ngspice", {"-b", dir.File("dense.cir")});
    ASSERT_EQ(spice.ExitStatus, 0) << spice.Out << spice.Err;
    const std::vector<Transmission> points = ReadPrintTable(spice.Out);
    ASSERT_EQ(points.size(), 2101u) << c.Name;
    int passPoints = 0, stopPoints = 0;
    for (const Transmission& point : points) {
      const double loss = -20 * std::log10(std::abs(point.S21));
      const double ghz = point.Hertz / 1e9;
      if (ghz <= 0.8 + 1e-9 || ghz >= 1.5 - 1e-9) {
        ++passPoints;
        EXPECT_LE(loss, 0.5 + 1e-4) << c.Name << " at " << point.Hertz;
      } else if (ghz >= 1 - 1e-9 && ghz <= 1.2 + 1e-9) {
        ++stopPoints;
        EXPECT_GE(loss, 50 - 1e-4) << c.Name << " at " << point.Hertz;
      }
    }
    EXPECT_EQ(passPoints, 701 + 701) << c.Name;
    EXPECT_EQ(stopPoints, 201) << c.Name;
  }

  // Chebyshev with its order given is refused with the synthesis's reason, and writes nothing.
  Arguments given = mask;
  given.back() = "mmicad";
  given[given.size() - 3] = "4";
  given.insert(given.end(), {"--response", "chebyshev"});
  const ProgramResult refused = RunBatch(given);
  EXPECT_EQ(refused.ExitStatus, 1);
  EXPECT_EQ(refused.Err.rfind("Filter Not Realizable!: * ERROR-THIS FILTER IS NOT REALIZABLE *", 0),
            0u)
      << refused.Err;
  EXPECT_TRUE(refused.Out.empty());
}

struct RefusedOptions {
  Arguments Given;
  const char* Says;
};

// Options a design from a mask does not take, or that cannot make one, are refused with 64.
TEST(MaskBatch, OptionsThatDoNotApplyAreRefused) {
  const RefusedOptions cases[] = {
      {{"--transform", "bpf", "--stop-edge", "3GHz"}, "--stop-edge is for --transform lpf or hpf"},
      {{"--stop-f1", "1MHz", "--stop-f2", "2MHz"}, "--stop-f1 is for --transform bpf or bsf"},
      {{"--transform", "topc", "--ladder", "series"}, "--ladder is for --transform"},
      {{"--response", "elliptic", "--leading", "shunt"},
       "--leading is for the design window's run"},
      {{"--response", "legendre", "--normalize", "3db"}, "--normalize is for the design window's"},
      {{"--response", "bessel", "--transform", "nlpf"}, "a design from a mask is for --transform"},
      {{"--response", "user", "--stop-edge", "2GHz"}, "--response user has no design from a mask"},
      {{"--order", "auto"}, "--order auto needs the stop band"},
      {{"--transform", "bsf", "--stop-f1", "1.2E9"}, "--stop-f1 and --stop-f2 go together"},
      {{"--stop-edge", "2GHz", "--order", "auto"}, "needs --ripple"},
      {{"--response", "elliptic", "--order", "4.5"}, "--order takes a whole number or auto"},
      {{"--ripple", "1"}, "--ripple is for --response chebyshev or a design from a mask"},
  };
  for (const RefusedOptions& c : cases) {
    const ProgramResult batch = RunBatch(c.Given);
    EXPECT_EQ(batch.ExitStatus, 64) << c.Says;
    EXPECT_NE(batch.Err.find(c.Says), std::string::npos) << batch.Err;
    EXPECT_TRUE(batch.Out.empty());
  }
}

// The window's checks hold: a stop edge on the wrong side is a message box and writes nothing.
TEST(MaskBatch, AMaskOnTheWrongSideIsRefusedLikeTheWindowRefusesIt) {
  const ProgramResult batch = RunBatch(
      {"--response", "elliptic", "--cutoff", "1GHz", "--stop-edge", "900MHz", "--order", "auto"});
  EXPECT_EQ(batch.ExitStatus, 1);
  EXPECT_EQ(batch.Err,
            "Error in Stop Band Edge!: {900000000 Hz} is outside the acceptable range (above the "
            "pass-band edge of 1000000000 Hz), please try again...\r\n");
  EXPECT_TRUE(batch.Out.empty());
}

}  // namespace
}  // namespace qelmor::testing
