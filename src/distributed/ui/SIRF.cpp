#include "distributed/ui/SIRF.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

// The widest number a result label shows in its usual range, in "####0.00####".
constexpr const char* kWidestResult = "00000.000000";

// The decoration of the properties frame: one resonator drawn as a strip line seen from above,
// two end sections Z2 of length Theta about a centre section Z1 of length 2*Theta. A low
// impedance is a wide strip, so a type-I resonator (Z2 < Z1) has wide ends about a narrow
// centre and a type-II resonator (Z2 > Z1) a narrow pair of ends about a wide centre.
class ResonatorSketch : public QWidget {
 public:
  ResonatorSketch(bool wideEnds, QWidget* parent) : QWidget(parent), wideEnds_(wideEnds) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics = fontMetrics();
    return {8 * metrics.horizontalAdvance(QStringLiteral("Theta")),
            kMargin + metrics.height() + kGap + WideHeight() + kGap + kTick + metrics.height() +
                kMargin};
  }

  QSize minimumSizeHint() const override {
    const QFontMetrics metrics = fontMetrics();
    // Each end section holds "Theta", the centre "2*Theta", with room beside them.
    return {4 * (metrics.horizontalAdvance(QStringLiteral("Theta")) + kGap) + 2 * kMargin,
            sizeHint().height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor strip = palette().color(QPalette::Mid);

    // Lengths Theta : 2*Theta : Theta, the widest strip centred under the impedance labels.
    const int left = kMargin;
    const int length = width() - 2 * kMargin;
    const int x1 = left + length / 4;
    const int x2 = left + length - length / 4;
    const int right = left + length;
    const int wide = WideHeight();
    const int narrow = NarrowHeight();
    const int top = kMargin + metrics.height() + kGap;
    const int middle = top + wide / 2;
    const int endHeight = wideEnds_ ? wide : narrow;
    const int centreHeight = wideEnds_ ? narrow : wide;

    painter.setPen(QPen(ink, 1));
    painter.setBrush(strip);
    painter.drawRect(QRectF(left, middle - endHeight / 2.0, x1 - left, endHeight));
    painter.drawRect(QRectF(x1, middle - centreHeight / 2.0, x2 - x1, centreHeight));
    painter.drawRect(QRectF(x2, middle - endHeight / 2.0, right - x2, endHeight));

    const int labelBottom = top - kGap;
    const auto label = [&](int from, int to, int bottom, const QString& text) {
      painter.drawText(QRect(from, bottom - metrics.height(), to - from, metrics.height()),
                       Qt::AlignCenter, text);
    };
    label(left, x1, labelBottom, QStringLiteral("Z2"));
    label(x1, x2, labelBottom, QStringLiteral("Z1"));
    label(x2, right, labelBottom, QStringLiteral("Z2"));

    // The electrical lengths, as a dimension line with a tick at each step.
    const int dimension = top + wide + kGap + kTick / 2;
    painter.drawLine(left, dimension, right, dimension);
    for (const int x : {left, x1, x2, right}) {
      painter.drawLine(x, dimension - kTick / 2, x, dimension + kTick / 2);
    }
    const int lengthBottom = dimension + kTick / 2 + metrics.height();
    label(left, x1, lengthBottom, QStringLiteral("Theta"));
    label(x1, x2, lengthBottom, QStringLiteral("2*Theta"));
    label(x2, right, lengthBottom, QStringLiteral("Theta"));
  }

 private:
  static constexpr int kMargin = 4;
  static constexpr int kGap = 3;
  static constexpr int kTick = 8;

  int WideHeight() const { return fontMetrics().height() * 3 / 2; }
  int NarrowHeight() const { return fontMetrics().height() / 2; }

  bool wideEnds_;
};

}  // namespace

SIRF::SIRF(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      workspace_(workspace),
      dialogs_(dialogs),
      view_(qelmor::OpenSirDesigner(workspace)) {
  setObjectName(QStringLiteral("SIRF"));
  setWindowTitle(QStringLiteral("Stepped Impedance Resonator (SIR) Distributed Filter"));

  SIR_TxtBox = qelmor::DesignerTextBox(this, "SIR_TxtBox", kNetlistColumns, kNetlistLines);
  qelmor::UseScreenColours(SIR_TxtBox);

  QVBoxLayout* buttons = qelmor::UpdateAndCloseButtons(this, QStringLiteral("&Update  Design"),
                                                       UpdateDesignBTN, CLOSE_BTN);
  MicrostripBTN = qelmor::AddMicrostripButton(this, buttons, workspace_, dialogs_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(BuildParameterFrame());
  controls->addWidget(BuildPropertiesFrame());
  controls->addStretch();
  controls->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SIR_TxtBox, 1);
  layout->addLayout(controls);

  ShowEntries();
  ShowSummary();
  ShowWindowText();

  qelmor::ShowMicrostripButton(MicrostripBTN, workspace_, qelmor::kSirTopology);

  connect(UpdateDesignBTN, &QPushButton::clicked, this, &SIRF::UpdateDesignClicked);
}

QWidget* SIRF::BuildParameterFrame() {
  Frame1 =
      Named(new QGroupBox(QStringLiteral("Define Filter Design Parameters..."), this), "Frame1");
  const auto caption = [this](const char* text, const char* name) {
    auto* label = Named(new QLabel(QString::fromLatin1(text), Frame1), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  };
  const auto result = [this](const char* name) {
    auto* label = Named(new QLabel(Frame1), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1String(kWidestResult)) +
                           2 * label->frameWidth() + 2 * label->margin() + 6);
    return label;
  };

  Label1 = caption("Lower Band Edge Freq ", "Label1");
  F1_TextBox = Named(new QLineEdit(Frame1), "F1_TextBox");
  Label2 = caption("Upper Band Edge Freq ", "Label2");
  F2_TextBox = Named(new QLineEdit(Frame1), "F2_TextBox");
  FreqScaleCombo = qelmor::WordCombo(Frame1, "FreqScaleCombo", qelmor::kFrequencyUnitWords);
  Z1Label = caption("Z1=", "Z1Label");
  Z1Txtbox = Named(new QLineEdit(Frame1), "Z1Txtbox");
  Z2Label = caption("Z2=", "Z2Label");
  Z2TxtBox = Named(new QLineEdit(Frame1), "Z2TxtBox");
  Label1->setBuddy(F1_TextBox);
  Label2->setBuddy(F2_TextBox);
  Z1Label->setBuddy(Z1Txtbox);
  Z2Label->setBuddy(Z2TxtBox);

  KLabel = caption("K=Z2/Z1=", "KLabel");
  K_LblBox = result("K_LblBox");
  ThetaLabel = caption("Theta (Deg)=", "ThetaLabel");
  ThetaLblBox = result("ThetaLblBox");
  FirstSpurLabel = caption("1st Spurious Freq", "FirstSpurLabel");
  FirstSpurLblBox = result("FirstSpurLblBox");
  SecondSpurLabel = caption("2nd Spurious Freq", "SecondSpurLabel");
  SecondSpurLblBox = result("SecondSpurLblBox");
  ThirdSpurLabel = caption("3rd Spurious Freq", "ThirdSpurLabel");
  ThirdSpurLblBox = result("ThirdSpurLblBox");

  // As tall as the boxes beside them, however high the frame.
  for (QLabel* label :
       {K_LblBox, ThetaLblBox, FirstSpurLblBox, SecondSpurLblBox, ThirdSpurLblBox}) {
    label->setFixedHeight(F1_TextBox->sizeHint().height());
  }

  // The band and its unit, the two impedances, then what they give: K and Theta beside each
  // other, the three spurious pass bands under them.
  auto* grid = new QGridLayout(Frame1);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(F1_TextBox, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(F2_TextBox, 1, 1);
  grid->addWidget(FreqScaleCombo, 0, 2, 2, 2, Qt::AlignLeft | Qt::AlignVCenter);
  grid->addWidget(Z1Label, 2, 0);
  grid->addWidget(Z1Txtbox, 2, 1);
  grid->addWidget(Z2Label, 2, 2);
  grid->addWidget(Z2TxtBox, 2, 3);
  grid->addWidget(KLabel, 3, 0);
  grid->addWidget(K_LblBox, 3, 1);
  grid->addWidget(ThetaLabel, 3, 2);
  grid->addWidget(ThetaLblBox, 3, 3);
  grid->addWidget(FirstSpurLabel, 4, 0);
  grid->addWidget(FirstSpurLblBox, 4, 1);
  grid->addWidget(SecondSpurLabel, 5, 0);
  grid->addWidget(SecondSpurLblBox, 5, 1);
  grid->addWidget(ThirdSpurLabel, 6, 0);
  grid->addWidget(ThirdSpurLblBox, 6, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // When the frame beside it is taller, the rows share the height evenly.
  for (int row = 0; row < grid->rowCount(); ++row) grid->setRowStretch(row, 1);
  return Frame1;
}

QWidget* SIRF::BuildPropertiesFrame() {
  Frame2 = Named(new QGroupBox(QStringLiteral("Stepped Impedance Resonator  Properties..."), this),
                 "Frame2");
  DefinitionLabel = Named(
      new QLabel(QStringLiteral("The impedance ratio K is subject to the following definitions,"),
                 Frame2),
      "DefinitionLabel");
  TypeILabel =
      Named(new QLabel(QStringLiteral("Type-I Resonator --> K=Z2/Z1<1"), Frame2), "TypeILabel");
  TypeISketch = Named(new ResonatorSketch(true, Frame2), "TypeISketch");
  TypeIILabel =
      Named(new QLabel(QStringLiteral("Type-II Resonator --> K=Z2/Z1>1"), Frame2), "TypeIILabel");
  TypeIISketch = Named(new ResonatorSketch(false, Frame2), "TypeIISketch");

  auto* column = new QVBoxLayout(Frame2);
  column->addWidget(DefinitionLabel);
  column->addSpacing(DefinitionLabel->fontMetrics().height() / 2);
  column->addWidget(TypeILabel);
  column->addWidget(TypeISketch);
  column->addWidget(TypeIILabel);
  column->addWidget(TypeIISketch);
  column->addStretch();
  return Frame2;
}

void SIRF::ShowEntries() {
  const qelmor::SirEntries& entries = view_.Entries;
  F1_TextBox->setText(ToQString(entries.Band.LowerText));
  F2_TextBox->setText(ToQString(entries.Band.UpperText));
  qelmor::ShowComboText(FreqScaleCombo, entries.Band.UnitText);
  Z1Txtbox->setText(ToQString(entries.Z1Text));
  Z2TxtBox->setText(ToQString(entries.Z2Text));
}

void SIRF::ReadEntries() {
  qelmor::SirEntries& entries = view_.Entries;
  entries.Band.LowerText = F1_TextBox->text().toStdString();
  entries.Band.UpperText = F2_TextBox->text().toStdString();
  entries.Band.UnitText = FreqScaleCombo->currentText().toStdString();
  entries.Z1Text = Z1Txtbox->text().toStdString();
  entries.Z2Text = Z2TxtBox->text().toStdString();
}

void SIRF::ShowSummary() {
  const qelmor::ResonatorSummary& summary = view_.Summary;
  K_LblBox->setText(ToQString(summary.K));
  ThetaLblBox->setText(ToQString(summary.Theta));
  FirstSpurLblBox->setText(ToQString(summary.FirstSpurious));
  SecondSpurLblBox->setText(ToQString(summary.SecondSpurious));
  ThirdSpurLblBox->setText(ToQString(summary.ThirdSpurious));
}

void SIRF::ShowWindowText() {
  const QString text = qelmor::ToWidgetText(workspace_.Design.DesignerWindowText);
  if (SIR_TxtBox->toPlainText() != text) SIR_TxtBox->setPlainText(text);
}

void SIRF::UpdateDesignClicked() {
  ReadEntries();
  qelmor::UpdateSirDesign(workspace_, view_, dialogs_);
  ShowSummary();
  ShowWindowText();
  qelmor::ShowMicrostripButton(MicrostripBTN, workspace_, qelmor::kSirTopology);
}
