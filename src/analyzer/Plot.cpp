#include "analyzer/Plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "analyzer/MaskLayer.h"
#include "analyzer/PartsTraces.h"
#include "analyzer/RealizationTraces.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kTraceNames[4] = {"S11", "S21", "S12", "S22"};

// Halves go to the even neighbour, as the grid positions and the legend spacing need.
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

// More grid lines than the picture has pixels across the box; a count above it draws none.
constexpr double kMostDrawnGridLines = 1000;

// How many grid lines a count gives. A count the Sweep refused stays stored and is drawn as it
// stands when the title changes; only one too large to draw in reasonable time is left out.
double GridLineTotal(double count) {
  const double total = RoundHalfEven(count);
  return total > kMostDrawnGridLines ? 0 : total;
}

std::string LegendText(const std::string& plotFormat, int trace) {
  return plotFormat + "[" + kTraceNames[trace] + "]";
}

// Paper line styles: the first ticked trace in the order S21, S11, S12, S22 is solid, the next
// dashed, then dotted, then dash-dot.
LineStyle PaperStyle(const AnalyzerSettings& settings, int trace) {
  const auto& t = settings.Traces;
  int style = 0;
  switch (trace) {
    case S11:
      style = t[S21];
      break;
    case S21:
      style = 0;
      break;
    case S12:
      style = t[S11] + t[S21];
      break;
    case S22:
      style = t[S11] + t[S21] + t[S12];
      break;
  }
  return static_cast<LineStyle>(style);
}

TracePen TracePenFor(const AnalyzerSettings& settings, int trace, PlotMedium medium) {
  return TracePenOf(trace, medium, PaperStyle(settings, trace));
}

bool Inside(double coordinate) {
  return coordinate > -0.01 && coordinate < 100.01;
}

// Where the segment meets the horizontal line y = bound.
double CrossingX(double x0, double y0, double x1, double y1, double bound) {
  const double m = (y1 - y0) / (x1 - x0);
  return x0 + (bound - y0) / m;
}

// Adds the part of a segment inside the plot box to a trace's segments: no clipping in x, and a
// segment with both ends outside in y is left out even when it crosses the box.
void AddClippedSegment(std::vector<LineSegment>& segments, double x0, double y0, double x1,
                       double y1) {
  if (!(Inside(x0) && Inside(x1))) return;
  if (Inside(y0) && Inside(y1)) {
    segments.push_back({x0, y0, x1, y1});
  } else if (Inside(y0) && y1 < 100.01) {
    segments.push_back({x0, y0, CrossingX(x0, y0, x1, y1, 0), 0});
  } else if (Inside(y0) && y1 > -0.01) {
    segments.push_back({x0, y0, CrossingX(x0, y0, x1, y1, 100), 100});
  } else if (Inside(y1) && y0 < 100.01) {
    segments.push_back({CrossingX(x0, y0, x1, y1, 0), 0, x1, y1});
  } else if (Inside(y1) && y0 > 100.01) {
    segments.push_back({CrossingX(x0, y0, x1, y1, 100), 100, x1, y1});
  }
}

// The parts inside the plot box of the line through the points (x(i), y(i)), i = 0..last.
template <typename X, typename Y>
void AddClippedLine(std::vector<LineSegment>& segments, int last, X x, Y y) {
  double x0 = x(0);
  double y0 = y(0);
  for (int i = 1; i <= last; ++i) {
    const double x1 = x(i);
    const double y1 = y(i);
    AddClippedSegment(segments, x0, y0, x1, y1);
    x0 = x1;
    y0 = y1;
  }
}

}  // namespace

double MagnitudeDb(double magnitude) {
  return 20 * std::log(magnitude + 1e-11) / std::log(10.0);
}

int ScreenTraceColour(int trace) {
  // S11, S21, S12, S22 in the 16-colour palette.
  constexpr int kTraceColours[4] = {11, 12, 13, 14};
  return kTraceColours[trace];
}

TracePen TracePenOf(int trace, PlotMedium medium, LineStyle paperStyle) {
  if (medium == PlotMedium::Screen) return {2, LineStyle::Solid, ScreenTraceColour(trace)};
  return {1, paperStyle, kForeground};
}

const char* TraceName(int trace) {
  return kTraceNames[trace];
}

bool PlotsDecibels(const std::string& plotFormat) {
  return plotFormat != "MAG" && plotFormat != "ANG";
}

double PlotValue(const std::string& plotFormat, const PolarValue& value) {
  if (PlotsDecibels(plotFormat)) return MagnitudeDb(value.Magnitude);
  return plotFormat == "MAG" ? value.Magnitude : value.AngleDegrees;
}

void DrawPlotFrame(const std::string& title, Surface& surface, PlotMedium medium) {
  const bool screen = medium == PlotMedium::Screen;
  surface.SetCoordinates(kPlotFrameLeft, kPlotFrameTop, kPlotFrameLeft + kPlotFrameWide,
                         kPlotFrameTop - kPlotFrameHigh);
  surface.DrawText((100 - surface.TextWidth(title)) / 2,
                   (screen ? 125 : 105) - surface.TextHeight(title), title);
  auto line = [&](double x0, double y0, double x1, double y1) {
    surface.DrawLine(x0, y0, x1, y1, 1, LineStyle::Solid, kForeground);
  };
  line(0, 0, 0, 100);
  line(0, 0, 100, 0);
  line(100, 0, 100, 100);
  line(100, 100, 0, 100);
}

void DrawFrequencyAxis(const AnalyzerSettings& settings, Surface& surface) {
  auto line = [&](double x0, double y0, double x1, double y1, LineStyle style) {
    surface.DrawLine(x0, y0, x1, y1, 1, style, kForeground);
  };
  const double vertical = GridLineTotal(settings.GridLinesX);
  for (double i = 1; i <= vertical; ++i) {
    const double x = 100 * i / settings.GridLinesX;
    line(x, -1, x, 2, LineStyle::Solid);
    line(x, 0, x, 100, LineStyle::Dot);
  }

  const std::string startText = FormatFourDecimals(settings.PlotStart);
  surface.DrawText(-surface.TextWidth(startText) / 2, -2, startText);
  const std::string caption = "Frequency - " + settings.PlotUnit;
  surface.DrawText(50 - surface.TextWidth(caption) / 2, -2, caption);
  const std::string stopText = FormatFourDecimals(settings.PlotStop);
  surface.DrawText(100 - surface.TextWidth(stopText) / 2, -2, stopText);
}

void DrawAxes(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  const AnalyzerSettings& settings = workspace.Analyzer;
  const bool screen = medium == PlotMedium::Screen;
  DrawPlotFrame(workspace.Design.PlotTitle, surface, medium);

  const double horizontal = GridLineTotal(settings.GridLinesY);
  for (double i = 1; i <= horizontal; ++i) {
    const double y = RoundHalfEven(100 * i / settings.GridLinesY);
    surface.DrawLine(-1, y, 0, y, 1, LineStyle::Solid, kForeground);
    surface.DrawLine(0, y, 100, y, 1, LineStyle::Dot, kForeground);
  }

  const std::string minText = FormatOneDecimal(settings.PlotMinY);
  surface.DrawText(-3 - surface.TextWidth(minText),
                   (screen ? 10 : 0) - surface.TextHeight(minText) / 2, minText);
  const std::string maxText = FormatOneDecimal(settings.PlotMaxY);
  surface.DrawText(-3 - surface.TextWidth(maxText),
                   (screen ? 110 : 100) - surface.TextHeight(maxText) / 2, maxText);

  DrawFrequencyAxis(settings, surface);
}

void DrawTraces(const Workspace& workspace, const AnalyzerForm& form, Surface& surface,
                PlotMedium medium) {
  const AnalyzerSettings& settings = workspace.Analyzer;
  const PlotYRange range = YRangeOf(form);
  // Equal boxes, possible only when edited after the last Sweep, give no Y scale: no traces.
  if (range.Max == range.Min) return;

  const double startHz = settings.PlotStart * settings.PlotScale;
  const double spanHz = (settings.PlotStop - settings.PlotStart) * settings.PlotScale;
  const double spanY = range.Max - range.Min;
  auto toX = [&](double hertz) { return 100 * (hertz - startHz) / spanHz; };
  auto toY = [&](double value) { return (value - range.Min) / spanY * 100; };

  auto draw = [&](const SweepData& sweep, bool real) {
    const int steps = std::clamp(sweep.SweepSteps, 0, kSweepSlots - 1);
    // Each trace is one call with its pen; the vector is kept for the next trace.
    std::vector<LineSegment> segments;
    segments.reserve(static_cast<std::size_t>(steps));
    for (int trace = S11; trace <= S22; ++trace) {
      if (!settings.Traces[trace]) continue;
      auto x = [&](int i) { return toX(sweep.SweepFrequencies[i]); };
      auto y = [&](int i) {
        return toY(PlotValue(settings.PlotFormat, sweep.SweepResult[trace][i]));
      };
      segments.clear();
      AddClippedLine(segments, steps, x, y);
      if (segments.empty()) continue;
      const TracePen pen = TracePenFor(settings, trace, medium);
      if (real) {
        DrawCopperLines(surface, segments, pen, medium,
                        DashScaleOf(surface.AspectRatio(), kPlotFrameWide, kPlotFrameHigh));
      } else {
        surface.DrawLines(segments, pen.Width, pen.Style, pen.Colour);
      }
    }
  };
  // The envelope at the run's own frequencies, under every trace.
  if (const MonteCarloResult* run = ShownMonteCarlo(workspace)) {
    std::vector<LineSegment> segments;
    for (const EnvelopeLine& line : EnvelopeLines(*run, settings)) {
      const std::vector<double>& db = *line.Db;
      const std::size_t points = std::min(run->Hertz.size(), db.size());
      if (points < 2) continue;
      segments.clear();
      AddClippedLine(
          segments, static_cast<int>(points) - 1,
          [&](int i) { return toX(run->Hertz[static_cast<std::size_t>(i)]); },
          [&](int i) { return toY(db[static_cast<std::size_t>(i)]); });
      if (segments.empty()) continue;
      const TracePen pen = EnvelopePen(line, TracePenFor(settings, line.Trace, medium), medium);
      surface.DrawLines(segments, pen.Width, pen.Style, pen.Colour);
    }
  }
  draw(workspace.Sweep, false);
  // The real designs' traces over the ideal ones, so that where they agree the ideal one shows
  // through the dashes.
  if (const SweepData* parts = ShownRealPartsSweep(workspace)) draw(*parts, true);
  if (const SweepData* copper = ShownRealizationSweep(workspace)) draw(*copper, true);
}

void DrawLegend(const AnalyzerSettings& settings, Surface& surface, PlotMedium medium) {
  const double h = RoundHalfEven(surface.TextHeight(LegendText(settings.PlotFormat, S11)));
  const double d = medium == PlotMedium::Screen ? 4 : 1;
  double y = 90 - 3 * h;
  for (int trace = S11; trace <= S22; ++trace) {
    if (!settings.Traces[trace]) continue;
    const TracePen pen = TracePenFor(settings, trace, medium);
    surface.DrawLine(105, y - d, 110, y - d, pen.Width, pen.Style, pen.Colour);
    surface.DrawText(112, y, LegendText(settings.PlotFormat, trace));
    y = y + 1.5 * h;
  }
}

void DrawSetLegend(const Workspace& workspace, Surface& surface, PlotMedium medium) {
  const AnalyzerSettings& settings = workspace.Analyzer;
  const std::vector<SetLegendRow> rows = ShownSetRows(workspace);
  const MonteCarloResult* run = ShownMonteCarlo(workspace);
  if (rows.empty() && !run) return;
  if (std::none_of(settings.Traces.begin(), settings.Traces.end(), [](bool t) { return t; })) {
    return;
  }
  const double h = RoundHalfEven(surface.TextHeight(LegendText(settings.PlotFormat, S11)));
  const double d = medium == PlotMedium::Screen ? 4 : 1;
  // Below the first trace's row, where the trace rows never reach.
  double y = 90 - 3 * h;
  const DashScale scale = DashScaleOf(surface.AspectRatio(), kPlotFrameWide, kPlotFrameHigh);
  for (const SetLegendRow& row : rows) {
    y = y - 1.5 * h;
    DrawSetSample(surface, row, 105, 110, y - d, medium, scale);
    if (row.Wraps) {
      y = DrawWrappedText(surface, 112, y, kPlotLegendRight, row.Text);
    } else {
      surface.DrawText(112, y, row.Text);
    }
  }
  // The run's row has no sample: it starts where the samples do.
  if (run) DrawWrappedText(surface, 105, y - 1.5 * h, kPlotLegendRight, MonteCarloText(*run));
}

void RedrawPlot(Workspace& workspace, const AnalyzerForm& form, Surface& screen) {
  RedrawPlotParts(workspace, form, [&screen](const PictureParts& parts) {
    screen.Clear();
    DrawPictureParts(parts, screen);
  });
}

void RedrawPlotParts(Workspace& workspace, const AnalyzerForm& form,
                     const std::function<void(const PictureParts&)>& draw) {
  const Workspace& shown = workspace;
  draw({[&shown, &form](Surface& s) {
          DrawAxes(shown, s, PlotMedium::Screen);
          DrawPlotMask(shown, form, s, PlotMedium::Screen);
        },
        [&shown, &form](Surface& s) { DrawTraces(shown, form, s, PlotMedium::Screen); },
        [&shown](Surface& s) {
          DrawLegend(shown.Analyzer, s, PlotMedium::Screen);
          DrawSetLegend(shown, s, PlotMedium::Screen);
        }});
  KeepYRange(workspace.Analyzer, form);
}

namespace {

// The printed page: the legends before the traces, as the page has always been drawn.
void DrawPlotPage(Workspace& workspace, const AnalyzerForm& form, Surface& page) {
  DrawAxes(workspace, page, PlotMedium::Paper);
  DrawPlotMask(workspace, form, page, PlotMedium::Paper);
  DrawLegend(workspace.Analyzer, page, PlotMedium::Paper);
  DrawSetLegend(workspace, page, PlotMedium::Paper);
  DrawTraces(workspace, form, page, PlotMedium::Paper);
  KeepYRange(workspace.Analyzer, form);
}

}  // namespace

void PrintPlot(Workspace& workspace, const AnalyzerForm& form, PlotPrinter& printer,
               Dialogs& dialogs) {
  PrintPicture(printer, dialogs, [&](Surface& page) { DrawPlotPage(workspace, form, page); });
}

void DrawExportedPlot(Workspace& workspace, const AnalyzerForm& form, Surface& surface,
                      PlotMedium medium) {
  if (medium == PlotMedium::Screen) {
    RedrawPlot(workspace, form, surface);
    return;
  }
  // The screen's layout, whose texts sit where a picture's do, with the paper's pens.
  surface.Clear();
  DrawAxes(workspace, surface, PlotMedium::Screen);
  DrawPlotMask(workspace, form, surface, PlotMedium::Paper);
  DrawTraces(workspace, form, surface, PlotMedium::Paper);
  DrawLegend(workspace.Analyzer, surface, PlotMedium::Paper);
  DrawSetLegend(workspace, surface, PlotMedium::Paper);
  KeepYRange(workspace.Analyzer, form);
}

}  // namespace qelmor
