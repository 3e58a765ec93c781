// The stepped impedance resonator designer window over a workspace as the synthesis run leaves
// it: its controls, captions and initial contents, the colours of its text box, a typed update,
// a refused update, the detuning advisory and Close.
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "distributed/ui/SIRF.h"
#include "model/InputMessages.h"
#include "model/Palette.h"
#include "model/Workspace.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetLook.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::RecordedMessage;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

// The five result labels, K, Theta and the three spurious frequencies, in that order.
QStringList ResultLabels(const QWidget* window) {
  QStringList texts;
  for (const char* name :
       {"K_LblBox", "ThetaLblBox", "FirstSpurLblBox", "SecondSpurLblBox", "ThirdSpurLblBox"}) {
    auto* label = Child<QLabel>(window, name);
    texts << (label != nullptr ? label->text() : QStringLiteral("<missing %1>").arg(name));
  }
  return texts;
}

const QStringList kInitialLabels = {"0.50", "35.264419", "3.568537", "5.738826", "7.137075"};

// The run's state for "SIR BP" with Rs = RL = 50 and N = 3, as the window finds it.
std::unique_ptr<qelmor::Workspace> RunWorkspace() {
  auto workspace = std::make_unique<qelmor::Workspace>(
      qelmor::testing::PrototypeWorkspace({"Butterworth", "SIR BP", {"50", "50", "3"}, "MMICAD"}));
  workspace->Design.DesignReport = "Call Butterworth";
  workspace->Design.StatusBox = "Call Butterworth";
  return workspace;
}

}  // namespace

class SIRFTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = RunWorkspace();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = new SIRF(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  void controlsStartWithTheirContents() {
    QCOMPARE(window_->objectName(), QStringLiteral("SIRF"));
    QCOMPARE(window_->windowTitle(),
             QStringLiteral("Stepped Impedance Resonator (SIR) Distributed Filter"));

    // The notes, read-only, unwrapped, in the netlist face, white on blue.
    auto* text = Child<QPlainTextEdit>(window_, "SIR_TxtBox");
    QVERIFY(text != nullptr);
    QVERIFY(!workspace_->Design.SirNotesText.empty());
    QCOMPARE(text->toPlainText(), qelmor::ToWidgetText(workspace_->Design.SirNotesText));
    QCOMPARE(workspace_->Design.DesignerWindowText, workspace_->Design.SirNotesText);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(QFontInfo(text->font()).fixedPitch());
    const QColor blue = qelmor::ToQColor(qelmor::kScreenBackground);
    const QColor white = qelmor::ToQColor(qelmor::kScreenForeground);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      QCOMPARE(text->palette().color(group, QPalette::Base), blue);
      QCOMPARE(text->palette().color(group, QPalette::Text), white);
    }
    // And so on the screen: the notes' first lines in white on a blue ground.
    const QImage picture = text->viewport()->grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() - 4, picture.height() - 4), blue);
    int whitePixels = 0;
    for (int y = 0; y < picture.height() / 2; ++y) {
      for (int x = 0; x < picture.width() / 2; ++x) {
        if (picture.pixelColor(x, y) == white) ++whitePixels;
      }
    }
    QVERIFY2(whitePixels > 100, qPrintable(QString::number(whitePixels)));

    // The design parameters with their captions.
    auto* frame = Child<QGroupBox>(window_, "Frame1");
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->title(), QStringLiteral("Define Filter Design Parameters..."));
    const std::vector<std::pair<const char*, const char*>> boxes = {
        {"F1_TextBox", "1.33"}, {"F2_TextBox", "1.47"}, {"Z1Txtbox", "100"}, {"Z2TxtBox", "50"}};
    for (const auto& [name, initial] : boxes) {
      auto* box = Child<QLineEdit>(window_, name);
      QVERIFY2(box != nullptr, name);
      QCOMPARE(box->text(), QString::fromLatin1(initial));
      QVERIFY(frame->isAncestorOf(box));
    }
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"Label1", "Lower Band Edge Freq "},
        {"Label2", "Upper Band Edge Freq "},
        {"Z1Label", "Z1="},
        {"Z2Label", "Z2="},
        {"KLabel", "K=Z2/Z1="},
        {"ThetaLabel", "Theta (Deg)="},
        {"FirstSpurLabel", "1st Spurious Freq"},
        {"SecondSpurLabel", "2nd Spurious Freq"},
        {"ThirdSpurLabel", "3rd Spurious Freq"}};
    for (const auto& [name, caption] : captions) {
      auto* label = Child<QLabel>(window_, name);
      QVERIFY2(label != nullptr, name);
      QCOMPARE(label->text(), QString::fromLatin1(caption));
      QVERIFY(frame->isAncestorOf(label));
    }
    auto* unit = Child<QComboBox>(window_, "FreqScaleCombo");
    QVERIFY(unit->isEditable());
    QCOMPARE(unit->currentText(), QStringLiteral("GHZ"));
    QStringList entries;
    for (int i = 0; i < unit->count(); ++i) entries << unit->itemText(i);
    QCOMPARE(entries, QStringList({"HZ", "KHZ", "MHZ", "GHZ"}));

    // The resonator of the initial boxes, in bordered labels.
    QCOMPARE(ResultLabels(window_), kInitialLabels);
    QVERIFY(Child<QLabel>(window_, "ThetaLblBox")->frameShape() != QFrame::NoFrame);

    // The decoration.
    auto* properties = Child<QGroupBox>(window_, "Frame2");
    QVERIFY(properties != nullptr);
    QCOMPARE(properties->title(), QStringLiteral("Stepped Impedance Resonator  Properties..."));
    QStringList decoration;
    for (const QLabel* label : properties->findChildren<QLabel*>()) decoration << label->text();
    QCOMPARE(decoration,
             QStringList({"The impedance ratio K is subject to the following definitions,",
                          "Type-I Resonator --> K=Z2/Z1<1", "Type-II Resonator --> K=Z2/Z1>1"}));

    auto* update = Child<QPushButton>(window_, "UpdateDesignBTN");
    QCOMPARE(update->text(), QStringLiteral("&Update  Design"));
    QVERIFY(update->isDefault());
    QCOMPARE(Child<QPushButton>(window_, "CLOSE_BTN")->text(), QStringLiteral("&Close"));

    // Loading took the unit of the initial boxes and designed nothing.
    QCOMPARE(workspace_->Circuit.FrequencyUnit, std::string("GHZ"));
    QCOMPARE(workspace_->Circuit.FrequencyScale, 1e9);
    QCOMPARE(workspace_->Design.DesignReport, std::string("Call Butterworth"));
    QCOMPARE(dialogs_->StateChanges, 0);
    QVERIFY(dialogs_->Messages.empty());
  }

  // The worked example with the initial boxes, then a typed band in MHZ and Z1 = Z2 = 50 (the
  // uniform half-wave resonator), updated by Enter in a box.
  void updatesShowTheNetlistAndTheResonator() {
    auto* text = Child<QPlainTextEdit>(window_, "SIR_TxtBox");
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
    QCOMPARE(dialogs_->StateChanges, 1);
    const std::string& report = workspace_->Design.DesignReport;
    QVERIFY(report.find("Stepped Impedance Resonator Band Pass Filter\r\n") != std::string::npos);
    // The worked example's sections (its g = 1, 2, 1 exactly; the run's Butterworth values
    // differ from them in the sixth digit) and centre lines.
    QVERIFY2(report.find(" CLIN 1 2 4 3 ZE=114.885") != std::string::npos, report.c_str());
    QVERIFY(report.find("ZO=34.18575") != std::string::npos);
    QVERIFY(report.find(" TLIN 4 5 Z=100.00 E=70.528839 F=1.398249\r\n") != std::string::npos);
    QVERIFY(report.find(" CLIN 5 6 8 7 ZE=58.8207") != std::string::npos);
    QCOMPARE(workspace_->Design.DesignerWindowText, report);
    QCOMPARE(text->toPlainText(), qelmor::ToWidgetText(report));
    QCOMPARE(ResultLabels(window_), kInitialLabels);
    QCOMPARE(workspace_->Circuit.TopologyCode, static_cast<int>(qelmor::kSirTopology));
    QCOMPARE(workspace_->Circuit.ElementCount, 7);

    Retype(Child<QLineEdit>(window_, "F1_TextBox"), QStringLiteral("1330"));
    Retype(Child<QLineEdit>(window_, "F2_TextBox"), QStringLiteral("1470"));
    auto* unit = Child<QComboBox>(window_, "FreqScaleCombo");
    unit->lineEdit()->selectAll();
    QTest::keyClicks(unit->lineEdit(), QStringLiteral("MHZ"));
    Retype(Child<QLineEdit>(window_, "Z1Txtbox"), QStringLiteral("50"));
    Retype(Child<QLineEdit>(window_, "Z2TxtBox"), QStringLiteral("50"));
    QTest::keyClick(Child<QLineEdit>(window_, "Z2TxtBox"), Qt::Key_Return);
    QVERIFY(window_->isVisible());
    QVERIFY(dialogs_->Messages.empty());
    QCOMPARE(dialogs_->StateChanges, 2);
    // K = 1: Theta is a quarter of the true pi in degrees of 3.14159, the spurious pass bands
    // near 2, 3 and 4 times f0 = 1398.249 MHz.
    QCOMPARE(ResultLabels(window_),
             QStringList({"1.00", "45.000038", "2796.495448", "4194.74199", "5592.990895"}));
    QCOMPARE(workspace_->Circuit.FrequencyScale, 1e6);
    const QString shown = text->toPlainText();
    QCOMPARE(shown, qelmor::ToWidgetText(workspace_->Design.DesignReport));
    QVERIFY2(shown.contains(QStringLiteral(" CLIN 1 2 4 3 ZE=101.93")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("ZO=35.386")));
    QVERIFY(shown.contains(QStringLiteral(" TLIN 4 5 Z=50.00 E=90.000076 F=1398.248905\n")));
  }

  // A refused update says why through the dialogs passed in; the labels, the text box and the
  // boxes keep what they had.
  void refusedUpdatesKeepLabelsAndText() {
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    const QString netlist = Child<QPlainTextEdit>(window_, "SIR_TxtBox")->toPlainText();
    QVERIFY(netlist.contains(QStringLiteral("CLIN")));

    auto* z1 = Child<QLineEdit>(window_, "Z1Txtbox");
    auto* f2 = Child<QLineEdit>(window_, "F2_TextBox");
    Retype(z1, QStringLiteral("0"));
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    Retype(z1, QStringLiteral("25"));
    Retype(f2, QStringLiteral("1.33"));
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);

    const std::vector<RecordedMessage> expected = {
        {"Error in Resonator Impedance!", qelmor::NamedEntryMessage("Z1", "0")},
        {"Error in Pass Band Frequencies!",
         " Upper band frequency must be greater than lower band frequency..."}};
    QCOMPARE(dialogs_->Messages, expected);
    QCOMPARE(dialogs_->StateChanges, 1);
    QCOMPARE(ResultLabels(window_), kInitialLabels);
    QCOMPARE(Child<QPlainTextEdit>(window_, "SIR_TxtBox")->toPlainText(), netlist);
    QCOMPARE(qelmor::ToWidgetText(workspace_->Design.DesignReport), netlist);
    QCOMPARE(z1->text(), QStringLiteral("25"));
    QCOMPARE(f2->text(), QStringLiteral("1.33"));
  }

  // Z2 away from the source resistance: said once per window, and the design is still written.
  void detuningIsAdvisedOnce() {
    Retype(Child<QLineEdit>(window_, "Z2TxtBox"), QStringLiteral("40"));
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    QCOMPARE(ResultLabels(window_).first(), QStringLiteral("0.40"));
    Retype(Child<QLineEdit>(window_, "Z1Txtbox"), QStringLiteral("80"));
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    const std::vector<RecordedMessage> expected = {
        {qelmor::kDetuningTitle, qelmor::DetuningMessage(40, 50)}};
    QCOMPARE(dialogs_->Messages, expected);
    QCOMPARE(dialogs_->StateChanges, 2);
    QCOMPARE(ResultLabels(window_).first(), QStringLiteral("0.50"));
    QVERIFY(Child<QPlainTextEdit>(window_, "SIR_TxtBox")
                ->toPlainText()
                .contains(QStringLiteral(" TLIN 4 5 Z=80.00 ")));
  }

  // As the caller shows it: exec() returns when Close is clicked, closing designs nothing more,
  // and a new window starts from its initial contents again.
  void closeEndsTheModalShowing() {
    delete window_.data();
    for (int showing = 1; showing <= 2; ++showing) {
      SIRF window(*workspace_, *dialogs_);
      QCOMPARE(Child<QLineEdit>(&window, "Z1Txtbox")->text(), QStringLiteral("100"));
      QCOMPARE(ResultLabels(&window), kInitialLabels);
      QCOMPARE(Child<QPlainTextEdit>(&window, "SIR_TxtBox")->toPlainText(),
               qelmor::ToWidgetText(workspace_->Design.SirNotesText));
      qelmor::testing::ModalScript modal;
      modal.OnNextNamed("SIRF", [](QWidget* shown) {
        Retype(Child<QLineEdit>(shown, "Z1Txtbox"), QStringLiteral("200"));
        QTest::mouseClick(Child<QPushButton>(shown, "UpdateDesignBTN"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(shown, "CLOSE_BTN"), Qt::LeftButton);
      });
      QCOMPARE(window.exec(), static_cast<int>(QDialog::Accepted));
      QCOMPARE(modal.Fault(), QString());
      QVERIFY(!window.isVisible());
      QCOMPARE(dialogs_->StateChanges, showing);
      QCOMPARE(ResultLabels(&window).first(), QStringLiteral("0.25"));
    }
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<SIRF> window_;
};

QTEST_MAIN(SIRFTest)
#include "SIRFTest.moc"
