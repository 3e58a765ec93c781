#include "batch/StartingTexts.h"

#include <cstddef>

#include "model/SweepData.h"
#include "model/Workspace.h"

namespace qelmor {

const StartingTexts& Starting() {
  static const StartingTexts texts = [] {
    StartingTexts t;
    Workspace workspace = MakeStartupWorkspace();
    t.Design = workspace.Design;
    t.Analyzer = LoadAnalyzerDefaults(workspace);
    t.PlotFormat = workspace.Analyzer.PlotFormat;
    for (const SweepPointsOption& option : kSweepPointsOptions) {
      if (option.Steps == workspace.Sweep.SweepSteps) t.Points = option.Points;
    }
    for (std::size_t i = 0; i < std::size(kPlotFormats); ++i) {
      if (kPlotFormats[i].View != PlotView::Main) continue;
      AnalyzerForm form = t.Analyzer;
      SelectPlotFormat(workspace, form, std::string(kPlotFormats[i].Format));
      t.MinY[i] = form.MinYtxt;
      t.MaxY[i] = form.MaxYtxt;
    }
    return t;
  }();
  return texts;
}

}  // namespace qelmor
