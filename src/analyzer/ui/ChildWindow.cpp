#include "analyzer/ui/ChildWindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "model/ui/WidgetNames.h"

namespace qelmor {

QMenuBar* OwnMenuBar(QWidget* window) {
  auto* bar = Named(new QMenuBar(window), "menuBar");
  bar->setFont(QApplication::font(bar));
  return bar;
}

void CloseChildWindow(QWidget* window) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->close();
  } else {
    window->close();
  }
}

}  // namespace qelmor
