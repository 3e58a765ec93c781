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

class QEvent;
class QWidget;
class QelmorMDI;
class Sweeper;

namespace qelmor::bench {

// Counts the paint events a widget receives.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget);
  // Runs the action, then processes events until the widget has been painted; false when no
  // paint came within five seconds.
  bool ActAndWaitForPaint(const std::function<void()>& action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int paints_ = 0;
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
  // Clicks Sweep and returns once the picture box has painted the new plot; false when the sweep
  // showed a message or the picture never painted.
  bool SweepUntilPainted();
  // Opens the group delay and Smith chart views from the analyzer's View menu; the next sweeps
  // wait for the Smith chart, which is redrawn last, to paint.
  bool OpenViews();

  const std::string& Failure() const { return failure_; }

 private:
  bool Fail(const std::string& reason);

  Workspace workspace_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<QelmorMDI> frame_;
  Sweeper* analyzer_ = nullptr;
  std::unique_ptr<PaintWatch> pictureWatch_;
  std::string failure_;
};

// Shows a top-level window covering the screen and returns once it has been painted.
bool ShowUntilPainted(QWidget& window);

}  // namespace qelmor::bench
