#include "prototype/ui/ChebyBW.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/ui/WidgetNames.h"

ChebyBW::ChebyBW(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  using qelmor::Named;
  setObjectName(QStringLiteral("ChebyBW"));
  setWindowTitle(QStringLiteral("Chebyshev Filters"));

  const qelmor::RippleAnswer initial;
  Label1 =
      Named(new QLabel(QStringLiteral("Please enter the maximum pass band ripple in dB..."), this),
            "Label1");
  RippleTxtBox =
      Named(new QLineEdit(QString::fromStdString(initial.RippleText), this), "RippleTxtBox");
  RippleTxtBox->setMaximumWidth(120);
  Label1->setBuddy(RippleTxtBox);

  Frame2 = Named(
      new QGroupBox(QStringLiteral("Please select how Chebyshev design will be specified "), this),
      "Frame2");
  RippleBandOptBtn =
      Named(new QRadioButton(QStringLiteral("Design in terms of Ripple band frequency"), Frame2),
            "RippleBandOptBtn");
  Three3dBbandOptBtn =
      Named(new QRadioButton(QStringLiteral("Design in terms of 3dB frequency"), Frame2),
            "Three3dBbandOptBtn");
  RippleBandOptBtn->setChecked(initial.RippleBandMode);
  Three3dBbandOptBtn->setChecked(!initial.RippleBandMode);
  auto* options = new QVBoxLayout(Frame2);
  options->addWidget(RippleBandOptBtn);
  options->addWidget(Three3dBbandOptBtn);

  OK_BTN = Named(new QPushButton(QStringLiteral("&OK "), this), "OK_BTN");
  CLOSE_BTN = Named(new QPushButton(QStringLiteral("&Close"), this), "CLOSE_BTN");
  OK_BTN->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK_BTN);
  buttons->addWidget(CLOSE_BTN);

  auto* ripple = new QHBoxLayout;
  ripple->addWidget(Label1);
  ripple->addWidget(RippleTxtBox);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(ripple);
  layout->addWidget(Frame2);
  layout->addLayout(buttons);

  // Both buttons only hide the dialog, which keeps its contents; hiding ends the showing.
  connect(OK_BTN, &QPushButton::clicked, this, &QWidget::hide);
  connect(CLOSE_BTN, &QPushButton::clicked, this, &QWidget::hide);
}

qelmor::RippleAnswer ChebyBW::Ask() {
  closedByFrame_ = false;
  RippleTxtBox->selectAll();
  RippleTxtBox->setFocus();
  exec();
  return Contents();
}

qelmor::RippleAnswer ChebyBW::Contents() const {
  return {RippleTxtBox->text().toStdString(), RippleBandOptBtn->isChecked()};
}

void ChebyBW::reject() {
  closedByFrame_ = true;
  QDialog::reject();
}
