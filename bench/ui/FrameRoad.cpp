#include "FrameRoad.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <array>

#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/SweepView.h"
#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "ui/support/ModalScript.h"

namespace qelmor::bench {
namespace {

using testing::Child;

constexpr int kPaintTimeoutMs = 5000;

// A mouse click as the user gives it; an option button is hit on its indicator.
bool Click(const QWidget* window, const char* name) {
  auto* button = Child<QAbstractButton>(window, name);
  if (button == nullptr) return false;
  const bool option = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
  const QPoint at = option ? QPoint(8, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, {}, at);
  return true;
}

// A left click delivered to the button itself, as the window would deliver it, even where a
// view lies over the button on a small screen.
void PressAndRelease(QWidget* button) {
  const QPointF centre = QRectF(button->rect()).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &event);
  }
}

}  // namespace

PaintWatch::PaintWatch(QWidget* widget) {
  widget->installEventFilter(this);
}

bool PaintWatch::ActAndWaitForPaint(const std::function<void()>& action) {
  paints_ = 0;
  action();
  const QDeadlineTimer deadline(kPaintTimeoutMs);
  while (paints_ == 0 && !deadline.hasExpired()) QCoreApplication::processEvents();
  return paints_ > 0;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) ++paints_;
  return QObject::eventFilter(watched, event);
}

FrameRoad::FrameRoad()
    : workspace_(MakeStartupWorkspace()),
      frame_(std::make_unique<QelmorMDI>(workspace_, dialogs_)) {}

FrameRoad::~FrameRoad() = default;

bool FrameRoad::Fail(const std::string& reason) {
  failure_ = reason;
  return false;
}

bool FrameRoad::OpenAnalyzer(const RoadDesign& design) {
  if (!ShowUntilPainted(*frame_)) return Fail("the frame never painted");
  QELMOR* designWindow = frame_->designWindow();
  if (!Click(designWindow, design.TransformationOption)) return Fail("no transformation option");
  auto* order = Child<QLineEdit>(designWindow, "Forder");
  order->selectAll();
  QTest::keyClicks(order, design.Order);

  dialogs_.LeadingElementAnswers = {1};
  dialogs_.TextAnswers.assign(design.Frequencies.begin(), design.Frequencies.end());
  Click(designWindow, "StartSYN");
  if (!dialogs_.Messages.empty()) return Fail("SYNTHESIZE said: " + dialogs_.Messages.front().Text);
  if (!Child<QPushButton>(designWindow, "Simulate_BTN")->isEnabled()) {
    return Fail("SIMULATE is not enabled after SYNTHESIZE");
  }
  Click(designWindow, "Simulate_BTN");
  analyzer_ = frame_->analyzer();
  if (analyzer_ == nullptr) return Fail("SIMULATE opened no analyzer");

  Click(analyzer_, "OptBtn301");
  for (const char* trace : {"S11_chkbox", "S21_chkbox", "S12_chkbox", "S22_chkbox"}) {
    if (!Child<QCheckBox>(analyzer_, trace)->isChecked()) Click(analyzer_, trace);
  }
  if (workspace_.Sweep.SweepSteps != 300) return Fail("the analyzer is not at 301 points");
  if (workspace_.Analyzer.Traces != std::array<bool, 4>{true, true, true, true}) {
    return Fail("not all four traces are ticked");
  }
  pictureWatch_ = std::make_unique<PaintWatch>(Child<PictureBox>(analyzer_, "P"));
  // The analyzer's first picture is painted before the first Sweep is timed.
  QCoreApplication::processEvents();
  return true;
}

bool FrameRoad::SweepUntilPainted() {
  if (analyzer_ == nullptr) return Fail("no analyzer is open");
  auto* sweep = Child<QPushButton>(analyzer_, "SweepBtn");
  const bool painted = pictureWatch_->ActAndWaitForPaint([sweep] { PressAndRelease(sweep); });
  if (!dialogs_.Messages.empty()) return Fail("Sweep said: " + dialogs_.Messages.front().Text);
  return painted || Fail("the picture never painted after Sweep");
}

bool FrameRoad::OpenViews() {
  if (analyzer_ == nullptr) return Fail("no analyzer is open");
  for (const char* entry : {"mnuGroupDelay", "mnuSmithChart"}) {
    analyzer_->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
  }
  if (frame_->groupDelayView() == nullptr || frame_->smithChartView() == nullptr) {
    return Fail("the View menu opened no views");
  }
  pictureWatch_ =
      std::make_unique<PaintWatch>(Child<PictureBox>(frame_->smithChartView(), "picture"));
  return true;
}

bool ShowUntilPainted(QWidget& window) {
  PaintWatch watch(&window);
  return watch.ActAndWaitForPaint([&window] {
    window.setGeometry(QApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
  });
}

}  // namespace qelmor::bench
