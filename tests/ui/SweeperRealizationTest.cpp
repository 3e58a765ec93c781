// The analyzer beside a microstrip realization: its View menu entry, the copper's sweep after
// each Sweep and each toggle, the picture of both sets, and a realization a new design left
// behind.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "analyzer/AnalyzerForm.h"
#include "analyzer/Plot.h"
#include "analyzer/SParameterFile.h"
#include "analyzer/Simulation.h"
#include "analyzer/SweepCsv.h"
#include "analyzer/ui/AnalyzerFont.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/Sweeper.h"
#include "distributed/CoupledLineDesigner.h"
#include "microstrip/RealizeNetwork.h"
#include "model/Workspace.h"
#include "support/DesignFields.h"
#include "support/ScriptedDialogs.h"

using qelmor::testing::RecordedMessage;
using qelmor::testing::ScriptedDialogs;

namespace {

// A Butterworth N = 3 coupled-line band pass of 50 ohm, 0.95 to 1.05 GHz, realized on FR4 and
// not yet shown in the analyzer.
qelmor::Workspace RealizedCoupledLines() {
  qelmor::Workspace workspace = qelmor::testing::DistributedWorkspace("PCL BP", {1, 2, 1});
  ScriptedDialogs dialogs;
  qelmor::OpenCoupledLineDesigner(workspace);
  if (!qelmor::UpdateCoupledLineDesign(workspace, {"0.95", "1.05", "GHZ"}, dialogs)) return {};
  const qelmor::RealizationResult result = qelmor::RealizeDesign(workspace, qelmor::Substrate{});
  if (result.Realization) workspace.Realization = *result.Realization;
  return workspace;
}

// What drawing the whole plot afresh gives for the window's state.
QImage WholePlot(qelmor::Workspace workspace, Sweeper& window, const QSize& size) {
  qelmor::AnalyzerForm form;
  form.MinYtxt = window.findChild<QLineEdit*>("MinYtxt")->text().toStdString();
  form.MaxYtxt = window.findChild<QLineEdit*>("MaxYtxt")->text().toStdString();
  QImage image = qelmor::PictureImage(size, Qt::red);
  qelmor::PainterSurface surface(image, qelmor::ScreenLook(qelmor::AnalyzerFont()));
  qelmor::RedrawPlot(workspace, form, surface);
  return image;
}

}  // namespace

class SweeperRealizationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(RealizedCoupledLines());
    QVERIFY(workspace_->Realization.Realizes(workspace_->Circuit.Elements));
    dialogs_ = std::make_unique<ScriptedDialogs>();
    Open();
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  void entryFollowsTheRealization_data() {
    QTest::addColumn<bool>("realized");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no realization") << false << false << false << false;
    QTest::newRow("realized, hidden") << true << false << false << true;
    QTest::newRow("realized, shown") << true << false << true << true;
    QTest::newRow("left by an earlier design") << true << true << true << false;
  }

  void entryFollowsTheRealization() {
    QFETCH(bool, realized);
    QFETCH(bool, stale);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    delete window_.data();
    if (!realized) workspace_->Realization = {};
    if (stale) workspace_->Circuit.Elements.back().Impedance += 1;
    workspace_->Realization.ShownInAnalyzer = shown;
    Open();
    QAction* entry = Entry();
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("Mic&rostrip Realization"));
    QVERIFY(entry->isCheckable());
    QCOMPARE(entry->isEnabled(), enabled);
    QCOMPARE(entry->isChecked(), shown);
  }

  // The realization made or made stale while the window is open shows when the menu opens.
  void entryIsReadAgainWhenTheViewMenuOpens() {
    workspace_->Realization.ShownInAnalyzer = true;
    workspace_->Circuit.Elements.back().Impedance += 1;
    QAction* entry = Entry();
    QVERIFY(entry->isEnabled());
    QMetaObject::invokeMethod(ViewMenu(), "aboutToShow");
    QVERIFY(!entry->isEnabled());
    QVERIFY(entry->isChecked());
  }

  void togglingSweepsTheCopperAndRedrawsBothSets() {
    Sweep();
    QVERIFY(!workspace_->RealizationSweep.Completed);
    const QImage ideal = Picture();
    QSignalSpy redrawn(window_.data(), &Sweeper::redrawn);

    Entry()->trigger();
    QVERIFY(workspace_->Realization.ShownInAnalyzer);
    QVERIFY(workspace_->RealizationSweep.Completed);
    QCOMPARE(workspace_->RealizationSweep.SweepSteps, workspace_->Sweep.SweepSteps);
    QVERIFY(workspace_->RealizationSweep.SweepFrequencies == workspace_->Sweep.SweepFrequencies);
    QCOMPARE(redrawn.count(), 1);
    QVERIFY(Picture() != ideal);
    QCOMPARE(Picture(), WholePlot(*workspace_, *window_, Picture().size()));
    QVERIFY(dialogs_->Messages.empty());

    Entry()->trigger();
    QVERIFY(!workspace_->Realization.ShownInAnalyzer);
    QVERIFY(!workspace_->RealizationSweep.Completed);
    QCOMPARE(redrawn.count(), 2);
    QCOMPARE(Picture(), ideal);
  }

  // Before any sweep there is nothing to sweep the copper beside, and nothing is redrawn.
  void togglingBeforeASweepOnlyRemembersTheChoice() {
    const QImage before = Picture();
    QSignalSpy redrawn(window_.data(), &Sweeper::redrawn);
    Entry()->trigger();
    QVERIFY(workspace_->Realization.ShownInAnalyzer);
    QVERIFY(!workspace_->RealizationSweep.Completed);
    QCOMPARE(redrawn.count(), 0);
    QCOMPARE(Picture(), before);
    Sweep();
    QVERIFY(workspace_->RealizationSweep.Completed);
  }

  // The copper is swept after every Sweep; the exports stay the ideal sweep's.
  void everySweepSweepsTheCopperAndKeepsTheExportsIdeal() {
    Entry()->trigger();
    Sweep();
    QVERIFY(workspace_->RealizationSweep.Completed);
    QCOMPARE(Picture(), WholePlot(*workspace_, *window_, Picture().size()));

    qelmor::Workspace plain = *workspace_;
    plain.Realization = {};
    plain.RealizationSweep = {};
    QVERIFY(!qelmor::RunSweep(plain, nullptr));
    QCOMPARE(qelmor::BuildSParameterFile(*workspace_), qelmor::BuildSParameterFile(plain));
    QCOMPARE(qelmor::BuildSweepCsv(workspace_->Sweep), qelmor::BuildSweepCsv(plain.Sweep));
    QVERIFY(Picture() != WholePlot(plain, *window_, Picture().size()));

    // Another number of points: the next Sweep sweeps the copper at the new frequencies.
    QTest::mouseClick(window_->findChild<QWidget*>("OptBtn51"), Qt::LeftButton);
    Sweep();
    QCOMPARE(workspace_->RealizationSweep.SweepSteps, 50);
    QCOMPARE(workspace_->RealizationSweep.SweepFrequencies[50],
             workspace_->Sweep.SweepFrequencies[50]);
  }

  // A copper without a finite response says so in the sweep's message box; the ideal traces
  // still draw.
  void aCopperProblemIsShownAndTheIdealTracesDraw() {
    // Strips of no end: no finite response at any frequency.
    for (qelmor::PhysicalSection& section : workspace_->Realization.Sections) {
      section.LengthMetres = std::numeric_limits<double>::infinity();
    }
    workspace_->Realization.ShownInAnalyzer = true;
    Sweep();
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages.front().Title, qelmor::SweepProblemTitle());
    QVERIFY(dialogs_->Messages.front().Text.find("microstrip") != std::string::npos);
    QVERIFY(workspace_->Sweep.Completed);
    QVERIFY(!workspace_->RealizationSweep.Completed);
    qelmor::Workspace plain = *workspace_;
    plain.Realization = {};
    QCOMPARE(Picture(), WholePlot(plain, *window_, Picture().size()));
  }

  // A new design leaves the old copper behind: the Sweep neither sweeps nor draws it.
  void aStaleRealizationIsNotDrawn() {
    Entry()->trigger();
    Sweep();
    QVERIFY(workspace_->RealizationSweep.Completed);
    workspace_->Circuit.Elements.back().Impedance += 1;
    Sweep();
    QVERIFY(!workspace_->RealizationSweep.Completed);
    QVERIFY(!Entry()->isEnabled());
    qelmor::Workspace plain = *workspace_;
    plain.Realization = {};
    QCOMPARE(Picture(), WholePlot(plain, *window_, Picture().size()));
  }

 private:
  void Open() {
    window_ = new Sweeper(*workspace_, *dialogs_);
    window_->show();
  }

  QAction* Entry() const {
    return window_->findChild<QAction*>(QStringLiteral("mnuMicrostripRealization"));
  }

  QMenu* ViewMenu() const {
    for (QAction* menu : window_->menuBar()->actions()) {
      if (menu->text() == QStringLiteral("&View")) return menu->menu();
    }
    return nullptr;
  }

  void Sweep() {
    QTest::mouseClick(window_->findChild<QPushButton*>("SweepBtn"), Qt::LeftButton);
    QVERIFY(workspace_->Sweep.Completed);
  }

  QImage Picture() const { return window_->findChild<qelmor::PictureBox*>("P")->image(); }

  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<Sweeper> window_;
};

QTEST_MAIN(SweeperRealizationTest)
#include "SweeperRealizationTest.moc"
