#include "app/DesignWindowActions.h"

#include <gtest/gtest.h>

#include <string>

#include "model/Transformations.h"

namespace qelmor {
namespace {

// A design window after a completed run: every command enabled.
DesignState AfterCompletedRun() {
  DesignState state;
  state.Commands = {true, true, true};
  state.StatusBox = "READY TO SIMULATE";
  state.DesignReport = "netlist";
  return state;
}

TEST(DesignWindowActions, TransformationOptions) {
  const struct {
    const char* Code;
    const char* Status;
    bool LoadShown;
    const char* SourceCaption;
  } cases[] = {
      {"NLPF", "Normalized Low Pass Design", true, "Source Resistance"},
      {"LPF", "Low Pass Design", true, "Source Resistance"},
      {"HPF", "High Pass Design ", true, "Source Resistance"},
      {"BPF", "Standard Band Pass Design", true, "Source Resistance"},
      {"TOP-C BP", "Top-C Band Pass Design", true, "Source Resistance"},
      {"PCL BP", "Parallel Coupled Line Band Pass Design", false, "System Impedance"},
      {"SIR BP", "SIR Distributed Band Pass Design", false, "System Impedance"},
  };
  for (const auto& c : cases) {
    DesignState state = AfterCompletedRun();
    SelectTransformation(state, c.Code);
    EXPECT_EQ(state.TransformationCode, c.Code);
    EXPECT_EQ(state.StatusBox, c.Status);
    EXPECT_EQ(state.DesignReport, "READY TO SYNTHESIZE NEW FILTER");
    EXPECT_FALSE(state.Commands.SimulateEnabled) << c.Code;
    EXPECT_FALSE(state.Commands.SaveAndPrintEnabled) << c.Code;
    EXPECT_TRUE(state.Commands.MenuEntriesEnabled) << c.Code;
    EXPECT_EQ(LoadResistanceShown(c.Code), c.LoadShown) << c.Code;
    EXPECT_EQ(SourceResistanceCaption(c.Code), c.SourceCaption) << c.Code;
  }
}

TEST(DesignWindowActions, ResponseOptionsDisableSimulateOnly) {
  for (const char* response : {"Butterworth", "Chebyshev", "User Defined"}) {
    DesignState state = AfterCompletedRun();
    SelectResponse(state, response);
    EXPECT_EQ(state.ResponseType, response);
    EXPECT_EQ(state.StatusBox, response);
    EXPECT_EQ(state.DesignReport, "READY TO SYNTHESIZE NEW FILTER");
    EXPECT_FALSE(state.Commands.SimulateEnabled);
    EXPECT_TRUE(state.Commands.SaveAndPrintEnabled);
    EXPECT_TRUE(state.Commands.MenuEntriesEnabled);
  }
}

TEST(DesignWindowActions, FormatOptionsDisableNothing) {
  for (const char* format : {"MMICAD", "TOUCHSTONE", "PSPICE"}) {
    DesignState state = AfterCompletedRun();
    SelectNetlistFormat(state, format);
    EXPECT_EQ(state.NetlistFormat, format);
    EXPECT_EQ(state.StatusBox, format);
    EXPECT_EQ(state.DesignReport, "READY TO SYNTHESIZE NEW FILTER");
    EXPECT_TRUE(state.Commands.SimulateEnabled);
    EXPECT_TRUE(state.Commands.SaveAndPrintEnabled);
    EXPECT_TRUE(state.Commands.MenuEntriesEnabled);
  }
}

TEST(DesignWindowActions, BoxEditsDisableSimulateOnly) {
  DesignState state = AfterCompletedRun();
  DesignBoxEdited(state);
  EXPECT_FALSE(state.Commands.SimulateEnabled);
  EXPECT_TRUE(state.Commands.SaveAndPrintEnabled);
  EXPECT_TRUE(state.Commands.MenuEntriesEnabled);
  EXPECT_EQ(state.StatusBox, "READY TO SIMULATE");
  EXPECT_EQ(state.DesignReport, "netlist");
}

TEST(DesignWindowActions, NetListAdvisory) {
  EXPECT_EQ(NetListAdvisoryTitle(), "User Advisory! - Net List Modifications");
  EXPECT_EQ(NetListAdvisoryText(),
            "Please Note:\r\n\r\n"
            "Qelmor relies on an internal description of the filter topology for simulation.   As "
            "a result modifications to the circuit file will be ignored by the Qelmor simulator.  "
            "These modifications will be retained for file saving and printing operations.\r\n\r\n"
            "* A tune mode is being considered as a future enhancement to Qelmor *");
}

}  // namespace
}  // namespace qelmor
