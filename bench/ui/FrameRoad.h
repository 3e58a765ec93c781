// The program's frame driven the way a user drives it, for the window benchmarks: a design
// through the design window (its dialogs answered from a script), SIMULATE, then the analyzer
// set to 301 points with all four traces ticked.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"

class QElapsedTimer;
class QEvent;
class QWidget;
class QelmorMDI;
class QSlider;
class Sweeper;

namespace qelmor::bench {

// Counts the paint events a widget receives.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget);
  // Runs the action, then processes events until the widget has been painted; false when no
  // paint came within five seconds.
  bool ActAndWaitForPaint(const std::function<void()>& action);
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int paints_ = 0;
};

// Follows the analyzer's sweeps and the paints of the pictures that show them: each picture
// remembers the sweep its last paint showed, so a click can wait until every picture has
// painted the sweep it started. It also counts the clicks where the last picture's first paint
// after the click still showed the sweep before (a loop that waits for any paint stops there).
class SweepWatch : public QObject {
 public:
  explicit SweepWatch(Sweeper* analyzer);
  // The last picture watched is the one a single-paint wait would have waited for.
  void Watch(QWidget* picture);
  void ClickStarted();
  bool AllCurrent() const;
  std::vector<QWidget*> Pictures() const;
  int Clicks() const { return clicks_; }
  int StaleFirstPaints() const { return staleFirstPaints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Picture {
    QWidget* Widget = nullptr;
    int PaintedSweep = -1;
  };
  std::vector<Picture> pictures_;
  int sweeps_ = 0;      // redraws of the analyzer so far
  int clickSweep_ = 0;  // the redraw the click under way brings
  bool lastPaintedInClick_ = false;
  int clicks_ = 0;
  int staleFirstPaints_ = 0;
};

// A design as the design window takes it: the transformation's option button, the order typed
// into Forder and the answers to the frequency prompts.
struct RoadDesign {
  const char* TransformationOption;
  QString Order;
  std::vector<std::string> Frequencies;
};

class FrameRoad {
 public:
  FrameRoad();
  ~FrameRoad();

  // SYNTHESIZE and SIMULATE, then 301 points and four traces; false (with the reason in
  // Failure()) when a step did not come out as a user would see it.
  bool OpenAnalyzer(const RoadDesign& design);
  // Clicks Sweep with the mouse where the button is on the screen and returns once every open
  // picture has painted the new sweep and the display has caught up; false when something
  // covers the button, the sweep showed a message or a picture never painted. The press is
  // let through to the display first; a clock given starts at the release.
  bool SweepUntilPainted(QElapsedTimer* clock = nullptr);
  // Opens the group delay and Smith chart views from the analyzer's View menu and places the
  // three windows side by side, so that nothing covers the Sweep button or a picture; the next
  // sweeps wait for all three pictures.
  bool OpenViews();
  // Opens the analyzer's tune window beside the open pictures and gives its first slider the
  // keyboard; the next steps wait for the analyzer's redraws.
  bool OpenTune();
  // One arrow key on the slider (right, then left the next time, so the value always changes)
  // and returns once every open picture has painted the sweep of the new value; the clock
  // given starts just before the key.
  bool SlideUntilPainted(QElapsedTimer* clock = nullptr);

  const SweepWatch& Watch() const { return *watch_; }
  const std::string& Failure() const { return failure_; }

 private:
  bool Fail(const std::string& reason);
  bool PlaceSideBySide(const std::vector<QWidget*>& windows);

  Workspace workspace_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<QelmorMDI> frame_;
  Sweeper* analyzer_ = nullptr;
  QSlider* slider_ = nullptr;
  bool slideRight_ = true;
  std::unique_ptr<SweepWatch> watch_;
  std::string failure_;
};

// Shows a top-level window covering the screen and returns once it has been painted.
bool ShowUntilPainted(QWidget& window);

// Returns once the X server has handled every request sent so far (a round trip); nothing to
// wait for on other platforms.
void CatchUpWithDisplay();

}  // namespace qelmor::bench
