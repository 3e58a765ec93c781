#include "microstrip/SubstrateEntries.h"

#include <cmath>
#include <string>

#include "microstrip/DimensionText.h"
#include "model/NumberText.h"

namespace qelmor {
namespace {

// The range of one quantity and how its message names it.
struct Quantity {
  const char* Name;
  double Lowest;
  double Highest;
};

constexpr Quantity kPermittivity{"The relative permittivity er", 1, 30};
constexpr Quantity kHeight{"The height h", 10e-6, 50e-3};
constexpr Quantity kLossTangent{"The loss tangent tan d", 0, 0.1};
constexpr Quantity kConductivity{"The conductivity sigma", 1e5, 1e9};
constexpr const char* kThicknessName = "The strip thickness t";

// What a refused entry of each quantity is told: what it must be, then what was typed.
std::string EntryMessage(const std::string& must, std::string_view typed) {
  if (typed.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return must + "; the entry is empty.";
  return must + "; \"" + std::string(typed) + "\" is not.";
}

std::string PermittivityMust() {
  return std::string(kPermittivity.Name) + " must be a number from 1 to 30";
}
std::string HeightMust() {
  return std::string(kHeight.Name) + " must be a length from " + LengthText(kHeight.Lowest) +
         " to " + LengthText(kHeight.Highest) + " (in mm when it has no unit)";
}
std::string ThicknessMust(double height) {
  return std::string(kThicknessName) +
         " must be a length from 0 to the height h = " + LengthText(height) +
         " (in um when it has no unit)";
}
std::string LossTangentMust() {
  return std::string(kLossTangent.Name) + " must be a number from 0 to 0.1";
}
std::string ConductivityMust() {
  return std::string(kConductivity.Name) + " must be a number from 1E+05 to 1E+09 S/m";
}

std::string Packed(std::string_view text) {
  std::string packed;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed.push_back(c);
  }
  return packed;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The leading number of a packed text and what follows it; nothing when the text does not
// start with a number or its digits give no finite double.
struct SplitNumber {
  double Value = 0;
  std::string Rest;
};
std::optional<SplitNumber> Split(const std::string& packed) {
  const std::size_t length = LeadingNumberLength(packed);
  if (length == 0) return std::nullopt;
  const std::string digits = packed.substr(0, length);
  const double value = LeadingNumber(digits);
  // LeadingNumber reads 0 for digits past the range of a double.
  const std::size_t exponent = digits.find_first_of("eE");
  if (value == 0 && digits.substr(0, exponent).find_first_of("123456789") != std::string::npos)
    return std::nullopt;
  return SplitNumber{value, packed.substr(length)};
}

bool Within(double value, double lowest, double highest) {
  // A bound typed in another unit may land an ulp beyond it.
  const double slack = 1e-12;
  return std::isfinite(value) && value >= lowest - slack * std::fabs(lowest) &&
         value <= highest + slack * std::fabs(highest);
}

// A plain number, or with `unitWord` after it when one is allowed.
std::optional<double> ReadPlain(std::string_view text, std::string_view unitWord = {}) {
  const auto split = Split(Packed(text));
  if (!split) return std::nullopt;
  if (!split->Rest.empty() && (unitWord.empty() || Lower(split->Rest) != unitWord))
    return std::nullopt;
  return split->Value;
}

// A length in metres: mm, um (or with a micro sign), mil or m after the number, or none for
// `defaultScale`.
std::optional<double> ReadLength(std::string_view text, double defaultScale) {
  const auto split = Split(Packed(text));
  if (!split) return std::nullopt;
  const std::string unit = Lower(split->Rest);
  double scale = 0;
  if (unit.empty())
    scale = defaultScale;
  else if (unit == "mm")
    scale = 1e-3;
  else if (unit == "um" || unit == "\xC2\xB5m" || unit == "\xCE\xBCm")
    scale = 1e-6;
  else if (unit == "mil")
    scale = 25.4e-6;
  else if (unit == "m")
    scale = 1;
  else
    return std::nullopt;
  const double metres = split->Value * scale;
  if (!std::isfinite(metres)) return std::nullopt;
  return metres;
}

// The conductivity in the boxes' form, "5.8E+07".
std::string ExponentText(double value) {
  if (!(std::isfinite(value) && value > 0)) return PlainNumber(value);
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  std::string mantissa = PlainNumber(value / std::pow(10.0, exponent));
  if (mantissa == "10") {
    mantissa = "1";
    ++exponent;
  }
  const int magnitude = exponent < 0 ? -exponent : exponent;
  return mantissa + (exponent < 0 ? "E-" : "E+") + (magnitude < 10 ? "0" : "") +
         PlainNumber(magnitude);
}

SubstrateReading Refused(std::string message) {
  return {std::nullopt, std::move(message)};
}

const char* const kOptionForm =
    "give key=value pairs separated by commas, such as er=4.4,h=1.6mm,t=35um,tand=0.02";

}  // namespace

SubstrateReading ReadSubstrate(const SubstrateEntries& entries) {
  Substrate board;
  const auto er = ReadPlain(entries.Permittivity);
  if (!er || !Within(*er, kPermittivity.Lowest, kPermittivity.Highest))
    return Refused(EntryMessage(PermittivityMust(), entries.Permittivity));
  board.RelativePermittivity = *er;

  const auto h = ReadLength(entries.Height, 1e-3);
  if (!h || !Within(*h, kHeight.Lowest, kHeight.Highest))
    return Refused(EntryMessage(HeightMust(), entries.Height));
  board.HeightMetres = *h;

  const auto t = ReadLength(entries.Thickness, 1e-6);
  if (!t || !Within(*t, 0, *h)) return Refused(EntryMessage(ThicknessMust(*h), entries.Thickness));
  board.ThicknessMetres = std::fmax(*t, 0.0);

  const auto tand = ReadPlain(entries.LossTangent);
  if (!tand || !Within(*tand, kLossTangent.Lowest, kLossTangent.Highest))
    return Refused(EntryMessage(LossTangentMust(), entries.LossTangent));
  board.LossTangent = std::fmax(*tand, 0.0);

  const auto sigma = ReadPlain(entries.Conductivity, "s/m");
  if (!sigma || !Within(*sigma, kConductivity.Lowest, kConductivity.Highest))
    return Refused(EntryMessage(ConductivityMust(), entries.Conductivity));
  board.Conductivity = *sigma;
  return {board, {}};
}

SubstrateEntries EntriesOf(const Substrate& board) {
  return {PlainNumber(board.RelativePermittivity), PlainNumber(board.HeightMetres * 1e3),
          PlainNumber(board.ThicknessMetres * 1e6), PlainNumber(board.LossTangent),
          ExponentText(board.Conductivity)};
}

SubstrateReading ReadSubstrateOption(std::string_view text) {
  SubstrateEntries entries;
  bool seen[5] = {};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view piece = text.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::string packed = Packed(piece);
    if (packed.empty())
      return Refused("The substrate option has an empty entry: " + std::string(kOptionForm) + ".");
    const std::size_t equals = packed.find('=');
    if (equals == std::string::npos) {
      return Refused("\"" + packed +
                     "\" in the substrate option is not a key=value pair: " + kOptionForm + ".");
    }
    const std::string key = Lower(packed.substr(0, equals));
    const std::string value = packed.substr(equals + 1);
    static constexpr const char* kKeys[5] = {"er", "h", "t", "tand", "sigma"};
    int index = -1;
    for (int k = 0; k < 5; ++k) {
      if (key == kKeys[k]) index = k;
    }
    if (index < 0) {
      return Refused("Unknown substrate key \"" + packed.substr(0, equals) +
                     "\": the keys are er, h, t, tand and sigma.");
    }
    if (seen[index]) return Refused("The substrate key \"" + key + "\" is given twice.");
    seen[index] = true;
    if (value.empty()) return Refused("The substrate key \"" + key + "\" has no value.");
    std::string* const fields[5] = {&entries.Permittivity, &entries.Height, &entries.Thickness,
                                    &entries.LossTangent, &entries.Conductivity};
    *fields[index] = value;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ReadSubstrate(entries);
}

// Datasheet design values. The alumina carries thin-film gold, 3 um thick.
const std::array<SubstratePreset, 5> kSubstratePresets{{
    {"FR4", {4.4, 1.6e-3, 35e-6, 0.02, 5.8e7}},
    {"RO4003C", {3.55, 0.813e-3, 35e-6, 0.0027, 5.8e7}},
    {"RO4350B", {3.66, 0.762e-3, 35e-6, 0.0037, 5.8e7}},
    {"PTFE woven glass", {2.2, 0.787e-3, 35e-6, 0.0009, 5.8e7}},
    {"Alumina 99.6 %", {9.8, 0.635e-3, 3e-6, 0.0001, 4.1e7}},
}};

}  // namespace qelmor
