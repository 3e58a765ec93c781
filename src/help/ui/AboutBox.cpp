#include "help/ui/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/DesignState.h"
#include "model/Version.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  using qelmor::Named;
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("About QELMOR"));
  setAttribute(Qt::WA_DeleteOnClose);

  ProductLabel = Named(new QLabel(QStringLiteral("QELMOR"), this), "ProductLabel");
  QFont productFont = ProductLabel->font();
  productFont.setPointSizeF(productFont.pointSizeF() * 2.2);
  productFont.setBold(true);
  ProductLabel->setFont(productFont);

  VersionLabel = Named(
      new QLabel(QStringLiteral("Version ") + qelmor::ToWidgetText(std::string(qelmor::kVersion)),
                 this),
      "VersionLabel");
  DescriptionLabel = Named(
      new QLabel(QStringLiteral("Automatic synthesis of passive lumped and distributed filters,\n"
                                "with a built-in network analyzer."),
                 this),
      "DescriptionLabel");
  NoticeLabel =
      Named(new QLabel(QString::fromStdString(qelmor::NoticeText()), this), "NoticeLabel");
  for (QLabel* label : {ProductLabel, VersionLabel, DescriptionLabel, NoticeLabel}) {
    label->setAlignment(Qt::AlignHCenter);
  }

  OK_BTN = Named(new QPushButton(QStringLiteral("&OK"), this), "OK_BTN");
  OK_BTN->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK_BTN);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(24, 18, 24, 14);
  layout->addWidget(ProductLabel);
  layout->addWidget(VersionLabel);
  layout->addSpacing(10);
  layout->addWidget(DescriptionLabel);
  layout->addSpacing(10);
  layout->addWidget(NoticeLabel);
  layout->addSpacing(12);
  layout->addLayout(buttons);

  connect(OK_BTN, &QPushButton::clicked, this, &QWidget::close);
}
