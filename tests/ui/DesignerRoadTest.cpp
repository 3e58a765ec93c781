// The user-defined and designer windows opened by SYNTHESIZE in the program's own frame: each
// is created by the run, hands its result to the design window and lets the run complete.
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;

namespace {

void Click(QWidget* window, const char* name) {
  auto* button = Child<QAbstractButton>(window, name);
  QVERIFY2(button != nullptr, name);
  if (qobject_cast<QRadioButton*>(button) != nullptr) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  } else {
    QTest::mouseClick(button, Qt::LeftButton);
  }
}

}  // namespace

class DesignerRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = qelmor::MakeStartupWorkspace();
    frame_ = new QelmorMDI(workspace_);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowActive(frame_));
    design_ = frame_->designWindow();
  }
  void cleanup() { delete frame_; }

  // A Bessel table through the user-defined window, the leading element and the cutoff prompt.
  void besselLowPassThroughTheUserDefinedWindow() {
    Click(design_, "UserOpt");
    ModalScript script;
    QString status;
    script.OnNextNamed("UserDefFilt", [&](QWidget* window) {
      auto* combo = Child<QComboBox>(window, "FilterCombo");
      QVERIFY(combo->isEnabled());
      combo->setFocus();
      QTest::keyClick(combo, Qt::Key_Down);  // "Bessel", as the user picks it from the list
      QCOMPARE(Child<QLineEdit>(window, "testbox")->text(), QStringLiteral("Choice= Bessel"));
      QCOMPARE(Child<QLineEdit>(window, "gnTxt1")->text(), QStringLiteral("0.1743"));
      script.OnNextNamed("EQRES", [&](QWidget* eqres) {
        Click(eqres, "Series_Inductor_Option");
        Click(eqres, "OK_EQRES");
        script.OnNextOf<QInputDialog>([&](QInputDialog* prompt) {
          status = Child<QLineEdit>(design_, "CodeBox")->text();
          QCOMPARE(prompt->labelText(), QStringLiteral("Please enter the cut off frequency:"));
          prompt->setTextValue(QStringLiteral("1E6"));
          QTest::keyClick(prompt->findChild<QLineEdit*>(), Qt::Key_Return);
        });
      });
      Click(window, "close");
    });
    Click(design_, "StartSYN");
    QCOMPARE(script.Fault(), QString());
    QCOMPARE(status, QStringLiteral("Call LPF"));
    QCOMPARE(workspace_.Design.PrototypeValues[1], 0.1743);
    QCOMPARE(workspace_.Design.PrototypeValues[5], 2.2582);
    const QString netlist = Child<QPlainTextEdit>(design_, "Text1")->toPlainText();
    QVERIFY2(netlist.contains(QStringLiteral("User defined Low Pass Filter")), qPrintable(netlist));
    QCOMPARE(Child<QLineEdit>(design_, "CodeBox")->text(), QStringLiteral("READY TO SIMULATE"));
    QVERIFY(Child<QPushButton>(design_, "Simulate_BTN")->isEnabled());
  }

  // Each designer window: one update shows the netlist in the window and the report box; its
  // close button lets the run complete.
  void designerWindowUpdatesAndCloses_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("textBox");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("topology");
    QTest::newRow("top-C") << "Top_C_BP_opt"
                           << "TopCBP"
                           << "Top-C Coupled Band Pass Filter - Interactive Design Window"
                           << "UpDate_Ckt_cmd"
                           << "CKTtextbox"
                           << "ExitTopCBPF"
                           << "Top Coupled C Band Pass Filter"
                           << int(qelmor::kTopCBandPassTopology);
    QTest::newRow("coupled line") << "PCL_OPT"
                                  << "PCLF"
                                  << "Parallel Coupled Line Distributed Filter"
                                  << "UpdateDesignBTN"
                                  << "PCLFILT_TxtBox"
                                  << "CLOSE_BTN"
                                  << "Parallel Transmission Line Band Pass Filter"
                                  << int(qelmor::kCoupledLineTopology);
    QTest::newRow("SIR") << "SIR_OPT"
                         << "SIRF"
                         << "Stepped Impedance Resonator (SIR) Distributed Filter"
                         << "UpdateDesignBTN"
                         << "SIR_TxtBox"
                         << "CLOSE_BTN"
                         << "Stepped Impedance Resonator Band Pass Filter"
                         << int(qelmor::kSirTopology);
  }

  void designerWindowUpdatesAndCloses() {
    QFETCH(QString, option);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QString, update);
    QFETCH(QString, textBox);
    QFETCH(QString, close);
    QFETCH(QString, title);
    QFETCH(int, topology);
    Click(design_, qPrintable(option));
    auto* orderBox = Child<QLineEdit>(design_, "Forder");
    orderBox->selectAll();
    QTest::keyClicks(orderBox, QStringLiteral("3"));
    // A designer window opens over the design window in its normal state.
    QWidget* designSubWindow = design_->parentWidget();
    designSubWindow->showMaximized();
    QVERIFY(designSubWindow->isMaximized());
    ModalScript script;
    QString windowText;
    QString shownCaption;
    QString reportWhileOpen;
    bool designMaximizedWhileOpen = true;
    script.OnNextNamed(qPrintable(window), [&](QWidget* designer) {
      designMaximizedWhileOpen = designSubWindow->isMaximized();
      shownCaption = designer->windowTitle();
      Click(designer, qPrintable(update));
      windowText = Child<QPlainTextEdit>(designer, qPrintable(textBox))->toPlainText();
      reportWhileOpen = Child<QPlainTextEdit>(design_, "Text1")->toPlainText();
      Click(designer, qPrintable(close));
    });
    Click(design_, "StartSYN");
    QCOMPARE(script.Fault(), QString());
    QVERIFY(!designMaximizedWhileOpen);
    QCOMPARE(shownCaption, caption);
    QVERIFY2(windowText.contains(title), qPrintable(windowText));
    QCOMPARE(reportWhileOpen, windowText);
    QCOMPARE(Child<QPlainTextEdit>(design_, "Text1")->toPlainText(), windowText);
    QCOMPARE(workspace_.Circuit.TopologyCode, topology);
    QCOMPARE(Child<QLineEdit>(design_, "CodeBox")->text(), QStringLiteral("READY TO SIMULATE"));
    QVERIFY(Child<QPushButton>(design_, "Simulate_BTN")->isEnabled());
  }

 private:
  qelmor::Workspace workspace_;
  QelmorMDI* frame_ = nullptr;
  QELMOR* design_ = nullptr;
};

QTEST_MAIN(DesignerRoadTest)
#include "DesignerRoadTest.moc"
