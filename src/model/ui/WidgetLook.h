// What the windows share in how they show things: the netlist face, the palette's colours and
// the word lists whose typed words the core compares exactly.
#pragma once

#include <QColor>
#include <QFont>
#include <span>
#include <string>
#include <string_view>

#include "model/Palette.h"

class QComboBox;
class QWidget;

namespace qelmor {

// Netlist columns line up only in a fixed-pitch face.
QFont NetlistFont();

QColor ToQColor(const RgbColour& colour);

// An editable list whose typed word stays as typed: no completer corrects its case and Enter
// does not add it to the list. Filled with the words, in their order.
QComboBox* WordCombo(QWidget* parent, const char* name, std::span<const std::string_view> words);

// Selects the entry of the text when the list has one, and shows the text in the field.
void ShowComboText(QComboBox* combo, const std::string& text);

}  // namespace qelmor
