#include "batch/BatchRun.h"

#include <string>
#include <utility>
#include <vector>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Plot.h"
#include "analyzer/Simulation.h"
#include "app/DesignWindowActions.h"
#include "app/SynthesisRun.h"
#include "batch/BatchDialogs.h"
#include "batch/SParameterFile.h"
#include "batch/SvgSurface.h"
#include "model/Workspace.h"
#include "platform/OutputFile.h"

namespace qelmor {
namespace {

constexpr const char* kToolName = "qelmor-batch: ";

struct Output {
  std::string Path;
  std::string Text;
};

void ApplyDesignWindowChoices(DesignState& design, const BatchOptions& options) {
  if (options.ResponseType) SelectResponse(design, *options.ResponseType);
  if (options.TransformationCode) SelectTransformation(design, *options.TransformationCode);
  if (options.NetlistFormat) SelectNetlistFormat(design, *options.NetlistFormat);
}

// The run completed when it enabled SIMULATE; a failed prototype step leaves its reason in the
// report box.
bool SynthesisCompleted(const DesignState& design) {
  return design.Commands.SimulateEnabled && design.ErrorMarker != "ERROR";
}

// What the user would type into the analyzer before the Sweep click; the plot range follows
// the simulation range.
void FillAnalyzerForm(Workspace& workspace, AnalyzerForm& form, const BatchOptions& options) {
  if (options.SweepStartText) form.SimStartFreq = form.StartFreqTextBox = *options.SweepStartText;
  if (options.SweepStopText) form.SimStopFreq = form.StopFreqTextBox = *options.SweepStopText;
  if (options.SweepUnit) form.SimFreqCombo = form.FreqCombo = *options.SweepUnit;
  if (options.SweepSteps) SelectSweepSteps(workspace, *options.SweepSteps);
  if (options.PlotFormat) SelectPlotFormat(workspace, form, *options.PlotFormat);
  if (options.Traces) workspace.Analyzer.Traces = *options.Traces;
}

// SIMULATE, then Sweep; adds the asked-for files. False when the sweep did not run.
bool SimulateAndSweep(Workspace& workspace, Dialogs& dialogs, const BatchOptions& options,
                      std::vector<Output>& outputs) {
  PrepareSimulation(workspace);
  AnalyzerForm form = LoadAnalyzerDefaults(workspace);
  FillAnalyzerForm(workspace, form, options);
  if (!SweepClicked(workspace, dialogs, form, {})) return false;
  if (options.S2pPath) {
    std::optional<std::string> data = BuildSParameterFile(workspace);
    if (!data) {
      WriteToStandardError(std::string(kToolName) +
                           "the sweep gave values a Touchstone file cannot hold\r\n");
      return false;
    }
    outputs.push_back({*options.S2pPath, std::move(*data)});
  }
  if (options.PlotPath) {
    SvgSurface picture;
    RedrawPlot(workspace, form, picture);
    outputs.push_back({*options.PlotPath, picture.Document()});
  }
  return true;
}

}  // namespace

int RunBatch(const BatchOptions& options) {
  Workspace workspace = MakeStartupWorkspace();
  ApplyDesignWindowChoices(workspace.Design, options);
  BatchDialogs dialogs(options, workspace.Design.TransformationCode);
  std::vector<Output> outputs;
  try {
    RunSynthesis(workspace, dialogs, options.Boxes);
    if (!SynthesisCompleted(workspace.Design)) {
      if (workspace.Design.ErrorMarker == "ERROR") {
        WriteToStandardError(workspace.Design.DesignReport + "\r\n");
      }
      return kExitInputError;
    }
    // What SAVE CIRCUIT writes: the report box and one line end.
    outputs.push_back({options.NetlistPath, workspace.Design.DesignReport + "\r\n"});
    if (options.S2pPath || options.PlotPath) {
      if (!SimulateAndSweep(workspace, dialogs, options, outputs)) return kExitInputError;
    }
  } catch (const AskedAgain& stop) {
    WriteToStandardError(kToolName + stop.Reason + ", stopped without writing anything\r\n");
    return kExitAskedAgain;
  }
  for (const Output& output : outputs) {
    const std::string failure = WriteOutput(output.Path, output.Text);
    if (!failure.empty()) {
      WriteToStandardError(kToolName + failure + "\r\n");
      return kExitCannotWrite;
    }
  }
  return kExitDone;
}

}  // namespace qelmor
