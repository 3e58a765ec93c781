// The optimizer's part of the tune window: the goals typed one per line as the batch tool reads
// them (or "Fit the Mask" from the design's mask), min-max or weighted error, the E series to
// keep the values on, Optimize and Stop, the progress and the best so far while it runs.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "model/Dialogs.h"
#include "model/Network.h"
#include "model/Workspace.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class OptimizePanel : public QWidget {
  Q_OBJECT

 public:
  // `current` gives the element list to start from (the tuned values), `locked` which of the
  // window's parameters (TuneParametersOf the design, in order) are locked.
  OptimizePanel(const qelmor::Workspace& workspace, qelmor::Dialogs& dialogs,
                std::function<qelmor::Network()> current, std::function<std::vector<bool>()> locked,
                QWidget* parent = nullptr);
  ~OptimizePanel() override;  // stops a run and waits for it

  bool Running() const;

 signals:
  // A better list was found (live while running, on the GUI thread) or the run ended with it.
  void bestFound(const qelmor::Network& best);
  void finished();

 protected:
  void showEvent(QShowEvent* event) override;
  // The window closing (not minimized) ends a run and drops its result.
  void hideEvent(QHideEvent* event) override;

 private:
  struct Run;

  void FitMaskClicked();
  void OptimizeClicked();
  void StopClicked();
  // Hands the worker's progress and best so far to the window, and ends a finished run.
  void PollRun();
  void FinishRun();
  // Stops a run and waits for it; its result is dropped.
  void CancelRun();
  void SetBusy(bool busy);

  const qelmor::Workspace& workspace_;
  qelmor::Dialogs& dialogs_;
  std::function<qelmor::Network()> current_;
  std::function<std::vector<bool>()> locked_;
  std::shared_ptr<Run> run_;
  std::thread worker_;
  QTimer* poll_ = nullptr;

  QPlainTextEdit* GoalsBox = nullptr;
  QPushButton* FitMaskBTN = nullptr;
  QComboBox* FormCombo = nullptr;
  QComboBox* SeriesCombo = nullptr;
  QCheckBox* GlobalCheck = nullptr;
  QPushButton* OptimizeBTN = nullptr;
  QPushButton* StopBTN = nullptr;
  QLabel* ProgressLine = nullptr;
  QPlainTextEdit* MarginsText = nullptr;
};
