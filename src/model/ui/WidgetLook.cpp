#include "model/ui/WidgetLook.h"

#include <QComboBox>
#include <QFontDatabase>

#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"

namespace qelmor {

QFont NetlistFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("Courier New"), QStringLiteral("monospace")});
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(9);
  return font;
}

QColor ToQColor(const RgbColour& colour) {
  return {colour.Red, colour.Green, colour.Blue};
}

QComboBox* WordCombo(QWidget* parent, const char* name, std::span<const std::string_view> words) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->setEditable(true);
  combo->setCompleter(nullptr);
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view word : words) combo->addItem(ToQString(word));
  return combo;
}

void ShowComboText(QComboBox* combo, const std::string& text) {
  const QString shown = ToQString(text);
  const int index = combo->findText(shown);
  if (index >= 0) combo->setCurrentIndex(index);
  combo->setEditText(shown);
}

}  // namespace qelmor
