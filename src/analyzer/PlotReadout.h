// The main plot's mouse readout: the frequency and each shown trace's value at the sweep point
// nearest the mouse, in the plot's format.
#pragma once

#include <optional>
#include <string>

#include "model/AnalyzerSettings.h"
#include "model/SweepData.h"
#include "model/Workspace.h"

namespace qelmor {

// The frequency in hertz under a pixel of the plot's picture of width by height pixels (counted
// from its top-left corner), on the plot's X axis; nothing outside the plot's box.
std::optional<double> PlotHertzAtPixel(const AnalyzerSettings& settings, double pixelX,
                                       double pixelY, double width, double height);

// The point of a completed sweep nearest a frequency (the lower one where two are as near);
// nothing without a completed sweep or for a frequency outside the swept range.
std::optional<int> NearestSweepPoint(const SweepData& sweep, double hertz);

// "1.0500 GHZ  S11 -12.34 dB  S21 -0.05 dB": the point's frequency in the plot unit, then each
// ticked trace's value as the plot draws it (dB, a plain magnitude, or degrees with "deg").
std::string PlotReadingText(const AnalyzerSettings& settings, const SweepData& sweep, int point);

// The readout for a mouse position over the picture: empty where no sweep point is read.
std::string PlotReadoutAt(const Workspace& workspace, double pixelX, double pixelY, double width,
                          double height);

}  // namespace qelmor
