#include "parts/ComponentsForm.h"

#include <cmath>

#include "model/NumberText.h"
#include "parts/BoxReading.h"
#include "parts/ESeries.h"
#include "parts/Sensitivity.h"

namespace qelmor {
namespace {

constexpr BoxRange kQRange{0, true, 1e6, true, false, "0 to 1E6, 0 or empty: lossless"};
constexpr BoxRange kToleranceRange{0, true, 100, false, false, "0 to below 100 %"};
constexpr BoxRange kBoardsRange{1, true, kMostBoards, true, true, "a whole number, 1 to 1000000"};
constexpr BoxRange kSeedRange{0, true, 1e15, true, true, "a whole number, 0 to 1E15"};
constexpr BoxRange kPercentRange{0, true, 100, true, false, "0 to 100, separated by commas"};

// The parts of a text split at commas, semicolons and blanks, empty parts dropped.
std::vector<std::string> Items(const std::string& text) {
  std::vector<std::string> items(1);
  for (char c : text) {
    if (c == ',' || c == ';' || c == ' ' || c == '\t') {
      if (!items.back().empty()) items.emplace_back();
    } else {
      items.back().push_back(c);
    }
  }
  if (items.back().empty()) items.pop_back();
  return items;
}

}  // namespace

ComponentsEntries InitialEntries(const Workspace& workspace) {
  ComponentsEntries entries;
  const double hertz = DefaultQHertz(workspace);
  if (hertz > 0 && std::isfinite(hertz)) entries.QHertz = FrequencyBoxText(hertz);
  for (const PartReference& part : PartsOf(workspace.Circuit.Elements)) {
    entries.Parts.push_back({part.Element, part.Inductance(), part.Name, "", ""});
  }
  return entries;
}

ComponentsReading ReadComponents(const ComponentsEntries& e, const DesignMask& designMask) {
  ComponentsReading reading;
  const auto read = [&reading](std::string_view caption, const std::string& text, NumberUnit unit,
                               const BoxRange& range) -> std::optional<double> {
    BoxReading box = ReadBox(caption, text, unit, range);
    if (box.Problem && !reading.Problem) reading.Problem = std::move(box.Problem);
    return box.Value;
  };

  PartQ& q = reading.Parts.Q;
  q.Inductors = read("Inductor Q", e.InductorQ, NumberUnit::None, kQRange).value_or(0);
  q.Capacitors = read("Capacitor Q", e.CapacitorQ, NumberUnit::None, kQRange).value_or(0);
  const std::optional<double> at = read("at", e.QHertz, NumberUnit::Hertz, FrequencyRange());

  PartTolerances& tolerances = reading.Settings.Tolerances;
  tolerances.Inductors =
      read("Inductors +-%", e.InductorTolerance, NumberUnit::None, kToleranceRange).value_or(0) /
      100;
  tolerances.Capacitors =
      read("Capacitors +-%", e.CapacitorTolerance, NumberUnit::None, kToleranceRange).value_or(0) /
      100;
  tolerances.Distribution =
      e.Gaussian ? ToleranceDistribution::Gaussian : ToleranceDistribution::Uniform;

  for (const PartEntry& part : e.Parts) {
    if (const auto own = read("Q of " + part.Name, part.Q, NumberUnit::None, kQRange)) {
      (part.Inductance ? q.InductorsPerElement : q.CapacitorsPerElement)[part.Element] = *own;
    }
    if (const auto own = read("Tolerance of " + part.Name + " +-%", part.Tolerance,
                              NumberUnit::None, kToleranceRange)) {
      tolerances.PerElement[part.Element] = *own / 100;
    }
  }
  if (reading.Problem) return reading;

  if (!q.Lossless() && !at) {
    reading.Problem = BoxMessage("at", e.QHertz, "empty: a Q holds at a frequency");
    return reading;
  }
  q.ReferenceHertz = at.value_or(0);
  if (auto problem = PartQProblem(q)) {
    reading.Problem = std::move(problem);
    return reading;
  }

  if (e.Series != "None") {
    reading.Parts.Series = SeriesOfName(e.Series);
    if (!reading.Parts.Series) {
      reading.Problem = BoxMessage("Standard values", e.Series, "None, E6 to E192");
      return reading;
    }
  }

  MonteCarloSettings& settings = reading.Settings;
  settings.Boards = static_cast<int>(
      read("Boards", e.Boards, NumberUnit::None, kBoardsRange).value_or(settings.Boards));
  if (e.Boards.find_first_not_of(" \t") == std::string::npos) {
    reading.Problem = BoxMessage("Boards", e.Boards, kBoardsRange.Words);
  }
  settings.Seed =
      static_cast<std::uint64_t>(read("Seed", e.Seed, NumberUnit::None, kSeedRange).value_or(1));
  settings.Percentiles.clear();
  for (const std::string& item : Items(e.Percentiles)) {
    if (const auto percent = read("Percentiles", item, NumberUnit::None, kPercentRange)) {
      settings.Percentiles.push_back(*percent);
    }
  }
  if (settings.Percentiles.empty() && !reading.Problem) {
    reading.Problem = BoxMessage("Percentiles", e.Percentiles, kPercentRange.Words);
  }
  if (reading.Problem) return reading;

  if (e.DesignsMask && !designMask.Empty()) {
    reading.Mask = designMask;
  } else {
    TypedMaskReading typed = ReadTypedMask(e.Typed);
    if (!typed.Mask) {
      reading.Problem = std::move(typed.Problem);
      return reading;
    }
    reading.Mask = std::move(*typed.Mask);
  }
  return reading;
}

std::string FrequencyBoxText(double hertz) {
  return FrequencyText(hertz, "");
}

std::string YieldText(const MonteCarloResult& result) {
  if (!result.Yield) return "No mask: no yield";
  const YieldEstimate& y = *result.Yield;
  return "Yield " + FormatOneDecimal(100 * y.Fraction) + " % of " + PlainNumber(y.Boards) +
         " boards (95 % interval " + FormatOneDecimal(100 * y.Low) + " % to " +
         FormatOneDecimal(100 * y.High) + " %)";
}

std::string FrequencyLabel(double hertz) {
  std::string text = FrequencyBoxText(hertz);
  // "1.2GHz" reads better in a table as "1.2 GHz".
  const std::size_t unit = text.find_first_of("GMkH");
  if (unit != std::string::npos) text.insert(unit, " ");
  return text;
}

std::string DecibelCell(double db) {
  if (!std::isfinite(db)) return "-";
  // Adding 0 turns a rounded -0 into 0.
  return FormatTwoToFourDecimals(std::round(db * 100) / 100 + 0.0);
}

}  // namespace qelmor
