/*
 * Moves the inductances and capacitances of an element list to a standard series and writes the
 * text that tells what moved. RoundNetwork works on a copy, while RoundingReport starts from the
 * unrounded list and rounds one value at a time, so it must be given the design and not the result
 * of RoundNetwork. The report's values go through PrefixedValue, which takes its SI prefix from
 * the table below by the power of ten.
 */
#include "parts/RoundedParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/NumberText.h"
#include "parts/Sensitivity.h"

namespace qelmor {

namespace {

// The SI prefixes from 10^-18 up, one every third power.
constexpr std::array<std::string_view, 11> kPrefixes{"a", "f", "p", "n", "u", "m",
                                                     "",  "k", "M", "G", "T"};
constexpr int kLowestPower = -18;

// The division drops the remainder and the clamp holds both ends: -9 gives index 3 ("n"), 0 gives
// 6 (no prefix), and 15 would give 11 but is held at 10 ("T").
int PrefixIndex(int power) {
  return std::min(std::max((power - kLowestPower) / 3, 0), static_cast<int>(kPrefixes.size()) - 1);
}

bool IsLine(ElementKind kind) {
  return kind == ElementKind::Line || kind == ElementKind::CoupledLineSection;
}

// The change from `was` to `now` in percent with two decimals and its sign: "+1.80 %".
std::string PercentChange(double was, double now) {
  // Rounds in hundredths of a percent: 4.617 to 4.7 gives 179.8, then 180, then 1.80. Adding 0.0
  // turns a rounded -0 into +0, which keeps a minus sign off a change too small to show.
  const double percent = std::round((now / was - 1) * 10000) / 100 + 0.0;
  return (percent > 0 ? "+" : "") + FormatTwoToFourDecimals(percent) + " %";
}

}  // namespace

Network RoundNetwork(const Network& network, ESeries series) {
  Network rounded = network;
  for (NetworkElement& element : rounded) {
    if (IsLine(element.Kind)) continue;
    for (double* value : {&element.Henry, &element.Farad, &element.Henry2, &element.Farad2}) {
      *value = RoundToSeries(*value, series);
    }
  }
  return rounded;
}

std::string_view EngineeringPrefix(int power) {
  return kPrefixes[static_cast<std::size_t>(PrefixIndex(power))];
}

std::string PrefixedValue(double value, std::string_view unit) {
  // Zero and the non-finite values leave here because the logarithm below has no finite result for
  // them.
  if (!std::isfinite(value) || value == 0) return PlainNumber(value) + " " + std::string(unit);
  // Four significant digits first, so that 999.96 moves on to the next prefix as 1.
  const int digits = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const double scale = std::pow(10.0, 3 - digits);
  const double kept = std::round(value * scale) / scale;
  // Floors to a multiple of three, also below zero: 4.7E-11 has the logarithm -10.3, which goes
  // down to -12, and so reads as 47 with "p".
  const int power = static_cast<int>(std::floor(std::log10(std::fabs(kept)) / 3)) * 3;
  const int index = PrefixIndex(power);
  // The divisor follows the clamped index, so past the table's end the mantissa grows instead:
  // 1E15 keeps "T" with a mantissa of 1000.
  const int used = kLowestPower + 3 * index;
  double mantissa = kept / std::pow(10.0, used);
  // Four significant digits again, clearing the last bits the division leaves.
  if (mantissa != 0) {
    const int mantissaDigits = static_cast<int>(std::floor(std::log10(std::fabs(mantissa))));
    const double mantissaScale = std::pow(10.0, 3 - mantissaDigits);
    mantissa = std::round(mantissa * mantissaScale) / mantissaScale;
  }
  return PlainNumber(mantissa) + " " + std::string(kPrefixes[static_cast<std::size_t>(index)]) +
         std::string(unit);
}

std::string RoundingReport(const Network& network, ESeries series) {
  const std::string name(SeriesName(series));
  const std::vector<PartReference> parts = PartsOf(network);
  if (parts.empty()) return "No inductance or capacitance to round to " + name + ".\r\n";
  std::string changes;
  int standard = 0;
  for (const PartReference& part : parts) {
    const double was = PartValue(network[static_cast<std::size_t>(part.Element)], part.Value);
    if (!std::isfinite(was)) continue;
    const double now = RoundToSeries(was, series);
    if (now == was) {
      ++standard;
      continue;
    }
    const std::string_view unit = part.Unit();
    changes += "  " + part.Name + " " + PrefixedValue(now, unit) + " (was " +
               PrefixedValue(was, unit) + ", " + PercentChange(was, now) + ")\r\n";
  }
  std::string text = "Values rounded to " + name + ":\r\n" + changes;
  if (changes.empty())
    text += "  none: every value is in " + name + " already\r\n";
  else if (standard > 0)
    text += "  " + PlainNumber(standard) + (standard == 1 ? " value was" : " values were") +
            " in " + name + " already\r\n";
  return text;
}

}  // namespace qelmor
