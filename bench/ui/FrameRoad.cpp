#include "FrameRoad.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/SweepView.h"
#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "tune/ui/TuneWindow.h"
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

// The top-level window's point at the widget's centre, and whether the widget is what the
// screen shows there.
QPoint CentreInWindow(const QWidget* widget) {
  return widget->mapTo(widget->window(), widget->rect().center());
}
bool Uncovered(const QWidget* widget) {
  const QRect r = widget->rect();
  for (const QPoint& at :
       {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
    if (QApplication::widgetAt(widget->mapToGlobal(at)) != widget) return false;
  }
  return true;
}

QMdiSubWindow* SubWindowOf(QWidget* content) {
  return qobject_cast<QMdiSubWindow*>(content->parentWidget());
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

SweepWatch::SweepWatch(Sweeper* analyzer) {
  connect(analyzer, &Sweeper::redrawn, this, [this] { ++sweeps_; });
}

void SweepWatch::Watch(QWidget* picture) {
  picture->installEventFilter(this);
  pictures_.push_back({picture, sweeps_});
}

void SweepWatch::ClickStarted() {
  ++clicks_;
  clickSweep_ = sweeps_ + 1;
  lastPaintedInClick_ = false;
}

bool SweepWatch::AllCurrent() const {
  for (const Picture& picture : pictures_) {
    if (picture.PaintedSweep != clickSweep_) return false;
  }
  return true;
}

std::vector<QWidget*> SweepWatch::Pictures() const {
  std::vector<QWidget*> widgets;
  for (const Picture& picture : pictures_) widgets.push_back(picture.Widget);
  return widgets;
}

bool SweepWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    for (Picture& picture : pictures_) {
      if (picture.Widget != watched) continue;
      picture.PaintedSweep = sweeps_;
      if (&picture == &pictures_.back() && !lastPaintedInClick_) {
        lastPaintedInClick_ = true;
        if (sweeps_ != clickSweep_) ++staleFirstPaints_;
      }
    }
  }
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
  watch_ = std::make_unique<SweepWatch>(analyzer_);
  watch_->Watch(Child<PictureBox>(analyzer_, "P"));
  // The analyzer's first picture is painted before the first Sweep is timed.
  QCoreApplication::processEvents();
  return true;
}

bool FrameRoad::SweepUntilPainted(QElapsedTimer* clock) {
  if (analyzer_ == nullptr) return Fail("no analyzer is open");
  auto* sweep = Child<QPushButton>(analyzer_, "SweepBtn");
  if (!Uncovered(sweep)) return Fail("something covers the Sweep button");
  // The press and its pressed look come first; the sweep runs at the release, which is where
  // the user's wait starts.
  QWindow* window = sweep->window()->windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, CentreInWindow(sweep));
  QCoreApplication::processEvents();
  CatchUpWithDisplay();
  if (clock != nullptr) clock->start();
  watch_->ClickStarted();
  QTest::mouseRelease(window, Qt::LeftButton, {}, CentreInWindow(sweep));
  const QDeadlineTimer deadline(kPaintTimeoutMs);
  while (!watch_->AllCurrent() && !deadline.hasExpired()) QCoreApplication::processEvents();
  CatchUpWithDisplay();
  if (!dialogs_.Messages.empty()) return Fail("Sweep said: " + dialogs_.Messages.front().Text);
  return watch_->AllCurrent() || Fail("a picture never painted the new sweep");
}

bool FrameRoad::OpenViews() {
  if (analyzer_ == nullptr) return Fail("no analyzer is open");
  for (const char* entry : {"mnuGroupDelay", "mnuSmithChart"}) {
    analyzer_->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
  }
  qelmor::SweepView* delay = frame_->groupDelayView();
  qelmor::SweepView* smith = frame_->smithChartView();
  if (delay == nullptr || smith == nullptr) return Fail("the View menu opened no views");
  const std::array<QWidget*, 3> pictures{Child<QWidget>(analyzer_, "P"),
                                         Child<QWidget>(delay, "picture"),
                                         Child<QWidget>(smith, "picture")};
  // The views' first paints come before the clicks.
  PaintWatch delayShown(pictures[1]);
  PaintWatch smithShown(pictures[2]);
  if (!PlaceSideBySide({analyzer_, delay, smith})) return false;
  const QDeadlineTimer deadline(kPaintTimeoutMs);
  while ((delayShown.Paints() == 0 || smithShown.Paints() == 0) && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  if (!std::all_of(pictures.begin(), pictures.end(), Uncovered)) {
    return Fail("a picture is covered by another window");
  }
  // The Smith chart is redrawn last: a wait for one paint waited for it.
  watch_->Watch(pictures[1]);
  watch_->Watch(pictures[2]);
  return true;
}

bool FrameRoad::OpenTune() {
  if (analyzer_ == nullptr) return Fail("no analyzer is open");
  analyzer_->findChild<QAction*>(QStringLiteral("mnuTune"))->trigger();
  TuneWindow* tune = analyzer_->tuneWindow();
  if (tune == nullptr || !tune->isVisible()) return Fail("View > Tune... opened no tune window");
  // Right of the pictures, or below them when the screen is too narrow.
  QRect shown;
  for (QWidget* picture : Watch().Pictures()) {
    QWidget* sub = picture;
    while (sub != nullptr && qobject_cast<QMdiSubWindow*>(sub) == nullptr)
      sub = sub->parentWidget();
    if (sub == nullptr) return Fail("a picture is not in a sub-window");
    shown |= QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
  }
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const bool roomRight = shown.right() + 8 + tune->width() <= screen.right();
  tune->move(roomRight ? QPoint(shown.right() + 8, screen.top())
                       : QPoint(screen.left(), shown.bottom() + 8));
  const QDeadlineTimer deadline(kPaintTimeoutMs);
  while (!QTest::qWaitForWindowExposed(tune, 50) && !deadline.hasExpired()) {
  }
  QCoreApplication::processEvents();
  slider_ = tune->findChild<QSlider*>();
  if (slider_ == nullptr) return Fail("the tune window has no slider");
  if (!Uncovered(slider_)) return Fail("something covers the slider");
  for (QWidget* picture : Watch().Pictures()) {
    if (!Uncovered(picture)) return Fail("the tune window covers a picture");
  }
  slider_->setFocus();
  return true;
}

bool FrameRoad::SlideUntilPainted(QElapsedTimer* clock) {
  if (slider_ == nullptr) return Fail("no tune window is open");
  const int before = slider_->value();
  CatchUpWithDisplay();
  if (clock != nullptr) clock->start();
  watch_->ClickStarted();
  QTest::keyClick(slider_, slideRight_ ? Qt::Key_Right : Qt::Key_Left);
  slideRight_ = !slideRight_;
  const QDeadlineTimer deadline(kPaintTimeoutMs);
  while (!watch_->AllCurrent() && !deadline.hasExpired()) QCoreApplication::processEvents();
  CatchUpWithDisplay();
  if (slider_->value() == before) return Fail("the arrow key did not move the slider");
  if (!dialogs_.Messages.empty()) return Fail("the sweep said: " + dialogs_.Messages.front().Text);
  return watch_->AllCurrent() || Fail("a picture never painted the new values");
}

// Left to right from the area's top left corner, a row lower where a row is full.
bool FrameRoad::PlaceSideBySide(const std::vector<QWidget*>& windows) {
  QMdiSubWindow* first = SubWindowOf(windows.front());
  if (first == nullptr) return Fail("the analyzer is not in a sub-window");
  const QRect area = first->mdiArea()->viewport()->rect();
  QPoint at(0, 0);
  int rowHeight = 0;
  for (QWidget* window : windows) {
    QMdiSubWindow* sub = SubWindowOf(window);
    if (sub == nullptr) return Fail("a view is not in a sub-window");
    const QSize size = sub->size();
    if (at.x() + size.width() > area.width()) at = QPoint(0, at.y() + rowHeight);
    if (at.y() + size.height() > area.height()) {
      return Fail("the screen is too small to show the analyzer and both views side by side");
    }
    sub->move(at);
    at.rx() += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
  return true;
}

bool ShowUntilPainted(QWidget& window) {
  PaintWatch watch(&window);
  return watch.ActAndWaitForPaint([&window] {
    window.setGeometry(QApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
  });
}

void CatchUpWithDisplay() {
  // The offscreen platform offers the X11 interface too, without a connection.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace qelmor::bench
