// The typical design, through the program's own frame and real dialogs: the defaults (and a
// third order), SYNTHESIZE, the series inductor first, 1E9 at the cutoff
// prompt (or 1 GHz typed there with a prefix), the netlist in the report box, SIMULATE.
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <string>
#include <string_view>

#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;

class TypicalRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void lowPassFromTheDefaults_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("cutoff");  // typed over the proposal; empty keeps 1E9
    QTest::addColumn<QStringList>("elementLines");
    // Butterworth values g = 2 sin((2k-1) pi / 2N) with pi as 3.14159, scaled to 50 ohm, 1 GHz.
    QTest::newRow("defaults, N = 5")
        << QString() << QString()
        << QStringList{" IND 1 2 L=4.918158", " CAP 2 0 C=5.150364", " IND 2 3 L=15.915508",
                       " CAP 3 0 C=5.150373", " IND 3 4 L=4.918199"};
    const QStringList third{" IND 1 2 L=7.957748", " CAP 2 0 C=6.366203", " IND 2 3 L=7.957784"};
    QTest::newRow("N = 3") << QStringLiteral("3") << QString() << third;
    QTest::newRow("N = 3, 1GHz typed") << QStringLiteral("3") << QStringLiteral("1GHz") << third;
    QTest::newRow("N = 3, 1000 MHz typed")
        << QStringLiteral("3") << QStringLiteral("1000 MHz") << third;
  }

  void lowPassFromTheDefaults() {
    QFETCH(QString, order);
    QFETCH(QString, cutoff);
    QFETCH(QStringList, elementLines);
    qelmor::Workspace workspace = qelmor::MakeStartupWorkspace();
    QelmorMDI frame(workspace);
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QELMOR* design = frame.designWindow();
    auto* report = Child<QPlainTextEdit>(design, "Text1");
    auto* state = Child<QLineEdit>(design, "CodeBox");

    QCOMPARE(Child<QLineEdit>(design, "Sresist")->text(), QStringLiteral("50"));
    QCOMPARE(Child<QLineEdit>(design, "Lresist")->text(), QStringLiteral("50"));
    QCOMPARE(Child<QLineEdit>(design, "Forder")->text(), QStringLiteral("5"));
    for (const char* option : {"ButterOpt", "LPFopt", "MMICADctrl"}) {
      QVERIFY2(Child<QRadioButton>(design, option)->isChecked(), option);
    }
    if (!order.isEmpty()) {
      auto* orderBox = Child<QLineEdit>(design, "Forder");
      orderBox->selectAll();
      QTest::keyClicks(orderBox, order);
    }

    ModalScript script;
    QString promptLabel;
    QString proposal;
    QString stateAtPrompt;
    QString reportAtPrompt;
    script.OnNextNamed("EQRES", [&](QWidget* eqres) {
      auto* series = Child<QRadioButton>(eqres, "Series_Inductor_Option");
      QTest::mouseClick(series, Qt::LeftButton, {}, QPoint(8, series->height() / 2));
      QTest::mouseClick(Child<QPushButton>(eqres, "OK_EQRES"), Qt::LeftButton);
      script.OnNextOf<QInputDialog>([&](QInputDialog* prompt) {
        promptLabel = prompt->labelText();
        proposal = prompt->textValue();
        // What the window shows while the prompt waits: the run's announcements.
        stateAtPrompt = state->text();
        reportAtPrompt = report->toPlainText();
        auto* answer = prompt->findChild<QLineEdit*>();
        if (!cutoff.isEmpty()) qelmor::testing::Retype(answer, cutoff);
        QTest::keyClick(answer, Qt::Key_Return);
      });
    });
    QTest::mouseClick(Child<QPushButton>(design, "StartSYN"), Qt::LeftButton);
    QCOMPARE(script.Fault(), QString());

    QCOMPARE(workspace.Design.LeadingElement, 1);
    QCOMPARE(promptLabel, QStringLiteral("Please enter the 3 dB cut off frequency:"));
    QCOMPARE(proposal, QStringLiteral("1E9"));
    QCOMPARE(stateAtPrompt, QStringLiteral("Call LPF"));
    QCOMPARE(reportAtPrompt, QStringLiteral("Call Low Pass Transformation"));

    const QString netlist = report->toPlainText();
    QVERIFY2(netlist.startsWith(QStringLiteral("!========= QELMOR AUTOMATIC FILTER SYNTHESIZER")),
             qPrintable(netlist.left(200)));
    QVERIFY2(netlist.contains(QStringLiteral("\nDIM FREQ=1.000E9 CAP=1.000E-12 IND=1.000E-9\n")),
             qPrintable(netlist));
    const QString elements = elementLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QVERIFY2(netlist.contains(QStringLiteral("CKT\n") + elements), qPrintable(netlist));
    QCOMPARE(state->text(), QStringLiteral("READY TO SIMULATE"));
    QVERIFY(Child<QPushButton>(design, "Simulate_BTN")->isEnabled());
    QVERIFY(Child<QPushButton>(design, "SaveCircuit")->isEnabled());
    QVERIFY(Child<QPushButton>(design, "PrintCktCmd")->isEnabled());

    QTest::mouseClick(Child<QPushButton>(design, "Simulate_BTN"), Qt::LeftButton);
    Sweeper* analyzer = frame.analyzer();
    QVERIFY(analyzer != nullptr);
    QCOMPARE(analyzer->windowTitle(), QStringLiteral("NETWORK ANALYZER"));
    QCOMPARE(workspace.Circuit.ElementCount, elementLines.size());
    for (int position = 1; position <= elementLines.size(); ++position) {
      const qelmor::ElementKind kind = position % 2 == 1 ? qelmor::ElementKind::SeriesInductor
                                                         : qelmor::ElementKind::ShuntCapacitor;
      QVERIFY(workspace.Circuit.Elements.at(position - 1).Kind == kind);
    }
    QCOMPARE(Child<QLineEdit>(analyzer, "SimStartFreq")->text(), QStringLiteral("0.1000"));
    QCOMPARE(Child<QLineEdit>(analyzer, "SimStopFreq")->text(), QStringLiteral("2.5000"));
  }
};

QTEST_MAIN(TypicalRoadTest)
#include "TypicalRoadTest.moc"
