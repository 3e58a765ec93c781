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
class QPlainTextEdit;
class QWidget;

namespace qelmor {

// Netlist columns line up only in a fixed-pitch face.
QFont NetlistFont();

QColor ToQColor(const RgbColour& colour);

// The text box of a designer window: notes and netlists in the netlist face, read-only (the
// design writes it again at every update; it can be selected and copied), unwrapped, both scroll
// bars always shown, and room for columns x lines characters beside the scroll bar.
QPlainTextEdit* DesignerTextBox(QWidget* parent, const char* name, int columns, int lines);

// White on blue, the colours of the analyzer's screen, in the active and inactive window.
void UseScreenColours(QWidget* widget);

// An editable list whose typed word stays as typed: no completer corrects its case and Enter
// does not add it to the list. Filled with the words, in their order.
QComboBox* WordCombo(QWidget* parent, const char* name, std::span<const std::string_view> words);

// Selects the entry of the text when the list has one, and shows the text in the field.
void ShowComboText(QComboBox* combo, const std::string& text);

}  // namespace qelmor
