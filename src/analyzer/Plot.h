// The analyzer plot: axes, traces and legend on a screen picture or a printer page.
#pragma once

#include <functional>
#include <string>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/PictureParts.h"
#include "model/Dialogs.h"
#include "model/Printing.h"
#include "model/Surface.h"
#include "model/Workspace.h"

namespace qelmor {

enum class PlotMedium { Screen, Paper };

// A magnitude in dB as the analyzer shows it; a zero gives -220 dB rather than no number.
double MagnitudeDb(double magnitude);
// The palette colour of a trace (an SParameter) on the screen.
int ScreenTraceColour(int trace);
// The pen of a trace: its screen colour two pixels wide on the screen; on paper one pixel of
// the foreground in the style that tells it from the others.
struct TracePen {
  int Width;
  LineStyle Style;
  int Colour;
};
TracePen TracePenOf(int trace, PlotMedium medium, LineStyle paperStyle);
// "S11", "S21", "S12" or "S22".
const char* TraceName(int trace);
// True when the plot's format draws dB: any format but "MAG" and "ANG".
bool PlotsDecibels(const std::string& plotFormat);
// A trace's value as the plot's format draws it: MagnitudeDb, the magnitude, or degrees.
double PlotValue(const std::string& plotFormat, const PolarValue& value);

// The frame's left and top edges, and what its coordinates span across and down, in user units.
inline constexpr double kPlotFrameLeft = -25;
inline constexpr double kPlotFrameTop = 120;
inline constexpr double kPlotFrameWide = 165;
inline constexpr double kPlotFrameHigh = 135;
// Where the legend's texts end, just inside the frame's right edge.
inline constexpr double kPlotLegendRight = 139;
// The frame the main plot and the group delay view share: sets the user coordinates -25..140
// by -15..120, then draws the title above the box 0..100 and the box.
void DrawPlotFrame(const std::string& title, Surface& surface, PlotMedium medium);
// The X grid of the plotting range and its start, caption and stop labels under the box.
void DrawFrequencyAxis(const AnalyzerSettings& settings, Surface& surface);
// Sets the coordinates; the title, the box, the Y grid with its two labels and the X axis.
void DrawAxes(const Workspace& workspace, Surface& surface, PlotMedium medium);
// Scales the traces by the Y range of the form's MinYtxt and MaxYtxt, read afresh. The real
// parts' and the copper's traces follow the ideal ones when their sweeps are shown
// (ShownRealPartsSweep, ShownRealizationSweep); a shown Monte Carlo envelope (ShownMonteCarlo)
// lies under them all, each of its lines one DrawLines call.
void DrawTraces(const Workspace& workspace, const AnalyzerForm& form, Surface& surface,
                PlotMedium medium);
void DrawLegend(const AnalyzerSettings& settings, Surface& surface, PlotMedium medium);
// Below the trace rows, when the real parts' or the copper's traces are drawn beside the ideal
// ones: a row naming each set with the sample of its pen (ShownSetRows); then, with a shown
// Monte Carlo envelope, its yield or board count (MonteCarloText).
void DrawSetLegend(const Workspace& workspace, Surface& surface, PlotMedium medium);
// Clears the screen picture, then axes, traces and legend; then keeps the Y range the traces
// were drawn with, which the next drawing's axis labels show.
void RedrawPlot(Workspace& workspace, const AnalyzerForm& form, Surface& screen);
// RedrawPlot with the clearing and drawing of its parts (the axes under the traces, the legend
// over them) left to `draw`, as the screen's cached layer does it; then keeps the Y range.
void RedrawPlotParts(Workspace& workspace, const AnalyzerForm& form,
                     const std::function<void(const PictureParts&)>& draw);
// Axes, legend and traces on one page, then keeps their Y range as RedrawPlot does; a failure
// shows the printer message.
void PrintPlot(Workspace& workspace, const AnalyzerForm& form, PlotPrinter& printer,
               Dialogs& dialogs);
// The plot as an exported file shows it: on the screen's medium the screen picture (RedrawPlot);
// on paper the screen's layout with the printed page's pens, on a cleared surface. Then keeps
// the Y range.
void DrawExportedPlot(Workspace& workspace, const AnalyzerForm& form, Surface& surface,
                      PlotMedium medium);

}  // namespace qelmor
