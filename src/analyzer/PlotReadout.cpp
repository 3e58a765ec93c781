#include "analyzer/PlotReadout.h"

#include <algorithm>
#include <cmath>

#include "analyzer/Plot.h"
#include "model/NumberText.h"

namespace qelmor {

std::optional<double> PlotHertzAtPixel(const AnalyzerSettings& settings, double pixelX,
                                       double pixelY, double width, double height) {
  if (!(width > 0 && height > 0)) return std::nullopt;
  // The inverse of the frame's coordinates: x grows to the right, y up.
  const double x = kPlotFrameLeft + pixelX / width * kPlotFrameWide;
  const double y = kPlotFrameTop - pixelY / height * kPlotFrameHigh;
  if (x < 0 || x > 100 || y < 0 || y > 100) return std::nullopt;
  const double startHz = settings.PlotStart * settings.PlotScale;
  const double spanHz = (settings.PlotStop - settings.PlotStart) * settings.PlotScale;
  const double hertz = startHz + x / 100 * spanHz;
  if (!std::isfinite(hertz)) return std::nullopt;
  return hertz;
}

std::optional<int> NearestSweepPoint(const SweepData& sweep, double hertz) {
  if (!sweep.Completed) return std::nullopt;
  const int last = std::clamp(sweep.SweepSteps, 0, kSweepSlots - 1);
  const auto& f = sweep.SweepFrequencies;
  if (hertz < std::min(f[0], f[last]) || hertz > std::max(f[0], f[last])) return std::nullopt;
  int nearest = 0;
  for (int i = 1; i <= last; ++i) {
    if (std::abs(f[i] - hertz) < std::abs(f[nearest] - hertz)) nearest = i;
  }
  return nearest;
}

std::string PlotReadingText(const AnalyzerSettings& settings, const SweepData& sweep, int point) {
  const std::string& format = settings.PlotFormat;
  const std::string unit = PlotsDecibels(format) ? " dB" : format == "ANG" ? " deg" : "";
  std::string text = FormatFourDecimals(sweep.SweepFrequencies[point] / settings.PlotScale) + " " +
                     settings.PlotUnit;
  for (int trace = S11; trace <= S22; ++trace) {
    if (!settings.Traces[trace]) continue;
    text += std::string("  ") + TraceName(trace) + " " +
            FormatTwoToFourDecimals(PlotValue(format, sweep.SweepResult[trace][point])) + unit;
  }
  return text;
}

std::string PlotReadoutAt(const Workspace& workspace, double pixelX, double pixelY, double width,
                          double height) {
  const std::optional<double> hertz =
      PlotHertzAtPixel(workspace.Analyzer, pixelX, pixelY, width, height);
  if (!hertz) return {};
  const std::optional<int> point = NearestSweepPoint(workspace.Sweep, *hertz);
  if (!point) return {};
  return PlotReadingText(workspace.Analyzer, workspace.Sweep, *point);
}

}  // namespace qelmor
