// The network analyzer's fields and what its controls do to the settings.
#pragma once

#include <functional>
#include <string>

#include "model/Dialogs.h"
#include "model/Workspace.h"

namespace qelmor {

// The texts of the analyzer's boxes and combo boxes.
struct AnalyzerForm {
  std::string SimStartFreq, SimStopFreq, SimFreqCombo;
  std::string StartFreqTextBox, StopFreqTextBox, FreqCombo, GridLineX;
  std::string MinYtxt, MaxYtxt, GridLineY;
};

// The window-load defaults; returns the texts the fields start with.
AnalyzerForm LoadAnalyzerDefaults(Workspace& workspace);
// OptBtn51 .. OptBtn301: steps 50, 100, 200, 300.
void SelectSweepSteps(Workspace& workspace, int steps);
// MagOption, MagdBOption, AngOptBtn: "MAG", "dB", "ANG"; sets the Y-range boxes of the form.
void SelectPlotFormat(Workspace& workspace, AnalyzerForm& form, const std::string& plotFormat);
// Any other change of a field, check box or option disables printing.
void AnalyzerSettingChanged(AnalyzerSettings& settings);
// The Y range the MinYtxt and MaxYtxt boxes give.
struct PlotYRange {
  double Min, Max;
};
PlotYRange YRangeOf(const AnalyzerForm& form);
// Stores the boxes' Y range as the range the axis labels show.
void KeepYRange(AnalyzerSettings& settings, const AnalyzerForm& form);
// The Sweep button: every check in order with its own message; true when the sweep ran and the
// picture must be redrawn.
bool SweepClicked(Workspace& workspace, Dialogs& dialogs, const AnalyzerForm& form,
                  const std::function<void(int)>& progress);
// Options > Change Plot Title; the caller redraws.
void ChangePlotTitle(std::string& plotTitle, Dialogs& dialogs);

}  // namespace qelmor
