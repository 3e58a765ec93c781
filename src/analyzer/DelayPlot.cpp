#include "analyzer/DelayPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "analyzer/GroupDelay.h"
#include "analyzer/PartsTraces.h"
#include "analyzer/RealizationTraces.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

// Largest first: a delay takes the first unit it reaches one of; ps for anything smaller.
constexpr std::array<DelayUnit, 4> kDelayUnits{{
    {"ms", 1e-3},
    {"us", 1e-6},
    {"ns", 1e-9},
    {"ps", 1e-12},
}};

// Steps across the axis to aim for; the nice step at or above span / 8 gives 4 to 10 steps.
constexpr double kAimedSteps = 8;
// The narrowest span shown, as a fraction of the largest delay.
constexpr double kNarrowestSpan = 1e-2;

// The smallest step of 1, 2 or 5 x 10^k not below the value (positive and finite).
double NiceStepAtLeast(double value) {
  const double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (double mantissa : {1.0, 2.0, 5.0}) {
    if (mantissa * decade >= value) return mantissa * decade;
  }
  return 10 * decade;
}

// Inside the box, with the main plot's tolerance for the edges.
bool InsideBox(double coordinate) {
  return coordinate > -0.01 && coordinate < 100.01;
}

// One shown trace: its group delay and the box x of each sweep point; Real for the real parts'
// or the realization's trace beside the ideal one.
struct TraceDelays {
  SParameter Trace;
  std::vector<double> X;
  std::vector<double> Seconds;
  bool Real = false;
};

// Empty when the X range is empty or not a number, so nothing is ever divided by zero.
std::vector<TraceDelays> ShownDelays(const Workspace& workspace) {
  const AnalyzerSettings& settings = workspace.Analyzer;
  const double startHz = settings.PlotStart * settings.PlotScale;
  const double spanHz = (settings.PlotStop - settings.PlotStart) * settings.PlotScale;
  if (!workspace.Sweep.Completed) return {};
  if (!(spanHz > 0) || !std::isfinite(spanHz) || !std::isfinite(startHz)) return {};
  std::vector<TraceDelays> shown;
  auto add = [&](const SweepData& sweep, bool real) {
    for (SParameter trace : DelayTraces(settings)) {
      TraceDelays delays{trace, {}, GroupDelaySeconds(sweep, trace), real};
      delays.X.reserve(delays.Seconds.size());
      for (std::size_t i = 0; i < delays.Seconds.size(); ++i) {
        delays.X.push_back(100 * (sweep.SweepFrequencies[i] - startHz) / spanHz);
      }
      shown.push_back(std::move(delays));
    }
  };
  add(workspace.Sweep, false);
  if (const SweepData* parts = ShownRealPartsSweep(workspace)) add(*parts, true);
  if (const SweepData* copper = ShownRealizationSweep(workspace)) add(*copper, true);
  return shown;
}

bool Shown(const TraceDelays& delays, std::size_t i) {
  return InsideBox(delays.X[i]) && std::isfinite(delays.Seconds[i]);
}

// The axis of the finite delays inside the X range; nothing when there is none.
std::optional<DelayAxis> AxisOf(const std::vector<TraceDelays>& shown) {
  bool any = false;
  double lowest = 0;
  double highest = 0;
  for (const TraceDelays& delays : shown) {
    for (std::size_t i = 0; i < delays.Seconds.size(); ++i) {
      if (!Shown(delays, i)) continue;
      const double seconds = delays.Seconds[i];
      lowest = any ? std::min(lowest, seconds) : seconds;
      highest = any ? std::max(highest, seconds) : seconds;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return NiceDelayAxis(lowest, highest);
}

// The first trace solid on paper, the second dashed.
TracePen DelayPenFor(SParameter trace, PlotMedium medium) {
  return TracePenOf(trace, medium, trace == S21 ? LineStyle::Solid : LineStyle::Dash);
}

std::string LegendText(SParameter trace) {
  return std::string("Delay[") + TraceName(trace) + "]";
}

// Grid lines and labels at every step, the caption above the box's left end.
void DrawDelayAxis(const DelayAxis& axis, Surface& surface) {
  const double first = std::round(axis.Low / axis.Step);
  const double steps = std::round((axis.High - axis.Low) / axis.Step);
  for (double k = 0; k <= steps; ++k) {
    const double y = 100 * k / steps;
    surface.DrawLine(-1, y, 0, y, 1, LineStyle::Solid, kForeground);
    if (k > 0 && k < steps) surface.DrawLine(0, y, 100, y, 1, LineStyle::Dot, kForeground);
    const std::string label = PlainNumber((first + k) * axis.Step);
    surface.DrawText(-3 - surface.TextWidth(label), y + surface.TextHeight(label) / 2, label);
  }
  const std::string caption = std::string("Group Delay - ") + axis.Unit.Name;
  surface.DrawText(0, 101 + surface.TextHeight(caption), caption);
}

void DrawDelayTraces(const std::vector<TraceDelays>& shown, const DelayAxis& axis, Surface& surface,
                     PlotMedium medium) {
  const double lowSeconds = axis.Low * axis.Unit.Seconds;
  const double spanSeconds = (axis.High - axis.Low) * axis.Unit.Seconds;
  auto y = [&](double seconds) { return 100 * (seconds - lowSeconds) / spanSeconds; };
  std::vector<LineSegment> segments;
  for (const TraceDelays& delays : shown) {
    segments.clear();
    for (std::size_t i = 1; i < delays.Seconds.size(); ++i) {
      if (!Shown(delays, i - 1) || !Shown(delays, i)) continue;
      segments.push_back(
          {delays.X[i - 1], y(delays.Seconds[i - 1]), delays.X[i], y(delays.Seconds[i])});
    }
    if (segments.empty()) continue;
    const TracePen pen = DelayPenFor(delays.Trace, medium);
    if (delays.Real) {
      DrawCopperLines(surface, segments, pen, medium,
                      DashScaleOf(surface.AspectRatio(), kPlotFrameWide, kPlotFrameHigh));
    } else {
      surface.DrawLines(segments, pen.Width, pen.Style, pen.Colour);
    }
  }
}

// The shown traces, then, with the real parts' or the copper's traces beside them, a row naming
// each set.
void DrawDelayLegend(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  const double h = surface.TextHeight(LegendText(S21));
  double y = 90 - 3 * h;
  for (SParameter trace : DelayTraces(workspace.Analyzer)) {
    const TracePen pen = DelayPenFor(trace, medium);
    surface.DrawLine(105, y - h / 2, 110, y - h / 2, pen.Width, pen.Style, pen.Colour);
    surface.DrawText(112, y, LegendText(trace));
    y -= 1.5 * h;
  }
  const std::vector<SetLegendRow> rows = ShownSetRows(workspace);
  if (rows.empty()) return;
  const DashScale scale = DashScaleOf(surface.AspectRatio(), kPlotFrameWide, kPlotFrameHigh);
  for (const SetLegendRow& row : rows) {
    DrawSetSample(surface, row, 105, 110, y - h / 2, medium, scale);
    if (row.Wraps) {
      y = DrawWrappedText(surface, 112, y, kPlotLegendRight, row.Text);
    } else {
      surface.DrawText(112, y, row.Text);
    }
    y -= 1.5 * h;
  }
}

}  // namespace

DelayUnit DelayUnitFor(double largestSeconds) {
  const double magnitude = std::abs(largestSeconds);
  for (const DelayUnit& unit : kDelayUnits) {
    if (magnitude >= unit.Seconds) return unit;
  }
  return kDelayUnits.back();
}

DelayAxis NiceDelayAxis(double lowestSeconds, double highestSeconds) {
  const DelayUnit unit = DelayUnitFor(std::max(std::abs(lowestSeconds), std::abs(highestSeconds)));
  double low = lowestSeconds / unit.Seconds;
  double high = highestSeconds / unit.Seconds;
  const double magnitude = std::max({std::abs(low), std::abs(high), 1.0});
  const double narrowest = kNarrowestSpan * magnitude;
  if (high - low < narrowest) {
    const double middle = (low + high) / 2;
    low = middle - narrowest / 2;
    high = middle + narrowest / 2;
  }
  const double step = NiceStepAtLeast((high - low) / kAimedSteps);
  // Whole steps, moved outwards where the quotients rounded inwards.
  double first = std::floor(low / step);
  double last = std::ceil(high / step);
  if (first * step > low) first -= 1;
  if (last * step < high) last += 1;
  return {unit, first * step, last * step, step};
}

std::vector<SParameter> DelayTraces(const AnalyzerSettings& settings) {
  if (settings.Traces[S12]) return {S21, S12};
  return {S21};
}

std::optional<DelayAxis> DelayPlotAxis(const Workspace& workspace) {
  return AxisOf(ShownDelays(workspace));
}

const char* NoDelayText() {
  return "No group delay to show";
}

void DrawDelayPlot(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  DrawPictureParts(DelayPlotParts(workspace, medium), surface);
}

PictureParts DelayPlotParts(const Workspace& workspace, PlotMedium medium) {
  auto shown = std::make_shared<const std::vector<TraceDelays>>(ShownDelays(workspace));
  const std::optional<DelayAxis> axis = AxisOf(*shown);
  auto under = [&workspace, medium, axis](Surface& surface) {
    DrawPlotFrame(workspace.Design.PlotTitle, surface, medium);
    DrawFrequencyAxis(workspace.Analyzer, surface);
    if (axis) {
      DrawDelayAxis(*axis, surface);
    } else {
      const std::string text = NoDelayText();
      surface.DrawText(50 - surface.TextWidth(text) / 2, 50 + surface.TextHeight(text) / 2, text);
    }
  };
  auto traces = [shown, medium, axis](Surface& surface) {
    if (axis) DrawDelayTraces(*shown, *axis, surface, medium);
  };
  auto over = [&workspace, medium](Surface& surface) {
    DrawDelayLegend(workspace, surface, medium);
  };
  return {under, traces, over};
}

void RedrawDelayPlot(const Workspace& workspace, Surface& screen) {
  screen.Clear();
  DrawDelayPlot(workspace, screen, PlotMedium::Screen);
}

}  // namespace qelmor
