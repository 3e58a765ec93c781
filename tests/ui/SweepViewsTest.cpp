// The analyzer's views of the sweep in the real frame: the group delay and the Smith chart open
// beside the analyzer from its View menu, follow its sweeps, read out the chart under the mouse,
// export and print like the plot, and close with the analyzer.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "analyzer/Plot.h"
#include "analyzer/SmithChart.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/QtPlotPrinter.h"
#include "analyzer/ui/SweepView.h"
#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"

using qelmor::SweepView;
using qelmor::testing::Child;
using qelmor::testing::ScriptedDialogs;

namespace {

QStringList EntriesOf(const QMenuBar* bar) {
  QStringList menus;
  for (QAction* menu : bar->actions()) {
    QStringList entries;
    for (QAction* entry : menu->menu()->actions()) entries << entry->text();
    menus << menu->text() + ": " + entries.join(", ");
  }
  return menus;
}

int PixelsOfColour(const QImage& image, int paletteIndex) {
  const QRgb wanted = qelmor::PaletteQColor(paletteIndex).rgb();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == wanted ? 1 : 0;
  }
  return count;
}

bool HoldsColour(const QImage& image, int paletteIndex) {
  return PixelsOfColour(image, paletteIndex) > 0;
}

const QImage& PictureOf(const SweepView* view) {
  return Child<qelmor::PictureBox>(view, "picture")->image();
}

}  // namespace

class SweepViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::MakeStartupWorkspace());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    dialogs_->LeadingElementAnswers = {1};
    dialogs_->TextAnswers = {"1E9"};
    frame_ = std::make_unique<QelmorMDI>(*workspace_, *dialogs_);
    frame_->resize(1600, 1000);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    QELMOR* design = frame_->designWindow();
    QTest::mouseClick(Child<QPushButton>(design, "StartSYN"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(design, "Simulate_BTN"), Qt::LeftButton);
    analyzer_ = frame_->analyzer();
    QVERIFY(analyzer_);
  }

  void cleanup() {
    frame_.reset();
    dialogs_.reset();
    workspace_.reset();
  }

  void viewsOpenBesideTheAnalyzerAndFollowItsSweeps() {
    // Before a sweep the views have nothing to show: the trace colour only in the legend.
    analyzer_->findChild<QAction*>("mnuGroupDelay")->trigger();
    QPointer<SweepView> delay = frame_->groupDelayView();
    QVERIFY(delay);
    const int legendOnly = PixelsOfColour(PictureOf(delay), qelmor::ScreenTraceColour(qelmor::S21));
    QCOMPARE(EntriesOf(frame_->menuBar()),
             (QStringList{"&File: &Print, Export P&lot..., &Close",
                          "&Tools: &Specification Designer..., &Tune..."}));

    QTest::mouseClick(Child<QPushButton>(analyzer_, "SweepBtn"), Qt::LeftButton);
    QVERIFY(PixelsOfColour(PictureOf(delay), qelmor::ScreenTraceColour(qelmor::S21)) >
            legendOnly + 200);

    analyzer_->findChild<QAction*>("mnuSmithChart")->trigger();
    QPointer<SweepView> smith = frame_->smithChartView();
    QVERIFY(smith);
    QVERIFY(HoldsColour(PictureOf(smith), qelmor::ScreenTraceColour(qelmor::S11)));
    QVERIFY(!HoldsColour(PictureOf(smith), qelmor::ScreenTraceColour(qelmor::S22)));

    // Both stand right of the analyzer, each with its title bar in sight.
    auto* area = frame_->findChild<QMdiArea*>();
    const QRect analyzerFrame = qobject_cast<QMdiSubWindow*>(analyzer_->parentWidget())->geometry();
    const QRect delayFrame = qobject_cast<QMdiSubWindow*>(delay->parentWidget())->geometry();
    const QRect smithFrame = qobject_cast<QMdiSubWindow*>(smith->parentWidget())->geometry();
    QVERIFY(delayFrame.left() > analyzerFrame.right() || delayFrame.right() < analyzerFrame.left());
    QVERIFY(smithFrame.top() > delayFrame.top());

    // S22 ticked and swept: the chart draws its locus too.
    Child<QCheckBox>(analyzer_, "S22_chkbox")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(analyzer_, "SweepBtn"), Qt::LeftButton);
    QVERIFY(HoldsColour(PictureOf(smith), qelmor::ScreenTraceColour(qelmor::S22)));

    // The menu entry brings the open view forward rather than a second one.
    analyzer_->findChild<QAction*>("mnuGroupDelay")->trigger();
    QCOMPARE(frame_->groupDelayView(), delay.data());
    QCOMPARE(area->activeSubWindow(), delay->parentWidget());
  }

  void viewsCloseWithTheAnalyzer() {
    QTest::mouseClick(Child<QPushButton>(analyzer_, "SweepBtn"), Qt::LeftButton);
    analyzer_->findChild<QAction*>("mnuGroupDelay")->trigger();
    analyzer_->findChild<QAction*>("mnuSmithChart")->trigger();
    QPointer<SweepView> delay = frame_->groupDelayView();
    QPointer<SweepView> smith = frame_->smithChartView();
    QVERIFY(delay && smith);

    // A view closed by its own menu goes alone and gives the analyzer back its menus.
    delay->findChild<QAction*>("mnuClose")->trigger();
    QTRY_VERIFY(delay.isNull());
    QVERIFY(frame_->analyzer() != nullptr);
    QCOMPARE(frame_->findChild<QMdiArea*>()->activeSubWindow(), analyzer_->parentWidget());

    QTest::mouseClick(Child<QPushButton>(analyzer_, "Command4"), Qt::LeftButton);
    QTRY_VERIFY(smith.isNull());
    QCOMPARE(frame_->findChild<QMdiArea*>()->subWindowList().size(), 1);
  }

  void chartReadsOutThePointUnderTheMouse() {
    QTest::mouseClick(Child<QPushButton>(analyzer_, "SweepBtn"), Qt::LeftButton);
    analyzer_->findChild<QAction*>("mnuSmithChart")->trigger();
    SweepView* smith = frame_->smithChartView();
    auto* picture = Child<qelmor::PictureBox>(smith, "picture");
    const qelmor::SurfaceSize size{static_cast<double>(picture->width()),
                                   static_cast<double>(picture->height())};
    const qelmor::UserBox box = qelmor::SmithCoordinates(size);
    // The pixel of sweep point 30 of S11, from the chart's own coordinates.
    const qelmor::Complex g = qelmor::SweepReflection(workspace_->Sweep, qelmor::S11, 30);
    const QPointF pixel((g.Re - box.Left) / (box.Right - box.Left) * size.Width,
                        (box.Top - g.Im) / (box.Top - box.Bottom) * size.Height);
    auto moveTo = [picture](QPointF at) {
      QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(picture, &move);
    };
    moveTo(pixel);
    const std::optional<qelmor::SmithReading> reading =
        qelmor::SmithReadingAt(*workspace_, {g.Re, g.Im});
    QVERIFY(reading && reading->Point == 30);
    QCOMPARE(smith->readoutText(),
             QString::fromStdString(qelmor::SmithReadingText(workspace_->Analyzer, *reading)));
    QVERIFY(smith->readoutText().startsWith(QStringLiteral("S11")));

    // Far from every locus, in the picture's corner, it shows nothing.
    moveTo(QPointF(2, 2));
    QCOMPARE(smith->readoutText(), QString());
  }

  void viewsExportAndPrintTheirPicture() {
    QTemporaryDir dir;
    QTest::mouseClick(Child<QPushButton>(analyzer_, "SweepBtn"), Qt::LeftButton);
    analyzer_->findChild<QAction*>("mnuSmithChart")->trigger();
    SweepView* smith = frame_->smithChartView();
    const QString png = dir.filePath(QStringLiteral("chart"));
    QString proposed;
    smith->setExportPathChooser([&](const QString&, const QString& proposal, const QString&) {
      proposed = proposal;
      return png;
    });
    smith->findChild<QAction*>("mnuExportPlot")->trigger();
    QVERIFY2(proposed.endsWith(QStringLiteral(".png")), qPrintable(proposed));
    const QImage image(png + QStringLiteral(".png"));
    QCOMPARE(image.size(), QSize(1200, 900));
    QVERIFY(HoldsColour(image, qelmor::ScreenTraceColour(qelmor::S11)));

    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    smith->setPlotPrinter(std::make_unique<qelmor::PagePlotPrinter>(qelmor::PdfPrinter(pdf)));
    smith->findChild<QAction*>("mnuPrint")->trigger();
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(printed.readAll().startsWith("%PDF"));
    QVERIFY(dialogs_->Messages.empty());
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<QelmorMDI> frame_;
  QPointer<Sweeper> analyzer_;
};

QTEST_MAIN(SweepViewsTest)
#include "SweepViewsTest.moc"
