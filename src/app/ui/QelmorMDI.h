// The frame window: a maximized multiple-document area with the design window and the network
// analyzer as child windows; the area scrolls when a window does not fit. The active child's
// menus take the place of the frame's own.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "model/Dialogs.h"
#include "model/Workspace.h"

class QELMOR;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class SpecDesigner;
class Sweeper;

namespace qelmor {
class QtDialogs;
class SweepView;
}  // namespace qelmor

class QelmorMDI : public QMainWindow {
  Q_OBJECT

 public:
  // The program's frame, with real dialogs.
  explicit QelmorMDI(qelmor::Workspace& workspace, QWidget* parent = nullptr);
  // The frame with dialogs of the caller's (tests answer them from a script).
  QelmorMDI(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent = nullptr);
  ~QelmorMDI() override;

  QELMOR* designWindow() const { return designWindow_; }
  // The open network analyzer, or none.
  Sweeper* analyzer() const;
  // The open views of the sweep, or none.
  qelmor::SweepView* groupDelayView() const;
  qelmor::SweepView* smithChartView() const;
  // The open mask designer window, or none.
  SpecDesigner* specDesigner() const;

 private:
  // Without dialogs of the caller's the frame makes real ones.
  QelmorMDI(qelmor::Workspace& workspace, qelmor::Dialogs* dialogs, QWidget* parent);

  QMdiSubWindow* AddChild(QWidget* child);
  void OpenAnalyzer(bool afresh);
  // Opens a view of the sweep beside the analyzer, or brings the open one forward; it follows
  // the analyzer's redraws and closes with it.
  void OpenSweepView(Sweeper* sweeper, QPointer<QMdiSubWindow>& view,
                     qelmor::SweepView* (*makeView)(const qelmor::Workspace&, qelmor::Dialogs&));
  void ShowDesignWindow();
  // The Tools menu's entry: opens the mask designer window beside the design window, or brings
  // the open one forward.
  void OpenSpecDesigner();
  // The Tools menu's Tune...: the analyzer (opened as SIMULATE opens it, when none is open)
  // opens its tune window.
  void OpenTune();
  void ShowMenusOf(QMdiSubWindow* activated);

  qelmor::Workspace& workspace_;
  std::unique_ptr<qelmor::QtDialogs> ownDialogs_;
  qelmor::Dialogs* dialogs_ = nullptr;

  QMdiArea* mdiArea_ = nullptr;
  QMenu* FileMNU = nullptr;
  // The frame's own tools, shown after whichever child's menus are in the menu bar.
  QMenu* ToolsMNU = nullptr;
  QELMOR* designWindow_ = nullptr;
  QMdiSubWindow* designSubWindow_ = nullptr;
  QPointer<QMdiSubWindow> analyzerSubWindow_;
  QPointer<QMdiSubWindow> groupDelaySubWindow_;
  QPointer<QMdiSubWindow> smithChartSubWindow_;
  QPointer<QMdiSubWindow> specSubWindow_;
};
