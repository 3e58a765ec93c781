// Numbers that carry an SI prefix and the unit word of their quantity ("1GHz", "100meg",
// "2.2nH", "1k"): one reading for the boxes and prompts of the windows and for the options of
// qelmor-batch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qelmor {

// What may follow a number.
enum class NumberUnit {
  None,     // nothing: orders, counts, prototype values, plot values
  Hertz,    // an SI prefix, "Hz" or both
  Ohm,      // an SI prefix, "ohm" or both
  Henry,    // an SI prefix, "H" or both
  Farad,    // an SI prefix, "F" or both; "f" alone is femto, as SPICE reads it
  Decibel,  // "dB", no prefix
  Second,   // an SI prefix, "s" or both
};

// "Hz", "ohm", "H", "F", "dB", "s"; empty for None. The word is matched in any case (but for a
// lone "f", which is femto).
std::string_view UnitWord(NumberUnit unit);

// A number split into its digits and what followed them.
struct QuantityNumber {
  std::string Typed;  // the number without its prefix and unit word, as typed ("1.33", "-2E9")
  // A prefix or the unit word was given: the value is Typed x 10^Power of the base unit (Hz,
  // ohm, H), whatever unit the box has. Otherwise it is in the box's own unit.
  bool Absolute = false;
  int Power = 0;
};

// Reads the whole text as a number of the leading-number grammar followed by nothing or one of
// the unit's forms: an optional prefix (T G M k K m u n p f and the micro signs, case-sensitive,
// and "meg" in any case, read before "m") then optionally the unit word. Nothing when the text
// is not of these forms; the empty text gives an empty Typed.
std::optional<QuantityNumber> ReadQuantity(std::string_view text, NumberUnit unit);

// The value in the unit 10^unitPower of the base unit (a number that named no unit is taken
// in that unit already); nothing when Typed is empty or no finite double holds the value.
std::optional<double> QuantityValue(const QuantityNumber& number, int unitPower);

// The typed digits with the exponent moved into the unit 10^unitPower ("1.5GHz" in MHz gives
// "1.5E3"), exact even where no double holds the value.
std::string QuantityDigits(const QuantityNumber& number, int unitPower);

// The power of ten of a unit's scale (1E6 gives 6); nothing for a scale that is not positive
// and finite.
std::optional<int> ScalePower(double scale);

// How a box or prompt reads a number of a quantity in its unit of `unitScale` base units (a
// power of ten: 1E6 for a box in MHz, 1E-9 for one in nH). Blanks are removed first; a number
// followed by exactly one of the unit's forms that names a prefix or the unit word is converted
// into the box's unit ("1GHz" in a MHz box reads 1000), a value past the range of a double
// reading 0. Every other text reads as LeadingNumber reads it: a plain number as it is, a
// number followed by anything else with the rest ignored.
double LeadingQuantity(std::string_view text, NumberUnit unit, double unitScale);

}  // namespace qelmor
