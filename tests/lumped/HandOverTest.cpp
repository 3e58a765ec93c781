#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lumped/BandPass.h"
#include "lumped/HighPass.h"
#include "lumped/LadderWorkspace.h"
#include "lumped/LowPass.h"

namespace qelmor {
namespace {

using testing::LadderWorkspace;
using testing::ScriptOnlyDialogs;

using Transformation = std::function<void(Workspace&, Dialogs&)>;

const Transformation kNormalized = [](Workspace& w, Dialogs&) { NormalizedLowPassTransform(w); };
const Transformation kLowPass = LowPassTransform;
const Transformation kHighPass = HighPassTransform;
const Transformation kBandPass = BandPassTransform;

TEST(HandOverToWriter, EachFormatGetsItsWriterAndFileName) {
  struct HandOverCase {
    std::string Name;
    Transformation Transform;
    std::string Format;
    std::string FileNameLine;  // exact, trailing blanks included
    std::string DefaultFileName;
  };
  const std::vector<HandOverCase> cases = {
      {"NLPF", kNormalized, "MMICAD", "! FILENAME= PROTO.CKT   \r\n", "Lowpass.ckt"},
      {"NLPF", kNormalized, "TOUCHSTONE", "! FILENAME= PROTO.CKT   \r\n", "Lowpass.ckt"},
      {"NLPF", kNormalized, "PSPICE", "* FILENAME= PROTO.CIR  \r\n", "Lowpass.cir"},
      {"LPF", kLowPass, "MMICAD", "! FILENAME= LOWPASS.CKT \r\n", "Lowpass.ckt"},
      {"LPF", kLowPass, "PSPICE", "* FILENAME= LOWPASS.CIR \r\n", "Lowpass.cir"},
      {"HPF", kHighPass, "TOUCHSTONE", "! FILENAME= HIGHPASS.CKT \r\n", "Highpass.ckt"},
      {"HPF", kHighPass, "PSPICE", "* FILENAME= HIGHPASS.CIR \r\n", "Highpass.cir"},
      {"BPF", kBandPass, "MMICAD", "! FILENAME= BANDPASS.CKT\r\n", "Bandpass.ckt"},
      {"BPF", kBandPass, "TOUCHSTONE", "! FILENAME= BANDPASS.CKT\r\n", "Bandpass.ckt"},
      {"BPF", kBandPass, "PSPICE", "* FILENAME= BANDPASS.CIR\r\n", "Bandpass.cir"},
  };
  for (const HandOverCase& hc : cases) {
    Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
    workspace.Design.NetlistFormat = hc.Format;
    ScriptOnlyDialogs dialogs;
    dialogs.TextAnswers = {"1E9", "2E9"};  // the band pass also asks for its upper edge
    hc.Transform(workspace, dialogs);
    const std::string& report = workspace.Design.DesignReport;
    SCOPED_TRACE(hc.Name + " " + hc.Format);
    EXPECT_NE(report.find(hc.FileNameLine), std::string::npos) << report;
    // Only the MMICAD netlist has a GLOBAL block.
    EXPECT_EQ(report.find("\r\nGLOBAL\r\n") != std::string::npos, hc.Format == "MMICAD");
    EXPECT_EQ(workspace.Circuit.DefaultFileName, hc.DefaultFileName);
  }
}

TEST(HandOverToWriter, AnUnknownFormatCallsNoWriter) {
  for (const Transformation& transform : {kLowPass, kHighPass, kBandPass}) {
    Workspace workspace = LadderWorkspace({1, 2, 1}, 1);
    workspace.Design.NetlistFormat = "mmicad";
    workspace.Design.DesignReport = "Call Transformation";
    ScriptOnlyDialogs dialogs;
    dialogs.TextAnswers = {"1E9", "2E9"};
    transform(workspace, dialogs);
    EXPECT_EQ(workspace.Design.DesignReport, "Call Transformation");
    EXPECT_EQ(workspace.Circuit.DefaultFileName, "");
  }
}

}  // namespace
}  // namespace qelmor
