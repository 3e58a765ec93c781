// The ngspice deck is the PSPICE deck line for line, but for the lines ngspice reads otherwise:
// the probe, and the coupled-line instances and subcircuit.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "netlist/DesignRecords.h"
#include "netlist/NgspiceDeck.h"
#include "netlist/PspiceWriter.h"

namespace qelmor {
namespace {

std::vector<std::string> CrlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

struct DeckCase {
  const char* Name;
  std::function<Workspace()> Design;
  // PSPICE line -> the ngspice deck's line in its place.
  std::map<std::string, std::string> Changed;
};

const DeckCase kDeckCases[] = {
    {"shunt-first low pass",
     [] {
       return testing::LowPassDesign({1, 2, 1}, 2);
     },
     {{".PROBE", ".print ac vdb(2) vp(2)"}}},
    {"parallel coupled lines",
     [] { return testing::CoupledLineDesign(3); },
     {{" xCLIN1 1 2 4 3 CLIN PARAMS: ZOE=67.671741 ZOO=39.990674 E=90 F=1.025E9",
       " xCLIN1 1 2 4 3 CLIN PARAMS: ZOE=67.671741 ZOO=39.990674 EL=90 Fo=1.025E9"},
      {" xCLIN2 4 5 7 6 CLIN PARAMS: ZOE=52.855854 ZOO=47.437709 E=90 F=1.025E9",
       " xCLIN2 4 5 7 6 CLIN PARAMS: ZOE=52.855854 ZOO=47.437709 EL=90 Fo=1.025E9"},
      {" xCLIN3 7 8 10 9 CLIN PARAMS: ZOE=52.855854 ZOO=47.437709 E=90 F=1.025E9",
       " xCLIN3 7 8 10 9 CLIN PARAMS: ZOE=52.855854 ZOO=47.437709 EL=90 Fo=1.025E9"},
      {" xCLIN4 10 11 13 12 CLIN PARAMS: ZOE=67.671741 ZOO=39.990674 E=90 F=1.025E9",
       " xCLIN4 10 11 13 12 CLIN PARAMS: ZOE=67.671741 ZOO=39.990674 EL=90 Fo=1.025E9"},
      {".subckt CLIN 1 3 4 2 PARAMS:ZOE=50, ZOO=50 E=90 Fo=1.025E9",
       ".subckt CLIN 1 3 4 2 PARAMS:ZOE=50 ZOO=50 EL=90 Fo=1.025E9"},
      {"T1 1 0 2 0 ZO={ZOE} F={Fo} NL={E/360}", "T1 1 0 2 0 ZO={ZOE} F={Fo} NL={EL/360}"},
      {"T2 1 3 2 4 ZO={2*(ZOE*ZOO)/(ZOE-ZOO)} F={Fo} NL={E/360}",
       "T2 1 3 2 4 ZO={2*(ZOE*ZOO)/(ZOE-ZOO)} F={Fo} NL={EL/360}"},
      {"T3 3 0 4 0 ZO={ZOE} F={Fo} NL={E/360}", "T3 3 0 4 0 ZO={ZOE} F={Fo} NL={EL/360}"},
      {".PROBE", ".print ac vdb(13) vp(13)"}}},
    // The plain lines between the sections keep their F=; the sections keep their own angle.
    {"stepped impedance resonators",
     [] { return testing::SteppedImpedanceDesign(1); },
     {{" xCLIN1 1 2 4 3 CLIN PARAMS: ZOE=114.885304  ZOO=34.185751 E=35.264419 F=1.398E9",
       " xCLIN1 1 2 4 3 CLIN PARAMS: ZOE=114.885304  ZOO=34.185751 EL=35.264419 Fo=1.398E9"},
      {" xCLIN3 5 6 8 7 CLIN PARAMS: ZOE=114.885304  ZOO=34.185751 E=35.264419 F=1.398E9",
       " xCLIN3 5 6 8 7 CLIN PARAMS: ZOE=114.885304  ZOO=34.185751 EL=35.264419 Fo=1.398E9"},
      {".subckt CLIN 1 3 4 2 PARAMS:ZOE=50, ZOO=50 E=90 Fo=1.398E9",
       ".subckt CLIN 1 3 4 2 PARAMS:ZOE=50 ZOO=50 EL=90 Fo=1.398E9"},
      {"T1 1 0 2 0 ZO={ZOE} F={Fo} NL={E/360}", "T1 1 0 2 0 ZO={ZOE} F={Fo} NL={EL/360}"},
      {"T2 1 3 2 4 ZO={2*(ZOE*ZOO)/(ZOE-ZOO)} F={Fo} NL={E/360}",
       "T2 1 3 2 4 ZO={2*(ZOE*ZOO)/(ZOE-ZOO)} F={Fo} NL={EL/360}"},
      {"T3 3 0 4 0 ZO={ZOE} F={Fo} NL={E/360}", "T3 3 0 4 0 ZO={ZOE} F={Fo} NL={EL/360}"},
      {".PROBE", ".print ac vdb(8) vp(8)"}}},
};

TEST(NgspiceDeck, IsThePspiceDeckButForTheLinesNgspiceReadsOtherwise) {
  for (const DeckCase& c : kDeckCases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = c.Design();
    Workspace pspice = workspace;
    WritePspiceNetlist(pspice, "");
    const std::vector<std::string> expected = CrlfLines(pspice.Design.DesignReport);
    const std::vector<std::string> deck = CrlfLines(NgspiceDeck(workspace));
    ASSERT_EQ(deck.size(), expected.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < deck.size(); ++i) {
      const auto edit = c.Changed.find(expected[i]);
      changed += edit != c.Changed.end();
      EXPECT_EQ(deck[i], edit != c.Changed.end() ? edit->second : expected[i]) << "line " << i;
    }
    // Every listed line was found.
    EXPECT_EQ(changed, c.Changed.size());
  }
}

}  // namespace
}  // namespace qelmor
