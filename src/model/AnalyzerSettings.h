// The network analyzer's plot settings, shared by the window, the sweep and the plot.
#pragma once

#include <array>
#include <string>

namespace qelmor {

// The most grid lines the analyzer accepts on either axis.
inline constexpr double kMostGridLines = 10;

struct AnalyzerSettings {
  std::string PlotFormat = "dB";  // "MAG", "dB" or "ANG"
  double PlotStart = 0;
  double PlotStop = 0;
  std::string PlotUnit;
  double PlotScale = 1;
  double PlotMinY = -20;
  double PlotMaxY = 0;
  double GridLinesX = 10;
  double GridLinesY = 10;
  // Ticked traces, indexed by SParameter: S11 and S21 at start.
  std::array<bool, 4> Traces{true, true, false, false};
  bool PrintEnabled = false;
};

}  // namespace qelmor
