#include "model/ui/QtText.h"

namespace qelmor {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ToWidgetText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::string FromWidgetText(const QString& text) {
  QString typed = text;
  typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  typed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return typed.toStdString();
}

}  // namespace qelmor
