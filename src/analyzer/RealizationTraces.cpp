#include "analyzer/RealizationTraces.h"

#include <algorithm>
#include <cmath>

namespace qelmor {
namespace {

// Grey of the 16-colour palette: on white paper it stays apart from the black ideal traces.
constexpr int kCopperPaperColour = 8;
// A dash and a gap as parts of the surface's height: about 6 and 4 pixels on the analyzer's
// pictures.
constexpr double kDashPart = 0.012;
constexpr double kGapPart = 0.008;

}  // namespace

const SweepData* SweptBesideIdeal(const SweepData& sweep, const SweepData& ideal) {
  if (!sweep.Completed || !ideal.Completed || sweep.SweepSteps != ideal.SweepSteps) return nullptr;
  const int last = std::clamp(sweep.SweepSteps, 0, kSweepSlots - 1);
  const bool same =
      std::equal(sweep.SweepFrequencies.begin(), sweep.SweepFrequencies.begin() + last + 1,
                 ideal.SweepFrequencies.begin());
  return same ? &sweep : nullptr;
}

const SweepData* ShownRealizationSweep(const Workspace& workspace) {
  const MicrostripRealization& realization = workspace.Realization;
  if (!realization.ShownInAnalyzer || !realization.Realizes(workspace.Circuit.Elements)) {
    return nullptr;
  }
  return SweptBesideIdeal(workspace.RealizationSweep, workspace.Sweep);
}

DashScale DashScaleOf(double aspectRatio, double unitsWide, double unitsHigh) {
  return {unitsHigh, aspectRatio * std::abs(unitsHigh / unitsWide)};
}

std::vector<LineSegment> DashPieces(std::span<const LineSegment> trace, const DashScale& scale) {
  const double dash = kDashPart * std::abs(scale.UnitsHigh);
  const double gap = kGapPart * std::abs(scale.UnitsHigh);
  std::vector<LineSegment> pieces;
  if (!(dash > 0) || !std::isfinite(dash)) return pieces;
  // Where the pattern stands: inside a dash (drawing) with `left` of it to go, or in a gap.
  bool drawing = true;
  double left = dash;
  const LineSegment* previous = nullptr;
  for (const LineSegment& s : trace) {
    if (previous && (previous->X1 != s.X0 || previous->Y1 != s.Y0)) {
      drawing = true;
      left = dash;
    }
    previous = &s;
    const double length = std::hypot((s.X1 - s.X0) * scale.XStretch, s.Y1 - s.Y0);
    if (!(length > 0) || !std::isfinite(length)) continue;
    auto at = [&](double along) {
      const double t = along / length;
      return LineSegment{s.X0 + t * (s.X1 - s.X0), s.Y0 + t * (s.Y1 - s.Y0), 0, 0};
    };
    double along = 0;
    while (along < length) {
      const double step = std::min(left, length - along);
      if (!(step > 0)) break;
      if (drawing) {
        const LineSegment from = at(along);
        const LineSegment to =
            along + step >= length ? LineSegment{s.X1, s.Y1, 0, 0} : at(along + step);
        pieces.push_back({from.X0, from.Y0, to.X0, to.Y0});
      }
      along += step;
      left -= step;
      if (left <= 0) {
        drawing = !drawing;
        left = drawing ? dash : gap;
      }
    }
  }
  return pieces;
}

void DrawCopperLines(Surface& surface, std::span<const LineSegment> trace, const TracePen& ideal,
                     PlotMedium medium, const DashScale& scale) {
  if (medium == PlotMedium::Paper) {
    surface.DrawLines(trace, 2, ideal.Style, kCopperPaperColour);
    return;
  }
  const std::vector<LineSegment> pieces = DashPieces(trace, scale);
  if (!pieces.empty()) surface.DrawLines(pieces, ideal.Width, LineStyle::Solid, ideal.Colour);
}

std::vector<SetLegendRow> CopperSetRows() {
  return {{false, "ideal lines"}, {true, "microstrip"}};
}

void DrawSetSample(Surface& surface, const SetLegendRow& row, double x0, double x1, double y,
                   PlotMedium medium, const DashScale& scale) {
  const TracePen plain{medium == PlotMedium::Screen ? 2 : 1, LineStyle::Solid, kForeground};
  if (!row.Real) {
    surface.DrawLine(x0, y, x1, y, plain.Width, plain.Style, plain.Colour);
    return;
  }
  const LineSegment sample{x0, y, x1, y};
  DrawCopperLines(surface, std::span<const LineSegment>(&sample, 1), plain, medium, scale);
}

}  // namespace qelmor
