#include "lumped/ui/TopCBP.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string>
#include <string_view>

#include "lumped/DesignerRules.h"
#include "model/FrequencyWords.h"
#include "model/NumberText.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetLook.h"
#include "model/ui/WidgetNames.h"

namespace {

using qelmor::Named;
using qelmor::ShowComboText;
using qelmor::WordCombo;

// Room in the text box for the widest netlist lines and a screenful of them.
constexpr int kTextColumns = 72;
constexpr int kTextLines = 30;

}  // namespace

TopCBP::TopCBP(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("TopCBP"));
  setWindowTitle(QStringLiteral("Top-C Coupled Band Pass Filter - Interactive Design Window"));

  const qelmor::TopCEntries entries = qelmor::OpenTopCDesigner(workspace_);
  order_ = qelmor::DesignerOrder(workspace_.Design);

  // Band edges and the unit they are typed in.
  Frame1 = Named(new QGroupBox(QStringLiteral("Define Filter Band Edges"), this), "Frame1");
  Label1 = Named(new QLabel(QStringLiteral("Lower Band Edge Freq "), Frame1), "Label1");
  Label2 = Named(new QLabel(QStringLiteral("Upper Band Edge Freq "), Frame1), "Label2");
  F1_TextBox =
      Named(new QLineEdit(QString::fromStdString(entries.Band.LowerText), Frame1), "F1_TextBox");
  F2_TextBox =
      Named(new QLineEdit(QString::fromStdString(entries.Band.UpperText), Frame1), "F2_TextBox");
  // Room for a band edge typed in hertz, such as 1000000000.
  const int edgeWidth =
      F1_TextBox->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000"));
  F1_TextBox->setMinimumWidth(edgeWidth);
  F2_TextBox->setMinimumWidth(edgeWidth);
  Label1->setBuddy(F1_TextBox);
  Label2->setBuddy(F2_TextBox);
  FreqScaleCombo = WordCombo(Frame1, "FreqScaleCombo", qelmor::kFrequencyUnitWords);
  ShowComboText(FreqScaleCombo, entries.Band.UnitText);
  auto* band = new QGridLayout(Frame1);
  band->addWidget(Label1, 0, 0);
  band->addWidget(F1_TextBox, 0, 1);
  band->addWidget(Label2, 1, 0);
  band->addWidget(F2_TextBox, 1, 1);
  band->addWidget(FreqScaleCombo, 0, 2, 2, 1, Qt::AlignVCenter);
  band->setColumnStretch(1, 1);

  // The nodal inductances and their unit.
  Frame2 = Named(new QGroupBox(QStringLiteral("Enter Nodal Inductors"), this), "Frame2");
  InductanceCombo = WordCombo(Frame2, "InductanceCombo", qelmor::kInductanceChoices);
  ShowComboText(InductanceCombo, entries.InductanceText);
  auto* inductors = new QVBoxLayout(Frame2);
  inductors->addWidget(InductanceCombo);
  auto* boxes = new QGridLayout;
  constexpr int kRows = qelmor::kTopCInductorBoxes / 2;
  for (int k = 1; k <= qelmor::kTopCInductorBoxes; ++k) {
    const std::string name = "Ls" + qelmor::PlainNumber(k);
    Ls[k - 1] = Named(new QLabel(QString::fromStdString(name + "="), Frame2), name.c_str());
    LsTxt[k - 1] =
        Named(new QLineEdit(QString::fromStdString(entries.InductorTexts[k - 1]), Frame2),
              (name + "Txt").c_str());
    Ls[k - 1]->setBuddy(LsTxt[k - 1]);
    Ls[k - 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int row = (k - 1) % kRows;
    const int column = 2 * ((k - 1) / kRows);
    boxes->addWidget(Ls[k - 1], row, column);
    boxes->addWidget(LsTxt[k - 1], row, column + 1);
  }
  boxes->setColumnStretch(1, 1);
  boxes->setColumnStretch(3, 1);
  inductors->addLayout(boxes);
  ExtraResonatorsLabel = Named(
      new QLabel(QString::fromStdString(qelmor::ExtraResonatorsText(entries, order_)), Frame2),
      "ExtraResonatorsLabel");
  inductors->addWidget(ExtraResonatorsLabel);

  // The two options for the inductances.
  Frame3 = Named(new QGroupBox(QStringLiteral("Select Shunt Inductor Option"), this), "Frame3");
  EquateInductors =
      Named(new QRadioButton(QStringLiteral("Equate inductors to Ls1"), Frame3), "EquateInductors");
  SetInductors =
      Named(new QRadioButton(QStringLiteral("Set inductors individually"), Frame3), "SetInductors");
  EquateInductors->setChecked(entries.EquateInductors);
  SetInductors->setChecked(!entries.EquateInductors);
  auto* options = new QVBoxLayout(Frame3);
  options->addWidget(EquateInductors);
  options->addWidget(SetInductors);

  // The impedance level of the first resonator at the centre frequency.
  Frame4 = Named(new QGroupBox(QStringLiteral("Nodal Impedance Level @ fo"), this), "Frame4");
  Label3 = Named(new QLabel(QStringLiteral("WoLs1="), Frame4), "Label3");
  NodeImpedTxt = Named(new QLineEdit(QString::fromStdString(qelmor::NodeImpedanceText(
                                         entries, workspace_.Circuit.FrequencyScale,
                                         workspace_.Circuit.InductanceScale)),
                                     Frame4),
                       "NodeImpedTxt");
  NodeImpedTxt->setReadOnly(true);
  Label4 = Named(new QLabel(QStringLiteral("Ohms"), Frame4), "Label4");
  auto* impedance = new QHBoxLayout(Frame4);
  impedance->addWidget(Label3);
  impedance->addWidget(NodeImpedTxt, 1);
  impedance->addWidget(Label4);

  UpDate_Ckt_cmd =
      Named(new QPushButton(QStringLiteral("Update Filter Design"), this), "UpDate_Ckt_cmd");
  ExitTopCBPF =
      Named(new QPushButton(QStringLiteral("Exit Interactive Mode"), this), "ExitTopCBPF");
  UpDate_Ckt_cmd->setDefault(true);
  QFont commandFont = UpDate_Ckt_cmd->font();
  commandFont.setBold(true);
  UpDate_Ckt_cmd->setFont(commandFont);
  ExitTopCBPF->setFont(commandFont);
  auto* commands = new QVBoxLayout;
  commands->addWidget(UpDate_Ckt_cmd);
  commands->addWidget(ExitTopCBPF);

  // The netlist the user saves is the design window's report box; this one only shows it.
  CKTtextbox = qelmor::DesignerTextBox(this, "CKTtextbox", kTextColumns, kTextLines);

  auto* controls = new QVBoxLayout;
  controls->addWidget(Frame1);
  controls->addWidget(Frame2);
  controls->addWidget(Frame3);
  controls->addWidget(Frame4);
  controls->addStretch(1);
  controls->addLayout(commands);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(CKTtextbox, 1);

  ShowInductorBoxes(entries);
  ShowWindowText();

  connect(EquateInductors, &QRadioButton::clicked, this, &TopCBP::FollowInductorOption);
  connect(SetInductors, &QRadioButton::clicked, this, &TopCBP::FollowInductorOption);
  connect(LsTxt[0], &QLineEdit::textChanged, this, &TopCBP::FollowInductorOption);
  connect(UpDate_Ckt_cmd, &QPushButton::clicked, this, &TopCBP::UpdateDesign);
  connect(ExitTopCBPF, &QPushButton::clicked, this, &QDialog::accept);
}

qelmor::TopCEntries TopCBP::Entries() const {
  qelmor::TopCEntries entries;
  entries.Band.LowerText = F1_TextBox->text().toStdString();
  entries.Band.UpperText = F2_TextBox->text().toStdString();
  entries.Band.UnitText = FreqScaleCombo->currentText().toStdString();
  entries.InductanceText = InductanceCombo->currentText().toStdString();
  for (int k = 0; k < qelmor::kTopCInductorBoxes; ++k) {
    entries.InductorTexts[k] = LsTxt[k]->text().toStdString();
  }
  entries.EquateInductors = EquateInductors->isChecked();
  return entries;
}

void TopCBP::FollowInductorOption() {
  qelmor::TopCEntries entries = Entries();
  qelmor::FollowInductorOption(entries, order_);
  for (int k = 1; k < qelmor::kTopCInductorBoxes; ++k) {
    const QString text = QString::fromStdString(entries.InductorTexts[k]);
    if (LsTxt[k]->text() != text) LsTxt[k]->setText(text);
  }
  ShowInductorBoxes(entries);
}

void TopCBP::ShowInductorBoxes(const qelmor::TopCEntries& entries) {
  const auto states = qelmor::TopCInductorBoxStates(entries, order_);
  for (int k = 0; k < qelmor::kTopCInductorBoxes; ++k) {
    Ls[k]->setVisible(states[k].Shown);
    LsTxt[k]->setVisible(states[k].Shown);
    LsTxt[k]->setEnabled(states[k].Enabled);
  }
  const std::string extra = qelmor::ExtraResonatorsText(entries, order_);
  ExtraResonatorsLabel->setText(QString::fromStdString(extra));
  ExtraResonatorsLabel->setVisible(!extra.empty());
}

void TopCBP::ShowWindowText() {
  CKTtextbox->setPlainText(qelmor::ToWidgetText(workspace_.Design.DesignerWindowText));
}

void TopCBP::UpdateDesign() {
  const qelmor::TopCUpdateResult result =
      qelmor::UpdateTopCDesignForWindow(workspace_, Entries(), dialogs_);
  if (result.NodeImpedance) NodeImpedTxt->setText(QString::fromStdString(*result.NodeImpedance));
  ShowWindowText();
}
