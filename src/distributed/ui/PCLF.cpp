#include "distributed/ui/PCLF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

#include "distributed/CoupledLineDesigner.h"
#include "distributed/ui/DesignerButtons.h"
#include "model/CircuitDescription.h"
#include "model/FrequencyWords.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetLook.h"
#include "model/ui/WidgetNames.h"

namespace {

using qelmor::Named;
using qelmor::ToQString;

// Room for the widest netlist lines (a PSPICE section line of order 30 has 79 characters)
// beside the vertical scroll bar, and a screenful of them.
constexpr int kNetlistColumns = 82;
constexpr int kNetlistLines = 24;

}  // namespace

PCLF::PCLF(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("PCLF"));
  setWindowTitle(QStringLiteral("Parallel Coupled Line Distributed Filter"));

  PCLFILT_TxtBox = qelmor::DesignerTextBox(this, "PCLFILT_TxtBox", kNetlistColumns, kNetlistLines);
  qelmor::UseScreenColours(PCLFILT_TxtBox);

  QVBoxLayout* buttons = qelmor::UpdateAndCloseButtons(
      this, QStringLiteral("&Update Filter Design"), UpdateDesignBTN, CLOSE_BTN);
  MicrostripBTN = qelmor::AddMicrostripButton(this, buttons, workspace_, dialogs_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(BuildBandEdgeFrame());
  controls->addStretch();
  controls->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PCLFILT_TxtBox, 1);
  layout->addLayout(controls);

  ShowBoxes(qelmor::OpenCoupledLineDesigner(workspace_));
  ShowWindowText();

  qelmor::ShowMicrostripButton(MicrostripBTN, workspace_, qelmor::kCoupledLineTopology);

  connect(UpdateDesignBTN, &QPushButton::clicked, this, &PCLF::UpdateDesignClicked);
}

QWidget* PCLF::BuildBandEdgeFrame() {
  Frame1 = Named(new QGroupBox(QStringLiteral("Define Filter Band Edges"), this), "Frame1");
  Label1 = Named(new QLabel(QStringLiteral("Lower Band Edge Freq "), Frame1), "Label1");
  F1_TextBox = Named(new QLineEdit(Frame1), "F1_TextBox");
  Label2 = Named(new QLabel(QStringLiteral("Upper Band Edge Freq "), Frame1), "Label2");
  F2_TextBox = Named(new QLineEdit(Frame1), "F2_TextBox");
  Label1->setBuddy(F1_TextBox);
  Label2->setBuddy(F2_TextBox);

  FreqScaleCombo = qelmor::WordCombo(Frame1, "FreqScaleCombo", qelmor::kFrequencyUnitWords);

  auto* grid = new QGridLayout(Frame1);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(F1_TextBox, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(F2_TextBox, 1, 1);
  grid->addWidget(FreqScaleCombo, 0, 2, 2, 1, Qt::AlignVCenter);
  return Frame1;
}

void PCLF::ShowBoxes(const qelmor::BandEdgeBoxes& boxes) {
  F1_TextBox->setText(ToQString(boxes.LowerText));
  F2_TextBox->setText(ToQString(boxes.UpperText));
  qelmor::ShowComboText(FreqScaleCombo, boxes.UnitText);
}

qelmor::BandEdgeBoxes PCLF::ReadBoxes() const {
  qelmor::BandEdgeBoxes boxes;
  boxes.LowerText = F1_TextBox->text().toStdString();
  boxes.UpperText = F2_TextBox->text().toStdString();
  boxes.UnitText = FreqScaleCombo->currentText().toStdString();
  return boxes;
}

void PCLF::ShowWindowText() {
  const QString text = qelmor::ToWidgetText(workspace_.Design.DesignerWindowText);
  if (PCLFILT_TxtBox->toPlainText() != text) PCLFILT_TxtBox->setPlainText(text);
}

void PCLF::UpdateDesignClicked() {
  qelmor::UpdateCoupledLineDesign(workspace_, ReadBoxes(), dialogs_);
  ShowWindowText();
  qelmor::ShowMicrostripButton(MicrostripBTN, workspace_, qelmor::kCoupledLineTopology);
}
