#include "analyzer/AnalyzerForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analyzer/Simulation.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

namespace qelmor {
namespace {

using testing::RecordedMessage;
using testing::ScriptedDialogs;

const std::string kRange = " is outside the acceptable range (>0 to 100 GHz), please try again...";
const std::string kGridLines = " Number of Grid Lines must fall in the range {0 to 10}...";

// A three-element low pass of 1 GHz as SIMULATE leaves it, with the analyzer just opened.
class AnalyzerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::SweepReadyLowPass();
    form_ = LoadAnalyzerDefaults(workspace_);
  }

  bool Sweep() {
    return SweepClicked(workspace_, dialogs_, form_,
                        [&](int value) { progress_.push_back(value); });
  }

  Workspace workspace_;
  AnalyzerForm form_;
  ScriptedDialogs dialogs_;
  std::vector<int> progress_;
};

TEST_F(AnalyzerFormTest, LoadDefaultsStartFromTheDesignsSweep) {
  workspace_.Circuit.SweepStart = 1.33;
  workspace_.Circuit.SweepStop = 1.47;
  workspace_.Analyzer.PrintEnabled = true;
  workspace_.Analyzer.PlotFormat = "ANG";
  workspace_.Analyzer.Traces = {false, false, true, true};
  workspace_.Analyzer.GridLinesY = 3;
  workspace_.Sweep.SweepSteps = 300;
  const AnalyzerForm form = LoadAnalyzerDefaults(workspace_);

  EXPECT_EQ(form.SimStartFreq, "1.3300");
  EXPECT_EQ(form.SimStopFreq, "1.4700");
  EXPECT_EQ(form.SimFreqCombo, "GHZ");
  EXPECT_EQ(form.StartFreqTextBox, "1.3300");
  EXPECT_EQ(form.StopFreqTextBox, "1.4700");
  EXPECT_EQ(form.FreqCombo, "GHZ");
  EXPECT_EQ(form.GridLineX, "10");
  EXPECT_EQ(form.MinYtxt, "-20");
  EXPECT_EQ(form.MaxYtxt, "0");
  EXPECT_EQ(form.GridLineY, "10");

  const AnalyzerSettings& settings = workspace_.Analyzer;
  EXPECT_FALSE(settings.PrintEnabled);
  EXPECT_EQ(settings.PlotFormat, "dB");
  EXPECT_EQ(workspace_.Sweep.SweepSteps, 100);
  EXPECT_EQ(settings.PlotScale, 1e9);
  EXPECT_EQ(settings.PlotStart, 1.33);
  EXPECT_EQ(settings.PlotStop, 1.47);
  EXPECT_EQ(settings.PlotUnit, "GHZ");
  EXPECT_EQ(settings.PlotMinY, -20);
  EXPECT_EQ(settings.PlotMaxY, 0);
  EXPECT_EQ(settings.GridLinesX, 10);
  EXPECT_EQ(settings.GridLinesY, 10);
  EXPECT_EQ(settings.Traces, (std::array<bool, 4>{true, true, false, false}));
}

struct CheckCase {
  const char* Name;
  std::vector<std::pair<std::string AnalyzerForm::*, std::string>> Entries;
  std::vector<RecordedMessage> Messages;
  bool Swept;
};

TEST_F(AnalyzerFormTest, EachCheckAcceptsAndRefusesItsLimits) {
  using F = AnalyzerForm;
  const CheckCase cases[] = {
      {"defaults", {}, {}, true},
      {"start 0",
       {{&F::SimStartFreq, "0"}},
       {{"Error in Start Frequency!", "{ 0  GHZ }" + kRange}},
       false},
      {"start at 100 GHz passes, stop above it does not",
       {{&F::SimStartFreq, "100"}, {&F::SimStopFreq, "100.0001"}},
       {{"Error in Stop Frequency!", "{ 100.0001  GHZ }" + kRange}},
       false},
      {"range up to 100 GHz", {{&F::SimStartFreq, "99"}, {&F::SimStopFreq, "100"}}, {}, true},
      {"equal simulation ends",
       {{&F::SimStartFreq, "1"}, {&F::SimStopFreq, "1"}},
       {{"Error in Simulation Frequencies!",
         " Stop frequency must be greater than start frequency..."}},
       false},
      {"unknown simulation unit keeps the scale", {{&F::SimFreqCombo, "Ghz"}}, {}, true},
      {"plot start 0 passes", {{&F::StartFreqTextBox, "0"}}, {}, true},
      {"negative plot start",
       {{&F::StartFreqTextBox, "-1"}},
       {{"Error in Grid Start Frequency!", "{ -1  GHZ }" + kRange}},
       false},
      {"plot stop 0",
       {{&F::StopFreqTextBox, "0"}},
       {{"Error in Grid Stop Frequency!", "{ 0  GHZ }" + kRange},
        {"Error in Vertical Grid Range!",
         " Grid Stop frequency must be greater than grid start frequency..."}},
       false},
      {"equal plot ends",
       {{&F::StartFreqTextBox, "1"}, {&F::StopFreqTextBox, "1"}},
       {{"Error in Vertical Grid Range!",
         " Grid Stop frequency must be greater than grid start frequency..."}},
       false},
      {"unknown plot unit is reported but sweeps",
       {{&F::FreqCombo, "Ghz"}},
       {{"Error !", "GridXHz$=Ghz"}},
       true},
      {"grid count 10 passes", {{&F::GridLineX, "10"}, {&F::GridLineY, "10"}}, {}, true},
      {"grid count 0 and text passes", {{&F::GridLineX, "0"}, {&F::GridLineY, "none"}}, {}, true},
      {"vertical count 10.5",
       {{&F::GridLineX, "10.5"}},
       {{"Error in Number of Horozontal Grid Lines!", kGridLines}},
       false},
      {"vertical count -1",
       {{&F::GridLineX, "-1"}},
       {{"Error in Number of Horozontal Grid Lines!", kGridLines}},
       false},
      {"horizontal count 10.5",
       {{&F::GridLineY, "10.5"}},
       {{"Error in Number of Vertical Grid Lines!", kGridLines}},
       false},
      {"equal Y range",
       {{&F::MinYtxt, "-5"}, {&F::MaxYtxt, "-5"}},
       {{"Error in Vertical Grid Range!", " Max Y must be greater than Min Y..."}},
       false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetUp();
    dialogs_.Messages.clear();
    for (const auto& [field, text] : c.Entries) form_.*field = text;
    EXPECT_EQ(Sweep(), c.Swept);
    EXPECT_EQ(dialogs_.Messages, c.Messages);
  }
}

TEST_F(AnalyzerFormTest, OneClickShowsEveryFailureInOrderAndStoresWhatWasTyped) {
  RunSweep(workspace_, nullptr);
  const SweepData before = workspace_.Sweep;
  form_.SimStartFreq = "0";
  form_.SimStopFreq = "0 ";
  form_.SimFreqCombo = " MHZ ";
  form_.StopFreqTextBox = "0";
  form_.FreqCombo = "ghz";
  form_.GridLineX = "11";
  form_.MinYtxt = "5";
  form_.MaxYtxt = "5";
  form_.GridLineY = "-2";

  EXPECT_FALSE(Sweep());
  const std::vector<RecordedMessage> expected = {
      {"Error in Start Frequency!", "{ 0  MHZ }" + kRange},
      {"Error in Stop Frequency!", "{ 0   MHZ }" + kRange},
      {"Error in Simulation Frequencies!",
       " Stop frequency must be greater than start frequency..."},
      {"Error !", "GridXHz$=ghz"},
      {"Error in Grid Stop Frequency!", "{ 0  ghz }" + kRange},
      {"Error in Vertical Grid Range!",
       " Grid Stop frequency must be greater than grid start frequency..."},
      {"Error in Number of Horozontal Grid Lines!", kGridLines},
      {"Error in Vertical Grid Range!", " Max Y must be greater than Min Y..."},
      {"Error in Number of Vertical Grid Lines!", kGridLines},
  };
  EXPECT_EQ(dialogs_.Messages, expected);

  const CircuitDescription& circuit = workspace_.Circuit;
  const AnalyzerSettings& settings = workspace_.Analyzer;
  EXPECT_EQ(circuit.SweepStart, 0);
  EXPECT_EQ(circuit.SweepStop, 0);
  EXPECT_EQ(circuit.FrequencyUnit, "MHZ");
  EXPECT_EQ(circuit.FrequencyScale, 1e6);
  EXPECT_EQ(settings.PlotUnit, "ghz");
  EXPECT_EQ(settings.PlotScale, 1e9);
  EXPECT_EQ(settings.PlotStop, 0);
  EXPECT_EQ(settings.GridLinesX, 11);
  EXPECT_EQ(settings.PlotMinY, 5);
  EXPECT_EQ(settings.PlotMaxY, 5);
  EXPECT_EQ(settings.GridLinesY, -2);
  EXPECT_EQ(workspace_.Sweep.SweepFrequencies, before.SweepFrequencies);
  EXPECT_TRUE(settings.PrintEnabled);
  EXPECT_EQ(progress_, std::vector<int>{0});
}

TEST_F(AnalyzerFormTest, SweepWritesTheRangeAndRunsTheSimulation) {
  form_.SimStartFreq = "100";
  form_.SimStopFreq = "200";
  form_.SimFreqCombo = "MHZ";
  SelectSweepSteps(workspace_, 50);
  ASSERT_TRUE(Sweep());
  EXPECT_EQ(workspace_.Circuit.FrequencyScale, 1e6);
  EXPECT_EQ(workspace_.Sweep.SweepFrequencies[0], 100e6);
  EXPECT_NEAR(workspace_.Sweep.SweepFrequencies[50], 200e6, 1e-6);
  EXPECT_NEAR(workspace_.Sweep.SweepResult[S21][0].Magnitude, 1, 1e-3);
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back(), 0);
  EXPECT_EQ(progress_[progress_.size() - 2], 100);
}

// A prefix and "Hz" in a frequency box convert into the unit of its list; a value past 100 GHz
// so typed is refused with the text as typed.
TEST_F(AnalyzerFormTest, PrefixedFrequenciesAreReadInTheUnitOfTheirList) {
  form_.SimStartFreq = "100MHz";
  form_.SimStopFreq = "0.2 GHz";
  form_.SimFreqCombo = "MHZ";
  form_.StartFreqTextBox = "150meg";
  form_.StopFreqTextBox = "180 MHz";
  form_.FreqCombo = "GHZ";
  SelectSweepSteps(workspace_, 50);
  ASSERT_TRUE(Sweep());
  EXPECT_TRUE(dialogs_.Messages.empty());
  EXPECT_EQ(workspace_.Circuit.SweepStart, 100);
  EXPECT_EQ(workspace_.Circuit.SweepStop, 200);
  EXPECT_EQ(workspace_.Sweep.SweepFrequencies[0], 100e6);
  EXPECT_NEAR(workspace_.Sweep.SweepFrequencies[50], 200e6, 1e-6);
  EXPECT_EQ(workspace_.Analyzer.PlotStart, 0.15);
  EXPECT_EQ(workspace_.Analyzer.PlotStop, 0.18);

  form_.SimStopFreq = "100.0001GHz";
  EXPECT_FALSE(Sweep());
  const std::vector<RecordedMessage> refused = {
      {"Error in Stop Frequency!", "{ 100.0001GHz  MHZ }" + kRange}};
  EXPECT_EQ(dialogs_.Messages, refused);
}

TEST_F(AnalyzerFormTest, ANetworkThatCannotBeSweptIsReportedAndNotSwept) {
  RunSweep(workspace_, nullptr);
  const SweepData before = workspace_.Sweep;
  workspace_.Circuit.Elements[1] = LumpedElement(ElementKind::ShuntInductor, {2, 0}, 0);
  EXPECT_FALSE(Sweep());
  EXPECT_EQ(dialogs_.Messages,
            (std::vector<RecordedMessage>{
                {SweepProblemTitle(),
                 " Element 2 (ParInd) has a value of zero, the network cannot be simulated..."}}));
  EXPECT_EQ(workspace_.Sweep.SweepFrequencies, before.SweepFrequencies);
  EXPECT_TRUE(workspace_.Analyzer.PrintEnabled);
}

TEST_F(AnalyzerFormTest, OnlyASweepClickEnablesPrinting) {
  EXPECT_FALSE(workspace_.Analyzer.PrintEnabled);
  const std::function<void()> disablers[] = {
      [&] { SelectSweepSteps(workspace_, 300); },
      [&] { SelectPlotFormat(workspace_, form_, "MAG"); },
      [&] { AnalyzerSettingChanged(workspace_.Analyzer); },
  };
  for (const auto& disable : disablers) {
    Sweep();
    ASSERT_TRUE(workspace_.Analyzer.PrintEnabled);
    disable();
    EXPECT_FALSE(workspace_.Analyzer.PrintEnabled);
  }
  form_.SimStartFreq = "0";
  Sweep();
  EXPECT_TRUE(workspace_.Analyzer.PrintEnabled) << "also after failed checks";
  ChangePlotTitle(workspace_.Design.PlotTitle, dialogs_);
  EXPECT_TRUE(workspace_.Analyzer.PrintEnabled);
}

TEST_F(AnalyzerFormTest, FormatClicksSetTheYBoxesOnly) {
  struct FormatCase {
    std::string Format, Min, Max;
  };
  for (const FormatCase& c : {FormatCase{"ANG", "-180", "180"}, FormatCase{"MAG", "0", "1"},
                              FormatCase{"dB", "-20", "0"}}) {
    SelectPlotFormat(workspace_, form_, c.Format);
    EXPECT_EQ(workspace_.Analyzer.PlotFormat, c.Format);
    EXPECT_EQ(form_.MinYtxt, c.Min);
    EXPECT_EQ(form_.MaxYtxt, c.Max);
    EXPECT_EQ(workspace_.Analyzer.PlotMinY, -20) << "stored only by the next Sweep";
    EXPECT_EQ(workspace_.Analyzer.PlotMaxY, 0);
  }
}

TEST_F(AnalyzerFormTest, ChangePlotTitleAsksWithTheCurrentTitle) {
  workspace_.Design.PlotTitle = "Old title";
  dialogs_.TextAnswers = {"New title"};
  ChangePlotTitle(workspace_.Design.PlotTitle, dialogs_);
  EXPECT_EQ(workspace_.Design.PlotTitle, "New title");
  ChangePlotTitle(workspace_.Design.PlotTitle, dialogs_);
  EXPECT_EQ(workspace_.Design.PlotTitle, "") << "Cancel gives the empty title";
  const std::vector<testing::RecordedPrompt> prompts = {
      {"Please enter the new plot title", "Define Plot Title", "Old title"},
      {"Please enter the new plot title", "Define Plot Title", "New title"}};
  EXPECT_EQ(dialogs_.Prompts, prompts);
}

}  // namespace
}  // namespace qelmor
