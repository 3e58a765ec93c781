// What the user waits for in the windows: the Sweep click in the program's frame until every
// open picture has painted the new sweep, alone and with the group delay and Smith chart open,
// the tune window's slider step the same way, and the frame's start-up to its first paint repeated
// in this warm process. Offscreen on a 1920 x 1080 screen; with "--xvfb" first, under X
// (QELMOR_BENCH_DISPLAY, else an Xvfb server of its own). Never part of the test suite.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchScreen.h"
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

constexpr int kWarmUpClicks = 10;
constexpr int kTimedClicks = 200;

// The rows carry the platform, so that offscreen and X figures stay apart in one log.
QByteArray Row(const char* name) {
  return QGuiApplication::platformName().toLatin1() + ": " + name;
}

}  // namespace

class WindowBench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testLogger = qInstallMessageHandler(WithoutSizeHintWarnings); }

  // 301 points and four traces; the band pass of order 30 has the most elements (60). With the
  // views open the click waits until the plot, the group delay and the Smith chart have all
  // painted the new sweep.
  void SweepClick_data() {
    QTest::addColumn<RoadDesign>("design");
    QTest::addColumn<bool>("views");
    const RoadDesign lowPass{"LPFopt", QStringLiteral("5"), {"1E9"}};
    const RoadDesign bandPass{"BPFopt", QStringLiteral("30"), {"1E9", "1.2E9"}};
    QTest::newRow(Row("low pass N = 5")) << lowPass << false;
    QTest::newRow(Row("band pass N = 30")) << bandPass << false;
    QTest::newRow(Row("low pass N = 5, both views open")) << lowPass << true;
    QTest::newRow(Row("band pass N = 30, both views open")) << bandPass << true;
  }

  // 200 clicks after 10 unmeasured ones, each timed on its own: the log gives the median click,
  // the fastest one and in how many clicks the last picture's first paint
  // still showed the sweep before (a wait for a single paint would have stopped there).
  void SweepClick() {
    QFETCH(RoadDesign, design);
    QFETCH(bool, views);
    FrameRoad road;
    QVERIFY2(road.OpenAnalyzer(design), road.Failure().c_str());
    if (views) QVERIFY2(road.OpenViews(), road.Failure().c_str());
    for (int i = 0; i < kWarmUpClicks; ++i)
      QVERIFY2(road.SweepUntilPainted(), road.Failure().c_str());
    std::vector<double> clicks;
    QElapsedTimer clock;
    for (int i = 0; i < kTimedClicks; ++i) {
      QVERIFY2(road.SweepUntilPainted(&clock), road.Failure().c_str());
      clicks.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(clicks.begin(), clicks.end());
    const double median = clicks[clicks.size() / 2];
    qInfo("clicks: min %.3f ms, median %.3f ms of %d; stale first paints: %d of %d clicks",
          clicks.front(), median, static_cast<int>(clicks.size()), road.Watch().StaleFirstPaints(),
          road.Watch().Clicks());
  }

  // A slider step of the tune window (an arrow key) until every open picture has painted the
  // sweep of the new value: the band pass of order 30 has 60 values, 301 points and four
  // traces, 200 steps after 10 unmeasured ones.
  void SliderStep_data() {
    QTest::addColumn<bool>("views");
    QTest::newRow(Row("band pass N = 30")) << false;
    QTest::newRow(Row("band pass N = 30, both views open")) << true;
  }

  void SliderStep() {
    QFETCH(bool, views);
    FrameRoad road;
    QVERIFY2(road.OpenAnalyzer({"BPFopt", QStringLiteral("30"), {"1E9", "1.2E9"}}),
             road.Failure().c_str());
    if (views) QVERIFY2(road.OpenViews(), road.Failure().c_str());
    QVERIFY2(road.OpenTune(), road.Failure().c_str());
    for (int i = 0; i < kWarmUpClicks; ++i)
      QVERIFY2(road.SlideUntilPainted(), road.Failure().c_str());
    std::vector<double> steps;
    QElapsedTimer clock;
    for (int i = 0; i < kTimedClicks; ++i) {
      QVERIFY2(road.SlideUntilPainted(&clock), road.Failure().c_str());
      steps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    qInfo("steps: min %.3f ms, median %.3f ms of %d", steps.front(), steps[steps.size() / 2],
          static_cast<int>(steps.size()));
  }

  // Constructed, shown covering the screen, painted once, destroyed, again and again in this
  // process: warm figures (libraries loaded, fonts cached). The cold start-up that the user
  // waits for is qelmor_startup_bench's.
  void WarmStartUpToFirstPaint_data() {
    QTest::addColumn<bool>("frame");
    QTest::newRow(Row("bare window, warm")) << false;
    QTest::newRow(Row("QelmorMDI frame, warm")) << true;
  }

  void WarmStartUpToFirstPaint() {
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
      qelmor::bench::CatchUpWithDisplay();
    }
  }
};

int main(int argc, char** argv) {
  const qelmor::bench::BenchScreen screen(qelmor::bench::TakePlatformArgument(argc, argv));
  if (!screen.Failure().empty()) {
    std::fprintf(stderr, "%s\n", screen.Failure().c_str());
    return 1;
  }
  QApplication app(argc, argv);
  WindowBench bench;
  return QTest::qExec(&bench, argc, argv);
}

#include "WindowBench.moc"
