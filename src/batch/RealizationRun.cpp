#include "batch/RealizationRun.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "analyzer/Simulation.h"
#include "batch/BatchDialogs.h"
#include "batch/OutputPlan.h"
#include "microstrip/Layout.h"
#include "microstrip/LayoutFiles.h"
#include "microstrip/PhysicalSweep.h"
#include "microstrip/RealizeNetwork.h"
#include "microstrip/Recentre.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kToolName = "qelmor-batch: ";

}  // namespace

bool RealizesTheDesign(const BatchOptions& o) {
  return o.LayoutPath || o.MicrostripSweep.value_or(false);
}

std::string RealizationMisfit(const BatchOptions& o) {
  const char* const realizes =
      " needs --layout or --realization microstrip, which realize the design";
  if (o.Board && !RealizesTheDesign(o)) return std::string("--substrate") + realizes;
  if (o.Recentre && !RealizesTheDesign(o)) return std::string("--recentre") + realizes;
  if (o.MicrostripSweep && !SweepsTheDesign(o)) {
    return "--realization needs --s2p, --csv or --plot, which sweep the design";
  }
  return "";
}

bool RealizeForBatch(Workspace& workspace, const BatchOptions& options,
                     std::vector<OutputRequest>& outputs) {
  RealizationResult result = RealizeDesign(workspace, options.Board.value_or(Substrate{}));
  if (!result.Realization) {
    WriteToStandardError(result.Refusal + "\r\n");
    return false;
  }
  MicrostripRealization& realization = *result.Realization;
  for (const std::string& warning : realization.Warnings) {
    WriteToStandardError(kToolName + warning + "\r\n");
  }
  if (options.Recentre) {
    const auto [r1, r2] = SweepPortResistances(workspace);
    if (!Recentre(realization, r1, r2)) {
      WriteToStandardError(std::string(kToolName) +
                           "--recentre did not bring the copper's pass band onto f0 (the lengths "
                           "are scaled by " +
                           PlainNumber(realization.LengthScale) + ")\r\n");
    }
  }
  realization.ShownInAnalyzer = options.MicrostripSweep.value_or(false);
  if (options.LayoutPath) {
    const LayoutFormat format = LayoutFormatOfPath(*options.LayoutPath).value_or(LayoutFormat::Dxf);
    const std::string name = std::filesystem::path(*options.LayoutPath).stem().string();
    outputs.push_back({*options.LayoutPath, LayoutText(LayOut(realization), format, name)});
  }
  workspace.Realization = std::move(realization);
  return true;
}

bool SweepTheCopper(Workspace& workspace, Dialogs& dialogs) {
  if (const std::optional<std::string> problem = RunRealizationSweep(workspace)) {
    dialogs.ShowMessage(*problem, SweepProblemTitle());
    return false;
  }
  return workspace.RealizationSweep.Completed;
}

Workspace WithCopperSweep(const Workspace& workspace) {
  Workspace copper = workspace;
  copper.Sweep = workspace.RealizationSweep;
  return copper;
}

}  // namespace qelmor
