// The batch tool's optimization to goals: the optimized netlist held against ngspice's response,
// its comment lines, the best design written when a goal stays unmet, locked values and the
// E series, and the refused command lines.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/NgspicePrint.h"
#include "support/ScratchDirectory.h"

namespace qelmor::testing {
namespace {

using Arguments = std::vector<std::string>;

// A 95 MHz Chebyshev low pass of 0.5 dB ripple: its pass band misses the first goal (0.5 dB of
// loss at its ripple's peaks), while a 0.1 dB design to 90 MHz meets both with some 9 dB to spare
// at 140 MHz (|T|^2 = 1 / (1 + eps^2 T7(140 / 90)^2)).
const Arguments kLowPass = {"--response", "chebyshev", "--ripple", "0.5",
                            "--order",    "7",         "--cutoff", "95MHz"};
const Arguments kGoals = {"--goal", "s21>=-0.1dB@0..90MHz", "--goal", "s21<=-30dB@140MHz..1GHz"};

// The parts of an ngspice deck by name: " L1  1  2 145.52550668889228nH" gives L1 -> the
// value in henries.
std::map<std::string, double> DeckParts(const std::string& deck) {
  std::map<std::string, double> parts;
  std::istringstream lines(deck);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, a, b, value;
    if (!(words >> name >> a >> b >> value)) continue;
    if (name.size() < 2 || (name[0] != 'L' && name[0] != 'C')) continue;
    const double scale = value.ends_with("nH") ? 1e-9 : value.ends_with("pF") ? 1e-12 : 0;
    if (scale == 0) continue;
    parts[name] = std::stod(value.substr(0, value.size() - 2)) * scale;
  }
  return parts;
}

bool NgspiceInstalled() {
  return RunProgram("ngspice", {"--version"}).ExitStatus == 0;
}

// The goals met and the netlist saying which values moved; the optimized deck, simulated by
// ngspice, meets both goals at every point of its sweep within their ranges.
TEST(OptimizeBatch, LowPassMeetsTheGoalsInNgspice) {
  ASSERT_TRUE(NgspiceInstalled());
  const ProgramResult netlist = RunBatch(With(kLowPass, kGoals));
  ASSERT_EQ(netlist.ExitStatus, 0) << netlist.Err;
  EXPECT_NE(netlist.Err.find("goal s21>=-0.1dB@0..90MHz: worst margin +"), std::string::npos)
      << netlist.Err;
  EXPECT_NE(netlist.Err.find("goal s21<=-30dB@140MHz..1GHz: worst margin +"), std::string::npos)
      << netlist.Err;
  bool changeNamed = false;
  std::istringstream lines(netlist.Out);
  for (std::string line; std::getline(lines, line);) {
    changeNamed |= line.starts_with("!") && line.find("L1 ") != std::string::npos &&
                   line.find(" -> ") != std::string::npos;
  }
  EXPECT_TRUE(changeNamed) << netlist.Out;

  ScratchDirectory dir;
  const ProgramResult deck = RunBatch(
      With(kLowPass, With(kGoals, {"--format", "ngspice", "--netlist", dir.File("f.cir")})));
  ASSERT_EQ(deck.ExitStatus, 0) << deck.Err;
  const ProgramResult spice = RunProgram("ngspice", {"-b", dir.File("f.cir")});
  ASSERT_EQ(spice.ExitStatus, 0) << spice.Err;
  const std::vector<Transmission> points = ReadPrintTable(spice.Out);
  ASSERT_FALSE(points.empty()) << spice.Out;
  int checked = 0;
  for (const Transmission& point : points) {
    const double db = 20 * std::log10(std::abs(point.S21));
    // ngspice prints six digits of the dB value.
    if (point.Hertz <= 90e6) {
      EXPECT_GE(db, -0.1 - 1e-4) << point.Hertz;
    }
    if (point.Hertz >= 140e6) {
      EXPECT_LE(db, -30 + 1e-4) << point.Hertz;
    }
    checked += point.Hertz <= 90e6 || point.Hertz >= 140e6;
  }
  EXPECT_GT(checked, 30);
}

// A third-order low pass cannot fall 40 dB within 10 % of its flat band: exit 3, and the best
// design found is still written, netlist and sweep.
TEST(OptimizeBatch, ImpossibleGoalWritesTheBestDesignAndExitsThree) {
  ScratchDirectory dir;
  const ProgramResult run = RunBatch(
      {"--order", "3", "--cutoff", "100MHz", "--goal", "s21>=-0.1dB@0..100MHz", "--goal",
       "s21<=-40dB@110MHz..1GHz", "--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p")});
  EXPECT_EQ(run.ExitStatus, 3) << run.Err;
  EXPECT_NE(run.Err.find("worst margin -"), std::string::npos) << run.Err;
  EXPECT_NE(ReadFileBytes(dir.File("net.ckt")).find("CKT\r\n"), std::string::npos);
  EXPECT_NE(ReadFileBytes(dir.File("s.s2p")).find("# "), std::string::npos);
}

// A locked value keeps the design's every digit while the others move; and with a series every
// optimized inductance and capacitance is an E24 value (IEC 60063).
TEST(OptimizeBatch, LockKeepsAValueAndTheSeriesHoldsTheOthers) {
  const Arguments deck = {"--format", "ngspice"};
  const ProgramResult design = RunBatch(With(kLowPass, deck));
  ASSERT_EQ(design.ExitStatus, 0) << design.Err;
  const std::map<std::string, double> designed = DeckParts(design.Out);
  ASSERT_EQ(designed.size(), 7U) << design.Out;

  const ProgramResult locked =
      RunBatch(With(kLowPass, With(kGoals, With(deck, {"--lock", "c2", "--weighted"}))));
  ASSERT_EQ(locked.ExitStatus, 0) << locked.Err;
  const std::map<std::string, double> tuned = DeckParts(locked.Out);
  ASSERT_EQ(tuned.size(), 7U) << locked.Out;
  EXPECT_EQ(tuned.at("C2"), designed.at("C2"));
  EXPECT_NE(tuned.at("L1"), designed.at("L1"));
  EXPECT_NE(tuned.at("C4"), designed.at("C4"));

  const ProgramResult series =
      RunBatch(With(kLowPass, With(kGoals, With(deck, {"--optimize-series", "e24"}))));
  ASSERT_TRUE(series.ExitStatus == 0 || series.ExitStatus == 3) << series.Err;
  const double e24[] = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                        3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
  const std::map<std::string, double> rounded = DeckParts(series.Out);
  ASSERT_EQ(rounded.size(), 7U) << series.Out;
  for (const auto& [name, value] : rounded) {
    const double mantissa = value / std::pow(10, std::floor(std::log10(value) + 1e-12));
    bool onSeries = false;
    for (const double step : e24) onSeries |= std::abs(mantissa - step) < 1e-9 * step;
    EXPECT_TRUE(onSeries) << name << " " << value;
  }
}

struct Refusal {
  const char* Name;
  Arguments Options;
  const char* Says;
};

// Refused with 64 before anything is written, the message naming the fault.
TEST(OptimizeBatch, RefusalsWriteNothing) {
  const Arguments lowPass = {"--order", "3", "--cutoff", "100MHz"};
  const Arguments goal = {"--goal", "s21>=-1dB@0..50MHz"};
  const Refusal refusals[] = {
      {"unknown quantity", With(lowPass, {"--goal", "s31>=-1dB@0..50MHz"}), "option --goal"},
      {"no range", With(lowPass, {"--goal", "s21>=-1dB"}), "option --goal"},
      {"unknown lock name", With(lowPass, With(goal, {"--lock", "L1,L9"})), "--lock names L9"},
      {"empty lock name", With(lowPass, With(goal, {"--lock", "L1,,C2"})), "option --lock"},
      {"lock without goal", With(lowPass, {"--lock", "L1"}), "--lock needs --goal"},
      {"form without goal", With(lowPass, {"--weighted"}), "--weighted needs --goal"},
      {"both forms", With(lowPass, With(goal, {"--minmax", "--weighted"})), "exclude each other"},
      {"every value locked", With(lowPass, With(goal, {"--lock", "L1,C2", "--lock", "l3"})),
       "keeps every value"},
      {"series of lines",
       {"--transform", "pcl", "--order", "3", "--f1", "1.9", "--f2", "2.1", "--goal",
        "s21>=-1dB@1.95GHz..2.05GHz", "--optimize-series", "E24"},
       "--optimize-series"},
      // The normalized low pass of order 30 has no finite response a million times above its
      // 1 rad/s band edge.
      {"no response in a goal's range",
       {"--transform", "nlpf", "--order", "30", "--goal", "s21<=-20dB@1MHz..2MHz"},
       "finite response"},
  };
  for (const Refusal& refusal : refusals) {
    ScratchDirectory dir;
    const ProgramResult run = RunBatch(
        With(refusal.Options, {"--netlist", dir.File("net.ckt"), "--s2p", dir.File("s.s2p")}));
    EXPECT_EQ(run.ExitStatus, 64) << refusal.Name << ": " << run.Err;
    EXPECT_NE(run.Err.find(refusal.Says), std::string::npos) << refusal.Name << ": " << run.Err;
    EXPECT_TRUE(dir.Entries().empty()) << refusal.Name;
  }
}

}  // namespace
}  // namespace qelmor::testing
