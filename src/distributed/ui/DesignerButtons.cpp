#include "distributed/ui/DesignerButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "microstrip/RealizeNetwork.h"
#include "microstrip/ui/MicrostripWindow.h"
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

QPushButton* AddMicrostripButton(QDialog* window, QVBoxLayout* column, Workspace& workspace,
                                 Dialogs& dialogs) {
  auto* button = Named(new QPushButton(QStringLiteral("&Microstrip..."), window), "MicrostripBTN");
  button->setAutoDefault(false);
  // Above Close, the column's last widget.
  column->insertWidget(column->count() - 1, button);
  QObject::connect(button, &QPushButton::clicked, window, [window, &workspace, &dialogs] {
    MicrostripWindow realization(workspace, dialogs, window);
    realization.exec();
  });
  return button;
}

void ShowMicrostripButton(QPushButton* button, const Workspace& workspace, int topologyCode) {
  button->setEnabled(CanRealizeDesign(workspace, topologyCode));
}

}  // namespace qelmor
