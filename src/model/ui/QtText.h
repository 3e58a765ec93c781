// Texts between the core (UTF-8, lines ending in "\r\n") and Qt widgets (lines ending in "\n").
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qelmor {

// A one-line core text (UTF-8) as a widget shows it.
QString ToQString(std::string_view text);

// A core text as a widget shows it: every "\r\n" becomes one line break.
QString ToWidgetText(const std::string& text);

// What the user typed into a multi-line box, with the core's "\r\n" line ends.
std::string FromWidgetText(const QString& text);

}  // namespace qelmor
