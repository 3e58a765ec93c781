#include "tune/ui/TuneWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "model/ui/WidgetNames.h"
#include "tune/ApplyTuned.h"
#include "tune/TuneParameters.h"
#include "tune/ui/OptimizePanel.h"
#include "tune/ui/ParameterRow.h"

namespace {

using qelmor::Named;

constexpr char kTitle[] = "Tune";
// The rows shown without scrolling; the area scrolls past them.
constexpr int kRowsInSight = 12;
// How often an open window looks whether the designers made a new design.
constexpr int kFollowDesignMs = 250;

// The optimizer's lists and the design have the same elements and nodes.
bool SameShape(const qelmor::Network& design, const qelmor::Network& list) {
  return !qelmor::ShapeRefusal(design, list);
}

}  // namespace

TuneWindow::TuneWindow(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), workspace_(workspace), dialogs_(dialogs) {
  setObjectName(QStringLiteral("TuneWindow"));
  setWindowTitle(QString::fromLatin1(kTitle));
  setModal(false);

  rowsArea_ = Named(new QScrollArea(this), "TuneRows");
  rowsArea_->setWidgetResizable(true);
  rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NoValuesLabel =
      Named(new QLabel(QStringLiteral("The design has no values to tune."), this), "NoValuesLabel");

  ResetBTN = Named(new QPushButton(QStringLiteral("&Reset"), this), "ResetBTN");
  ApplyBTN = Named(new QPushButton(QStringLiteral("&Apply"), this), "ApplyBTN");
  CloseBTN = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseBTN");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {ResetBTN, ApplyBTN, CloseBTN}) {
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }

  auto* column = new QVBoxLayout(this);
  column->addWidget(rowsArea_, 1);
  column->addWidget(NoValuesLabel);
  // The optimizer's panel goes between the rows and the buttons.
  column->addLayout(buttons);

  design_ = workspace_.Circuit.Elements;
  tuned_ = design_;
  BuildRows();
  BuildOptimizePanel();

  follow_ = new QTimer(this);
  follow_->setInterval(kFollowDesignMs);
  connect(follow_, &QTimer::timeout, this, [this] { FollowDesign(); });

  connect(ResetBTN, &QPushButton::clicked, this, &TuneWindow::ResetClicked);
  connect(ApplyBTN, &QPushButton::clicked, this, &TuneWindow::ApplyClicked);
  connect(CloseBTN, &QPushButton::clicked, this, &TuneWindow::reject);
}

TuneWindow::~TuneWindow() {
  // A run still going stops before the window it reports to goes.
  delete optimize_;
  optimize_ = nullptr;
  if (workspace_.Circuit.Elements == tuned_) workspace_.Circuit.Elements = design_;
}

void TuneWindow::done(int result) {
  follow_->stop();
  sweepPending_ = false;
  if (RestoreDesign()) emit valuesChanged();
  QDialog::done(result);
}

void TuneWindow::showEvent(QShowEvent* event) {
  FollowDesign();
  follow_->start();
  QDialog::showEvent(event);
}

bool TuneWindow::FollowDesign() {
  if (workspace_.Circuit.Elements == tuned_) return false;
  design_ = workspace_.Circuit.Elements;
  tuned_ = design_;
  sweepPending_ = false;
  BuildRows();
  // A run on the old design's values is of no use now.
  if (optimize_->Running()) BuildOptimizePanel();
  return true;
}

void TuneWindow::BuildRows() {
  rows_.clear();
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setColumnStretch(3, 1);
  const std::vector<qelmor::TuneParameter> parameters = qelmor::TuneParametersOf(design_);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    auto row = std::make_unique<qelmor::ParameterRow>(parameters[i], design_, content, grid,
                                                      static_cast<int>(i));
    connect(row->Slider(), &QSlider::valueChanged, this,
            [this, i](int position) { SliderMoved(i, position); });
    connect(row->Entry(), &QLineEdit::editingFinished, this, [this, i] { EntryFinished(i); });
    connect(row->Lock(), &QCheckBox::toggled, this,
            [this, i](bool locked) { LockToggled(i, locked); });
    rows_.push_back(std::move(row));
  }
  grid->setRowStretch(static_cast<int>(parameters.size()), 1);
  // A slider or box of the old rows may be the one whose signal is being handled.
  if (QWidget* old = rowsArea_->takeWidget()) old->deleteLater();
  rowsArea_->setWidget(content);
  // The arrow and page keys tune the first value at once.
  if (!rows_.empty()) rows_.front()->Slider()->setFocus();
  const bool any = !rows_.empty();
  rowsArea_->setVisible(any);
  NoValuesLabel->setVisible(!any);
  ResetBTN->setEnabled(any);
  ApplyBTN->setEnabled(any);

  // Wide enough for the rows, as tall as kRowsInSight of them.
  const QSize rowsSize = content->sizeHint();
  const int shown = std::min(static_cast<int>(rows_.size()), kRowsInSight);
  const int rowHeight = rows_.empty() ? 0 : rowsSize.height() / static_cast<int>(rows_.size());
  rowsArea_->setMinimumWidth(rowsSize.width() + rowsArea_->verticalScrollBar()->sizeHint().width() +
                             2 * rowsArea_->frameWidth());
  rowsArea_->setMinimumHeight(std::min(rowsSize.height(), shown * rowHeight + rowHeight / 2) +
                              2 * rowsArea_->frameWidth());
}

void TuneWindow::BuildOptimizePanel() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  int at = column->count() - 1;  // above the buttons
  if (optimize_ != nullptr) {
    at = column->indexOf(optimize_);
    delete optimize_;
  }
  optimize_ =
      Named(new OptimizePanel(
                workspace_, dialogs_, [this] { return tuned_; }, [this] { return Locks(); }, this),
            "OptimizePanel");
  column->insertWidget(at, optimize_);
  connect(optimize_, &OptimizePanel::bestFound, this, &TuneWindow::BestFound);
}

std::vector<bool> TuneWindow::Locks() const {
  std::vector<bool> locks;
  locks.reserve(rows_.size());
  for (const auto& row : rows_) locks.push_back(row->Locked());
  return locks;
}

void TuneWindow::SliderMoved(std::size_t row, int position) {
  // A row of a design replaced meanwhile has nothing to set.
  if (FollowDesign() || row >= rows_.size()) return;
  const qelmor::TuneParameter& parameter = rows_[row]->Parameter();
  const double value = qelmor::SliderValue(parameter.Design, position);
  qelmor::SetParameterValue(tuned_, parameter, value);
  qelmor::SetParameterValue(workspace_.Circuit.Elements, parameter, value);
  // Only this row shows another value: a drag repaints no other row.
  rows_[row]->Show(value);
  ScheduleSweep();
}

void TuneWindow::EntryFinished(std::size_t row) {
  // A row of a design replaced meanwhile has nothing to set.
  if (FollowDesign() || row >= rows_.size()) return;
  qelmor::ParameterRow& entered = *rows_[row];
  const double now = qelmor::ParameterValue(tuned_, entered.Parameter());
  const qelmor::TuneEntryReading reading = entered.ReadEntry();
  if (!reading.Value) {
    // The box shows the value again first, so that losing the focus to the message reads no
    // second time.
    entered.Show(now);
    dialogs_.ShowMessage(reading.Problem, kTitle);
    return;
  }
  if (*reading.Value == now) return;
  qelmor::SetParameterValue(tuned_, entered.Parameter(), *reading.Value);
  qelmor::SetParameterValue(workspace_.Circuit.Elements, entered.Parameter(), *reading.Value);
  entered.Show(*reading.Value);
  ScheduleSweep();
}

void TuneWindow::LockToggled(std::size_t row, bool locked) {
  // A locked value stays as it is, by hand as for the optimizer.
  rows_[row]->Slider()->setEnabled(!locked);
  rows_[row]->Entry()->setEnabled(!locked);
}

void TuneWindow::BestFound(const qelmor::Network& best) {
  if (!isVisible() || !SameShape(design_, best)) return;
  FollowDesign();
  if (!SameShape(design_, best)) return;
  SetTuned(best);
}

void TuneWindow::SetTuned(const qelmor::Network& list) {
  tuned_ = list;
  workspace_.Circuit.Elements = tuned_;
  ShowTuned();
  ScheduleSweep();
}

void TuneWindow::ShowTuned() {
  for (const auto& row : rows_) row->Show(qelmor::ParameterValue(tuned_, row->Parameter()));
}

void TuneWindow::ScheduleSweep() {
  if (sweepPending_) return;
  sweepPending_ = true;
  QTimer::singleShot(0, this, &TuneWindow::SweepNow);
}

void TuneWindow::SweepNow() {
  if (!sweepPending_) return;
  sweepPending_ = false;
  emit valuesChanged();
}

void TuneWindow::ResetClicked() {
  FollowDesign();
  if (RestoreDesign()) ScheduleSweep();
}

bool TuneWindow::RestoreDesign() {
  if (workspace_.Circuit.Elements != tuned_ || tuned_ == design_) return false;
  tuned_ = design_;
  workspace_.Circuit.Elements = design_;
  ShowTuned();
  return true;
}

void TuneWindow::ApplyClicked() {
  FollowDesign();
  if (const std::optional<std::string> problem =
          qelmor::ApplyTunedNetwork(workspace_, design_, tuned_)) {
    dialogs_.ShowMessage(*problem, kTitle);
    return;
  }
  const bool moved = workspace_.Circuit.Elements != tuned_;
  // The applied values are the design now: the sliders centre on them.
  design_ = workspace_.Circuit.Elements;
  tuned_ = design_;
  BuildRows();
  if (moved) ScheduleSweep();
  emit applied();
}
