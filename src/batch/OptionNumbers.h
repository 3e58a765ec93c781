// The numbers of qelmor-batch's options: a number as the boxes read it, then optionally an SI
// prefix and the option's unit word (the boxes' own reading of such numbers); the forms a
// refusal names, and the text a box or prompt in its own unit gets for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/QuantityText.h"

namespace qelmor {

// A number as an option gave it.
using OptionNumber = QuantityNumber;

// Reads an option's text; nothing when it is not a number in the option's forms. The empty
// text is kept as the empty box (a prompt's Cancel).
std::optional<OptionNumber> ReadOptionNumber(std::string_view text, NumberUnit unit);

// "a,b,c" as the numbers of its texts; an empty or refused text in the list refuses it.
std::optional<std::vector<OptionNumber>> ParseNumberList(std::string_view list, NumberUnit unit);

// The accepted forms, as a refused value's message and --help name them.
std::string NumberForms(NumberUnit unit);

// The text for a box or prompt whose unit is 10^unitPower of the base unit: the number as
// typed when it named no unit or the box's own, else its value in the box's unit. A value no
// number can hold keeps its digits with the exponent moved, for the box's check to refuse.
std::string BoxText(const OptionNumber& number, int unitPower);

// The power of ten of a frequency unit word of the boxes ("MHZ" is 6), by the words' own
// scales; nothing for another word.
std::optional<int> FrequencyUnitPower(std::string_view unitWord);
// The power of ten of an InductanceCombo entry's unit in henry ("Inductance in nH" is -9), by
// the list's own scales; nothing for another text.
std::optional<int> InductanceUnitPower(std::string_view comboText);

// The value in the base unit; nothing when no number holds it.
std::optional<double> BaseValue(const OptionNumber& number);

}  // namespace qelmor
