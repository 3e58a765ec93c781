// The ngspice deck is the PSPICE netlist with every number in the shortest text that reads back
// to the record's double (the expected texts are those of another language's shortest
// round-trip printing), the probe replaced by a print request, and the coupled-line instances and
// subcircuit in ngspice's dialect.
#include <gtest/gtest.h>

#include <functional>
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

// A high pass in megahertz with one value far below its unit, which takes the exponent form.
Workspace MegahertzHighPassDesign() {
  Workspace workspace = testing::LowPassDesign({1, 2, 1}, 1);
  CircuitDescription& circuit = workspace.Circuit;
  circuit.TopologyCode = kHighPassTopology;
  circuit.FrequencyUnit = "MHZ";
  circuit.FrequencyScale = 1e6;
  circuit.HighPassValues = {0, 1.0 / 3, 4.2e-5, 2.0 / 3};
  circuit.Elements = {
      LumpedElement(ElementKind::SeriesCapacitor, {1, 2}, testing::SiValue(1.0 / 3, 1e-12)),
      LumpedElement(ElementKind::ShuntInductor, {2, 0}, testing::SiValue(4.2e-5, 1e-9)),
      LumpedElement(ElementKind::SeriesCapacitor, {2, 3}, testing::SiValue(2.0 / 3, 1e-12))};
  circuit.LoadTermination = 75;
  circuit.SweepStart = 12.5;
  circuit.SweepStop = 1e3 / 3;
  return workspace;
}

struct DeckCase {
  const char* Name;
  std::function<Workspace()> Design;
  // The lines after the comment block.
  std::vector<std::string> Lines;
};

const std::vector<std::string> kSubcircuitBody = {
    "T1 1 0 2 0 ZO={ZOE} F={Fo} NL={EL/360}",
    "T2 1 3 2 4 ZO={2*(ZOE*ZOO)/(ZOE-ZOO)} F={Fo} NL={EL/360}",
    "T3 3 0 4 0 ZO={ZOE} F={Fo} NL={EL/360}",
    "R1 1 0 1G",
    "R2 2 0 1G",
    "R3 3 0 1G",
    "R4 4 0 1G",
    ".ends",
};

std::vector<std::string> Joined(std::vector<std::string> lines,
                                const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

const DeckCase kDeckCases[] = {
    // Whole henry and farad keep the blank in place of a unit word.
    {"normalized low pass",
     testing::NormalizedLowPassDesign,
     {" Vin 100 0 AC 3", " Rs 100 1 1", " L1  1  2 1 ", " C2  2  0 2 ", " L3  2  3 1 ",
      " RL  3 0 0.5", " ", ".AC LIN 51 0.0015915507752443827HZ 0.3978876938110957HZ ",
      ".print ac vdb(3) vp(3)", ".END  "}},
    {"shunt-first low pass",
     [] {
       return testing::LowPassDesign({1, 2, 1}, 2);
     },
     {" Vin 100 0 AC 2", " Rs 100 1 50", " C1  1  0 3.1831015504887654pF",
      " L2  1  2 15.915507752443824nH", " C3  2  0 3.1831015504887654pF", " RL  2 0 50", " ",
      ".AC LIN 51 0.1GHZ 2.5GHZ ", ".print ac vdb(2) vp(2)", ".END  "}},
    {"high pass in megahertz",
     MegahertzHighPassDesign,
     {" Vin 100 0 AC 1.6666666666666667", " Rs 100 1 50", " C1  1  2 0.3333333333333333pF",
      " L2  2  0 4.2E-05nH", " C3  2  3 0.6666666666666666pF", " RL  3 0 75", " ",
      ".AC LIN 51 12.5MEGHZ 333.3333333333333MEGHZ ", ".print ac vdb(3) vp(3)", ".END  "}},
    {"band pass",
     [] {
       return testing::BandPassDesign({1, 2, 1}, 1);
     },
     // The record's inductances in henry: no double in henry is 7.957753876 nH exactly.
     {" Vin 100 0 AC 2", " Rs 100 1 50", " L1  1  102  7.957753875999999nH",
      " C1  102   2  1.591550775pF", " L2  2  0  1.9894384689999998nH", " C2  2   0  6.366197724pF",
      " L3  2  104  7.957753875999999nH", " C3  104   3  1.591550775pF", " RL  3 0 50", " ",
      ".AC LIN 51 0.14142135623730953GHZ 3.414213562373095GHZ ", ".print ac vdb(3) vp(3)",
      ".END  "}},
    {"top-C band pass",
     testing::TopCDesign,
     {" Vin 100 0 AC 2", " Rs 100 1 50", " C1  1  2 1.501903372pF", " C2  2  0 10.42854799pF",
      " L3  2  0 2nH", " C4  2  3 0.4161808177pF", " C5  3  0 11.22970441pF", " L6  3  0 2nH",
      " C7  3  4 0.4161808177pF", " C8  4  0 10.42854799pF", " L9  4  0 2nH",
      " C10  4  5 1.501903372pF", " RL  5 0 50", " ",
      ".AC LIN 51 0.9246950765959597GHZ 1.1246950765959596GHZ ", ".print ac vdb(5) vp(5)",
      ".END  "}},
    // ngspice stops reading at a comma in a PARAMS list, takes E for a built-in name and
    // ignores an instance parameter the subcircuit does not declare.
    {"parallel coupled lines", [] { return testing::CoupledLineDesign(3); },
     Joined(
         {" Vin 100 0 AC 2", " Rs 100 1 50",
          " xCLIN1 1 2 4 3 CLIN PARAMS: ZOE=67.671741 ZOO=39.990674 EL=90 Fo=1024695076.5959599",
          " xCLIN2 4 5 7 6 CLIN PARAMS: ZOE=52.855854 ZOO=47.437709 EL=90 Fo=1024695076.5959599",
          " xCLIN3 7 8 10 9 CLIN PARAMS: ZOE=52.855854 ZOO=47.437709 EL=90 Fo=1024695076.5959599",
          " xCLIN4 10 11 13 12 CLIN PARAMS: ZOE=67.671741 ZOO=39.990674 EL=90 "
          "Fo=1024695076.5959599",
          " RL  13 0 50", " ",
          ".subckt CLIN 1 3 4 2 PARAMS:ZOE=50 ZOO=50 EL=90 Fo=1024695076.5959599"},
         Joined(kSubcircuitBody, {".AC LIN 51 0.9246950765959598GHZ 1.12469507659596GHZ ",
                                  ".print ac vdb(13) vp(13)", ".END  "}))},
    // The plain lines between the sections keep their F=; the sections keep their own angle.
    {"stepped impedance resonators", [] { return testing::SteppedImpedanceDesign(1); },
     Joined({" Vin 100 0 AC 2", " Rs 100 1 50",
             " xCLIN1 1 2 4 3 CLIN PARAMS: ZOE=114.885304  ZOO=34.185751 EL=35.264419 "
             "Fo=1398248904.8806725",
             " T2 4 0 5 0 ZO=100 F=1398248904.8806725 NL={70.528839/360}",
             " xCLIN3 5 6 8 7 CLIN PARAMS: ZOE=114.885304  ZOO=34.185751 EL=35.264419 "
             "Fo=1398248904.8806725",
             " RL  8 0 50", " ",
             ".subckt CLIN 1 3 4 2 PARAMS:ZOE=50 ZOO=50 EL=90 Fo=1398248904.8806725"},
            Joined(kSubcircuitBody, {".AC LIN 51 1.1182489048806727GHZ 1.6782489048806724GHZ ",
                                     ".print ac vdb(8) vp(8)", ".END  "}))},
};

TEST(NgspiceDeck, IsThePspiceNetlistWithEveryNumberInFullAndNgspicesLines) {
  for (const DeckCase& c : kDeckCases) {
    SCOPED_TRACE(c.Name);
    const Workspace workspace = c.Design();
    Workspace pspice = workspace;
    WritePspiceNetlist(pspice, "");
    const std::vector<std::string> netlist = CrlfLines(pspice.Design.DesignReport);
    const std::vector<std::string> deck = CrlfLines(NgspiceDeck(workspace));
    ASSERT_EQ(deck.size(), netlist.size());
    const std::size_t comments = deck.size() - c.Lines.size();
    for (std::size_t i = 0; i < deck.size(); ++i) {
      EXPECT_EQ(deck[i], i < comments ? netlist[i] : c.Lines[i - comments]) << "line " << i;
    }
  }
}

}  // namespace
}  // namespace qelmor
