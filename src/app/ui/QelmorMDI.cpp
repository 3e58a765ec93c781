#include "app/ui/QelmorMDI.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "analyzer/Simulation.h"
#include "analyzer/ui/SweepView.h"
#include "analyzer/ui/SweepViews.h"
#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QtDialogs.h"
#include "app/ui/SpecDesigner.h"
#include "model/ui/WidgetNames.h"

namespace {

// Child windows have a title and a minimize button only: fixed size, no maximize, and the
// design window lives until the program ends (QUIT or Exit).
constexpr Qt::WindowFlags kDesignWindowFlags =
    Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
// The analyzer may also be closed from its title bar (a sub-window draws its close button
// with the system menu).
constexpr Qt::WindowFlags kAnalyzerFlags =
    kDesignWindowFlags | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The menu bar a child window brings along, found among its own children.
QMenuBar* ChildMenuBar(QMdiSubWindow* subWindow) {
  if (subWindow == nullptr || subWindow->widget() == nullptr) return nullptr;
  return subWindow->widget()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

QelmorMDI::QelmorMDI(qelmor::Workspace& workspace, QWidget* parent)
    : QelmorMDI(workspace, nullptr, parent) {}

QelmorMDI::QelmorMDI(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QelmorMDI(workspace, &dialogs, parent) {}

QelmorMDI::QelmorMDI(qelmor::Workspace& workspace, qelmor::Dialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), dialogs_(dialogs) {
  setObjectName(QStringLiteral("QelmorMDI"));
  setWindowTitle(QStringLiteral("QELMOR"));
  if (dialogs_ == nullptr) {
    // Message boxes and the kept dialogs (made at their first showing) centre on the frame.
    ownDialogs_ = std::make_unique<qelmor::QtDialogs>(this);
    dialogs_ = ownDialogs_.get();
  }

  mdiArea_ = qelmor::Named(new QMdiArea(this), "mdiArea");
  mdiArea_->setBackground(QColor(0x6b, 0x7b, 0x8c));
  // A frame smaller than its windows (not maximized, or a small screen) scrolls to reach them.
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea_);

  FileMNU = qelmor::Named(new QMenu(QStringLiteral("&File"), this), "FileMNU");
  FileMNU->menuAction()->setObjectName(QStringLiteral("FileMNU"));
  menuBar()->addAction(FileMNU->menuAction());
  ToolsMNU = qelmor::Named(new QMenu(QStringLiteral("&Tools"), this), "ToolsMNU");
  ToolsMNU->menuAction()->setObjectName(QStringLiteral("ToolsMNU"));
  connect(qelmor::Named(ToolsMNU->addAction(QStringLiteral("&Specification Designer...")),
                        "mnuSpecDesigner"),
          &QAction::triggered, this, &QelmorMDI::OpenSpecDesigner);
  connect(qelmor::Named(ToolsMNU->addAction(QStringLiteral("&Tune...")), "mnuTune"),
          &QAction::triggered, this, &QelmorMDI::OpenTune);

  designWindow_ = new QELMOR(workspace_, *dialogs_);
  designSubWindow_ = AddChild(designWindow_);
  designSubWindow_->setWindowFlags(kDesignWindowFlags);
  designSubWindow_->move(8, 8);
  designSubWindow_->showNormal();

  if (ownDialogs_) {
    // While the run goes on, the design window repaints what it announces.
    ownDialogs_->setStateChangedHandler([this] { designWindow_->ShowDesign(); });
    ownDialogs_->setDesignerOpeningHandler([this] { designSubWindow_->showNormal(); });
  }

  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &QelmorMDI::ShowMenusOf);
  connect(designWindow_, &QELMOR::analyzerRequested, this, &QelmorMDI::OpenAnalyzer);
  mdiArea_->setActiveSubWindow(designSubWindow_);
  ShowMenusOf(designSubWindow_);
}

QelmorMDI::~QelmorMDI() {
  // Child windows closing with the frame must not reach a half-destroyed menu bar.
  disconnect(mdiArea_, nullptr, this, nullptr);
  if (Sweeper* sweeper = analyzer()) disconnect(sweeper, nullptr, this, nullptr);
  for (QMdiSubWindow* view : {groupDelaySubWindow_.data(), smithChartSubWindow_.data()}) {
    if (view != nullptr) disconnect(view, nullptr, this, nullptr);
  }
}

Sweeper* QelmorMDI::analyzer() const {
  return analyzerSubWindow_ ? qobject_cast<Sweeper*>(analyzerSubWindow_->widget()) : nullptr;
}

namespace {

qelmor::SweepView* ViewIn(const QPointer<QMdiSubWindow>& subWindow) {
  return subWindow ? qobject_cast<qelmor::SweepView*>(subWindow->widget()) : nullptr;
}

}  // namespace

qelmor::SweepView* QelmorMDI::groupDelayView() const {
  return ViewIn(groupDelaySubWindow_);
}

qelmor::SweepView* QelmorMDI::smithChartView() const {
  return ViewIn(smithChartSubWindow_);
}

SpecDesigner* QelmorMDI::specDesigner() const {
  return specSubWindow_ ? qobject_cast<SpecDesigner*>(specSubWindow_->widget()) : nullptr;
}

QMdiSubWindow* QelmorMDI::AddChild(QWidget* child) {
  // The child's menus move up into the frame's menu bar while it is active.
  if (QMenuBar* own = child->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    own->hide();
  }
  QMdiSubWindow* subWindow = mdiArea_->addSubWindow(child);
  subWindow->setOption(QMdiSubWindow::RubberBandResize, false);
  return subWindow;
}

void QelmorMDI::OpenAnalyzer(bool afresh) {
  if (analyzerSubWindow_ && afresh) {
    // SIMULATE starts from the analyzer's defaults: the open one goes first.
    QMdiSubWindow* old = analyzerSubWindow_;
    analyzerSubWindow_ = nullptr;
    mdiArea_->removeSubWindow(old);
    old->deleteLater();
  }
  if (!analyzerSubWindow_) {
    auto* sweeper = new Sweeper(workspace_, *dialogs_);
    connect(sweeper, &Sweeper::synthesizerRequested, this, &QelmorMDI::ShowDesignWindow);
    connect(sweeper, &Sweeper::introRequested, designWindow_, &QELMOR::ShowIntroduction);
    connect(sweeper, &Sweeper::aboutRequested, designWindow_, &QELMOR::ShowAbout);
    connect(sweeper, &Sweeper::tuneApplied, designWindow_, &QELMOR::ShowDesign);
    connect(sweeper, &Sweeper::groupDelayRequested, this, [this, sweeper] {
      OpenSweepView(sweeper, groupDelaySubWindow_, qelmor::NewGroupDelayView);
    });
    connect(sweeper, &Sweeper::smithChartRequested, this, [this, sweeper] {
      OpenSweepView(sweeper, smithChartSubWindow_, qelmor::NewSmithChartView);
    });
    // The views show this analyzer's sweep and go with it.
    connect(sweeper, &QObject::destroyed, this, [this] {
      for (QMdiSubWindow* view : {groupDelaySubWindow_.data(), smithChartSubWindow_.data()}) {
        if (view != nullptr) view->close();
      }
    });
    analyzerSubWindow_ = AddChild(sweeper);
    analyzerSubWindow_->setWindowFlags(kAnalyzerFlags);
    // Beside the design window where the area is wide enough, else as far right as it goes.
    const int room = mdiArea_->viewport()->width() - analyzerSubWindow_->sizeHint().width();
    const int besideDesign = designSubWindow_->geometry().right() + 8;
    analyzerSubWindow_->move(std::max(0, std::min(besideDesign, room)), 8);
  }
  analyzerSubWindow_->showNormal();
  mdiArea_->setActiveSubWindow(analyzerSubWindow_);
  ShowMenusOf(analyzerSubWindow_);
}

void QelmorMDI::OpenSweepView(Sweeper* sweeper, QPointer<QMdiSubWindow>& view,
                              qelmor::SweepView* (*makeView)(const qelmor::Workspace&,
                                                             qelmor::Dialogs&)) {
  if (!view) {
    qelmor::SweepView* content = makeView(workspace_, *dialogs_);
    connect(sweeper, &Sweeper::redrawn, content, &qelmor::SweepView::Redraw);
    view = AddChild(content);
    view->setWindowFlags(kAnalyzerFlags);
    // Right of the analyzer where the area is wide enough, else left of it over the design
    // window, so the analyzer's plot stays in sight; the second view a title bar lower.
    const int width = view->sizeHint().width();
    const QRect analyzer = analyzerSubWindow_->geometry();
    const int right = analyzer.right() + 8;
    const int left = std::max(0, analyzer.left() - 8 - width);
    const bool roomRight = right + width <= mdiArea_->viewport()->width();
    const int others = (groupDelaySubWindow_ && smithChartSubWindow_) ? 1 : 0;
    view->move(roomRight ? right : left, 8 + others * 32);
    // A view closed by the user hands the keyboard back to its analyzer.
    connect(view, &QObject::destroyed, this, [this] {
      if (analyzerSubWindow_) mdiArea_->setActiveSubWindow(analyzerSubWindow_);
    });
  }
  view->showNormal();
  mdiArea_->setActiveSubWindow(view);
  ShowMenusOf(view);
}

void QelmorMDI::OpenSpecDesigner() {
  if (!specSubWindow_) {
    auto* designer = new SpecDesigner(workspace_, *dialogs_);
    // A design from the window shows at once in the design window's boxes and buttons.
    connect(designer, &SpecDesigner::designed, designWindow_, &QELMOR::ShowDesign);
    specSubWindow_ = AddChild(designer);
    specSubWindow_->setWindowFlags(kAnalyzerFlags);
    const int room = mdiArea_->viewport()->width() - specSubWindow_->sizeHint().width();
    const int besideDesign = designSubWindow_->geometry().right() + 8;
    specSubWindow_->move(std::max(0, std::min(besideDesign, room)), 8);
  }
  specSubWindow_->showNormal();
  mdiArea_->setActiveSubWindow(specSubWindow_);
  ShowMenusOf(specSubWindow_);
}

void QelmorMDI::OpenTune() {
  if (!analyzerSubWindow_) {
    // What SIMULATE does, when the design can be simulated.
    if (!workspace_.Design.Commands.SimulateEnabled) {
      dialogs_->ShowMessage("There is no design to tune: SYNTHESIZE one first.", "Tune");
      return;
    }
    qelmor::PrepareSimulation(workspace_);
    designWindow_->ShowDesign();
    OpenAnalyzer(true);
  }
  analyzer()->OpenTune();
}

void QelmorMDI::ShowDesignWindow() {
  designSubWindow_->showNormal();
  mdiArea_->setActiveSubWindow(designSubWindow_);
  ShowMenusOf(designSubWindow_);
}

void QelmorMDI::ShowMenusOf(QMdiSubWindow* activated) {
  // While a dialog has the focus no child is active; the last active one keeps its menus.
  QMdiSubWindow* current = activated != nullptr ? activated : mdiArea_->currentSubWindow();
  QMenuBar* bar = menuBar();
  for (QAction* entry : bar->actions()) bar->removeAction(entry);
  if (QMenuBar* own = ChildMenuBar(current)) {
    bar->addActions(own->actions());
  } else {
    bar->addAction(FileMNU->menuAction());
  }
  bar->addAction(ToolsMNU->menuAction());
}
