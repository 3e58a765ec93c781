// The analyzer's Smith chart view: the reflections S11 and S22 of the last sweep as impedance
// loci, each normalized to its own port's reference (S11 to the source port's resistance, S22 to
// the load port's, as the sweep computed them), on the chart's grid of constant resistance and
// reactance, with markers, legend, title and a mouse readout.
//
// The chart's user coordinates are the reflection plane itself: the point of a reflection G is
// x = Re G, y = Im G (y up), the unit circle |G| = 1 is the chart's rim. The drawing takes the
// surface's aspect ratio, so the chart stays round on any surface; a window maps its mouse
// through SmithPointAtPixel with the pixel size of its picture.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analyzer/Complex.h"
#include "analyzer/PictureParts.h"
#include "analyzer/Plot.h"
#include "model/AnalyzerSettings.h"
#include "model/Surface.h"
#include "model/SweepData.h"
#include "model/Workspace.h"

namespace qelmor {

// The size of the surface the chart is drawn on: pixels for a picture.
struct SurfaceSize {
  double Width = 0;
  double Height = 0;
};

// User coordinates of a surface's edges, as Surface::SetCoordinates takes them.
struct UserBox {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// A point in the chart's user coordinates.
struct ChartPoint {
  double X = 0;
  double Y = 0;
};

// The coordinates the chart sets on a surface of this size: the chart's frame (x -1.3..1.3 for
// the rim and its labels, y -1.5..1.4 with the legend below and the title above) fitted and
// centred, with a user unit the same length across and down, so the chart stays round on a wide
// or a tall surface. A size that is not positive is taken as a square.
UserBox SmithCoordinates(SurfaceSize size);
// The user point under a pixel of a surface of this size, counted from its top-left corner, x
// to the right and y down: the inverse of SmithCoordinates, for the window's mouse.
ChartPoint SmithPointAtPixel(SurfaceSize size, double pixelX, double pixelY);

// The traces the chart shows, in drawing order: S11 and S22, each where it is ticked.
std::vector<SParameter> SmithTraces(const AnalyzerSettings& settings);

// A trace's value at a sweep point in rectangular form (PolarValueToRect).
Complex SweepReflection(const SweepData& sweep, SParameter trace, int point);

// The impedance z = (1 + G) / (1 - G) normalized to the port's reference; nothing where it is
// infinite (G = 1, an open circuit) or too large to be a finite number.
std::optional<Complex> NormalizedImpedance(Complex reflection);

// The reference in ohms the trace's reflection is normalized to: the source port's resistance
// for S11, the load port's for S22 (SweepPortResistances).
double TraceReference(const Workspace& workspace, SParameter trace);

// A marked frequency on a shown trace.
struct SmithMarker {
  SParameter Trace = S11;
  double Hertz = 0;
  // Interpolated linearly between the sweep points either side, so the marker sits on the
  // drawn locus at its exact frequency.
  Complex Reflection;
};

// On each shown trace (trace by trace, each in increasing frequency): the sweep's first and
// last points and the detail range's edges (DetailStart, DetailStop: the pass band) that fall
// inside the sweep, a frequency that equals another marked one marked once.
std::vector<SmithMarker> SmithMarkers(const Workspace& workspace);

// The sweep point of a shown trace under the mouse.
struct SmithReading {
  SParameter Trace = S11;
  int Point = 0;
  double Hertz = 0;
  Complex Reflection;
  // NormalizedImpedance of the reflection: nothing where it is infinite.
  std::optional<Complex> Impedance;
};

// How far, in user units, from a point of a trace the readout still finds it.
inline constexpr double kSmithReadingReach = 0.05;

// The nearest sweep point of a shown trace to a user point (S11 first where two are as near),
// or nothing when none is within kSmithReadingReach or no sweep has completed.
std::optional<SmithReading> SmithReadingAt(const Workspace& workspace, ChartPoint point);
// The readout line, frequency in the plot unit: "S11  1.0500 GHZ  z = 0.98 + j0.12", or
// "S11  1.0500 GHZ  z = infinite".
std::string SmithReadingText(const AnalyzerSettings& settings, const SmithReading& reading);

// Sets SmithCoordinates of the surface's aspect ratio and draws the title, the grid (the rim, the
// real axis, circles of constant resistance 0.2, 0.5, 1, 2, 5 and arcs of constant reactance +-0.2,
// +-0.5, +-1, +-2,
// +-5 clipped to the rim, with their values), each shown locus as one DrawLines call, the
// markers with their frequencies in the plot unit, and the legend (each trace with its
// reference in ohms, the markers' unit). Screen: the traces' screen colours, loci two pixels
// wide; paper: foreground, S11 solid and S22 dashed. The loci and markers only of a completed
// sweep (SweepData::Completed). With the real parts' or the realization's sweep shown
// (ShownRealPartsSweep, ShownRealizationSweep) its loci follow in their copper pens (the markers
// stay on the ideal loci) and a second legend row names the sets. Does not clear the surface.
void DrawSmithChart(const Workspace& workspace, Surface& surface, PlotMedium medium);
// DrawSmithChart in its parts: the coordinates, title and grid under the loci and markers, the
// legend over them. The parts read the workspace and must not outlive it.
PictureParts SmithChartParts(const Workspace& workspace, PlotMedium medium);
// Clears the screen picture and draws the chart on it.
void RedrawSmithChart(const Workspace& workspace, Surface& screen);

}  // namespace qelmor
