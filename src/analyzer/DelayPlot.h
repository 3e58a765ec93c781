// The analyzer's group delay view: the group delay of S21, and of S12 when it is ticked, against
// frequency over the plot's X range, in the main plot's frame (box 0..100 in user coordinates
// -25..140 by -15..120), with its own delay axis chosen from the delays shown.
#pragma once

#include <optional>
#include <vector>

#include "analyzer/PictureParts.h"
#include "analyzer/Plot.h"
#include "model/AnalyzerSettings.h"
#include "model/Surface.h"
#include "model/Workspace.h"

namespace qelmor {

// A unit of the delay axis.
struct DelayUnit {
  const char* Name;  // "ps", "ns", "us" or "ms"
  double Seconds;    // seconds in one unit
};

// The unit for a largest delay of this size in seconds (the sign is ignored): ps below 1 ns, ns
// below 1 us, us below 1 ms, ms from 1 ms on; ps for zero or a value that is not a number.
DelayUnit DelayUnitFor(double largestSeconds);

// A delay axis: from Low to High in Unit, a labelled grid line every Step. Step is 1, 2 or 5
// times a power of ten, Low and High are whole multiples of it, and High - Low is 4 to 10 steps.
struct DelayAxis {
  DelayUnit Unit;
  double Low = 0;
  double High = 1;
  double Step = 1;
};

// The axis that holds every delay from lowestSeconds to highestSeconds (both finite, lowest not
// above highest), in the unit of the larger magnitude. A span below a hundredth of that
// magnitude is widened about its middle to it, so the noise of a flat delay is not magnified.
DelayAxis NiceDelayAxis(double lowestSeconds, double highestSeconds);

// The traces the view shows, in drawing order: S21 always, then S12 when it is ticked.
std::vector<SParameter> DelayTraces(const AnalyzerSettings& settings);

// The axis of the view: of the finite delays (GroupDelaySeconds) of the shown traces at the
// sweep points inside PlotStart..PlotStop. Nothing when there is no delay to show: no completed
// sweep in the tables, a sweep of fewer than two points or with frequencies that do not increase,
// an empty X range, or no finite delay inside it.
std::optional<DelayAxis> DelayPlotAxis(const Workspace& workspace);

// The text the view shows in its box when DelayPlotAxis gives nothing.
const char* NoDelayText();

// Sets the coordinates and draws the title, the frame, the X axis as the main plot labels it,
// the delay axis with its caption ("Group Delay - ns"), each shown trace as one DrawLines call
// (only segments with both ends inside the X range and finite) and the legend. Screen: the
// traces' screen colours, two pixels wide; paper: foreground, S21 solid and S12 dashed. With the
// real parts' or the realization's sweep shown (ShownRealPartsSweep, ShownRealizationSweep) its
// traces follow in their copper pens, the axis holds their delays too and the legend names the
// sets. Does not clear the surface.
void DrawDelayPlot(const Workspace& workspace, Surface& surface, PlotMedium medium);
// DrawDelayPlot in its parts: the title, the frame and both axes (or the text of no delay) under
// the traces, the legend over them. The delays are computed once, here; the parts read the
// workspace and must not outlive it.
PictureParts DelayPlotParts(const Workspace& workspace, PlotMedium medium);
// Clears the screen picture and draws the view on it. A page is printed with
// PrintPicture(printer, dialogs, [&](Surface& page) { DrawDelayPlot(..., PlotMedium::Paper); }).
void RedrawDelayPlot(const Workspace& workspace, Surface& screen);

}  // namespace qelmor
