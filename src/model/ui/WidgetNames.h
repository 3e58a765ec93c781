// Controls keep their layout names as objectName, so tests and style sheets find them.
#pragma once

#include <QObject>

namespace qelmor {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace qelmor
