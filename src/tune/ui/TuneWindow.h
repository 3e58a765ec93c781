// The tune window: one row per tunable value of the design (name, kind, value, a slider over
// +-50 % on a logarithmic scale, a spin box and a lock), the analyzer re-swept while a slider
// moves, Reset and Apply, and the optimizer's panel below the rows.
#pragma once

#include <QDialog>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/Dialogs.h"
#include "model/Network.h"
#include "model/Workspace.h"

class OptimizePanel;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace qelmor {
class ParameterRow;
}

class TuneWindow : public QDialog {
  Q_OBJECT

 public:
  // Opens over the workspace's current design. While it is open, the element list
  // (workspace.Circuit.Elements) holds the tuned values; Reset and closing without Apply put
  // the design's back.
  TuneWindow(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);
  // Puts the design's values back unless they were applied (no signal: the analyzer goes too).
  ~TuneWindow() override;

  // Closing without Apply restores the design's values and the analyzer's picture of them.
  void done(int result) override;

  // The design's values the window tunes, and the values it last set.
  const qelmor::Network& design() const { return design_; }
  const qelmor::Network& tuned() const { return tuned_; }

 signals:
  // The element list changed: the analyzer sweeps it again and repaints (the window never
  // queues more than the latest values).
  void valuesChanged();
  // Apply made the tuned values the design (records, report box, state box).
  void applied();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // An element list the window did not set is a new design: its rows replace the old ones
  // (true then).
  bool FollowDesign();
  void BuildRows();
  void BuildOptimizePanel();
  std::vector<bool> Locks() const;

  void SliderMoved(std::size_t row, int position);
  void EntryFinished(std::size_t row);
  void LockToggled(std::size_t row, bool locked);
  // The optimizer's best list, when it still has the design's shape.
  void BestFound(const qelmor::Network& best);
  void SetTuned(const qelmor::Network& list);
  void ShowTuned();
  // One sweep for all the changes made before the event loop runs again.
  void ScheduleSweep();
  void SweepNow();
  void ResetClicked();
  void ApplyClicked();
  // The design's values back in the list (and in the rows); true when anything changed.
  bool RestoreDesign();

  qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  qelmor::Network design_;
  qelmor::Network tuned_;
  bool sweepPending_ = false;
  std::vector<std::unique_ptr<qelmor::ParameterRow>> rows_;
  QScrollArea* rowsArea_ = nullptr;
  QLabel* NoValuesLabel = nullptr;
  OptimizePanel* optimize_ = nullptr;
  QPushButton* ResetBTN = nullptr;
  QPushButton* ApplyBTN = nullptr;
  QPushButton* CloseBTN = nullptr;
  // Looks for a new design while the window is open.
  QTimer* follow_ = nullptr;
};
