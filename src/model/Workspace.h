// Everything one running program designs and measures; main creates one and hands it on.
#pragma once

#include "model/AnalyzerSettings.h"
#include "model/CircuitDescription.h"
#include "model/DesignState.h"
#include "model/FileDialogState.h"
#include "model/PartsResponse.h"
#include "model/Realization.h"
#include "model/SweepData.h"

namespace qelmor {

struct Workspace {
  DesignState Design;
  CircuitDescription Circuit;
  SweepData Sweep;
  // The microstrip realization of a distributed design, and its sweep at Sweep's frequencies.
  MicrostripRealization Realization;
  SweepData RealizationSweep;
  // The design built from real parts (losses, standard values, tolerances) and its responses.
  PartsResponse Parts;
  AnalyzerSettings Analyzer;
  FileDialogState FileDialog;
};

// A workspace as the frame and the design window leave it at start-up.
Workspace MakeStartupWorkspace();

}  // namespace qelmor
