// The frame when it is not maximized: the area scrolls to windows that do not fit, so the
// analyzer's plot and buttons are in reach, and shows no scroll bar while everything fits.
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ScriptedDialogs;

namespace {

// Where a widget stands in the area's viewport.
QRect InViewport(const QWidget* widget, const QMdiArea* area) {
  return QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
}

bool Shown(const QWidget* widget, const QMdiArea* area) {
  return area->viewport()->rect().contains(InViewport(widget, area));
}

}  // namespace

class FrameScrollTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::MakeStartupWorkspace());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    dialogs_->LeadingElementAnswers = {1};
    dialogs_->TextAnswers = {"1E9"};
    frame_ = std::make_unique<QelmorMDI>(*workspace_, *dialogs_);
  }

  void cleanup() {
    frame_.reset();
    dialogs_.reset();
    workspace_.reset();
  }

  void smallFrameScrollsToTheAnalyzersPlotAndButtons() {
    OpenAnalyzerIn(QSize(1024, 740));
    auto* area = frame_->findChild<QMdiArea*>();
    Sweeper* analyzer = frame_->analyzer();
    auto* sweep = Child<QPushButton>(analyzer, "SweepBtn");
    auto* plot = Child<qelmor::PictureBox>(analyzer, "P");
    // With this test screen's fonts the analyzer fits beside the design window; a larger font
    // or a taller window puts its lower right part past the area's edges, as here.
    QWidget* analyzerFrame = analyzer->parentWidget();
    const QRect viewport = area->viewport()->rect();
    analyzerFrame->move(viewport.width() - analyzerFrame->width() / 2,
                        viewport.height() - analyzerFrame->height() / 2);
    QVERIFY(!Shown(sweep, area));
    QVERIFY(!Shown(plot, area));
    QTRY_VERIFY(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible());

    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
      bar->setValue(bar->maximum());
    }
    QTRY_VERIFY(Shown(sweep, area));
    QVERIFY(Shown(Child<QPushButton>(analyzer, "Command4"), area));
    QVERIFY(Shown(plot, area));
    QVERIFY(Shown(analyzerFrame, area));

    // The button in sight works, and scrolling back brings the design window's corner again.
    QTest::mouseClick(sweep, Qt::LeftButton);
    QVERIFY(Child<QPushButton>(analyzer, "PrintGraphCMD")->isEnabled());
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
      bar->setValue(bar->minimum());
    }
    QWidget* designFrame = frame_->designWindow()->parentWidget();
    QTRY_VERIFY(area->viewport()->rect().contains(designFrame->geometry().topLeft()));
  }

  void frameWhereEverythingFitsShowsNoScrollBar() {
    OpenAnalyzerIn(QSize(1600, 1000));
    auto* area = frame_->findChild<QMdiArea*>();
    QVERIFY(Shown(Child<QPushButton>(frame_->analyzer(), "SweepBtn"), area));
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
  }

 private:
  // The frame at that size, a design synthesized and the analyzer opened by SIMULATE.
  void OpenAnalyzerIn(QSize size) {
    frame_->resize(size);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    QELMOR* design = frame_->designWindow();
    QTest::mouseClick(Child<QPushButton>(design, "StartSYN"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(design, "Simulate_BTN"), Qt::LeftButton);
    QVERIFY(frame_->analyzer() != nullptr);
    QCoreApplication::processEvents();
  }

  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<QelmorMDI> frame_;
};

QTEST_MAIN(FrameScrollTest)
#include "FrameScrollTest.moc"
