// The components window over a designed low pass: Apply with losses, refused boxes that change
// nothing, a Monte Carlo run against typed limits, the envelope's export, closing during a run,
// and the analyzer's View menu entry that keeps one window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "analyzer/Simulation.h"
#include "analyzer/ui/Sweeper.h"
#include "model/Workspace.h"
#include "parts/EnvelopeCsv.h"
#include "parts/ui/ComponentsWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

// The third-order 1 GHz low pass, swept 0.1 to 2.5 GHz.
std::unique_ptr<qelmor::Workspace> SweptLowPass() {
  auto workspace = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
  qelmor::RunSweep(*workspace, nullptr);
  return workspace;
}

double S21Db(const qelmor::SweepData& sweep, int point) {
  return 20 * std::log10(sweep.SweepResult[qelmor::S21][static_cast<std::size_t>(point)].Magnitude);
}

}  // namespace

class ComponentsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dialogs_ = std::make_unique<ScriptedDialogs>();
    workspace_ = SweptLowPass();
    QVERIFY(workspace_->Sweep.Completed);
    window_ = new ComponentsWindow(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    delete window_.data();
    workspace_.reset();
    dialogs_.reset();
  }

  // Q 50 for the inductors at 1 GHz: each inductor's series resistance is 2 pi f L / Q, the
  // capacitor stays lossless, and the real sweep loses more than the ideal one in the band.
  void applyWithQSetsThePartsAndTheRealSweep() {
    Retype(Box("InductorQBox"), QStringLiteral("50"));
    Retype(Box("QHertzBox"), QStringLiteral("1GHz"));
    Click("ApplyBTN");
    QVERIFY(dialogs_->Messages.empty());
    const qelmor::PartsResponse& parts = workspace_->Parts;
    QVERIFY(parts.Belongs(workspace_->Circuit.Elements));
    QVERIFY(parts.ShownInAnalyzer);
    QVERIFY(Child<QCheckBox>(window_, "AnalyzerCheck")->isChecked());
    const double expected = 2 * std::numbers::pi * 1e9 * 7.957747e-9 / 50;
    QCOMPARE(parts.Real.size(), std::size_t{3});
    QVERIFY(std::fabs(parts.Real[0].HenryOhm - expected) < 1e-12 * expected);
    QVERIFY(std::fabs(parts.Real[2].HenryOhm - expected) < 1e-12 * expected);
    QCOMPARE(parts.Real[1].FaradSiemens, 0.0);
    QVERIFY(parts.RealSweep.Completed);
    QCOMPARE(parts.RealSweep.SweepSteps, workspace_->Sweep.SweepSteps);
    // The first point, 100 MHz, lies in the pass band.
    QVERIFY(S21Db(parts.RealSweep, 0) < S21Db(workspace_->Sweep, 0) - 1e-3);
    // The design itself is not changed.
    QCOMPARE(workspace_->Circuit.Elements[0].HenryOhm, 0.0);
    QVERIFY(Results().contains(QStringLiteral("Real parts: ")));
  }

  // A part's own Q (the L1 row at 20) beats its kind's 50; the E12 series rounds the values
  // before the losses (7.958 nH to 8.2 nH, 6.366 pF to 6.8 pF) and the results list them.
  void ownQAndSeriesReachTheRealList() {
    Retype(Box("InductorQBox"), QStringLiteral("50"));
    Retype(Box("QHertzBox"), QStringLiteral("1GHz"));
    auto* table = Child<QTableWidget>(window_, "PartTable");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("L1"));
    table->item(0, 3)->setText(QStringLiteral("20"));
    auto* series = Child<QComboBox>(window_, "SeriesCombo");
    series->setCurrentIndex(series->findText(QStringLiteral("E12")));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("8.2 nH"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("6.8 pF"));
    // Choosing a series keeps the own Q typed.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("20"));
    Click("ApplyBTN");
    QVERIFY(dialogs_->Messages.empty());
    const qelmor::Network& real = workspace_->Parts.Real;
    const double omega = 2 * std::numbers::pi * 1e9;
    QCOMPARE(real[0].Henry, 8.2e-9);
    QCOMPARE(real[1].Farad, 6.8e-12);
    QVERIFY(std::fabs(real[0].HenryOhm - omega * 8.2e-9 / 20) < 1e-12);
    QVERIFY(std::fabs(real[2].HenryOhm - omega * 8.2e-9 / 50) < 1e-12);
    QVERIFY(Results().contains(QStringLiteral("L1 8.2 nH")));

    // A bad own cell names its part.
    table->item(2, 4)->setText(QStringLiteral("abc"));
    dialogs_->Messages.clear();
    const qelmor::Network before = real;
    Click("ApplyBTN");
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(dialogs_->Messages[0].Text)
                .startsWith(QStringLiteral("{Tolerance of L3 +-%=abc}")));
    QVERIFY(workspace_->Parts.Real == before);
  }

  void badBoxGivesItsMessageAndChangesNothing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative Q") << "InductorQBox"
                                << "-5"
                                << "{Inductor Q=-5} is outside the acceptable range";
    QTest::newRow("Q not a number") << "CapacitorQBox"
                                    << "high"
                                    << "{Capacitor Q=high}";
    QTest::newRow("Q frequency") << "QHertzBox"
                                 << "1 GHohm"
                                 << "{at=1GHohm}";
    QTest::newRow("tolerance of 100 %") << "InductorToleranceBox"
                                        << "100"
                                        << "{Inductors +-%=100}";
    QTest::newRow("no boards") << "BoardsBox"
                               << "0"
                               << "{Boards=0}";
    QTest::newRow("too many boards") << "BoardsBox"
                                     << "1000001"
                                     << "{Boards=1000001}";
    QTest::newRow("fractional seed") << "SeedBox"
                                     << "1.5"
                                     << "{Seed=1.5}";
    QTest::newRow("percentile past 100") << "PercentilesBox"
                                         << "5, 150"
                                         << "{Percentiles=150}";
    QTest::newRow("pass band backwards") << "PassFromBox"
                                         << "3GHz"
                                         << "{Pass band from=3GHz}";
    QTest::newRow("negative dB") << "PassLossBox"
                                 << "-1"
                                 << "{Pass band most loss dB=-1}";
  }

  void badBoxGivesItsMessageAndChangesNothing() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Retype(Box("InductorQBox"), QStringLiteral("50"));
    Retype(Box("QHertzBox"), QStringLiteral("1GHz"));
    // A pass band to 2 GHz, so that a lone "from" or loss box makes a whole band.
    Retype(Box("PassToBox"), QStringLiteral("2GHz"));
    Retype(Box("PassLossBox"), QStringLiteral("1"));
    Retype(Box(box.toLatin1().constData()), text);
    Click("ApplyBTN");
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages[0].Title, std::string("Components"));
    QVERIFY2(QString::fromStdString(dialogs_->Messages[0].Text).contains(message),
             dialogs_->Messages[0].Text.c_str());
    QVERIFY(workspace_->Parts.Source.empty());
    QVERIFY(!workspace_->Parts.RealSweep.Completed);
    // Run Monte Carlo makes the same checks before it starts.
    Click("RunBTN");
    QVERIFY(!window_->running());
    QCOMPARE(dialogs_->Messages.size(), std::size_t{2});
    QVERIFY(!workspace_->Parts.MonteCarlo);
  }

  // 200 boards at +-10 % against a pass band to 0.6 GHz losing at most 0.5 dB: an envelope at
  // every frequency of the sweep holding its percentiles between its extremes, and a yield.
  void monteCarloGivesAnEnvelopeAndAYield() {
    RunSmallMonteCarlo();
    const qelmor::PartsResponse& parts = workspace_->Parts;
    QVERIFY(parts.MonteCarlo);
    const qelmor::MonteCarloResult& result = *parts.MonteCarlo;
    QCOMPARE(result.Boards, 200);
    const std::size_t points = static_cast<std::size_t>(workspace_->Sweep.SweepSteps) + 1;
    QCOMPARE(result.Hertz.size(), points);
    QCOMPARE(result.S21Db.Minimum.size(), points);
    QCOMPARE(result.S21Db.Percentiles.size(), std::size_t{3});
    for (std::size_t i = 0; i < points; ++i) {
      QVERIFY(result.S21Db.Minimum[i] <= result.S21Db.Percentiles[0][i]);
      QVERIFY(result.S21Db.Percentiles[0][i] <= result.S21Db.Percentiles[2][i]);
      QVERIFY(result.S21Db.Percentiles[2][i] <= result.S21Db.Maximum[i]);
    }
    QVERIFY(result.Yield);
    QCOMPARE(result.Yield->Boards, 200);
    QVERIFY(result.Yield->Low <= result.Yield->Fraction);
    QVERIFY(result.Yield->Fraction <= result.Yield->High);
    QVERIFY(Results().contains(QStringLiteral("Yield ")));
    QVERIFY(Results().contains(QStringLiteral(" % of 200 boards (95 % interval ")));
    // The low pass's one edge near 1 GHz: a sensitivity per part and one worst case.
    auto* sensitivities = Child<QTableWidget>(window_, "SensitivityTable");
    QCOMPARE(sensitivities->rowCount(), 3);
    QCOMPARE(sensitivities->columnCount(), 2);
    QCOMPARE(Child<QTableWidget>(window_, "WorstCaseTable")->rowCount(), 1);
    QVERIFY(Child<QPushButton>(window_, "ExportBTN")->isEnabled());
  }

  // Without any limit typed there is no mask, and so no yield.
  void noMaskGivesNoYield() {
    Retype(Box("BoardsBox"), QStringLiteral("20"));
    Click("RunBTN");
    QTRY_VERIFY_WITH_TIMEOUT(!window_->running() && workspace_->Parts.MonteCarlo, 20000);
    QVERIFY(!workspace_->Parts.MonteCarlo->Yield);
    QVERIFY(Results().contains(QStringLiteral("No mask: no yield")));
  }

  void exportWritesTheEnvelopeCsv() {
    QVERIFY(!Child<QPushButton>(window_, "ExportBTN")->isEnabled());
    RunSmallMonteCarlo();
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QStringLiteral("envelope"));
    window_->setExportPathChooser(
        [&path](const QString&, const QString&, const QString&) { return path; });
    Click("ExportBTN");
    QVERIFY(dialogs_->Messages.empty());
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), qelmor::EnvelopeCsv(*workspace_->Parts.MonteCarlo));
  }

  // Close waits for the run and keeps its result; deleting the window mid-run (the analyzer
  // closing) waits too and leaves the workspace as the last Apply left it.
  void closingDuringARunDoesNotCrash() {
    Retype(Box("BoardsBox"), QStringLiteral("20000"));
    Click("RunBTN");
    QVERIFY(window_->running());
    QVERIFY(!Child<QPushButton>(window_, "ApplyBTN")->isEnabled());
    Click("CloseBTN");
    QVERIFY(!window_->running());
    QVERIFY(!window_->isVisible());
    QVERIFY(workspace_->Parts.MonteCarlo);
    QCOMPARE(workspace_->Parts.MonteCarlo->Boards, 20000);

    window_->show();
    Click("RunBTN");
    QVERIFY(window_->running());
    delete window_.data();
    QVERIFY(!workspace_->Parts.MonteCarlo);
    QVERIFY(workspace_->Parts.Belongs(workspace_->Circuit.Elements));
  }

  // The analyzer's View > Components... opens one window and raises it again; Apply redraws
  // the analyzer, and File > Export Envelope CSV... follows the run.
  void analyzerKeepsOneWindow() {
    Sweeper analyzer(*workspace_, *dialogs_);
    analyzer.show();
    auto* entry = analyzer.findChild<QAction*>(QStringLiteral("mnuComponents"));
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("&Components..."));
    entry->trigger();
    const QList<ComponentsWindow*> opened = analyzer.findChildren<ComponentsWindow*>();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0]->isVisible());
    opened[0]->hide();
    entry->trigger();
    QCOMPARE(analyzer.findChildren<ComponentsWindow*>(), opened);
    QVERIFY(opened[0]->isVisible());
    auto* envelope = analyzer.findChild<QAction*>(QStringLiteral("mnuExportEnvelope"));
    QVERIFY(envelope != nullptr);
    QCOMPARE(envelope->text(), QStringLiteral("Export En&velope CSV..."));

    // Apply redraws the analyzer; its next Sweep sweeps the real parts again.
    QSignalSpy redrawn(&analyzer, &Sweeper::redrawn);
    Retype(Child<QLineEdit>(opened[0], "InductorQBox"), QStringLiteral("30"));
    Retype(Child<QLineEdit>(opened[0], "QHertzBox"), QStringLiteral("1GHz"));
    Child<QPushButton>(opened[0], "ApplyBTN")->click();
    QVERIFY(dialogs_->Messages.empty());
    QCOMPARE(redrawn.count(), 1);
    workspace_->Parts.RealSweep.Completed = false;
    Child<QPushButton>(&analyzer, "SweepBtn")->click();
    QVERIFY(dialogs_->Messages.empty());
    QVERIFY(workspace_->Parts.RealSweep.Completed);
    QCOMPARE(workspace_->Parts.RealSweep.SweepSteps, workspace_->Sweep.SweepSteps);

    // The analyzer closing during a run waits for it: its window goes with it.
    Retype(Child<QLineEdit>(opened[0], "BoardsBox"), QStringLiteral("20000"));
    Child<QPushButton>(opened[0], "RunBTN")->click();
    QVERIFY(opened[0]->running());
  }

 private:
  QLineEdit* Box(const char* name) const { return Child<QLineEdit>(window_, name); }
  void Click(const char* name) const {
    QPushButton* button = Child<QPushButton>(window_, name);
    QVERIFY2(button != nullptr, name);
    button->click();
  }
  QString Results() const { return Child<QPlainTextEdit>(window_, "ResultsText")->toPlainText(); }

  void RunSmallMonteCarlo() {
    Retype(Box("BoardsBox"), QStringLiteral("200"));
    Retype(Box("InductorToleranceBox"), QStringLiteral("10"));
    Retype(Box("CapacitorToleranceBox"), QStringLiteral("10"));
    Retype(Box("PassToBox"), QStringLiteral("0.6GHz"));
    Retype(Box("PassLossBox"), QStringLiteral("0.5"));
    Click("RunBTN");
    QVERIFY(window_->running() || workspace_->Parts.MonteCarlo);
    QTRY_VERIFY_WITH_TIMEOUT(!window_->running() && workspace_->Parts.MonteCarlo, 20000);
    QVERIFY(dialogs_->Messages.empty());
  }

  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<qelmor::Workspace> workspace_;
  QPointer<ComponentsWindow> window_;
};

QTEST_MAIN(ComponentsWindowTest)
#include "ComponentsWindowTest.moc"
