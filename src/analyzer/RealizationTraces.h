// The copper's traces beside the ideal lines: which sweep of the microstrip realization the
// pictures show, how a copper trace (or any real design's) is drawn apart from its ideal one,
// and the legend rows that name the sets.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "analyzer/Plot.h"
#include "model/Surface.h"
#include "model/SweepData.h"
#include "model/Workspace.h"

namespace qelmor {

// The realization's sweep when the pictures show it: shown in the analyzer, still realizing the
// current elements (a new design makes it stale), and completed at the frequencies of a
// completed ideal sweep. Nothing otherwise.
const SweepData* ShownRealizationSweep(const Workspace& workspace);

// The sweep when it and the ideal sweep are both completed, with the same points at the same
// frequencies (slots past the last point aside); nothing otherwise. The copper's or a real
// design's sweep is drawn only beside the ideal sweep it was made at.
const SweepData* SweptBesideIdeal(const SweepData& sweep, const SweepData& ideal);

// How long a user unit looks on a surface, for dashes of the same length whichever way a trace
// runs: UnitsHigh user units from the top of the surface to its bottom, and an x unit as long as
// XStretch y units.
struct DashScale {
  double UnitsHigh = 1;
  double XStretch = 1;
};

// The scale of a surface of that aspect ratio whose coordinates span unitsWide by unitsHigh.
DashScale DashScaleOf(double aspectRatio, double unitsWide, double unitsHigh);

// The pieces of a trace drawn as dashes: along its length, dashes and gaps of fixed parts of the
// surface's height, the pattern running on across segments that meet.
std::vector<LineSegment> DashPieces(std::span<const LineSegment> trace, const DashScale& scale);

// A copper trace beside the ideal trace of that pen; the real parts' traces are drawn the same way.
// On the screen its colour and width, cut into dashes (the surfaces' own dashes start again at
// every segment, so a trace of short segments would look solid); on paper the ideal style two
// pixels wide in grey. One DrawLines call.
void DrawCopperLines(Surface& surface, std::span<const LineSegment> trace, const TracePen& ideal,
                     PlotMedium medium, const DashScale& scale);

// A legend row naming one set of traces; its sample is the medium's plain trace pen, drawn as
// the copper's when Real. A text that Wraps is broken into lines that fit the legend's width.
struct SetLegendRow {
  bool Real;
  std::string Text;
  bool Wraps = false;
};
// The rows of the ideal lines and the copper.
std::vector<SetLegendRow> CopperSetRows();
// The sample of a row from (x0, y) to (x1, y).
void DrawSetSample(Surface& surface, const SetLegendRow& row, double x0, double x1, double y,
                   PlotMedium medium, const DashScale& scale);

}  // namespace qelmor
