// What the user waits for in the windows, offscreen: the Sweep click in the program's frame
// until the plot is painted, and the frame's start-up until its first paint against a bare
// window's. Run with QT_QPA_PLATFORM=offscreen; never part of the test suite.
#include <QWidget>
#include <QtTest>

#include "FrameRoad.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"

using qelmor::bench::FrameRoad;
using qelmor::bench::RoadDesign;
using qelmor::bench::ShowUntilPainted;

Q_DECLARE_METATYPE(RoadDesign)

namespace {

QtMessageHandler testLogger = nullptr;

// The offscreen platform warns at every fixed-size child window shown; the rest goes to the log.
void WithoutSizeHintWarnings(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  testLogger(type, context, message);
}

}  // namespace

class WindowBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testLogger = qInstallMessageHandler(WithoutSizeHintWarnings); }

  // 301 points and four traces; the band pass of order 30 has the most elements (60). With the
  // views open the click waits until the group delay and the Smith chart are painted too.
  void SweepClick_data() {
    QTest::addColumn<RoadDesign>("design");
    QTest::addColumn<bool>("views");
    const RoadDesign lowPass{"LPFopt", QStringLiteral("5"), {"1E9"}};
    const RoadDesign bandPass{"BPFopt", QStringLiteral("30"), {"1E9", "1.2E9"}};
    QTest::newRow("low pass N = 5") << lowPass << false;
    QTest::newRow("band pass N = 30") << bandPass << false;
    QTest::newRow("low pass N = 5, both views open") << lowPass << true;
    QTest::newRow("band pass N = 30, both views open") << bandPass << true;
  }

  void SweepClick() {
    QFETCH(RoadDesign, design);
    QFETCH(bool, views);
    FrameRoad road;
    QVERIFY2(road.OpenAnalyzer(design), road.Failure().c_str());
    if (views) QVERIFY2(road.OpenViews(), road.Failure().c_str());
    QVERIFY2(road.SweepUntilPainted(), road.Failure().c_str());
    QBENCHMARK {
      if (!road.SweepUntilPainted()) QFAIL(road.Failure().c_str());
    }
  }

  // Constructed, shown covering the screen, painted once, destroyed.
  void StartUpToFirstPaint_data() {
    QTest::addColumn<bool>("frame");
    QTest::newRow("bare window") << false;
    QTest::newRow("QelmorMDI frame") << true;
  }

  void StartUpToFirstPaint() {
    QFETCH(bool, frame);
    QBENCHMARK {
      if (frame) {
        qelmor::Workspace workspace = qelmor::MakeStartupWorkspace();
        QelmorMDI window(workspace);
        if (!ShowUntilPainted(window)) QFAIL("the frame never painted");
      } else {
        QWidget window;
        if (!ShowUntilPainted(window)) QFAIL("the bare window never painted");
      }
    }
  }
};

QTEST_MAIN(WindowBench)
#include "WindowBench.moc"
