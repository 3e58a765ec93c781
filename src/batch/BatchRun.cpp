#include "batch/BatchRun.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/DelayPlot.h"
#include "analyzer/Plot.h"
#include "analyzer/PrecisionGuard.h"
#include "analyzer/SParameterFile.h"
#include "analyzer/Simulation.h"
#include "analyzer/SmithChart.h"
#include "analyzer/SvgSurface.h"
#include "analyzer/SweepCsv.h"
#include "app/DesignWindowActions.h"
#include "app/SynthesisRun.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchHelp.h"
#include "batch/MaskRun.h"
#include "batch/OptimizeRun.h"
#include "batch/OptionNumbers.h"
#include "batch/OutputPlan.h"
#include "batch/PartsRun.h"
#include "batch/RealizationRun.h"
#include "model/Workspace.h"
#include "netlist/NgspiceDeck.h"
#include "platform/OutputFile.h"

namespace qelmor {
namespace {

constexpr const char* kToolName = "qelmor-batch: ";

void ApplyDesignWindowChoices(DesignState& design, const BatchOptions& options) {
  if (options.ResponseType) SelectResponse(design, *options.ResponseType);
  if (options.TransformationCode) SelectTransformation(design, *options.TransformationCode);
  if (options.NetlistFormat) SelectNetlistFormat(design, *options.NetlistFormat);
}

// The run completed when it enabled SIMULATE; a failed prototype step leaves its reason in the
// report box.
bool SynthesisCompleted(const DesignState& design) {
  return design.Commands.SimulateEnabled && design.ErrorMarker != kErrorMarked;
}

// The power of ten of a unit word of the analyzer's combo boxes; the options and the design
// give only the list's words.
int UnitPower(const std::string& unitWord) {
  return FrequencyUnitPower(unitWord).value_or(0);
}

// A frequency box that follows another: the same frequency in its own unit.
std::string FollowingBoxText(const std::string& text, const std::string& fromUnit,
                             const std::string& toUnit) {
  std::optional<OptionNumber> number = ReadOptionNumber(text, NumberUnit::None);
  if (!number || fromUnit == toUnit) return text;
  number->Absolute = true;
  number->Power = UnitPower(fromUnit);
  return BoxText(*number, UnitPower(toUnit));
}

// A frequency box as an option fills it, or following another box.
std::string FrequencyBoxText(const std::optional<OptionNumber>& given, const std::string& unit,
                             const std::string& followed, const std::string& followedUnit) {
  return given ? BoxText(*given, UnitPower(unit)) : FollowingBoxText(followed, followedUnit, unit);
}

// What the user would type into the analyzer before the Sweep click. A sweep box without its
// option keeps the design's frequency, and a plot box the sweep's, each in its box's unit.
void FillAnalyzerForm(Workspace& workspace, AnalyzerForm& form, const BatchOptions& options) {
  const std::string designUnit = form.SimFreqCombo;
  if (options.SweepUnit) form.SimFreqCombo = *options.SweepUnit;
  form.SimStartFreq =
      FrequencyBoxText(options.SweepStart, form.SimFreqCombo, form.SimStartFreq, designUnit);
  form.SimStopFreq =
      FrequencyBoxText(options.SweepStop, form.SimFreqCombo, form.SimStopFreq, designUnit);
  form.FreqCombo = options.PlotUnit.value_or(form.SimFreqCombo);
  form.StartFreqTextBox =
      FrequencyBoxText(options.PlotStart, form.FreqCombo, form.SimStartFreq, form.SimFreqCombo);
  form.StopFreqTextBox =
      FrequencyBoxText(options.PlotStop, form.FreqCombo, form.SimStopFreq, form.SimFreqCombo);
  if (options.SweepSteps) SelectSweepSteps(workspace, *options.SweepSteps);
  if (options.PlotFormat) SelectPlotFormat(workspace, form, *options.PlotFormat);
  if (options.MinYText) form.MinYtxt = *options.MinYText;
  if (options.MaxYText) form.MaxYtxt = *options.MaxYText;
  if (options.GridXText) form.GridLineX = *options.GridXText;
  if (options.GridYText) form.GridLineY = *options.GridYText;
  if (options.Traces) workspace.Analyzer.Traces = *options.Traces;
}

// The picture --plot asks for, drawn as the analyzer's window or its view draws it on the screen.
std::string PlotPicture(Workspace& workspace, const AnalyzerForm& form, PlotView view) {
  SvgSurface picture;
  switch (view) {
    case PlotView::Main:
      RedrawPlot(workspace, form, picture);
      break;
    case PlotView::GroupDelay:
      RedrawDelayPlot(workspace, picture);
      break;
    case PlotView::SmithChart:
      RedrawSmithChart(workspace, picture);
      break;
  }
  return picture.Document();
}

// SIMULATE, then Sweep; adds the asked-for files. False when the design cannot be swept; a box
// the analyzer refuses would be asked again.
bool SimulateAndSweep(Workspace& workspace, BatchDialogs& dialogs, const BatchOptions& options,
                      std::vector<OutputRequest>& outputs) {
  PrepareSimulation(workspace);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  FillAnalyzerForm(workspace, form, options);
  if (!SweepClicked(workspace, dialogs, form, {})) {
    if (dialogs.LastMessageTitle() == SweepProblemTitle()) return false;
    if (dialogs.LastMessageTitle() == kLostPrecisionTitle) {
      throw AskedAgain{"the simulation lost its precision"};
    }
    throw AskedAgain{"the analyzer refused its settings and would ask again"};
  }
  // The files of the sweep hold the copper's with --realization microstrip; the plot draws both.
  // With real parts they hold the real design's, the plot drawing both and the boards' envelope.
  const bool copperWritten = options.MicrostripSweep.value_or(false);
  if (copperWritten && !SweepTheCopper(workspace, dialogs)) return false;
  const bool realWritten = BuildsFromRealParts(options);
  if (realWritten && !SweepTheRealParts(workspace, dialogs)) return false;
  if (RunsBoards(options) && !RunBoardsForBatch(workspace, options, outputs)) return false;
  const std::optional<Workspace> written = copperWritten ? std::optional(WithCopperSweep(workspace))
                                           : realWritten ? std::optional(WithRealSweep(workspace))
                                                         : std::nullopt;
  const Workspace& swept = written ? *written : workspace;
  // Renormalizing to a reference far from the ports can lose the precision the sweep had; the
  // guard holds a lossless network, so the real parts' losses are guarded by the design's.
  if (options.S2pPath && options.S2pReferenceOhms) {
    const Workspace& guarded = realWritten ? workspace : swept;
    const std::optional<SweepData> renormalized =
        RenormalizedSweep(guarded, *options.S2pReferenceOhms);
    if (renormalized) {
      if (const auto lost = LostPrecisionProblem(guarded, *renormalized)) {
        dialogs.ShowMessage(*lost, kLostPrecisionTitle);
        throw AskedAgain{"the S-parameters renormalized to --s2p-reference lost their precision"};
      }
    }
  }
  if (options.S2pPath) {
    std::optional<std::string> data = options.S2pReferenceOhms
                                          ? BuildSParameterFile(swept, *options.S2pReferenceOhms)
                                          : BuildSParameterFile(swept);
    if (!data) {
      WriteToStandardError(std::string(kToolName) +
                           "the sweep gave values a Touchstone file cannot hold\r\n");
      return false;
    }
    outputs.push_back({*options.S2pPath, std::move(*data)});
  }
  if (options.CsvPath) {
    std::optional<std::string> table = BuildSweepCsv(swept.Sweep);
    if (!table) {
      WriteToStandardError(std::string(kToolName) +
                           "the sweep gave values a CSV file cannot hold\r\n");
      return false;
    }
    outputs.push_back({*options.CsvPath, std::move(*table)});
  }
  if (options.PlotPath) {
    if (options.PlotTitle) {
      dialogs.AnswerNextPrompts({options.PlotTitle});
      ChangePlotTitle(workspace.Design.PlotTitle, dialogs);
    }
    outputs.push_back({*options.PlotPath, PlotPicture(workspace, form, options.View)});
  }
  return true;
}

}  // namespace

int RunBatch(const BatchOptions& options) {
  Workspace workspace = MakeStartupWorkspace();
  ApplyDesignWindowChoices(workspace.Design, options);
  BatchDialogs dialogs(options, workspace.Design.TransformationCode);
  std::vector<OutputRequest> outputs;
  bool goalUnmet = false;
  try {
    if (options.MaskRun) {
      const std::string note = RunMaskDesign(workspace, dialogs, options);
      if (!note.empty()) WriteToStandardError(kToolName + note + "\r\n");
    } else {
      RunSynthesis(workspace, dialogs, options.Boxes);
    }
    if (!SynthesisCompleted(workspace.Design)) {
      if (workspace.Design.ErrorMarker == kErrorMarked) {
        WriteToStandardError(workspace.Design.DesignReport + "\r\n");
      }
      return kExitInputError;
    }
    if (options.LeadingElement && !dialogs.LeadingElementAsked()) {
      WriteToStandardError(UsageErrorText(
          "--leading answers the leading-element dialog, which this design does not show: it "
          "comes with equal terminations only"));
      return kExitUsage;
    }
    // With goals the optimized list is the design from here on: its netlist, parts and sweep.
    if (OptimizesTheDesign(options)) {
      switch (OptimizeForBatch(workspace, options)) {
        case OptimizeOutcome::GoalsMet:
          break;
        case OptimizeOutcome::GoalUnmet:
          goalUnmet = true;
          break;
        case OptimizeOutcome::Refused:
          return kExitUsage;
        case OptimizeOutcome::Failed:
          return kExitInputError;
      }
    }
    // The netlist and the sweep's files are the real design's when real parts are asked for.
    const bool realParts = BuildsFromRealParts(options);
    if (realParts && !SetRealParts(workspace, options)) return kExitInputError;
    const std::optional<Workspace> real =
        realParts ? std::optional(WithRealDesign(workspace)) : std::nullopt;
    const Workspace& netlisted = real ? *real : workspace;
    // What SAVE CIRCUIT writes: the report box and one line end; or the deck for ngspice.
    outputs.push_back({options.NetlistPath, options.NgspiceNetlist
                                                ? NgspiceDeck(netlisted)
                                                : netlisted.Design.DesignReport + "\r\n"});
    if (RealizesTheDesign(options) && !RealizeForBatch(workspace, options, outputs)) {
      return kExitInputError;
    }
    if (SweepsTheDesign(options) || RunsBoards(options)) {
      if (!SimulateAndSweep(workspace, dialogs, options, outputs)) return kExitInputError;
    }
  } catch (const AskedAgain& stop) {
    WriteToStandardError(kToolName + stop.Reason + ", stopped without writing anything\r\n");
    return kExitAskedAgain;
  }
  const int written = WriteBatchOutputs(outputs);
  return written == kExitDone && goalUnmet ? kExitGoalUnmet : written;
}

int WriteBatchOutputs(const std::vector<OutputRequest>& outputs) {
  const std::string failure = WriteOutputsTogether(outputs);
  if (failure.empty()) return kExitDone;
  WriteToStandardError(kToolName + failure + "\r\n");
  return kExitCannotWrite;
}

}  // namespace qelmor
