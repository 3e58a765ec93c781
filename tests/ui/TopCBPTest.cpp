// The top-C designer window TopCBP: its controls and captions, the two inductor options, an
// update that fills its text box and the design window's report box, a refused band and Exit.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <vector>

#include "lumped/ui/TopCBP.h"
#include "model/NumberText.h"
#include "model/Workspace.h"
#include "model/ui/QtText.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::RecordedMessage;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

// A workspace as the synthesis run leaves it when it opens the window: Butterworth values for
// 50 ohm at both ends, the order read and checked.
qelmor::Workspace RunWorkspace(int order, const std::string& format = "MMICAD") {
  qelmor::Workspace workspace = qelmor::testing::PrototypeWorkspace(
      {"Butterworth", "TOP-C BP", {"50", "50", qelmor::PlainNumber(order)}, format});
  workspace.Design.DesignReport = "Call Top-C Band Pass Transformation";
  return workspace;
}

// Clicks an option button on its indicator, where a click always hits.
void ClickOption(QAbstractButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

QLineEdit* Box(const QWidget& window, int k) {
  return Child<QLineEdit>(&window, ("Ls" + std::to_string(k) + "Txt").c_str());
}

QString TextOf(const QWidget& window, const char* name) {
  return Child<QPlainTextEdit>(&window, name)->toPlainText();
}

}  // namespace

class TopCBPTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheLayoutDefaults();
  void equateAndSetSwitchTheBoxes();
  void ls1TypingIsCopiedWhileEquated();
  void showsTheLineForMoreThanTenResonators();
  void updateFillsTheTextBoxAndTheReport();
  void notRealizableUpdateShowsTheLimits();
  void bandErrorGoesThroughTheDialogs();
  void exitClosesTheWindow();
};

void TopCBPTest::opensWithTheLayoutDefaults() {
  qelmor::Workspace workspace = RunWorkspace(3);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QCOMPARE(window.windowTitle(),
           QStringLiteral("Top-C Coupled Band Pass Filter - Interactive Design Window"));
  QCOMPARE(Child<QLineEdit>(&window, "F1_TextBox")->text(), QStringLiteral("1"));
  QCOMPARE(Child<QLineEdit>(&window, "F2_TextBox")->text(), QStringLiteral("1.05"));
  auto* freq = Child<QComboBox>(&window, "FreqScaleCombo");
  QCOMPARE(freq->currentText(), QStringLiteral("GHZ"));
  QCOMPARE(freq->count(), 4);
  QCOMPARE(freq->itemText(0), QStringLiteral("HZ"));
  QCOMPARE(freq->itemText(3), QStringLiteral("GHZ"));
  auto* inductance = Child<QComboBox>(&window, "InductanceCombo");
  QCOMPARE(inductance->currentText(), QStringLiteral("Inductance in nH"));
  QCOMPARE(inductance->count(), 5);
  QCOMPARE(inductance->itemText(0), QStringLiteral("Inductance in H"));
  QCOMPARE(inductance->itemText(4), QStringLiteral("Inductance in pH"));

  for (int k = 1; k <= 10; ++k) {
    QLineEdit* box = Box(window, k);
    auto* label = Child<QLabel>(&window, ("Ls" + std::to_string(k)).c_str());
    QVERIFY2(box != nullptr && label != nullptr, qPrintable(QString::number(k)));
    QCOMPARE(label->text(), QStringLiteral("Ls%1=").arg(k));
    QCOMPARE(box->text(), QStringLiteral("2.0"));
    QCOMPARE(box->isVisible(), k <= 3);
    QCOMPARE(label->isVisible(), k <= 3);
    QCOMPARE(box->isEnabled(), k == 1);
  }
  QVERIFY(Child<QRadioButton>(&window, "EquateInductors")->isChecked());
  QCOMPARE(Child<QRadioButton>(&window, "EquateInductors")->text(),
           QStringLiteral("Equate inductors to Ls1"));
  QVERIFY(!Child<QRadioButton>(&window, "SetInductors")->isChecked());
  QCOMPARE(Child<QRadioButton>(&window, "SetInductors")->text(),
           QStringLiteral("Set inductors individually"));
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(), QStringLiteral("12.8766872227324"));
  QVERIFY(!Child<QLabel>(&window, "ExtraResonatorsLabel")->isVisible());
  QCOMPARE(Child<QPushButton>(&window, "UpDate_Ckt_cmd")->text(),
           QStringLiteral("Update Filter Design"));
  QCOMPARE(Child<QPushButton>(&window, "ExitTopCBPF")->text(),
           QStringLiteral("Exit Interactive Mode"));

  auto* text = Child<QPlainTextEdit>(&window, "CKTtextbox");
  QCOMPARE(text->toPlainText(), qelmor::ToWidgetText(workspace.Design.TopCNotesText));
  QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);

  // The four frames hold their controls.
  const struct {
    const char* Frame;
    const char* Title;
    const char* Control;
  } frames[] = {{"Frame1", "Define Filter Band Edges", "F1_TextBox"},
                {"Frame2", "Enter Nodal Inductors", "Ls1Txt"},
                {"Frame3", "Select Shunt Inductor Option", "SetInductors"},
                {"Frame4", "Nodal Impedance Level @ fo", "NodeImpedTxt"}};
  for (const auto& f : frames) {
    auto* frame = Child<QGroupBox>(&window, f.Frame);
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->title(), QString::fromLatin1(f.Title));
    QVERIFY(Child<QWidget>(frame, f.Control) != nullptr);
  }
  QVERIFY(Child<QComboBox>(Child<QGroupBox>(&window, "Frame1"), "FreqScaleCombo") != nullptr);
  QVERIFY(Child<QComboBox>(Child<QGroupBox>(&window, "Frame2"), "InductanceCombo") != nullptr);

  // Opening takes the band unit; nothing else is designed yet.
  QCOMPARE(workspace.Circuit.FrequencyUnit, std::string("GHZ"));
  QCOMPARE(workspace.Circuit.FrequencyScale, 1e9);
  QCOMPARE(workspace.Design.DesignReport, std::string("Call Top-C Band Pass Transformation"));
  QVERIFY(dialogs.Messages.empty());
}

void TopCBPTest::equateAndSetSwitchTheBoxes() {
  qelmor::Workspace workspace = RunWorkspace(4);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  ClickOption(Child<QRadioButton>(&window, "SetInductors"));
  QVERIFY(Child<QRadioButton>(&window, "SetInductors")->isChecked());
  for (int k = 1; k <= 10; ++k) {
    QCOMPARE(Box(window, k)->isEnabled(), k <= 4);
    QCOMPARE(Box(window, k)->isVisible(), k <= 4);
  }
  Retype(Box(window, 2), QStringLiteral("3.5"));
  Retype(Box(window, 1), QStringLiteral("2.5"));
  // Set individually: box 2 keeps its own text while box 1 changes.
  QCOMPARE(Box(window, 2)->text(), QStringLiteral("3.5"));
  QCOMPARE(Box(window, 3)->text(), QStringLiteral("2.0"));

  ClickOption(Child<QRadioButton>(&window, "EquateInductors"));
  QVERIFY(Child<QRadioButton>(&window, "EquateInductors")->isChecked());
  for (int k = 2; k <= 4; ++k) {
    QCOMPARE(Box(window, k)->text(), QStringLiteral("2.5"));
    QVERIFY(!Box(window, k)->isEnabled());
  }
  QCOMPARE(Box(window, 5)->text(), QStringLiteral("2.0"));  // past N, not shown
  QVERIFY(Box(window, 1)->isEnabled());

  // Back to individual values: the copied texts stay, the boxes are enabled again.
  ClickOption(Child<QRadioButton>(&window, "SetInductors"));
  for (int k = 2; k <= 4; ++k) {
    QCOMPARE(Box(window, k)->text(), QStringLiteral("2.5"));
    QVERIFY(Box(window, k)->isEnabled());
  }
  Retype(Box(window, 3), QStringLiteral("4"));
  QTest::mouseClick(Child<QPushButton>(&window, "UpDate_Ckt_cmd"), Qt::LeftButton);
  QVERIFY(dialogs.Messages.empty());
  QCOMPARE(workspace.Circuit.ElementCount, 13);
  QCOMPARE(workspace.Circuit.TopCValues[3], 2.5);
  QCOMPARE(workspace.Circuit.TopCValues[6], 2.5);
  QCOMPARE(workspace.Circuit.TopCValues[9], 4.0);
  QCOMPARE(workspace.Circuit.TopCValues[12], 2.5);
}

void TopCBPTest::ls1TypingIsCopiedWhileEquated() {
  qelmor::Workspace workspace = RunWorkspace(3);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QLineEdit* first = Box(window, 1);
  first->selectAll();
  QTest::keyClick(first, Qt::Key_Delete);
  QCOMPARE(Box(window, 2)->text(), QString());
  QTest::keyClick(first, Qt::Key_1);
  QCOMPARE(Box(window, 2)->text(), QStringLiteral("1"));
  QTest::keyClicks(first, QStringLiteral(".75"));
  QCOMPARE(Box(window, 2)->text(), QStringLiteral("1.75"));
  QCOMPARE(Box(window, 3)->text(), QStringLiteral("1.75"));
  QCOMPARE(Box(window, 4)->text(), QStringLiteral("2.0"));
  // NodeImpedTxt changes with an update only.
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(), QStringLiteral("12.8766872227324"));
  QTest::mouseClick(Child<QPushButton>(&window, "UpDate_Ckt_cmd"), Qt::LeftButton);
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(),
           QString::fromStdString(qelmor::PlainNumber(1.75e-9 * 6438343611.366203)));
}

void TopCBPTest::showsTheLineForMoreThanTenResonators() {
  qelmor::Workspace workspace = RunWorkspace(12);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* extra = Child<QLabel>(&window, "ExtraResonatorsLabel");
  QVERIFY(extra->isVisible());
  QCOMPARE(extra->text(), QStringLiteral("All 12 resonators take Ls1."));
  for (int k = 1; k <= 10; ++k) QVERIFY(Box(window, k)->isVisible());
  ClickOption(Child<QRadioButton>(&window, "SetInductors"));
  QCOMPARE(extra->text(), QStringLiteral("Resonators 11 to 12 take Ls10."));
  for (int k = 1; k <= 10; ++k) QVERIFY(Box(window, k)->isEnabled());
  // The label fits: nothing of it is cut off.
  QVERIFY(extra->width() >= extra->sizeHint().width());
}

void TopCBPTest::updateFillsTheTextBoxAndTheReport() {
  qelmor::Workspace workspace = RunWorkspace(3);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(Child<QPushButton>(&window, "UpDate_Ckt_cmd"), Qt::LeftButton);

  QVERIFY(dialogs.Messages.empty());
  QCOMPARE(dialogs.StateChanges, 1);
  const std::string& report = workspace.Design.DesignReport;
  QVERIFY(report.find("! FILENAME= BANDPASS.CKT \r\n") != std::string::npos);
  // The Butterworth values of the run, with pi as 3.14159, differ from 1, 2, 1 in the seventh
  // digit, so the capacitors differ from the worked example's in the last decimal.
  QVERIFY(report.find(" CAP 2 0 C=10.42854") != std::string::npos);
  QVERIFY(report.find(" IND 2 0 L=2.00\r\n") != std::string::npos);
  QVERIFY(report.find("DEF2P 1 5 FILTER\r\n") != std::string::npos);
  QCOMPARE(workspace.Design.DesignerWindowText, report);
  QCOMPARE(TextOf(window, "CKTtextbox"), qelmor::ToWidgetText(report));
  QCOMPARE(workspace.Circuit.TopologyCode, 5);
  QCOMPARE(workspace.Circuit.ElementCount, 10);
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(), QStringLiteral("12.8766872227324"));

  // In MHz with the inductances in pH the same network comes out.
  Retype(Child<QLineEdit>(&window, "F1_TextBox"), QStringLiteral("1000"));
  Retype(Child<QLineEdit>(&window, "F2_TextBox"), QStringLiteral("1050"));
  auto* freq = Child<QComboBox>(&window, "FreqScaleCombo");
  freq->setCurrentIndex(freq->findText(QStringLiteral("MHZ")));
  auto* inductance = Child<QComboBox>(&window, "InductanceCombo");
  inductance->setCurrentIndex(inductance->findText(QStringLiteral("Inductance in pH")));
  Retype(Box(window, 1), QStringLiteral("2000"));
  QTest::mouseClick(Child<QPushButton>(&window, "UpDate_Ckt_cmd"), Qt::LeftButton);
  QVERIFY(dialogs.Messages.empty());
  QCOMPARE(dialogs.StateChanges, 2);
  QCOMPARE(workspace.Circuit.InductanceUnit, std::string("pH"));
  QVERIFY(workspace.Design.DesignReport.find(" IND 2 0 L=2000.00\r\n") != std::string::npos);
  QCOMPARE(TextOf(window, "CKTtextbox"), qelmor::ToWidgetText(workspace.Design.DesignReport));
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(), QStringLiteral("12.8766872227324"));
}

void TopCBPTest::notRealizableUpdateShowsTheLimits() {
  qelmor::Workspace workspace = RunWorkspace(3);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  Retype(Box(window, 1), QStringLiteral("0.3"));
  QTest::mouseClick(Child<QPushButton>(&window, "UpDate_Ckt_cmd"), Qt::LeftButton);
  QVERIFY(dialogs.Messages.empty());
  QCOMPARE(dialogs.StateChanges, 0);
  QCOMPARE(TextOf(window, "CKTtextbox"),
           QStringLiteral("Network not realizable with current nodal \ninductor values  Please "
                          "choose Ls1>3.789E-10\nand LsN>3.789E-10     then update the filter "
                          "design"));
  QCOMPARE(workspace.Design.DesignReport, std::string("Call Top-C Band Pass Transformation"));
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(),
           QString::fromStdString(qelmor::PlainNumber(0.3e-9 * 6438343611.366203)));
}

void TopCBPTest::bandErrorGoesThroughTheDialogs() {
  qelmor::Workspace workspace = RunWorkspace(3);
  ScriptedDialogs dialogs;
  TopCBP window(workspace, dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  Retype(Child<QLineEdit>(&window, "F1_TextBox"), QStringLiteral("0"));
  Retype(Child<QLineEdit>(&window, "F2_TextBox"), QStringLiteral("0"));
  QTest::mouseClick(Child<QPushButton>(&window, "UpDate_Ckt_cmd"), Qt::LeftButton);
  const std::vector<RecordedMessage> expected = {
      {"Error in Lower Band Edge Frequency!",
       "{ 0  GHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."},
      {"Error in Upper Band Edge Frequency!",
       "{ 0  GHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."},
      {"Error in Pass Band Frequencies!",
       " Upper band frequency must be greater than lower band frequency..."}};
  QCOMPARE(dialogs.Messages, expected);
  QCOMPARE(dialogs.StateChanges, 0);
  // Nothing else changes: the notes stay, and so does the impedance level.
  QCOMPARE(TextOf(window, "CKTtextbox"), qelmor::ToWidgetText(workspace.Design.TopCNotesText));
  QCOMPARE(Child<QLineEdit>(&window, "NodeImpedTxt")->text(), QStringLiteral("12.8766872227324"));
  QCOMPARE(workspace.Design.DesignReport, std::string("Call Top-C Band Pass Transformation"));
  QCOMPARE(workspace.Circuit.TopologyCode, 5);
}

void TopCBPTest::exitClosesTheWindow() {
  qelmor::Workspace workspace = RunWorkspace(3);
  ScriptedDialogs dialogs;
  auto window = std::make_unique<TopCBP>(workspace, dialogs);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QSignalSpy accepted(window.get(), &QDialog::accepted);
  QTest::mouseClick(Child<QPushButton>(window.get(), "ExitTopCBPF"), Qt::LeftButton);
  QCOMPARE(accepted.count(), 1);
  QVERIFY(!window->isVisible());
  QCOMPARE(window->result(), int(QDialog::Accepted));

  // Modally, as the run opens it: Exit ends exec.
  qelmor::testing::ModalScript script;
  TopCBP modal(workspace, dialogs);
  script.OnNext(
      [&](QWidget* w) { return w == &modal; },
      [](QWidget* w) { QTest::mouseClick(Child<QPushButton>(w, "ExitTopCBPF"), Qt::LeftButton); });
  QCOMPARE(modal.exec(), int(QDialog::Accepted));
  QCOMPARE(script.Fault(), QString());
}

QTEST_MAIN(TopCBPTest)
#include "TopCBPTest.moc"
