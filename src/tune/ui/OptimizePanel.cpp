/*
 * Runs an optimization on a worker thread and brings its progress to the window on the GUI thread.
 * A click on Optimize reads the goals and settings from the widgets, creates a shared Run and
 * starts the worker, which from then on reports only through that Run. A timer polls the Run,
 * emits each better list it finds, and joins the worker once it has finished. A run counts as
 * going for as long as the thread is joinable, so both ways of ending one, finishing and
 * cancelling, must join it.
 */
#include "tune/ui/OptimizePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "analyzer/Simulation.h"
#include "model/NumberText.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"
#include "parts/ESeries.h"
#include "tune/Goals.h"
#include "tune/OptimizeReport.h"
#include "tune/Optimizer.h"
#include "tune/TuneParameters.h"

namespace {

using qelmor::Named;
using qelmor::ToQString;

constexpr const char* kTitle = "Optimize";
// How often a running optimization's progress and best so far are shown, in milliseconds.
constexpr int kPollMs = 50;
constexpr const char* kContinuous = "Continuous values";

}  // namespace

// What a run shares between its worker and the panel.
struct OptimizePanel::Run {
  // Set on the GUI thread and read by the optimizer through a plain pointer, so the Run must
  // outlive the call; the worker's own share of it sees to that.
  std::atomic<bool> Stop{false};
  std::atomic<bool> Finished{false};
  std::mutex Guard;
  // Under Guard: the latest evaluation count and a better list not yet handed to the window.
  int Evaluations = 0;
  std::optional<qelmor::Network> NewBest;
  // Written by the worker before Finished.
  qelmor::OptimizeResult Result;
  // The panel's own copy of the goals, and the margins of the best so far it showed.
  std::optional<qelmor::GoalSet> Goals;
  // Used on the GUI thread only, so it needs no lock. Empty until the first better list is polled.
  std::optional<std::vector<double>> ShownMargins;
};

OptimizePanel::OptimizePanel(const qelmor::Workspace& workspace, qelmor::Dialogs& dialogs,
                             std::function<qelmor::Network()> current,
                             std::function<std::vector<bool>()> locked, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      dialogs_(dialogs),
      current_(std::move(current)),
      locked_(std::move(locked)) {
  setObjectName(QStringLiteral("OptimizePanel"));

  GoalsBox = Named(new QPlainTextEdit(this), "GoalsBox");
  GoalsBox->setPlaceholderText(
      QStringLiteral("One goal a line: s21>=-0.1dB@0..90MHz, s21<=-30dB@140MHz..1GHz, "
                     "s11<=-15dB@1GHz..1.05GHz, gd<=2ns@1GHz..1.1GHz, a weight as *2"));
  GoalsBox->setMinimumHeight(GoalsBox->fontMetrics().height() * 5);
  FitMaskBTN = Named(new QPushButton(QStringLiteral("Fit the &Mask"), this), "FitMaskBTN");
  FormCombo = Named(new QComboBox(this), "FormCombo");
  FormCombo->addItems({QStringLiteral("Min-max"), QStringLiteral("Weighted")});
  SeriesCombo = Named(new QComboBox(this), "SeriesCombo");
  SeriesCombo->addItem(QString::fromLatin1(kContinuous));
  // The choice is read back by its text, not its index, so the items carry the very names that
  // SeriesOfName is given.
  for (qelmor::ESeries series : qelmor::kEverySeries)
    SeriesCombo->addItem(ToQString(SeriesName(series)));
  GlobalCheck = Named(new QCheckBox(QStringLiteral("Glo&bal first pass"), this), "GlobalCheck");
  // Taken from the settings' own default, so that the box and the struct cannot disagree.
  GlobalCheck->setChecked(qelmor::OptimizeSettings{}.GlobalFirst);
  OptimizeBTN = Named(new QPushButton(QStringLiteral("&Optimize"), this), "OptimizeBTN");
  StopBTN = Named(new QPushButton(QStringLiteral("S&top"), this), "StopBTN");
  // Push buttons in a dialog are auto-default otherwise, and Enter in one of the window's value
  // boxes could press one of them.
  for (QPushButton* button : {FitMaskBTN, OptimizeBTN, StopBTN}) button->setAutoDefault(false);
  ProgressLine = Named(new QLabel(this), "ProgressLine");
  MarginsText = Named(new QPlainTextEdit(this), "MarginsText");
  MarginsText->setReadOnly(true);
  MarginsText->setMinimumHeight(MarginsText->fontMetrics().height() * 4);

  auto* goalsColumn = new QVBoxLayout;
  auto* goalsCaption = new QLabel(QStringLiteral("&Goals"), this);
  goalsCaption->setBuddy(GoalsBox);
  goalsColumn->addWidget(goalsCaption);
  goalsColumn->addWidget(GoalsBox, 1);

  auto* choices = new QGridLayout;
  auto* formCaption = new QLabel(QStringLiteral("&Error"), this);
  formCaption->setBuddy(FormCombo);
  auto* seriesCaption = new QLabel(QStringLiteral("&Values"), this);
  seriesCaption->setBuddy(SeriesCombo);
  choices->addWidget(FitMaskBTN, 0, 0, 1, 2);
  choices->addWidget(formCaption, 1, 0);
  choices->addWidget(FormCombo, 1, 1);
  choices->addWidget(seriesCaption, 2, 0);
  choices->addWidget(SeriesCombo, 2, 1);
  choices->addWidget(GlobalCheck, 3, 0, 1, 2);
  choices->setRowStretch(4, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(goalsColumn, 1);
  top->addLayout(choices);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OptimizeBTN);
  buttons->addWidget(StopBTN);
  buttons->addWidget(ProgressLine, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  layout->addWidget(MarginsText);

  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, &OptimizePanel::PollRun);
  connect(FitMaskBTN, &QPushButton::clicked, this, &OptimizePanel::FitMaskClicked);
  connect(OptimizeBTN, &QPushButton::clicked, this, &OptimizePanel::OptimizeClicked);
  connect(StopBTN, &QPushButton::clicked, this, &OptimizePanel::StopClicked);
  // Gives the buttons their first state: Stop disabled, and the mask button enabled only if the
  // design has a mask.
  SetBusy(false);
}

// A std::thread destroyed while still joinable ends the program, so the run is stopped and joined
// first. The timer is a child object and still exists at this point.
OptimizePanel::~OptimizePanel() {
  CancelRun();
}

// Stays true after the worker's function has returned, until the join. No second run can therefore
// start before the first one's result is taken or dropped.
bool OptimizePanel::Running() const {
  return worker_.joinable();
}

void OptimizePanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The design may have changed while the panel was hidden.
  SetBusy(Running());
}

void OptimizePanel::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, as on minimizing, and leaves the run going.
  if (!event->spontaneous() && Running()) {
    CancelRun();
    SetBusy(false);
  }
}

void OptimizePanel::FitMaskClicked() {
  const qelmor::DesignMask& mask = workspace_.Circuit.Mask;
  if (Running() || mask.Empty()) return;
  QStringList lines;
  for (const qelmor::Goal& goal : qelmor::GoalsOfMask(mask)) lines << ToQString(goal.Text);
  // Replaces whatever was typed. The texts are read again as typed goals when Optimize is clicked.
  GoalsBox->setPlainText(lines.join(QLatin1Char('\n')));
}

void OptimizePanel::OptimizeClicked() {
  if (Running()) return;
  // Every line is read first: one that is not a goal stops everything, named by its number.
  std::vector<qelmor::Goal> goals;
  const QStringList lines = GoalsBox->toPlainText().split(QLatin1Char('\n'));
  for (qsizetype l = 0; l < lines.size(); ++l) {
    if (lines[l].trimmed().isEmpty()) continue;
    qelmor::GoalReading reading = qelmor::ReadGoal(lines[l].toStdString());
    if (!reading.Read) {
      dialogs_.ShowMessage(
          "Line " + qelmor::PlainNumber(static_cast<double>(l + 1)) + ": " + reading.Problem,
          kTitle);
      return;
    }
    goals.push_back(std::move(*reading.Read));
  }

  const auto [sourceOhm, loadOhm] = qelmor::SweepPortResistances(workspace_);
  qelmor::OptimizeSettings settings;
  settings.Form =
      FormCombo->currentIndex() == 1 ? qelmor::ErrorForm::Weighted : qelmor::ErrorForm::MinMax;
  // Without a callback the list is empty, which leaves every parameter unlocked.
  settings.Locked = locked_ ? locked_() : std::vector<bool>{};
  settings.GlobalFirst = GlobalCheck->isChecked();
  settings.Series = qelmor::SeriesOfName(SeriesCombo->currentText().toStdString());
  qelmor::Network start = current_ ? current_() : workspace_.Circuit.Elements;
  // Each Design is taken from the start list, so from the tuned values: a part tuned from 10 nH to
  // 14 nH enters with 14 nH, and the range factors then span 7 to 21 nH.
  std::vector<qelmor::TuneParameter> parameters = qelmor::TuneParametersOf(start);

  run_ = std::make_shared<Run>();
  // The panel and the worker each get a goal set of their own, built from the same goals and
  // resistances, so the panel can compute margins while the worker is busy without sharing an
  // object between threads.
  run_->Goals.emplace(goals, sourceOhm, loadOhm);
  // All that the worker needs is copied or moved into it, so it touches neither widgets nor the
  // workspace.
  worker_ = std::thread([run = run_, start = std::move(start), parameters = std::move(parameters),
                         goalSet = qelmor::GoalSet(goals, sourceOhm, loadOhm),
                         settings = std::move(settings)] {
    double bestError = std::numeric_limits<double>::infinity();
    const auto progress = [&run, &bestError](const qelmor::OptimizeProgress& p) {
      const std::lock_guard<std::mutex> hold(run->Guard);
      run->Evaluations = p.Evaluations;
      // Progress also arrives without an improvement, and the list is copied only when the error
      // fell. Starting from infinity lets the first finite error through. If several improvements
      // fall between two polls, the latest replaces the others.
      if (p.BestError < bestError) {
        bestError = p.BestError;
        run->NewBest = p.Best;
      }
    };
    qelmor::OptimizeResult result =
        qelmor::Optimize(start, parameters, goalSet, settings, progress, &run->Stop);
    {
      const std::lock_guard<std::mutex> hold(run->Guard);
      run->Result = std::move(result);
    }
    // Set last, after the result is stored, so that the join that follows on the GUI thread has
    // only the thread's exit to wait for.
    run->Finished = true;
  });
  MarginsText->clear();
  ProgressLine->setText(ToQString(qelmor::EvaluationsText(0)));
  SetBusy(true);
  poll_->start();
}

void OptimizePanel::StopClicked() {
  // Only raises the flag. The panel stays busy until a poll sees the run finished, and the best so
  // far is then shown as its result, unlike in CancelRun.
  if (run_) run_->Stop = true;
}

void OptimizePanel::PollRun() {
  if (!run_) return;
  int evaluations = 0;
  std::optional<qelmor::Network> best;
  {
    // Held only to take the values out. The margins are computed after the release, so the
    // worker's next progress report need not wait for them.
    const std::lock_guard<std::mutex> hold(run_->Guard);
    evaluations = run_->Evaluations;
    best = std::move(run_->NewBest);
    // An optional that was moved from still counts as holding a value, so without the reset the
    // next poll would hand on a hollow list as a new best.
    run_->NewBest.reset();
  }
  if (best) run_->ShownMargins = run_->Goals->Margins(*best);
  ProgressLine->setText(ToQString(
      qelmor::OptimizeProgressText(evaluations, run_->Goals->Goals(), run_->ShownMargins)));
  if (best) emit bestFound(*best);
  if (run_ && run_->Finished) FinishRun();
}

void OptimizePanel::FinishRun() {
  poll_->stop();
  if (worker_.joinable()) worker_.join();
  // Moved to a local before any message or signal, so the panel is already idle when they run,
  // while the goals and the result stay alive to the end. After the join the result can be read
  // without the lock.
  const std::shared_ptr<Run> run = std::move(run_);
  SetBusy(false);
  if (!run) return;
  const qelmor::OptimizeResult& result = run->Result;
  if (!result.Problem.empty()) {
    ProgressLine->clear();
    dialogs_.ShowMessage(result.Problem, kTitle);
    emit finished();
    return;
  }
  const std::vector<qelmor::Goal>& goals = run->Goals->Goals();
  ProgressLine->setText(ToQString(qelmor::OptimizeProgressText(
      result.Evaluations, goals, std::optional<std::vector<double>>(result.Margins))));
  MarginsText->setPlainText(qelmor::ToWidgetText(qelmor::OptimizeMarginsReport(result, goals)));
  // Sent even if polls have shown lists before, since the last improvement may have come after the
  // last of them.
  emit bestFound(result.Best);
  emit finished();
}

void OptimizePanel::CancelRun() {
  poll_->stop();
  // Must come before the join, or the GUI thread would wait for the whole optimization. No signal
  // is emitted, and without a run the calls do nothing harmful.
  if (run_) run_->Stop = true;
  if (worker_.joinable()) worker_.join();
  run_.reset();
}

void OptimizePanel::SetBusy(bool busy) {
  // The list's type is spelled out because the pointers are of different widget classes, from
  // which no common type would be deduced.
  for (QWidget* control : std::initializer_list<QWidget*>{GoalsBox, FormCombo, SeriesCombo,
                                                          GlobalCheck, OptimizeBTN}) {
    control->setEnabled(!busy);
  }
  FitMaskBTN->setEnabled(!busy && !workspace_.Circuit.Mask.Empty());
  StopBTN->setEnabled(busy);
}
