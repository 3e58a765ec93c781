#include "analyzer/SmithChart.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "analyzer/PartsTraces.h"
#include "analyzer/RealizationTraces.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepPolar.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

// The chart's frame in user units: the rim and its labels across, the legend row below and the
// title above.
constexpr double kFrameLeft = -1.3;
constexpr double kFrameRight = 1.3;
constexpr double kFrameTop = 1.4;
constexpr double kFrameBottom = -1.5;
// The top of the legend row, below the rim's labels.
constexpr double kLegendTop = -1.2;

// The resistances of the grid's circles and the magnitudes of its reactance arcs.
constexpr double kGridValues[] = {0.2, 0.5, 1, 2, 5};

// The longest chord of a drawn circle, in user units: at 1200 pixels across a chord of about
// 9 pixels strays a small fraction of a pixel from the circle, so it looks round.
constexpr double kLongestChord = 0.02;
// Half the size of a marker's cross and the gap between a label and what it names.
constexpr double kMarkerHalf = 0.03;
constexpr double kLabelGap = 0.03;
// The gap between a resistance's label and the point where its circle crosses the real axis.
constexpr double kAxisLabelGap = 0.01;

// The grid is geometry and takes the true pi; only the sweep's degrees use the simulator's.
constexpr double kPi = std::numbers::pi;

// The first trace solid on paper, the second dashed.
TracePen SmithPenFor(SParameter trace, PlotMedium medium) {
  return TracePenOf(trace, medium, trace == S11 ? LineStyle::Solid : LineStyle::Dash);
}

int LastPoint(const SweepData& sweep) {
  return std::clamp(sweep.SweepSteps, 0, kSweepSlots - 1);
}

bool IsFinite(Complex g) {
  return std::isfinite(g.Re) && std::isfinite(g.Im);
}

// An arc of the circle with this centre and radius from angle `from` turning by `turn` radians,
// as chords no longer than kLongestChord.
void AddArc(std::vector<LineSegment>& segments, ChartPoint centre, double radius, double from,
            double turn) {
  const int chords =
      std::max(8, static_cast<int>(std::ceil(radius * std::abs(turn) / kLongestChord)));
  auto at = [&](int k) {
    const double angle = from + turn * k / chords;
    return ChartPoint{centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
  };
  ChartPoint previous = at(0);
  for (int k = 1; k <= chords; ++k) {
    const ChartPoint next = at(k);
    segments.push_back({previous.X, previous.Y, next.X, next.Y});
    previous = next;
  }
}

// The chart's coordinates are as long across as down.
DashScale SmithDashScale(const Surface& surface) {
  const UserBox box = SmithCoordinates({surface.AspectRatio(), 1});
  return {box.Top - box.Bottom, 1};
}

void DrawArc(Surface& surface, ChartPoint centre, double radius, double from, double turn,
             LineStyle style) {
  std::vector<LineSegment> segments;
  AddArc(segments, centre, radius, from, turn);
  surface.DrawLines(segments, 1, style, kForeground);
}

// A text centred at a point.
void DrawCentredText(Surface& surface, double x, double y, const std::string& text) {
  surface.DrawText(x - surface.TextWidth(text) / 2, y + surface.TextHeight(text) / 2, text);
}

void DrawSmithTitle(const std::string& title, Surface& surface) {
  surface.DrawText(-surface.TextWidth(title) / 2, kFrameTop, title);
}

// Circles of constant resistance r (centre r / (1 + r), radius 1 / (1 + r)) and arcs of
// constant reactance x (centre 1 + j/x, radius 1 / |x|) from the rim's point 1 to where they
// meet the rim again, turning 2 atan(|x|); then the rim and the real axis over them.
void DrawSmithGrid(Surface& surface) {
  for (double r : kGridValues) {
    DrawArc(surface, {r / (1 + r), 0}, 1 / (1 + r), 0, 2 * kPi, LineStyle::Dot);
    const std::string label = PlainNumber(r);
    surface.DrawText((r - 1) / (r + 1) + kAxisLabelGap, kAxisLabelGap + surface.TextHeight(label),
                     label);
  }
  for (double x : kGridValues) {
    const double turn = 2 * std::atan(x);
    for (double sign : {1.0, -1.0}) {
      DrawArc(surface, {1, sign / x}, 1 / x, -sign * kPi / 2, -sign * turn, LineStyle::Dot);
      // Where the arc meets the rim, and the label just outside it.
      const double rim = std::atan2(sign * 2 * x, x * x - 1);
      const std::string label = (sign < 0 ? "-j" : "j") + PlainNumber(x);
      const double w = surface.TextWidth(label);
      const double h = surface.TextHeight(label);
      DrawCentredText(surface, (1 + kLabelGap) * std::cos(rim) + w / 2 * std::cos(rim),
                      (1 + kLabelGap) * std::sin(rim) + h / 2 * std::sin(rim), label);
    }
  }
  DrawArc(surface, {0, 0}, 1, 0, 2 * kPi, LineStyle::Solid);
  surface.DrawLine(-1, 0, 1, 0, 1, LineStyle::Solid, kForeground);
}

// The loci of a sweep: the ideal one's, or a real design's (the real parts', the copper's) in
// the copper's pens.
void DrawLoci(const Workspace& workspace, const SweepData& sweep, bool real, Surface& surface,
              PlotMedium medium) {
  const int last = LastPoint(sweep);
  std::vector<LineSegment> segments;
  segments.reserve(static_cast<std::size_t>(last));
  for (SParameter trace : SmithTraces(workspace.Analyzer)) {
    segments.clear();
    Complex previous = SweepReflection(sweep, trace, 0);
    for (int i = 1; i <= last; ++i) {
      const Complex next = SweepReflection(sweep, trace, i);
      if (IsFinite(previous) && IsFinite(next)) {
        segments.push_back({previous.Re, previous.Im, next.Re, next.Im});
      }
      previous = next;
    }
    if (segments.empty()) continue;
    const TracePen pen = SmithPenFor(trace, medium);
    if (real) {
      DrawCopperLines(surface, segments, pen, medium, SmithDashScale(surface));
    } else {
      surface.DrawLines(segments, pen.Width, pen.Style, pen.Colour);
    }
  }
}

// A cross on each marker; its frequency above right of it on S11 and below left on S22, so the
// labels of the two traces do not cover each other where the loci meet.
void DrawMarkers(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  const AnalyzerSettings& settings = workspace.Analyzer;
  for (const SmithMarker& marker : SmithMarkers(workspace)) {
    const Complex g = marker.Reflection;
    if (!IsFinite(g)) continue;
    const int colour = SmithPenFor(marker.Trace, medium).Colour;
    surface.DrawLine(g.Re - kMarkerHalf, g.Im, g.Re + kMarkerHalf, g.Im, 1, LineStyle::Solid,
                     colour);
    surface.DrawLine(g.Re, g.Im - kMarkerHalf, g.Re, g.Im + kMarkerHalf, 1, LineStyle::Solid,
                     colour);
    const std::string label = FormatFourDecimals(marker.Hertz / settings.PlotScale);
    if (marker.Trace == S11) {
      surface.DrawText(g.Re + kMarkerHalf, g.Im + kMarkerHalf + surface.TextHeight(label), label);
    } else {
      surface.DrawText(g.Re - kMarkerHalf - surface.TextWidth(label), g.Im - kMarkerHalf, label);
    }
  }
}

// One row: a stretch of each shown trace's pen with its name and reference, then the markers'
// unit.
void DrawSmithLegend(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  constexpr double kSample = 0.12;
  double x = kFrameLeft;
  for (SParameter trace : SmithTraces(workspace.Analyzer)) {
    const std::string text = std::string(TraceName(trace)) + " (" +
                             PlainNumber(TraceReference(workspace, trace)) + " ohm)";
    const double middle = kLegendTop - surface.TextHeight(text) / 2;
    const TracePen pen = SmithPenFor(trace, medium);
    surface.DrawLine(x, middle, x + kSample, middle, pen.Width, pen.Style, pen.Colour);
    surface.DrawText(x + kSample + kLabelGap, kLegendTop, text);
    x += kSample + kLabelGap + surface.TextWidth(text) + 3 * kLabelGap;
  }
  if (SmithTraces(workspace.Analyzer).empty()) return;
  const std::string markers = "Markers - " + workspace.Analyzer.PlotUnit;
  surface.DrawText(x, kLegendTop, markers);
  const std::vector<SetLegendRow> rows = ShownSetRows(workspace);
  if (rows.empty()) return;
  // A second row naming the sets, the markers being on the ideal loci.
  const double top = kLegendTop - 1.5 * surface.TextHeight(markers);
  x = kFrameLeft;
  for (const SetLegendRow& row : rows) {
    const double middle = top - surface.TextHeight(row.Text) / 2;
    DrawSetSample(surface, row, x, x + kSample, middle, medium, SmithDashScale(surface));
    surface.DrawText(x + kSample + kLabelGap, top, row.Text);
    x += kSample + kLabelGap + surface.TextWidth(row.Text) + 3 * kLabelGap;
  }
}

// The reflection at a frequency between the sweep's first and last points, interpolated
// between the points either side.
Complex ReflectionAtHertz(const SweepData& sweep, SParameter trace, double hertz) {
  const int last = LastPoint(sweep);
  const auto& f = sweep.SweepFrequencies;
  int i = 0;
  while (i < last && hertz > f[i + 1]) ++i;
  const Complex a = SweepReflection(sweep, trace, i);
  if (i == last || !(f[i + 1] > f[i])) return a;
  const Complex b = SweepReflection(sweep, trace, i + 1);
  const double t = (hertz - f[i]) / (f[i + 1] - f[i]);
  return {a.Re + t * (b.Re - a.Re), a.Im + t * (b.Im - a.Im)};
}

// The marked frequencies in increasing order, each once.
std::vector<double> MarkedHertz(const Workspace& workspace) {
  const SweepData& sweep = workspace.Sweep;
  const CircuitDescription& circuit = workspace.Circuit;
  const double first = sweep.SweepFrequencies[0];
  const double last = sweep.SweepFrequencies[static_cast<std::size_t>(LastPoint(sweep))];
  std::vector<double> hertz{first, last};
  for (double edge : {circuit.DetailStart, circuit.DetailStop}) {
    const double f = edge * circuit.FrequencyScale;
    if (f >= first && f <= last) hertz.push_back(f);
  }
  std::sort(hertz.begin(), hertz.end());
  // Equal within a part in 10^9 of the sweep's top: a detail edge set to the sweep's end.
  const double tolerance = 1e-9 * std::abs(last);
  hertz.erase(std::unique(hertz.begin(), hertz.end(),
                          [&](double a, double b) { return std::abs(a - b) <= tolerance; }),
              hertz.end());
  return hertz;
}

// The size as given, or a unit square for a size that is not positive and finite.
SurfaceSize UsableSize(SurfaceSize size) {
  const bool sized =
      size.Width > 0 && size.Height > 0 && std::isfinite(size.Width) && std::isfinite(size.Height);
  return sized ? size : SurfaceSize{1, 1};
}

}  // namespace

UserBox SmithCoordinates(SurfaceSize size) {
  const auto [width, height] = UsableSize(size);
  const double pixelsPerUnit =
      std::min(width / (kFrameRight - kFrameLeft), height / (kFrameTop - kFrameBottom));
  const double halfWidth = width / pixelsPerUnit / 2;
  const double halfHeight = height / pixelsPerUnit / 2;
  const double middleX = (kFrameLeft + kFrameRight) / 2;
  const double middleY = (kFrameTop + kFrameBottom) / 2;
  return {middleX - halfWidth, middleY + halfHeight, middleX + halfWidth, middleY - halfHeight};
}

ChartPoint SmithPointAtPixel(SurfaceSize size, double pixelX, double pixelY) {
  const UserBox box = SmithCoordinates(size);
  const auto [width, height] = UsableSize(size);
  return {box.Left + pixelX / width * (box.Right - box.Left),
          box.Top + pixelY / height * (box.Bottom - box.Top)};
}

std::vector<SParameter> SmithTraces(const AnalyzerSettings& settings) {
  std::vector<SParameter> traces;
  for (SParameter trace : {S11, S22}) {
    if (settings.Traces[trace]) traces.push_back(trace);
  }
  return traces;
}

Complex SweepReflection(const SweepData& sweep, SParameter trace, int point) {
  return PolarValueToRect(sweep.SweepResult[trace][static_cast<std::size_t>(point)]);
}

std::optional<Complex> NormalizedImpedance(Complex reflection) {
  const double a = reflection.Re;
  const double b = reflection.Im;
  const double denominator = (1 - a) * (1 - a) + b * b;
  if (denominator == 0) return std::nullopt;
  const Complex z{(1 - a * a - b * b) / denominator, 2 * b / denominator};
  if (!IsFinite(z)) return std::nullopt;
  return z;
}

double TraceReference(const Workspace& workspace, SParameter trace) {
  const auto [source, load] = SweepPortResistances(workspace);
  return trace == S22 ? load : source;
}

std::vector<SmithMarker> SmithMarkers(const Workspace& workspace) {
  std::vector<SmithMarker> markers;
  const std::vector<double> hertz = MarkedHertz(workspace);
  for (SParameter trace : SmithTraces(workspace.Analyzer)) {
    for (double f : hertz) {
      markers.push_back({trace, f, ReflectionAtHertz(workspace.Sweep, trace, f)});
    }
  }
  return markers;
}

std::optional<SmithReading> SmithReadingAt(const Workspace& workspace, ChartPoint point) {
  const SweepData& sweep = workspace.Sweep;
  if (!sweep.Completed) return std::nullopt;
  std::optional<SmithReading> nearest;
  double nearestDistance = 0;
  for (SParameter trace : SmithTraces(workspace.Analyzer)) {
    for (int i = 0; i <= LastPoint(sweep); ++i) {
      const Complex g = SweepReflection(sweep, trace, i);
      const double distance = std::hypot(g.Re - point.X, g.Im - point.Y);
      if (!(distance <= kSmithReadingReach) || (nearest && distance >= nearestDistance)) continue;
      nearestDistance = distance;
      nearest = SmithReading{trace, i, sweep.SweepFrequencies[static_cast<std::size_t>(i)], g,
                             NormalizedImpedance(g)};
    }
  }
  return nearest;
}

std::string SmithReadingText(const AnalyzerSettings& settings, const SmithReading& reading) {
  std::string text = std::string(TraceName(reading.Trace)) + "  " +
                     FormatFourDecimals(reading.Hertz / settings.PlotScale) + " " +
                     settings.PlotUnit + "  z = ";
  if (!reading.Impedance) return text + "infinite";
  const Complex z = *reading.Impedance;
  const std::string reactance = FormatTwoToFourDecimals(std::abs(z.Im));
  // A reactance that rounds to zero reads "+ j0.00", whatever its sign.
  const bool negative = z.Im < 0 && reactance != FormatTwoToFourDecimals(0);
  return text + FormatTwoToFourDecimals(z.Re) + (negative ? " - j" : " + j") + reactance;
}

void DrawSmithChart(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  DrawPictureParts(SmithChartParts(workspace, medium), surface);
}

PictureParts SmithChartParts(const Workspace& workspace, PlotMedium medium) {
  auto under = [&workspace](Surface& surface) {
    const UserBox box = SmithCoordinates({surface.AspectRatio(), 1});
    surface.SetCoordinates(box.Left, box.Top, box.Right, box.Bottom);
    DrawSmithTitle(workspace.Design.PlotTitle, surface);
    DrawSmithGrid(surface);
  };
  auto traces = [&workspace, medium](Surface& surface) {
    // Loci and markers only of a sweep that filled the tables.
    if (!workspace.Sweep.Completed) return;
    DrawLoci(workspace, workspace.Sweep, false, surface, medium);
    if (const SweepData* parts = ShownRealPartsSweep(workspace)) {
      DrawLoci(workspace, *parts, true, surface, medium);
    }
    if (const SweepData* copper = ShownRealizationSweep(workspace)) {
      DrawLoci(workspace, *copper, true, surface, medium);
    }
    DrawMarkers(workspace, surface, medium);
  };
  auto over = [&workspace, medium](Surface& surface) {
    DrawSmithLegend(workspace, surface, medium);
  };
  return {under, traces, over};
}

void RedrawSmithChart(const Workspace& workspace, Surface& screen) {
  screen.Clear();
  DrawSmithChart(workspace, screen, PlotMedium::Screen);
}

}  // namespace qelmor
