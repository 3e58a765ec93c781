#include "analyzer/AnalyzerForm.h"

#include "analyzer/PrecisionGuard.h"
#include "analyzer/Simulation.h"
#include "model/CircuitDescription.h"
#include "model/FrequencyWords.h"
#include "model/InputMessages.h"
#include "model/Limits.h"
#include "model/NumberText.h"
#include "model/PlainText.h"
#include "model/QuantityText.h"

namespace qelmor {
namespace {

constexpr const char* kGridLinesMessage =
    " Number of Grid Lines must fall in the range {0 to 10}...";

// The Sweep click's checks: each failure shows its own box and makes the click BAD.
class SweepChecks {
 public:
  explicit SweepChecks(Dialogs& dialogs) : dialogs_(dialogs) {}
  void Fail(const std::string& text, const std::string& title) {
    dialogs_.ShowMessage(text, title);
    good_ = false;
  }
  bool Good() const { return good_; }

 private:
  Dialogs& dialogs_;
  bool good_ = true;
};

}  // namespace

AnalyzerForm LoadAnalyzerDefaults(Workspace& workspace) {
  AnalyzerSettings& settings = workspace.Analyzer;
  const CircuitDescription& circuit = workspace.Circuit;
  AnalyzerForm form;
  settings.PrintEnabled = false;
  settings.PlotFormat = "dB";
  workspace.Sweep.SweepSteps = 100;
  workspace.Sweep.Completed = false;
  settings.PlotScale = circuit.FrequencyScale;
  form.SimStartFreq = FormatFourDecimals(circuit.SweepStart);
  form.SimStopFreq = FormatFourDecimals(circuit.SweepStop);
  form.SimFreqCombo = circuit.FrequencyUnit;
  form.StartFreqTextBox = FormatFourDecimals(circuit.SweepStart);
  form.StopFreqTextBox = FormatFourDecimals(circuit.SweepStop);
  form.GridLineX = "10";
  settings.GridLinesX = 10;
  form.FreqCombo = circuit.FrequencyUnit;
  form.MinYtxt = "-20";
  form.MaxYtxt = "0";
  settings.PlotMinY = -20;
  settings.PlotMaxY = 0;
  form.GridLineY = "10";
  settings.GridLinesY = 10;
  settings.PlotStart = LeadingNumber(form.StartFreqTextBox);
  settings.PlotStop = LeadingNumber(form.StopFreqTextBox);
  settings.PlotUnit = TrimBlanks(form.FreqCombo);
  // A window opened afresh has S11 and S21 ticked.
  settings.Traces = {true, true, false, false};
  return form;
}

void SelectSweepSteps(Workspace& workspace, int steps) {
  workspace.Sweep.Completed = workspace.Sweep.Completed && workspace.Sweep.SweepSteps == steps;
  workspace.Sweep.SweepSteps = steps;
  workspace.Analyzer.PrintEnabled = false;
}

void SelectPlotFormat(Workspace& workspace, AnalyzerForm& form, const std::string& plotFormat) {
  workspace.Analyzer.PlotFormat = plotFormat;
  if (plotFormat == "MAG") {
    form.MinYtxt = "0";
    form.MaxYtxt = "1";
  } else if (plotFormat == "dB") {
    form.MinYtxt = "-20";
    form.MaxYtxt = "0";
  } else if (plotFormat == "ANG") {
    form.MinYtxt = "-180";
    form.MaxYtxt = "180";
  }
  workspace.Analyzer.PrintEnabled = false;
}

void AnalyzerSettingChanged(AnalyzerSettings& settings) {
  settings.PrintEnabled = false;
}

PlotYRange YRangeOf(const AnalyzerForm& form) {
  return {LeadingNumber(form.MinYtxt), LeadingNumber(form.MaxYtxt)};
}

void KeepYRange(AnalyzerSettings& settings, const AnalyzerForm& form) {
  const PlotYRange range = YRangeOf(form);
  settings.PlotMinY = range.Min;
  settings.PlotMaxY = range.Max;
}

namespace {

// The design's frequencies kept in FrequencyUnit (the centre and the detail range) follow a new
// scale, so that each still names the same hertz; the element list holds its line sections'
// reference frequencies in hertz, so a line designed in gigahertz is simulated at its frequency
// when the sweep is set in megahertz.
void FollowFrequencyScale(CircuitDescription& circuit, double scale) {
  const double ratio = circuit.FrequencyScale / scale;
  circuit.FrequencyScale = scale;
  if (ratio == 1) return;
  circuit.CenterFrequency *= ratio;
  circuit.DetailStart *= ratio;
  circuit.DetailStop *= ratio;
}

}  // namespace

// Every setting is stored before it is checked, and every check runs.
bool SweepClicked(Workspace& workspace, Dialogs& dialogs, const AnalyzerForm& form,
                  const std::function<void(int)>& progress) {
  CircuitDescription& circuit = workspace.Circuit;
  AnalyzerSettings& settings = workspace.Analyzer;
  SweepChecks checks(dialogs);

  // A prefix or "Hz" in a box converts into the unit of its list.
  const std::string simUnit = TrimBlanks(form.SimFreqCombo);
  const double simScale = FrequencyScaleOf(simUnit).value_or(circuit.FrequencyScale);
  circuit.SweepStart = LeadingQuantity(form.SimStartFreq, NumberUnit::Hertz, simScale);
  circuit.SweepStop = LeadingQuantity(form.SimStopFreq, NumberUnit::Hertz, simScale);
  circuit.FrequencyUnit = simUnit;
  if (auto scale = FrequencyScaleOf(circuit.FrequencyUnit)) FollowFrequencyScale(circuit, *scale);
  const double startHz = circuit.SweepStart * circuit.FrequencyScale;
  if (startHz > kHighestFrequency || startHz <= 0) {
    checks.Fail(FrequencyRangeMessage(form.SimStartFreq, circuit.FrequencyUnit),
                "Error in Start Frequency!");
  }
  const double stopHz = circuit.SweepStop * circuit.FrequencyScale;
  if (stopHz > kHighestFrequency || stopHz <= 0) {
    checks.Fail(FrequencyRangeMessage(form.SimStopFreq, circuit.FrequencyUnit),
                "Error in Stop Frequency!");
  }
  if (circuit.SweepStop <= circuit.SweepStart) {
    checks.Fail(" Stop frequency must be greater than start frequency...",
                "Error in Simulation Frequencies!");
  }

  settings.PlotUnit = TrimBlanks(form.FreqCombo);
  const double plotScale = FrequencyScaleOf(settings.PlotUnit).value_or(settings.PlotScale);
  settings.PlotStart = LeadingQuantity(form.StartFreqTextBox, NumberUnit::Hertz, plotScale);
  settings.PlotStop = LeadingQuantity(form.StopFreqTextBox, NumberUnit::Hertz, plotScale);
  if (auto scale = FrequencyScaleOf(settings.PlotUnit)) {
    settings.PlotScale = *scale;
  } else {
    // Reported, but the sweep still runs with the previous scale.
    dialogs.ShowMessage("GridXHz$=" + settings.PlotUnit, "Error !");
  }
  const double plotStartHz = settings.PlotStart * settings.PlotScale;
  if (plotStartHz > kHighestFrequency || plotStartHz < 0) {
    checks.Fail(FrequencyRangeMessage(form.StartFreqTextBox, settings.PlotUnit),
                "Error in Grid Start Frequency!");
  }
  const double plotStopHz = settings.PlotStop * settings.PlotScale;
  if (plotStopHz > kHighestFrequency || plotStopHz <= 0) {
    checks.Fail(FrequencyRangeMessage(form.StopFreqTextBox, settings.PlotUnit),
                "Error in Grid Stop Frequency!");
  }
  if (settings.PlotStop <= settings.PlotStart) {
    checks.Fail(" Grid Stop frequency must be greater than grid start frequency...",
                "Error in Vertical Grid Range!");
  }

  settings.GridLinesX = LeadingNumber(form.GridLineX);
  if (settings.GridLinesX < 0 || settings.GridLinesX > kMostGridLines) {
    checks.Fail(kGridLinesMessage, "Error in Number of Horozontal Grid Lines!");
  }
  KeepYRange(settings, form);
  if (settings.PlotMaxY <= settings.PlotMinY) {
    checks.Fail(" Max Y must be greater than Min Y...", "Error in Vertical Grid Range!");
  }
  settings.GridLinesY = LeadingNumber(form.GridLineY);
  if (settings.GridLinesY < 0 || settings.GridLinesY > kMostGridLines) {
    checks.Fail(kGridLinesMessage, "Error in Number of Vertical Grid Lines!");
  }

  bool swept = false;
  if (checks.Good()) {
    // A sweep that lost its precision leaves the previous results, as a refused one does.
    const SweepData previous = workspace.Sweep;
    if (const std::optional<std::string> problem = RunSweep(workspace, progress)) {
      dialogs.ShowMessage(*problem, SweepProblemTitle());
    } else if (const auto lost = LostPrecisionProblem(workspace, workspace.Sweep)) {
      workspace.Sweep = previous;
      dialogs.ShowMessage(*lost, kLostPrecisionTitle);
    } else {
      swept = true;
    }
  }
  if (progress) progress(0);
  settings.PrintEnabled = true;
  return swept;
}

void ChangePlotTitle(std::string& plotTitle, Dialogs& dialogs) {
  plotTitle = dialogs.AskText("Please enter the new plot title", "Define Plot Title", plotTitle);
}

}  // namespace qelmor
