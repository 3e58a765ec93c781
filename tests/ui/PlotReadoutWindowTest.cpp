// The analyzer's plot readout: a mouse over the plot shows the frequency and the ticked traces'
// values at the nearest sweep point, and nothing before a sweep or once the mouse leaves.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <memory>
#include <string>

#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/Sweeper.h"
#include "model/NumberText.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"

class PlotReadoutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
    dialogs_ = std::make_unique<qelmor::testing::ScriptedDialogs>();
    window_ = new Sweeper(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  void mouseOverThePlotReadsTheNearestSweepPoint() {
    auto* picture = window_->findChild<qelmor::PictureBox*>(QStringLiteral("P"));
    auto* readout = window_->findChild<QLabel*>(QStringLiteral("PlotReadout"));
    QVERIFY(picture && readout);
    // The middle of the plot's box: user x 50 of -25..140, y 50 of 120..-15.
    const QPointF middle(75.0 / 165 * picture->width(), 70.0 / 135 * picture->height());

    MoveTo(picture, middle);
    QCOMPARE(readout->text(), QString());

    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("SweepBtn")), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
    const qelmor::SweepData& sweep = workspace_->Sweep;
    const qelmor::AnalyzerSettings& settings = workspace_->Analyzer;
    QVERIFY(sweep.Completed);
    // The default plot spans the sweep, whose points are evenly spaced: the middle is point 50.
    const int point = sweep.SweepSteps / 2;
    auto db = [&](int trace) {
      const double magnitude = sweep.SweepResult[trace][point].Magnitude;
      return qelmor::FormatTwoToFourDecimals(20 * std::log10(magnitude));
    };
    const std::string expected =
        qelmor::FormatFourDecimals(sweep.SweepFrequencies[point] / settings.PlotScale) + " " +
        settings.PlotUnit + "  S11 " + db(qelmor::S11) + " dB  S21 " + db(qelmor::S21) + " dB";
    MoveTo(picture, middle);
    QCOMPARE(readout->text(), QString::fromStdString(expected));
    QVERIFY(readout->isVisible());

    // Over the axis labels, left of the box, and after the mouse has left: nothing.
    MoveTo(picture, QPointF(5, middle.y()));
    QCOMPARE(readout->text(), QString());
    MoveTo(picture, middle);
    QVERIFY(!readout->text().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    QCOMPARE(readout->text(), QString());
  }

  // The readout shares a row with the progress bar: the window is as tall without it.
  void theReadoutKeepsTheWindowsSize() {
    const QSize before = window_->size();
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("SweepBtn")), Qt::LeftButton);
    auto* picture = window_->findChild<qelmor::PictureBox*>(QStringLiteral("P"));
    workspace_->Analyzer.Traces = {true, true, true, true};
    MoveTo(picture, QPointF(picture->width() / 2.0, picture->height() / 2.0));
    QCoreApplication::processEvents();
    QCOMPARE(window_->size(), before);
  }

 private:
  static void MoveTo(QWidget* picture, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
  }

  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<qelmor::testing::ScriptedDialogs> dialogs_;
  QPointer<Sweeper> window_;
};

QTEST_MAIN(PlotReadoutWindowTest)
#include "PlotReadoutWindowTest.moc"
