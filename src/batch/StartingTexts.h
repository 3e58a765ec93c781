// The texts the windows and prompts start with, as --help names the defaults.
#pragma once

#include <iterator>
#include <string>

#include "analyzer/AnalyzerForm.h"
#include "app/SynthesisRun.h"
#include "batch/OptionWords.h"
#include "distributed/SirDesigner.h"
#include "lumped/BandDesignerRules.h"
#include "lumped/BandPass.h"
#include "lumped/TopCDesigner.h"
#include "model/DesignState.h"
#include "model/Dialogs.h"

namespace qelmor {

struct StartingTexts {
  DesignState Design;
  DesignBoxes Boxes;
  RippleAnswer Ripple;
  BandEdgeAnswers BandPrompts;
  BandEdgeBoxes Designer;
  SirEntries Sir;
  TopCEntries TopC;
  AnalyzerForm Analyzer;
  std::string Points;
  std::string PlotFormat;  // the main plot's, as SelectPlotFormat takes it
  // The Y axis boxes of each of the main plot's formats, in the order of kPlotFormats.
  std::string MinY[std::size(kPlotFormats)], MaxY[std::size(kPlotFormats)];
};

// Read once from the start-up workspace.
const StartingTexts& Starting();

}  // namespace qelmor
