#include "batch/SParameterFile.h"

#include <cmath>

#include "analyzer/Simulation.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

constexpr const char* kLineEnd = "\r\n";

// One line per frequency in the two-port order S11 S21 S12 S22; false on a value that is not
// finite.
bool AppendNetworkData(const SweepData& sweep, std::string& text) {
  for (int i = 0; i <= sweep.SweepSteps; ++i) {
    const double frequency = sweep.SweepFrequencies[i];
    if (!std::isfinite(frequency)) return false;
    std::string line = PlainNumber(frequency);
    for (int parameter : {S11, S21, S12, S22}) {
      const PolarValue& value = sweep.SweepResult[parameter][i];
      if (!std::isfinite(value.Magnitude) || !std::isfinite(value.AngleDegrees)) return false;
      line += " " + PlainNumber(value.Magnitude) + " " + PlainNumber(value.AngleDegrees);
    }
    text += line + kLineEnd;
  }
  return true;
}

}  // namespace

std::optional<std::string> BuildSParameterFile(const Workspace& workspace) {
  const SweepData& sweep = workspace.Sweep;
  if (sweep.SweepSteps < 1 || sweep.SweepSteps >= kSweepSlots) return std::nullopt;
  const auto [sourceSide, loadSide] = SweepPortResistances(workspace);
  auto usable = [](double r) { return std::isfinite(r) && r > 0; };
  if (!usable(sourceSide) || !usable(loadSide)) return std::nullopt;

  const DesignState& design = workspace.Design;
  std::string text = "!" + design.TitleBanner + kLineEnd;
  text += "! " + design.ResponseName + workspace.Circuit.FilterTitle + kLineEnd;
  text += "! S-parameters of the built-in simulation, magnitude and angle in degrees" +
          std::string(kLineEnd);
  const std::string optionLine = "# HZ S MA R " + PlainNumber(sourceSide) + kLineEnd;
  const bool samePorts = sourceSide == loadSide;
  if (samePorts) {
    text += optionLine;
  } else {
    text += "[Version] 2.0" + std::string(kLineEnd);
    text += optionLine;
    text += "[Number of Ports] 2" + std::string(kLineEnd);
    text += "[Two-Port Data Order] 21_12" + std::string(kLineEnd);
    text += "[Reference] " + PlainNumber(sourceSide) + " " + PlainNumber(loadSide) + kLineEnd;
    text += "[Number of Frequencies] " + PlainNumber(sweep.SweepSteps + 1) + kLineEnd;
    text += "[Network Data]" + std::string(kLineEnd);
  }
  if (!AppendNetworkData(sweep, text)) return std::nullopt;
  if (!samePorts) text += "[End]" + std::string(kLineEnd);
  return text;
}

std::optional<std::string> BuildSParameterFile(const Workspace&, double) {
  return std::nullopt;
}

}  // namespace qelmor
