#include "analyzer/SweepCsv.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "analyzer/GroupDelay.h"
#include "analyzer/Plot.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::array<SParameter, 4> kTwoPortOrder = {S11, S21, S12, S22};

std::string HeaderLine() {
  std::string line = "Frequency (Hz)";
  for (const SParameter parameter : kTwoPortOrder) {
    const std::string name = TraceName(parameter);
    line += ",|" + name + "|," + name + " (dB)," + name + " (deg)";
  }
  return line + ",S21 group delay (s)" + kLineEnd;
}

// Appends ",value"; false when the value is not finite.
bool AppendField(std::string& line, double value) {
  if (!std::isfinite(value)) return false;
  line += "," + PlainNumber(value);
  return true;
}

// The data's own dB, 20 log10 |S| without the plot's floor; an empty field for a zero, which
// has none.
bool AppendDecibels(std::string& line, double magnitude) {
  if (!std::isfinite(magnitude) || magnitude < 0) return false;
  if (magnitude == 0) {
    line += ",";
    return true;
  }
  return AppendField(line, 20 * std::log10(magnitude));
}

}  // namespace

std::optional<std::string> BuildSweepCsv(const SweepData& sweep) {
  // Empty for fewer than two points or frequencies that do not increase.
  const std::vector<double> delay = GroupDelaySeconds(sweep, S21);
  if (delay.empty()) return std::nullopt;
  std::string text = HeaderLine();
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    const double frequency = sweep.SweepFrequencies[i];
    if (!std::isfinite(frequency)) return std::nullopt;
    std::string line = PlainNumber(frequency);
    for (const SParameter parameter : kTwoPortOrder) {
      const PolarValue& value = sweep.SweepResult[parameter][i];
      if (!AppendField(line, value.Magnitude) || !AppendDecibels(line, value.Magnitude) ||
          !AppendField(line, value.AngleDegrees)) {
        return std::nullopt;
      }
    }
    if (!AppendField(line, delay[static_cast<std::size_t>(i)])) return std::nullopt;
    text += line + kLineEnd;
  }
  return text;
}

}  // namespace qelmor
