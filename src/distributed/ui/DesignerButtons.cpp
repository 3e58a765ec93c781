#include "distributed/ui/DesignerButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ui/WidgetNames.h"

namespace qelmor {

QVBoxLayout* UpdateAndCloseButtons(QDialog* window, const QString& updateCaption,
                                   QPushButton*& update, QPushButton*& close) {
  update = Named(new QPushButton(updateCaption, window), "UpdateDesignBTN");
  close = Named(new QPushButton(QStringLiteral("&Close"), window), "CLOSE_BTN");
  // Enter in a box updates the design; it never closes the window.
  update->setDefault(true);
  close->setAutoDefault(false);
  QObject::connect(close, &QPushButton::clicked, window, &QDialog::accept);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(update);
  buttons->addWidget(close);
  return buttons;
}

}  // namespace qelmor
