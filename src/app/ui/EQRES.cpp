#include "app/ui/EQRES.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/ui/WidgetNames.h"

EQRES::EQRES(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  using qelmor::Named;
  setObjectName(QStringLiteral("EQRES"));
  setWindowTitle(QStringLiteral("QELMOR FILTER SYNTHESIZER"));

  Label1 =
      Named(new QLabel(QStringLiteral(" Since the SOURCE equals the LOAD resistance, you"), this),
            "Label1");
  Label2 = Named(
      new QLabel(
          QStringLiteral(" may choose the leading element in the low pass         prototype."),
          this),
      "Label2");

  Frame1 = Named(new QGroupBox(QStringLiteral("Choose..."), this), "Frame1");
  Series_Inductor_Option =
      Named(new QRadioButton(QStringLiteral("SERIES INDUCTOR"), Frame1), "Series_Inductor_Option");
  Parallel_Capacitor_Option = Named(new QRadioButton(QStringLiteral("PARALLEL CAPACITOR"), Frame1),
                                    "Parallel_Capacitor_Option");
  auto* options = new QVBoxLayout(Frame1);
  options->addWidget(Series_Inductor_Option);
  options->addWidget(Parallel_Capacitor_Option);

  OK_EQRES = Named(new QPushButton(QStringLiteral("OK"), this), "OK_EQRES");
  OK_EQRES->setDefault(true);
  OK_EQRES->setMinimumWidth(96);

  auto* frameAndButton = new QHBoxLayout;
  frameAndButton->addWidget(Frame1, 1);
  frameAndButton->addWidget(OK_EQRES, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setSpacing(2);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addSpacing(8);
  layout->addLayout(frameAndButton);

  connect(Series_Inductor_Option, &QRadioButton::clicked, this, [this] { chosen_ = 1; });
  connect(Parallel_Capacitor_Option, &QRadioButton::clicked, this, [this] { chosen_ = 2; });
  connect(OK_EQRES, &QPushButton::clicked, this, &EQRES::OkClicked);
}

int EQRES::Choose() {
  chosen_ = 0;
  closedByFrame_ = false;
  exec();
  return chosen_;
}

void EQRES::OkClicked() {
  chosen_ = Series_Inductor_Option->isChecked() ? 1 : 2;
  // Hiding ends the modal showing and keeps the selection for the next one.
  hide();
}

void EQRES::reject() {
  closedByFrame_ = true;
  QDialog::reject();
}
