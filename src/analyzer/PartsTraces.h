// The real parts' traces beside the design's: which sweep of the real design the pictures show,
// the Monte Carlo envelope the main plot draws under its traces, and the legend's rows naming the
// sets and the run.
#pragma once

#include <string>
#include <vector>

#include "analyzer/Plot.h"
#include "analyzer/RealizationTraces.h"
#include "model/AnalyzerSettings.h"
#include "model/PartsResponse.h"
#include "model/Surface.h"
#include "model/SweepData.h"
#include "model/Workspace.h"

namespace qelmor {

// The real design's sweep when the pictures show it: shown in the analyzer, still built from the
// current elements (a new design makes it stale), and completed at the frequencies of a
// completed ideal sweep. Nothing otherwise.
const SweepData* ShownRealPartsSweep(const Workspace& workspace);

// The rows naming the sets of traces the pictures draw: the ideal set and the copper's
// ("ideal lines", "microstrip") and the real parts' ("ideal parts" and their description); none
// when only the ideal traces are drawn.
std::vector<SetLegendRow> ShownSetRows(const Workspace& workspace);

// The Monte Carlo run the main plot draws: shown in the analyzer, belonging to the current
// elements, on a plot in dB with S21 or S11 ticked. Nothing otherwise.
const MonteCarloResult* ShownMonteCarlo(const Workspace& workspace);

// One line of an envelope: the dB of each of the run's frequencies, and whether it is a bound
// (the minimum or the maximum) or a percentile.
struct EnvelopeLine {
  SParameter Trace;
  const std::vector<double>* Db;
  bool Bound;
};

// The lines of the ticked traces among S11 and S21 (S12 is S21, and S22 is not run), trace by
// trace: the minimum, each percentile, the maximum. The lines point into the result.
std::vector<EnvelopeLine> EnvelopeLines(const MonteCarloResult& result,
                                        const AnalyzerSettings& settings);

// The pen of an envelope line beside its trace's pen: on the screen one pixel of the trace's
// colour, solid for a bound and dotted for a percentile; on paper one pixel of grey, a bound in
// the trace's paper style and a percentile dotted.
TracePen EnvelopePen(const EnvelopeLine& line, const TracePen& trace, PlotMedium medium);

// The words of a text in lines that each fit `width` on the surface, broken at the blanks (but
// for one before "%"); a word wider than that stays whole on its own line.
std::vector<std::string> WrappedLines(Surface& surface, const std::string& text, double width);
// Draws those lines from the top (x, y) down, one text height apart, with the right edge of the
// legend at `right`; returns the top of the last line.
double DrawWrappedText(Surface& surface, double x, double y, double right, const std::string& text);

// The legend's row for the run: "yield 93.1 % (92.6 to 93.6)" with a mask, else the board
// count, "1000 boards".
std::string MonteCarloText(const MonteCarloResult& result);

}  // namespace qelmor
