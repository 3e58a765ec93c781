// The frequency grid and the S-parameters of the last completed sweep.
#pragma once

#include <array>
#include <string_view>

namespace qelmor {

// Fixed tables of 402 entries; the largest sweep uses 301 points.
inline constexpr int kSweepSlots = 402;

// The analyzer's point options: the points a sweep computes and its frequency steps.
struct SweepPointsOption {
  std::string_view Points;
  int Steps;
};
inline constexpr std::array<SweepPointsOption, 4> kSweepPointsOptions{
    {{"51", 50}, {"101", 100}, {"201", 200}, {"301", 300}}};

enum SParameter { S11 = 0, S21 = 1, S12 = 2, S22 = 3 };

struct PolarValue {
  double Magnitude = 0;
  double AngleDegrees = 0;
};

struct SweepData {
  // Frequency intervals: 50, 100, 200 or 300; the sweep has SweepSteps + 1 points.
  int SweepSteps = 100;
  std::array<double, kSweepSlots> SweepFrequencies{};  // hertz
  // SweepResult[S21][i] is S21 at point i.
  std::array<std::array<PolarValue, kSweepSlots>, 4> SweepResult{};
  // True once a sweep of SweepSteps intervals has filled the tables; a new analyzer or another
  // number of points clears it, so the views of the sweep never show a partial table.
  bool Completed = false;
};

}  // namespace qelmor
