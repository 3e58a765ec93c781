#include "model/ui/WidgetLook.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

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

QPlainTextEdit* DesignerTextBox(QWidget* parent, const char* name, int columns, int lines) {
  auto* box = Named(new QPlainTextEdit(parent), name);
  box->setFont(NetlistFont());
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setReadOnly(true);
  const QFontMetrics metrics(box->font());
  const int margins = 2 * (box->frameWidth() + static_cast<int>(box->document()->documentMargin()));
  box->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * columns + margins +
                          box->verticalScrollBar()->sizeHint().width(),
                      metrics.lineSpacing() * lines + margins);
  return box;
}

void UseScreenColours(QWidget* widget) {
  QPalette colours = widget->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Base, ToQColor(kScreenBackground));
    colours.setColor(group, QPalette::Text, ToQColor(kScreenForeground));
  }
  widget->setPalette(colours);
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
