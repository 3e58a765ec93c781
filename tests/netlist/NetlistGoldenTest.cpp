// The worked examples written by each writer, byte for byte against the files in tests/data.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "netlist/DesignRecords.h"
#include "netlist/MmicadWriter.h"
#include "netlist/PspiceWriter.h"
#include "netlist/TouchstoneWriter.h"
#include "support/ScratchDirectory.h"

namespace qelmor {
namespace {

using Writer = void (*)(Workspace&, const std::string&);

struct GoldenCase {
  const char* goldenFile;
  std::function<Workspace()> design;
  Writer write;
  const char* fileName;
  const char* defaultFileName;
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
  *out << c.goldenFile;
}

Workspace LowPassN3() {
  return testing::LowPassDesign({1, 2, 1}, 1);
}
Workspace CoupledLineN3() {
  return testing::CoupledLineDesign(3);
}
Workspace SteppedImpedanceN3() {
  return testing::SteppedImpedanceDesign(3);
}

const GoldenCase kGoldenCases[] = {
    {"mmicad_butterworth_lpf_n3.ckt", LowPassN3, WriteMmicadNetlist, "LOWPASS.CKT ", "Lowpass.ckt"},
    {"touchstone_butterworth_lpf_n3.ckt", LowPassN3, WriteTouchstoneNetlist, "LOWPASS.CKT ",
     "Lowpass.ckt"},
    {"pspice_butterworth_lpf_n3.cir", LowPassN3, WritePspiceNetlist, "LOWPASS.CIR ", "Lowpass.cir"},
    {"mmicad_butterworth_topc_n3.ckt", testing::TopCDesign, WriteMmicadNetlist, "BANDPASS.CKT ",
     "Bandpass.ckt"},
    {"touchstone_butterworth_topc_n3.ckt", testing::TopCDesign, WriteTouchstoneNetlist,
     "BANDPASS.CKT ", "Bandpass.ckt"},
    {"pspice_butterworth_topc_n3.cir", testing::TopCDesign, WritePspiceNetlist, "BANDPASS.CIR ",
     "Bandpass.cir"},
    {"mmicad_butterworth_pcl_n3.ckt", CoupledLineN3, WriteMmicadNetlist, "", "Bandpass.ckt"},
    {"touchstone_butterworth_pcl_n3.ckt", CoupledLineN3, WriteTouchstoneNetlist, "",
     "Bandpass.ckt"},
    {"pspice_butterworth_pcl_n3.cir", CoupledLineN3, WritePspiceNetlist, "", "Bandpass.cir"},
    {"mmicad_butterworth_sir_n3.ckt", SteppedImpedanceN3, WriteMmicadNetlist, "", "Bandpass.ckt"},
    {"touchstone_butterworth_sir_n3.ckt", SteppedImpedanceN3, WriteTouchstoneNetlist, "",
     "Bandpass.ckt"},
    {"pspice_butterworth_sir_n3.cir", SteppedImpedanceN3, WritePspiceNetlist, "", "Bandpass.cir"},
};

class WorkedExample : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(WorkedExample, ReportBoxHoldsTheGoldenFile) {
  const GoldenCase& c = GetParam();
  Workspace workspace = c.design();
  c.write(workspace, c.fileName);
  EXPECT_EQ(workspace.Design.DesignReport, testing::ReadTestData(c.goldenFile));
  EXPECT_EQ(workspace.Circuit.DefaultFileName, c.defaultFileName);
}

TEST_P(WorkedExample, DesignerWindowGetsTheTextOnlyForItsOwnDesigns) {
  const GoldenCase& c = GetParam();
  Workspace workspace = c.design();
  c.write(workspace, c.fileName);
  if (workspace.Circuit.TopologyCode >= kTopCBandPassTopology) {
    EXPECT_EQ(workspace.Design.DesignerWindowText, workspace.Design.DesignReport);
  } else {
    EXPECT_EQ(workspace.Design.DesignerWindowText, "designer notes");
  }
}

TEST_P(WorkedExample, SecondCallRebuildsTheSameText) {
  const GoldenCase& c = GetParam();
  Workspace workspace = c.design();
  c.write(workspace, c.fileName);
  const std::string first = workspace.Design.DesignReport;
  workspace.Design.DesignReport = "edited by the user";
  c.write(workspace, c.fileName);
  EXPECT_EQ(workspace.Design.DesignReport, first);
}

// The circuit files hold exactly the report box text; the PSPICE working text is the deck
// without its comment block.
TEST_P(WorkedExample, NetlistTextIsTheFileOrTheDeck) {
  const GoldenCase& c = GetParam();
  Workspace workspace = c.design();
  c.write(workspace, c.fileName);
  const std::string& report = workspace.Design.DesignReport;
  const std::string& netlist = workspace.Circuit.NetlistText;
  if (c.write == WritePspiceNetlist) {
    ASSERT_LT(netlist.size(), report.size());
    EXPECT_EQ(netlist.rfind(" Vin 100 0 AC ", 0), 0u);
    EXPECT_EQ(report.substr(report.size() - netlist.size()), netlist);
  } else {
    EXPECT_EQ(netlist, report);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, WorkedExample, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.goldenFile;
                           for (char& ch : name) {
                             if (ch == '.') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace qelmor
